// Choosing the language: the desktop's, the catalogue beside the content, the English tables
// with the Japanese ones behind them.
#include "session/language.h"

#include <cstdlib>
#include <functional>

#include "folder_fixture.h"

namespace sol::test {
namespace {

// The desktop's locale variables for one test, given back afterwards.
class Env {
  public:
    Env(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* was = std::getenv(v);
            saved_.emplace_back(v, was ? std::optional<std::string>(was) : std::nullopt);
            ::unsetenv(v);
        }
        for (const auto& [k, v] : vars) ::setenv(k, v, 1);
    }
    ~Env() {
        for (const auto& [k, v] : saved_) {
            if (v) {
                ::setenv(k, v->c_str(), 1);
            } else {
                ::unsetenv(k);
            }
        }
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct DesktopCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> vars;
    Lang want;
};

class Desktop : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(Desktop, FollowsTheFirstVariableThatIsSet) {
    Env env{};
    for (const auto& [k, v] : GetParam().vars) ::setenv(k, v, 1);
    EXPECT_EQ(desktop_language(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Locale, Desktop,
    ::testing::Values(
        DesktopCase{"NothingSetIsJapanese", {}, Lang::ja},
        DesktopCase{"EnglishLang", {{"LANG", "en_GB.UTF-8"}}, Lang::en},
        DesktopCase{"JapaneseLang", {{"LANG", "ja_JP.UTF-8"}}, Lang::ja},
        DesktopCase{"GermanIsJapanese", {{"LANG", "de_DE.UTF-8"}}, Lang::ja},
        DesktopCase{"CIsJapanese", {{"LANG", "C.UTF-8"}}, Lang::ja},
        DesktopCase{"BareEn", {{"LC_MESSAGES", "en"}}, Lang::en},
        DesktopCase{"EnglishLikeWordIsNot", {{"LANG", "enx_XX"}}, Lang::ja},
        DesktopCase{"LcAllOverLang", {{"LC_ALL", "ja_JP"}, {"LANG", "en_US"}}, Lang::ja},
        DesktopCase{"LanguageListFirst", {{"LANGUAGE", "en:ja"}, {"LANG", "ja_JP"}}, Lang::en},
        DesktopCase{
            "LanguageListJapaneseFirst", {{"LANGUAGE", "ja:en"}, {"LANG", "en_US"}}, Lang::ja}),
    [](const auto& info) { return std::string(info.param.name); });

using Language = FolderFixture;

TEST_F(Language, WithoutItsCatalogueTheGameStaysJapanese) {
    const std::string why = set_language(g, Lang::en);
    EXPECT_NE(why.find("solberion.mo"), std::string::npos) << why;
    EXPECT_EQ(g.words, nullptr);
    EXPECT_EQ(language_of(g), Lang::ja);
}

TEST_F(Language, TheBuiltCatalogueSpeaksEnglishAndJapaneseComesBack) {
    g.root = GAME_DIR;
    ASSERT_EQ(set_language(g, Lang::en), "");
    EXPECT_STREQ(g.tr("すすむ"), "Forward");
    EXPECT_STREQ(g.tr(""), "");  // never the catalogue's header
    EXPECT_STREQ(g.tr("どこにもない言葉"), "どこにもない言葉");
    ASSERT_EQ(set_language(g, Lang::ja), "");
    EXPECT_STREQ(g.tr("すすむ"), "すすむ");
    EXPECT_EQ(g.shown_tables, nullptr);
}

// The catalogue's answers are kept by key, and a key is often a passing buffer: a name read
// at run time, one buffer for many texts. Each text gets its own answer, asked again or not.
TEST_F(Language, EachKeyInOneBufferGetsItsOwnAnswer) {
    g.root = GAME_DIR;
    ASSERT_EQ(set_language(g, Lang::en), "");
    std::string keys[2];  // both alive: an answer kept as the first one's buffer shows
    for (std::string& key : keys) {
        key.reserve(64);
        key.assign("すすむ");
        EXPECT_STREQ(g.tr(key.c_str()), "Forward");
        key.assign("すすま");  // as long, in the same buffer, with no entry
        EXPECT_EQ(g.tr(key.c_str()), key.c_str());
        key.assign("どこにもない言葉");
        EXPECT_EQ(g.tr(key.c_str()), key.c_str());
    }
    ASSERT_EQ(set_language(g, Lang::ja), "");
    ASSERT_EQ(set_language(g, Lang::en), "");
    EXPECT_STREQ(g.tr("すすむ"), "Forward");
}

// The English panel, settled, then changed behind its back: the refresh after the change
// leaves the game as a refresh with nothing kept from before would have.
class EnglishPanel : public FolderFixture, public ::testing::WithParamInterface<PanelChange> {};

TEST_P(EnglishPanel, SeesWhatChanged) {
    g.root = GAME_DIR;
    ASSERT_EQ(set_language(g, Lang::en), "");
    expect_panel_sees(g, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EnglishPanel,
    ::testing::Values(
        PANEL_CHANGE("NothingChanged", (void)g, (void)g),
        PANEL_CHANGE("HpDown", (void)g, g.my.hp -= 3),
        PANEL_CHANGE("StatusCaptionOfTheSameLength", (void)g, g.w.state_l.caption[3] = 'X'),
        PANEL_CHANGE("GoldCaptionCleared", (void)g, g.w.gold_l.caption.clear()),
        PANEL_CHANGE("RankCaption", (void)g, g.w.rank_l.caption = "x"),
        PANEL_CHANGE("MagicCaption", (void)g, g.w.magic_b.caption = "x"),
        PANEL_CHANGE("ComboCaption", g.my.combo = 7, g.w.combo_l.caption = "x"),
        PANEL_CHANGE("EnemyRenamedInBattle", g.t.in_battle = true; g.t.enemy_kind = 0;
                     g.t.enemy_name = g.tables.enemy_names[0], g.t.enemy_name = "敵2"),
        PANEL_CHANGE("EnemyCaption", g.t.in_battle = true;
                     g.t.enemy_name = "敵1", g.w.e_state_l.caption.clear()),
        PANEL_CHANGE("BackToJapanese", (void)g, set_language(g, Lang::ja))),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Language, EnglishTablesShowJapaneseWhereTheyHaveNoEntry) {
    std::filesystem::create_directories(dir / "dat" / "en");
    std::string jobs = "Farmer\r\n\r\n";  // job 1 left empty, and the file ends early
    spit(dir / "dat" / "en" / "job.dat", jobs);
    g.shown_dir = "en";
    load_shown_tables(g);
    ASSERT_NE(g.shown_tables, nullptr);
    EXPECT_EQ(g.shown().job_names[0], "Farmer");
    EXPECT_EQ(g.shown().job_names[1], g.tables.job_names[1]);
    EXPECT_EQ(g.shown().item_table[0].name, g.tables.item_table[0].name);  // no item.dat
    EXPECT_EQ(g.tables.job_names[0], "職0");  // the rules' own stay Japanese
}

}  // namespace
}  // namespace sol::test
