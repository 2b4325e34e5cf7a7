// The list of controls: one model of both windows built from it, and the gate every click,
// pick and timer tick meets.
#include "core/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/clicks.h"
#include "fixture.h"

namespace sol::test {
namespace {

TEST(ControlList, EveryRowIsOneControlFoundByItsName) {
    Window w;
    // Holds the controls' addresses, so two rows leading to the same member of the window fail at
    // the second insert even when their names differ.
    std::set<const Control*> seen;
    for (const ControlRow& r : kControls) {
        Control& c = r.of(w);
        EXPECT_TRUE(seen.insert(&c).second) << r.name << " shares its control";
        // The lookup must work both ways: the name leads to this very object in w, and the object
        // leads back to the name. Comparing addresses also catches a lookup that answers with a
        // control of another Window.
        EXPECT_EQ(w.find(r.name), &c) << r.name;
        EXPECT_EQ(w.name_of(c), r.name);
        if (r.parent) {
            const ControlRow* box = control_row(r.parent);
            // The assertion leaves the test when the parent's name has no row, as the lines below
            // read through box.
            ASSERT_NE(box, nullptr) << r.name;
            // A box stands before its contents in the list, so one pass from the front meets each
            // parent ahead of its children. The pointer comparison expresses that order because
            // both rows belong to the same list.
            EXPECT_LT(box, &r) << r.name << " comes before its box";
            EXPECT_EQ(box->form, r.form) << r.name;
            EXPECT_EQ(w.parent_of(c), &box->of(w)) << r.name;
        }
    }
    EXPECT_EQ(w.find("ok_b"), nullptr);  // the story window's controls go by "story."
    EXPECT_EQ(w.find("story.ok_b"), &w.story.ok_b);
    EXPECT_EQ(w.find("story.moji_l"), &w.story.moji_l);
}

TEST(ControlList, ModelStartsAsTheRowsSay) {
    // Nothing is set on this window, so the values checked on w are those its construction gives
    // it. The intervals further down are read from the rows instead, by name.
    const Window w;
    EXPECT_EQ(w.job_b.caption, "上級職");
    // Button13 lies two levels deep: in job_b, which itself lies in job_box. The gate cases below
    // rely on this nesting, since hiding either level hides the button.
    EXPECT_EQ(w.parent_of(w.Button13), &w.job_b);
    EXPECT_EQ(w.parent_of(w.job_b), &w.job_box);
    EXPECT_EQ(w.Button38.width, 77);
    EXPECT_EQ(w.story.caption, "STORY MODE BOX");
    EXPECT_FALSE(w.story.visible);
    EXPECT_EQ(w.story.moji_l.color, 0x00FF00u);
    EXPECT_FALSE(w.story.ok_b.visible);
    EXPECT_EQ(control_row("Timer1")->interval, 10);
    EXPECT_EQ(control_row("Timer2")->interval, 5);
    EXPECT_EQ(control_row("story.Timer1")->interval, 100);
    EXPECT_TRUE(w.Timer2.enabled);
    EXPECT_FALSE(w.story.Timer1.enabled);
}

// Every button and timer of the list has a handler, and every handler names a control that
// can be clicked or ticked: a row added without its handler, or a handler left behind by a
// renamed row, would otherwise go unnoticed until a player pressed it.
TEST(ControlList, EveryButtonAndTimerHasAHandlerAndEveryHandlerARow) {
    // The kinds that must have a handler. A list is left out here and admitted separately below:
    // it may have a handler, but a list without one is no failure.
    auto pressable = [](const ControlRow& r) {
        return r.kind == Kind::button || r.kind == Kind::bitbtn || r.kind == Kind::timer;
    };
    for (const ControlRow& r : kControls)
        if (pressable(r)) {
            EXPECT_NE(click_handler(r.name), nullptr) << r.name << " has no handler";
        }
    // The opposite direction: from the handlers back to the rows. The set catches a name
    // registered twice, which a lookup by name alone could not show.
    std::set<std::string_view> seen;
    for (const std::string_view name : handled_controls()) {
        EXPECT_TRUE(seen.insert(name).second) << name << " has two handlers";
        const ControlRow* r = control_row(name);
        ASSERT_NE(r, nullptr) << "the handler of " << name << " names no control";
        EXPECT_TRUE(pressable(*r) || r->kind == Kind::list) << name << " cannot be pressed";
        EXPECT_NE(click_handler(name), nullptr) << name;
    }
}

// One state of the window and the gate's answer for one control. An empty why means the control
// may be used; otherwise it is the exact reason given.
struct GateCase {
    const char* name;
    std::function<void(Window&)> set;
    const char* control;
    const char* why;
};

class Gate : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gate, RefusesAsAPlayerWouldFindIt) {
    const GateCase& c = GetParam();
    Window w;
    // The title box is shown in a new window and would cover the main window's controls. It is
    // hidden before the case's own set runs, so that a case can bring it back, as JobUnderTheTitle
    // does.
    w.start_box.visible = false;
    c.set(w);
    // The result of find is dereferenced unchecked, so a case must name a control of the list.
    EXPECT_EQ(w.blocked(*w.find(c.control)), c.why);
}

// Opens the box and nothing else: the groups inside it are already shown in a new window, which is
// why Button13 is free with this alone.
const auto rebirth_box = [](Window& w) { w.job_box.visible = true; };

// The cases separate a control's own flags from those of its surroundings. Timers are treated
// differently from buttons: with the main window away, go_b is hidden but Timer1 still ticks, and
// what stops a timer here is its own enabled flag.
INSTANTIATE_TEST_SUITE_P(
    Controls, Gate,
    ::testing::Values(
        GateCase{"BasicJobInTheBox", rebirth_box, "Button2", ""},
        GateCase{"JobInAHiddenGroup",
                 [](Window& w) {
                     // The outer box is open and Button13 keeps its own flag, so the refusal can
                     // only come from the group between them.
                     w.job_box.visible = true;
                     w.job_b.visible = false;
                 },
                 "Button13", "hidden"},
        GateCase{"JobInAShownGroup", rebirth_box, "Button13", ""},
        GateCase{"JobInADisabledGroup",
                 [](Window& w) {
                     // Being disabled is inherited like being hidden: job_b3 itself is untouched,
                     // but the group around it is switched off.
                     w.job_box.visible = true;
                     w.job_b2.enabled = false;
                 },
                 "job_b3", "disabled"},
        GateCase{"JobInAHiddenBox", [](Window&) {}, "Button13", "hidden"},
        GateCase{"RoadUnderTheRebirthBox", rebirth_box, "go_b", "covered"},
        GateCase{"JobUnderTheTitle",
                 [](Window& w) {
                     // An open job_box does not protect its own buttons when the title is shown as
                     // well: the title covers them too.
                     w.job_box.visible = true;
                     w.start_box.visible = true;
                 },
                 "Button13", "covered"},
        GateCase{"StoryButtonWhileTheStoryWindowIsAway",
                 [](Window& w) { w.story.ok_b.visible = true; }, "story.ok_b", "hidden"},
        GateCase{"StoryButtonInTheStoryWindow",
                 [](Window& w) {
                     // Both flags are needed, because the story window and its ok_b each start
                     // invisible. The case before this one sets only the button and is refused as
                     // hidden.
                     w.story.visible = true;
                     w.story.ok_b.visible = true;
                 },
                 "story.ok_b", ""},
        GateCase{"TheMainWindowsBoxesLieNotOverTheStoryWindow",
                 [](Window& w) {
                     // Covering counts within one window only. The title shown here blocks go_b's
                     // window but leaves story.kao free.
                     w.story.visible = true;
                     w.start_box.visible = true;
                 },
                 "story.kao", ""},
        GateCase{"RoadWhileTheMainWindowIsAway", [](Window& w) { w.visible = false; }, "go_b",
                 "hidden"},
        GateCase{"RefreshWhileTheMainWindowIsAway", [](Window& w) { w.visible = false; }, "Timer1",
                 ""},
        GateCase{"TitleTimerSwitchedOff", [](Window& w) { w.Timer2.enabled = false; }, "Timer2",
                 "disabled"},
        GateCase{"StaffRollTimerOffAtStart", [](Window&) {}, "story.Timer1", "disabled"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every button can be pressed by a key; a key shared by several buttons goes to the one a
// player can click now.
TEST(Keys, EveryButtonHasAKey) {
    // Timers, labels and lists are passed over: the rule is about buttons of both kinds.
    for (const ControlRow& r : kControls)
        if (r.kind == Kind::button || r.kind == Kind::bitbtn) {
            EXPECT_STRNE(r.keys, "") << r.name;
        }
    EXPECT_TRUE(has_key(*control_row("BitBtn2"), "Return"));
    EXPECT_TRUE(has_key(*control_row("BitBtn2"), "C"));
    // A key must match a whole word of the row's list. BitBtn2 also answers to Space, so a plain
    // substring search would wrongly accept "Spac".
    EXPECT_FALSE(has_key(*control_row("BitBtn2"), "Spac"));
}

struct KeyCase {
    const char* name;
    std::function<void(Window&)> set;
    Form form;
    const char* key;
    const char* control;  // nullptr: no control has the key
    const char* why;      // what the gate says to it
};

class Key : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Key, GoesToTheButtonInSight) {
    const KeyCase& c = GetParam();
    // Unlike in the gate test, the title is left standing here. A case about the road, a battle or
    // a box must hide it in its own set function.
    Window w;
    c.set(w);
    const ControlRow* r = control_for_key(w, c.form, c.key);
    if (!c.control) {
        EXPECT_EQ(r, nullptr);
        return;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, c.control);
    // Finding the button and permitting the press are separate steps. The lookup may return a
    // button that cannot be pressed, and the gate then says why, so a refused key still names its
    // button.
    EXPECT_EQ(w.blocked(r->of(w)), c.why);
}

const auto on_road = [](Window& w) { w.start_box.visible = false; };
// With go_b away, Space and Return fall to ken_b. With go_b merely covered, as in the two states
// below, they stay with go_b and are refused, so no sword is swung behind a box.
const auto in_battle = [](Window& w) {
    w.start_box.visible = false;
    w.go_b.visible = w.back_b.visible = w.tochi_b.visible = false;
};
const auto offer = [](Window& w) {
    w.start_box.visible = false;
    w.yes_box.visible = true;
};
const auto rebirth = [](Window& w) {
    w.start_box.visible = false;
    w.job_box.visible = true;
};

// The same key is tried in several states to show who gets it: N is BitBtn3 on the title but
// Button33 under an offer, and K is ken_b on the road but job_b3 under the rebirth box. When no
// owner of a key can be clicked, one is still returned, with its reason.
INSTANTIATE_TEST_SUITE_P(
    Controls, Key,
    ::testing::Values(
        KeyCase{"SpaceOnTheTitleContinues", [](Window&) {}, Form::main, "Space", "BitBtn2", ""},
        KeyCase{"NOnTheTitleIsANewGame", [](Window&) {}, Form::main, "N", "BitBtn3", ""},
        KeyCase{"SpaceOnTheRoadGoesOn", on_road, Form::main, "Space", "go_b", ""},
        KeyCase{"EnterInBattleSwings", in_battle, Form::main, "Return", "ken_b", ""},
        KeyCase{"BackWhileHiddenIsRefused", in_battle, Form::main, "B", "back_b", "hidden"},
        KeyCase{"NAnswersNoToAnOffer", offer, Form::main, "N", "Button33", ""},
        KeyCase{"TheRoadUnderTheOfferIsCovered", offer, Form::main, "L", "tochi_b", "covered"},
        KeyCase{"YUnderTheRebirthBoxIsAJob", rebirth, Form::main, "Y", "Button12", ""},
        KeyCase{"ThreeIsTheThirdBasicJob", rebirth, Form::main, "3", "bb", ""},
        KeyCase{"ZIsTheFirstSSJob", rebirth, Form::main, "Z", "Button35", ""},
        KeyCase{"EscapeLeavesTheRebirthBox", rebirth, Form::main, "Escape", "Button14", ""},
        KeyCase{"AJobOfAHiddenGroup",
                [](Window& w) {
                    // rebirth is reused for the open box, then one group is taken away. The key
                    // still finds Button5, and the answer is a refusal rather than no button at
                    // all.
                    rebirth(w);
                    w.job_b2.visible = false;
                },
                Form::main, "A", "Button5", "hidden"},
        KeyCase{"ANoButtonKey", on_road, Form::main, "P", nullptr, ""},
        KeyCase{"TheStoryWindowHasItsOwnKeys",
                [](Window& w) {
                    // The title is still up in the main window, where Return would belong to
                    // BitBtn2. Asking for the story form must leave that button out.
                    w.story.visible = true;
                    w.story.ok_b.visible = true;
                },
                Form::story, "Return", "story.ok_b", ""},
        KeyCase{"TheStoryButtonBeforeItShows", [](Window& w) { w.story.visible = true; },
                Form::story, "O", "story.ok_b", "hidden"},
        // one key, one button: the sword has its own key, and Space and Enter only where
        // すすむ is away (on a trap or a box both stand: Space walks on, K swings)
        KeyCase{"SpaceBesideTheSwordGoesOn", on_road, Form::main, "Space", "go_b", ""},
        KeyCase{"KSwingsBesideGoOn", on_road, Form::main, "K", "ken_b", ""},
        KeyCase{"SpaceInBattleSwings", in_battle, Form::main, "Space", "ken_b", ""},
        KeyCase{"SpaceUnderAnOfferIsNoSwing", offer, Form::main, "Space", "go_b", "covered"},
        KeyCase{"EnterUnderAnOfferIsNoSwing", offer, Form::main, "Return", "go_b", "covered"},
        KeyCase{"KUnderTheRebirthBoxIsTheSamurai", rebirth, Form::main, "K", "job_b3", ""},
        KeyCase{"SpaceUnderTheRebirthBoxIsNoSwing", rebirth, Form::main, "Space", "go_b",
                "covered"},
        KeyCase{"EnterWithTheItemBoxUsesThePick",
                [](Window& w) {
                    // The open item box takes Return from go_b, while Space stays with go_b in the
                    // same state, as the next case shows.
                    on_road(w);
                    w.list_box.visible = true;
                },
                Form::main, "Return", "Button30", ""},
        KeyCase{"SpaceWithTheItemBoxGoesOn",
                [](Window& w) {
                    on_road(w);
                    w.list_box.visible = true;
                },
                Form::main, "Space", "go_b", ""},
        KeyCase{"DownMovesTheItemListsPick",
                [](Window& w) {
                    // The key leads to a list instead of a button, so the lookup is not restricted
                    // to the kinds that have a click.
                    on_road(w);
                    w.list_box.visible = true;
                },
                Form::main, "Down", "list_l", ""},
        KeyCase{"TheListKeysWhileTheBoxIsAway", on_road, Form::main, "Home", "list_l", "hidden"},
        KeyCase{"EscapeIsNoStoryButton", [](Window& w) { w.story.visible = true; }, Form::story,
                "Escape", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's own keys, heard where no button has them.
TEST(Keys, TheWindowsCommandsHaveKeysNoButtonHas) {
    // Folds "no command" into -1, so that one comparison covers both outcomes and a null result is
    // never read.
    const auto command = [](Form f, std::string_view key) {
        const CommandKey* c = command_for_key(f, key);
        return c ? int(c->command) : -1;
    };
    EXPECT_EQ(command(Form::story, "Escape"), int(Command::close_story));
    EXPECT_EQ(command(Form::main, "Escape"), -1);  // the boxes' 戻る have it
    for (Form f : {Form::main, Form::story}) {
        EXPECT_EQ(command(f, "Ctrl+Q"), int(Command::quit));
        EXPECT_EQ(command(f, "F1"), int(Command::help));
        EXPECT_EQ(command(f, "F11"), int(Command::full_screen));
        EXPECT_EQ(command(f, "Ctrl+Plus"), int(Command::zoom_in));
        EXPECT_EQ(command(f, "Ctrl+Equal"), int(Command::zoom_in));
        EXPECT_EQ(command(f, "Ctrl+0"), int(Command::zoom_reset));
        // The modifier is part of the key: Q without Ctrl is no command, and neither is an empty
        // key.
        EXPECT_EQ(command(f, "Q"), -1);
        EXPECT_EQ(command(f, ""), -1);
    }
    // no command takes a key a button of its window has
    for (const CommandKey& c : kCommandKeys)
        for (const ControlRow& r : kControls) {
            // Walks the keys separated by spaces without copying them. For "Ctrl+Plus Ctrl+Equal"
            // the first space is at 9, so k is the first 9 characters and 10 are dropped. At the
            // last key find gives npos: substr takes the rest, and the step drops everything,
            // which ends the loop. sp is set in the body before the step reads it.
            std::string_view ks = c.keys;
            for (std::size_t sp; !ks.empty();
                 ks.remove_prefix(sp == ks.npos ? ks.size() : sp + 1)) {
                sp = ks.find(' ');
                const std::string_view k = ks.substr(0, sp);
                // A command of the story window may share its key with the main window: Escape
                // closes the story there and leaves the rebirth box here. Without this skip that
                // pair would count as a clash.
                if (c.story_only && r.form != Form::story) continue;
                EXPECT_FALSE(has_key(r, k) || has_spare_key(r, k)) << r.name << " " << k;
            }
        }
}

TEST(Keys, KeysAreWrittenAsThePlayerReadsThem) {
    EXPECT_EQ(keys_caption("Space Return"), "Space / Enter");
    // Each part after Ctrl+ is translated by itself, so Plus becomes a second + sign and the
    // caption reads Ctrl++.
    EXPECT_EQ(keys_caption("Ctrl+Plus Ctrl+Equal"), "Ctrl++ / Ctrl+=");
    EXPECT_EQ(keys_caption("Up Down Home End"), "↑ / ↓ / Home / End");
    EXPECT_EQ(keys_caption("Escape"), "Esc");
    EXPECT_EQ(keys_caption(""), "");
}

using Press = GameFixture;

TEST_F(Press, TheGateServesClicksPicksAndTimers) {
    EXPECT_EQ(press(g, "no_such"), "unknown");
    g.w.job_box.visible = true;
    EXPECT_EQ(press(g, "moji_l2"), "no handler");  // a label: nothing runs
    // Puts hp 5 over its bound so that the refresh has something visible to correct; otherwise an
    // empty answer would not show that the handler ran.
    g.my.hp = g.my.max_hp + 5;
    EXPECT_EQ(press(g, "Timer1"), "");  // the refresh ran: the bound holds again
    EXPECT_EQ(g.my.hp, g.my.max_hp);
    EXPECT_EQ(press(g, "story.Timer1"), "disabled");

    // A pick passes the gate before the rows are looked at: list_l has not been given its rows
    // yet, and the answer is about the box being away, not about a missing row.
    EXPECT_EQ(select(g, "品0"), "hidden");
    g.w.job_box.visible = false;
    g.w.list_box.visible = true;
    g.w.list_l.rows = {"品0", "品1"};
    // A text that matches no row is refused and leaves the selection at -1; the match below stores
    // the row's index, 1 for the second row.
    EXPECT_EQ(select(g, "品2"), "no row");
    EXPECT_EQ(g.w.list_l.selected, -1);
    EXPECT_EQ(select(g, "品1"), "");
    EXPECT_EQ(g.w.list_l.selected, 1);
}

}  // namespace
}  // namespace sol::test
