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
        if (!why.empty())
            g.error(g.save_name() + " に保存できません: " + why +
                    "\rこのまま遊ぶと、進み具合は保存されません。");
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
    if (g.startup_failed) return true;  // nothing was loaded that could be saved
    const i32 gold_before = g.my.gold;
    if (g.t.in_battle) {
        g.my.gold = div(g.my.gold, 2);
        g.info("戦闘中の終了によって、お金が半分になりました。");
    }
    if (!save_game(g)) {
        const std::string q = "セーブできないまま終了しますか？\r(いいえでゲームに戻ります)";
        bool quit = g.confirm(q, true);      // a bare Enter goes back to the game
        if (!quit) g.my.gold = gold_before;  // the close did not happen
        return quit;
    }
    if (!g.w.start_box.visible) {
        g.info("オートセーブ完了、またしてね");
    }
    return true;
}

bool another_copy_quits(Game& g, FolderLock& lock) {
    if (lock.take(g.save_file().parent_path()) != FolderLock::busy) return false;
    return g.confirm(
        "このフォルダのゲームはすでに起動しています。\rふたつ同時に遊ぶと、後から閉じたほうのセーブ"
        "だけが残ります。\rこちらを終了しますか？");
}

void FormDestroy(Game&) {
    // the audio releases its waves when it is destroyed
}

}  // namespace sol
