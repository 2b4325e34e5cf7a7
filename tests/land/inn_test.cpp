// A night at an inn of every grade: its price, what it restores, the seal, and the enemy that
// comes in the night.
#include <string>
#include <vector>

#include "land/land.h"
#include "land_fixture.h"

namespace sol::test {
namespace {

struct InnCase {
    const char* name;
    friend void PrintTo(const InnCase& c, std::ostream* os) { *os << c.name; }
    i32 code, lv, max_hp, max_mp, draw;  // the draw of the night, 0 .. 2 × code + 9
    i32 price, hp, mp;
    bool lifts_seal;
};

const InnCase kInns[] = {
    {"Inn", 1, 3, 24, 9, 11, 3, 4, 1, false},
    {"Lv2", 2, 5, 50, 20, 1, 9, 11, 5, false},
    {"Lv3", 3, 9, 43, 31, 15, 15, 10, 7, false},
    {"Lv4", 4, 10, 43, 5, 17, 22, 12, 5, false},
    {"Lv5", 5, 4, 31, 14, 3, 9, 10, 7, true},
    {"Lv6", 6, 14, 31, 2, 21, 32, 13, 7, true},
    {"Lv7", 7, 50, 301, 99, 23, 127, 150, 17, true},
    {"MasterAtLv12", 8, 12, 500, 37, 25, 1, 42, 37, true},
    {"MasterAtLv1", 8, 1, 500, 2, 1, 1, 11, 2, true},
};

struct Inn : LandFixture, ::testing::WithParamInterface<InnCase> {};

TEST_P(Inn, PriceAndRest) {
    const InnCase& c = GetParam();
    g.my.lv = c.lv;
    g.my.max_hp = c.max_hp;
    g.my.max_mp = c.max_mp;
    g.my.hp = 1;
    g.my.mp = 0;
    g.my.seal = 1;
    g.my.gold = c.price;  // exactly the price is enough
    stand_at(40, c.code);
    EXPECT_EQ(g.w.tochi_b.caption, "宿を取る(-" + std::to_string(c.price) + "円)");
    draws({c.draw});
    tochi_bClick(g);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "sound key.wav", "sound sleep.wav",
                       "draw R(" + std::to_string(2 * c.code + 10) + ")=" + std::to_string(c.draw),
                       "caption moji_l zzZZZZ..\\rHp > " + std::to_string(c.hp) +
                           "回復した\\rMp > " + std::to_string(c.mp) + "回復した"}));
    EXPECT_EQ(g.my.gold, 0);
    EXPECT_EQ(g.my.hp, 1 + c.hp);  // the refresh caps them at their maximum
    EXPECT_EQ(g.my.mp, c.mp);
    EXPECT_EQ(g.my.seal, c.lifts_seal ? 0 : 1);
    EXPECT_FALSE(g.t.in_battle);
}

INSTANTIATE_TEST_SUITE_P(Land, Inn, ::testing::ValuesIn(kInns),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LandFixture, InnOneYenShort) {
    g.my.lv = 5;
    g.my.gold = 8;
    stand_at(40, 2);
    tochi_bClick(g);
    EXPECT_EQ(log, (std::vector<std::string>{"sound key.wav", "sound but.wav",
                                             "caption moji_l お金が足りません"}));
    EXPECT_EQ(g.my.gold, 8);
}

// The enemy of the night comes by the distance, like any on the road; the seal of a Lv5 inn
// is gone all the same, and the money too.
TEST_F(LandFixture, AttackedInTheNightAt15) {
    g.my.lv = 7;
    g.my.hp = 3;
    g.my.seal = 1;
    g.my.gold = 20;
    stand_at(15, 5);
    g.w.item_b.visible = false;
    draws({0});
    tochi_bClick(g);
    EXPECT_EQ(log,
              (std::vector<std::string>{"sound key.wav", "sound sleep.wav", "draw R(20)=0",
                                        "type zzZZZZ..", "push ....なんと寝込みを敵に襲われた!!",
                                        "sound enemy.wav", "draw R(1)=0", "show e0.bmp"}));
    EXPECT_EQ(g.my.seal, 0);
    EXPECT_EQ(g.my.gold, 20 - 17);
    EXPECT_EQ(g.my.hp, 3);
    EXPECT_TRUE(g.t.in_battle);
    EXPECT_EQ(g.t.enemy_kind, 0);
    EXPECT_EQ(g.t.enemy_name, "敵0");
    EXPECT_EQ(g.t.enemy_lv, 3);
    EXPECT_EQ(g.t.enemy_hp, 12);
    EXPECT_TRUE(g.w.item_b.visible);
    EXPECT_FALSE(g.w.go_b.visible || g.w.back_b.visible || g.w.tochi_b.visible ||
                 g.w.tochi_b2.visible);
}

TEST_F(LandFixture, NightAttackerRedrawsAnEmptyName) {
    g.tables.enemy_names[4].clear();
    g.my.lv = 3;
    g.my.gold = 100;
    stand_at(250, 1);
    draws({0, 4, 31});
    tochi_bClick(g);
    EXPECT_EQ(only("draw"),
              (std::vector<std::string>{"draw R(12)=0", "draw R(25)=4", "draw R(100)=31"}));
    EXPECT_TRUE(logged("show e31.bmp"));
    EXPECT_EQ(g.t.enemy_lv, 1 + 31 + 1);
    EXPECT_EQ(g.t.enemy_hp, 3 * 33 + 62 + 30 + 3);
}

// A damaged save can hold a code that is no inn under a caption left from an inn.
TEST_F(LandFixture, NoNightOffAnInn) {
    g.my.gold = 100;
    stand_at(40, 1);
    g.my.land[40] = 9;
    tochi_bClick(g);
    EXPECT_EQ(log, std::vector<std::string>{"sound key.wav"});
    EXPECT_EQ(g.my.gold, 100);
}

struct DevilCase {
    i32 draw;
    const char* tag;
    const char* words;
};

TEST_F(LandFixture, DevilOffersOneOfThree) {
    const DevilCase cases[] = {
        {0, "AKUMA 1", "悪魔「MAXHPを半分おくれ、その代わり攻撃力を10上げてやろう。」"},
        {1, "AKUMA 2", "悪魔「LVを半分おくれ、その代わりお金を10000円やろう。」"},
        {2, "AKUMA 3", "悪魔「MAXMPを全部おくれ、その代わりMAXHPを10上げてやろう。」"},
    };
    for (const DevilCase& c : cases) {
        g.w.yes_box.visible = false;
        stand_at(129, 31);
        ASSERT_EQ(g.w.tochi_b.caption, "契約");
        draws({c.draw});
        tochi_bClick(g);
        EXPECT_EQ(log,
                  (std::vector<std::string>{"sound key.wav", "sound dragon.wav", "show akuma.bmp",
                                            "draw R(3)=" + std::to_string(c.draw),
                                            std::string("caption moji_l ") + c.words}));
        EXPECT_EQ(g.w.yes_box.caption, c.tag);
        EXPECT_TRUE(g.w.yes_box.visible);
        EXPECT_EQ(g.t.pending_event, 0);
        EXPECT_EQ(g.my.land[129], 31);  // the answer turns it back into a graveyard
    }
}

}  // namespace
}  // namespace sol::test
