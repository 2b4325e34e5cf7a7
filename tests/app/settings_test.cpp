// The window's settings file and the help text: both Qt-free, read by the window.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/help.h"
#include "core/window.h"
#include "io/settings.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

TEST(Settings, TheDefaultsAreTheGameAsItHasAlwaysBeen) {
    const Settings s;
    EXPECT_EQ(s.music, 100);
    EXPECT_EQ(s.sound, 100);
    EXPECT_FALSE(s.mute);
    EXPECT_FALSE(s.full_screen);
    EXPECT_FALSE(s.calm);
    EXPECT_FALSE(s.calm_offered);
}

// The settings live in the settings file beside the window's zoom, each under its own key:
// they read back, the zoom's line stays, a hostile value reads as the default, and a FIFO
// is never waited on.
TEST(Settings, TheyReadBackBesideTheZoomAndHostileValuesReadAsDefaults) {
    char tmpl[] = "/tmp/solberion-settings-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const fs::path file = dir / "solberion" / "solberion.conf";
    EXPECT_EQ(load_settings(file), Settings{});  // none yet
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[window]\nzoom=3\n";
    Settings s;
    s.music = 35;
    s.sound = 0;
    s.mute = true;
    s.full_screen = true;
    s.calm = true;
    s.calm_offered = true;
    EXPECT_EQ(save_settings(file, s), "");
    EXPECT_EQ(load_settings(file), s);
    EXPECT_EQ(read_setting(file, "window/zoom").value, std::optional<std::string>("3"));
    // only what changed is written again
    Settings t = s;
    t.music = 80;
    EXPECT_EQ(save_settings(file, t, &s), "");
    EXPECT_EQ(load_settings(file), t);
    struct Row {
        const char* value;
        int music;
    } rows[] = {{"101", 100}, {"-1", 100}, {"", 100}, {"5x", 100}, {"x", 100}, {"7", 7}};
    for (const Row& r : rows) {
        ASSERT_EQ(write_setting(file, "sound/music", r.value), "");
        EXPECT_EQ(load_settings(file).music, r.music) << r.value;
    }
    ASSERT_EQ(write_setting(file, "window/calm", "2"), "");
    EXPECT_FALSE(load_settings(file).calm);
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_EQ(load_settings(file), Settings{});  // at once, never a wait
    fs::remove_all(dir);
}

// The help lists every key from the same tables the window reads, the save's place and the
// facts a new player needs.
TEST(Help, ListsEveryKeyTheSaveAndTheFirstFacts) {
    const std::string h = help_text("/home/a/.local/share/solberion/my.dat");
    for (const char* want :
         {"Space / Enter：すすむ", "K（すすむが無い時は Space / Enter も）：剣（攻撃）",
          "B：もどる", "M：回復の魔法", "O / Enter：OK", "↑ / ↓ / Home / End：アイテムを選ぶ",
          "Ctrl+Q：セーブして終わる", "F1：ヘルプ", "F11：全画面",
          "Esc：ストーリーを閉じる（ストーリー）", "Q W E R T Y U I",
          "/home/a/.local/share/solberion/my.dat", "無料の宿屋", "10m戻されます", "神殿"})
        EXPECT_NE(h.find(want), std::string::npos) << want;
    // each key once, where its button stands
    const std::string road =
        h.substr(h.find("［道で］"), h.find("［はい／いいえ］") - h.find("［道で］"));
    EXPECT_EQ(road.find("ナイト"), std::string::npos) << road;
    EXPECT_EQ(road.find("COUTINUE"), std::string::npos) << road;
    // every control's keys are in it
    for (const ControlRow& r : kControls)
        if (*r.keys) {
            EXPECT_NE(h.find(keys_caption(r.keys)), std::string::npos) << r.name;
        }
}

}  // namespace
}  // namespace sol::test
