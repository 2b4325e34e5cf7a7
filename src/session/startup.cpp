#include "session/startup.h"

#include <string>

#include "screen/display.h"
#include "session/save.h"

namespace sol {

void FormCreate(Game& g) {
    // the two wave slots are the audio's own business; the generator is seeded by its owner
    g.w.start_box.left = g.w.start_box.top = 0;
    g.w.start_box.visible = true;
    play_music(g, "mar00.mid");
    load_game(g);
    if (!g.startup_failed) {
        // said at once, not at the first death
        const std::string why = save_probe(g);
        if (!why.empty()) {
            g.error(
                g.say("{file} に保存できません: {why}\rこのまま遊ぶと、進み具合は保存されません。",
                      {{"file", g.save_name()}, {"why", why}}));
            // the save stays in its own folder, never split off elsewhere: quit, or play on
            // knowing that nothing is kept
            if (g.confirm(g.tr("終了しますか？\r(いいえで、保存せずに遊びます)"), true)) {
                g.quit_at_start = true;
            } else {
                g.slot.saving_off = true;
            }
        }
    }
    g.t.brain = 0;
    g.w.list_box.left = 256;
    g.w.list_box.top = 0;
    g.w.yes_box.left = 0;
    g.w.yes_box.top = 176;
    g.w.width = kPlayWidth;
    g.w.height = 342;
}

bool FormClose(Game& g) {
    if (g.startup_failed || g.quit_at_start) return true;  // nothing to save
    if (g.slot.saving_off) return true;  // the player chose to play without saving
    const i32 gold_before = g.my.gold;
    if (g.t.in_battle) {
        g.my.gold = div(g.my.gold, 2);
        g.info(g.tr("戦闘中の終了によって、お金が半分になりました。"));
    }
    if (!save_game(g)) {
        const std::string q = g.tr("セーブできないまま終了しますか？\r(いいえでゲームに戻ります)");
        bool quit = g.confirm(q, true);      // a bare Enter goes back to the game
        if (!quit) g.my.gold = gold_before;  // the close did not happen
        return quit;
    }
    if (!g.w.start_box.visible) {
        g.info(g.tr("オートセーブ完了、またしてね"));
    }
    return true;
}

bool another_copy_quits(Game& g, FolderLock& lock) {
    const FolderLock::State s = lock.take(g.save_file().parent_path());
    // no copy of the game runs here: what a save that stopped midway left is nobody's now
    if (s == FolderLock::held) remove_stale_temporaries(g.save_file().parent_path());
    if (s != FolderLock::busy) return false;
    return g.confirm(
        g.tr("このフォルダのゲームはすでに起動しています。\rふたつ同時に遊ぶと、後から閉じたほうの"
             "セーブだけが残ります。\rこちらを終了しますか？"));
}

void FormDestroy(Game&) {
    // the audio releases its waves when it is destroyed
}

}  // namespace sol
