// The random events of a metre.
#include <string>

#include "combat/spawn.h"
#include "core/captions.h"
#include "core/plots.h"
#include "explore/explore.h"
#include "inventory/finds.h"
#include "screen/display.h"

namespace sol {
namespace {

// Text A typed, then the same text with B on a second line, typed again from its start.
void two_line_find(Game& g, std::string_view a, std::string_view b) {
    // The first line is read back from the moji_l caption rather than from a, so the second typing
    // begins with whatever that label holds after the first. The '\r' is the line break used
    // inside messages.
    type_message(g, a);
    std::string both = g.w.moji_l.caption;
    both += '\r';
    both += b;
    type_message(g, both);
}

// Serves both the ordinary drug metre and a thief's lucky roll in after_step. The 10 HP are added
// without a comparison with max_hp here.
void blue_drug(Game& g) {
    show_picture(g, "drug2.bmp");
    two_line_find(g, g.tr("ブルードラッグ発見"), g.tr("HPが10回復"));
    g.my.hp += 10;
    play_sound(g, "drug.wav");
}

void red_drug(Game& g) {
    show_picture(g, "drug.bmp");
    two_line_find(g, g.tr("レッドドラッグ発見"), g.tr("MPが5回復"));
    g.my.mp += 5;
    play_sound(g, "drug.wav");
}

// What a traveller may sell and a warrior may stake: a named item of the lower kinds.
i32 pick_offer_item(Game& g) {
    return draw_item_of_kind(g, kOfferKinds);
}

// An enemy, an apostle of the combo, or on owned land perhaps nothing at all.
void enemy_event(Game& g) {
    // The order of the tests matters: R(3) is drawn only when plot_here finds an owned plot, so
    // unowned land uses up no roll here.
    if (plot_here(g.my) != 0 && g.R(3) == 0) return;  // an owned plot is calm one time in three
    // apostle_comes both decides and acts. Only when it returns false is an ordinary enemy
    // spawned, so the two never share a metre.
    if (!apostle_comes(g)) spawn_enemy(g);
}

// The depth is settled before the dodge: one pit in ten is deep and throws the hero back 20 to 39
// m, the others 0 to 19 m. A deep pit with R(20) = 7 gives 27 m.
void pit(Game& g) {
    Tmy& m = g.my;
    i32 fall;
    if (g.R(10) == 0) {
        show_picture(g, "otosi2.bmp");
        fall = 20 + g.R(20);
        type_message(g, g.tr("特大落とし穴だ!!"));
    } else {
        show_picture(g, "otosi.bmp");
        fall = g.R(20);
        type_message(g, g.tr("落とし穴だ!!"));
    }
    // The roll is made for the wild child too, though his job alone decides. Other heroes escape
    // one time in five.
    const i32 dodge = g.R(5);
    if (dodge == 0 || m.job == Job::wild_child) {  // the wild child always jumps clear
        type_message(g, g.tr("・・・すぐに避けたので落ちなかった。"));
        return;
    }
    play_sound(g, "1.wav");
    set_message(g, g.tr("ヒューン！！"));
    for (int i = 0; i < 15; ++i) {  // the picture slides up 10 pixels a frame
        // Source and target are the same picture, so the shifts add up: 15 passes make 150 pixels,
        // more than the picture's height of 120.
        g.screen.stretch_copy(Img::cg, {0, -10, 120, 110}, Img::cg, {0, 0, 120, 120});
        g.repaint();
        g.pause(10);
    }
    g.pause(400);
    type_message(g, g.say("{n}m 戻されてしまった!", {{"n", num(fall)}}));
    // The hero must be moved first: roll_event has already made the offer for the metre he fell
    // from, and this second call is for the one where he lands.
    send_back(m, fall);
    offer_upgrade_here(g);
}

void blue_or_purple_drug(Game& g) {
    if (g.R(10) == 0) {
        show_picture(g, "drug3.bmp");
        type_message(g, g.tr("パープルドラッグ発見"));
        push_message(g, g.tr("HP,MPが50回復"));
        g.my.hp += 50;
        g.my.mp += 50;
        play_sound(g, "drug2.wav");
    } else {
        blue_drug(g);
    }
}

void white_red_or_yellow_drug(Game& g) {
    // One roll shares out three drugs: 0 is white, 1 to 6 red, 7 to 9 yellow.
    const i32 v = g.R(10);
    if (v == 0) {
        show_picture(g, "drug4.bmp");
        type_message(g, g.tr("ホワイトドラッグ発見"));
        push_message(g, g.tr("経験値が50増加"));
        g.my.exp += 50;
        play_sound(g, "drug2.wav");
    } else if (v <= 6) {
        red_drug(g);
    } else {
        show_picture(g, "drug5.bmp");
        two_line_find(g, g.tr("イエロードラッグ発見"), g.tr("食料が5回復"));
        g.my.food += 5;
        play_sound(g, "drug.wav");
    }
}

void curse(Game& g) {
    Tmy& m = g.my;
    const i32 v = g.R(10);
    if (v == 0) {
        show_picture(g, "noroi2.bmp");
        two_line_find(g, g.tr("Ｍの呪いだ!!"), g.tr("HPとMPが1/10になってしまった!!"));
        // The added 1 keeps the hero alive: 57 HP become 6, and 9 become 1. The halving curse
        // below cannot kill either, since 1 HP loses div(1, 2) = 0.
        m.hp = div(m.hp, 10) + 1;
        m.mp = div(m.mp, 10) + 1;
    } else if (v == 1) {
        show_picture(g, "hitokui.bmp");
        two_line_find(g, g.tr("人食い花だ!!"), g.tr("食料が10減ってしまった!!"));
        m.food -= 10;  // may leave nothing: the next step forward starves
    } else {
        show_picture(g, "noroi.bmp");
        two_line_find(g, g.tr("ムンドゥグルの呪いだ!!"), g.tr("HPとMPが半分になってしまった!!"));
        m.hp -= div(m.hp, 2);  // rounds in the hero's favour: 7 becomes 4
        m.mp -= div(m.mp, 2);
    }
    play_sound(g, "noroi.wav");
}

void item_and_music(Game& g) {
    // The item and the tune are rolled separately, so a metre may bring both, one or neither.
    if (g.R(10) == 0) gain_item(g);
    static constexpr const char* kTunes[] = {"r01.mid", "lilias.mid", "lilias_song.mid",
                                             "ame.mid", "i.mid",      "sa.mid"};
    const i32 v = g.R(10);
    // v is also the index into kTunes, so the bound must match its six entries. Rolls 6 to 9 leave
    // the music alone.
    if (v < 6) play_music(g, kTunes[v]);
}

void gold(Game& g) {
    if (g.R(10) == 0) {
        show_picture(g, "money2.bmp");
        two_line_find(g, g.tr("大金塊を発見!!"), g.tr("お金300円発見!!"));
        g.my.gold += 300;
    } else {
        show_picture(g, "money.bmp");
        two_line_find(g, g.tr("砂金を発見!!"), g.tr("お金100円発見!!"));
        g.my.gold += 100;
    }
    play_sound(g, "gold.wav");
}

// One metre in six of this kind holds a brain, the rest a trap, and one in ten of either is the
// stronger sort. The double-attack brain thus comes once in 60.
void trap_or_brain(Game& g) {
    if (g.R(6) == 0) {
        if (g.R(10) == 0) {
            show_picture(g, "nou2.bmp");
            type_message(g, g.tr("焼きつく脳だ!!"));
            push_message(g, g.tr("次回戦闘中のみ攻撃力2倍になる!!"));
            g.t.brain = 2;
        } else {
            show_picture(g, "nou.bmp");
            type_message(g, g.tr("燃える脳だ!!"));
            push_message(g, g.tr("次回戦闘中のみ攻撃力1.5倍になる!!"));
            g.t.brain = 1;
        }
        play_sound(g, "nou.wav");
    } else {
        if (g.R(10) == 0) {
            show_picture(g, "trap2.bmp");
            set_message(g, g.tr("変なトラップだ!?\r剣で打ち払え!!"));
            // Only the state is set here. The next press of go_b then goes to walk_away instead of
            // taking a step, and costs 1 max HP, while back_b clears the state at no cost.
            g.t.pending_event = Pending::strange_trap;
        } else {
            show_picture(g, "trap.bmp");
            set_message(g, g.tr("トラップだ!?\r剣で打ち払え!!"));
            g.t.pending_event = Pending::trap;
        }
        play_sound(g, "trap.wav");
    }
}

void box(Game& g) {
    show_picture(g, "box.bmp");
    set_message(g, g.tr("不思議な箱だ"));
    // Unlike a trap, a box does not stop the next step forward: go_bClick clears it and walks on.
    g.t.pending_event = Pending::box;
}

// Both punish a press of go_b, but differently. A mine takes half of max HP and is then gone, and
// back_b leaves it for free. Thorns take a quarter on either button and stay pending afterwards.
void mine_or_thorns(Game& g) {
    if (g.R(2) == 0) {
        show_picture(g, "jirai.bmp");
        set_message(g, g.tr("地雷だ!?\r動くと死ぬぞ!!"));
        g.t.pending_event = Pending::mine;
    } else {
        show_picture(g, "trap5.bmp");
        set_message(g, g.tr("いばらに囲まれた!?\r気をつけろ!!"));
        g.t.pending_event = Pending::thorns;
    }
    play_sound(g, "trap.wav");
}

// The warrior's challenge by his grade, with the item he stakes as {item}.
const char* warrior_challenge(i32 grade) {
    // Grades run from 0 to 9, so C and B each get three of the ten, A and S two each.
    if (grade <= 2) return N_("C級戦士「オレと勝負しねえか？勝てば{item}をくれてやる。」");
    if (grade <= 5) return N_("B級戦士「オレと勝負しねえか？勝てば{item}をくれてやる。」");
    if (grade <= 7) return N_("A級戦士「オレと勝負しねえか？勝てば{item}をくれてやる。」");
    return N_("S級戦士「オレと勝負しねえか？勝てば{item}をくれてやる。」");
}

void traveller_or_warrior(Game& g) {
    Transient& t = g.t;
    if (g.R(3) != 0) {
        play_sound(g, "ex.wav");
        show_picture(g, "shop.bmp");
        const i32 item = pick_offer_item(g);
        set_message(g, g.say("旅人「{item}、1000円で買わないかい？」",
                             {{"item", g.shown().item_table[std::size_t(item)].name}}));
        // The message shows only the item's name. Its index in item_table is kept here, beside the
        // pending event, so that the answer to the yes/no box can find the offer.
        t.offer_item = item;
        t.pending_event = Pending::traveller;
        g.w.yes_box.visible = true;
        g.w.yes_box.caption = kTravellerOffer;
    } else {
        play_sound(g, "hakken.wav");
        show_picture(g, "sensi.bmp");
        const i32 item = pick_offer_item(g);
        // The grade is stored, not just used for the wording, so the warrior who was announced is
        // the one still on record when the offer is answered.
        t.offer_grade = g.R(10);
        set_message(g, g.say(warrior_challenge(t.offer_grade),
                             {{"item", g.shown().item_table[std::size_t(item)].name}}));
        t.offer_item = item;
        t.pending_event = Pending::warrior;
        g.w.yes_box.visible = true;
        g.w.yes_box.caption = kWarriorOffer;
    }
}

// After the quieter metres: the thief's finds, the angel's breath of life, hunger's voice.
void after_step(Game& g) {
    // A thief finds a drug on two rolls of eight, and that ends the step before hunger can speak
    // and replace the message.
    Tmy& m = g.my;
    if (m.job == Job::thief) {
        const i32 v = g.R(8);
        if (v == 0) {
            blue_drug(g);
            return;
        }
        if (v == 1) {
            red_drug(g);
            return;
        }
    }
    if (m.job == Job::angel) m.hp += 1;
    // The coin is tossed only when food is below 10.
    if (m.food < 10 && g.R(2) == 0) set_message(g, g.tr("「お腹が減った・・・」"));
}

}  // namespace

void roll_event(Game& g) {
    refresh_status(g);
    g.repaint();
    offer_upgrade_here(g);

    // Each number from 0 to 57 is equally likely, so the width of a range is its weight: enemies
    // have nine chances in 58, the pit two, and the quiet metres 34. Widening one range takes
    // chances from another unless 58 grows too.
    const i32 r = g.R(58);
    if (r <= 8) {
        enemy_event(g);
    } else if (r <= 10) {
        pit(g);
    } else if (r <= 13) {
        blue_or_purple_drug(g);
    } else if (r <= 15) {
        white_red_or_yellow_drug(g);
    } else if (r == 16) {
        curse(g);
    } else if (r == 17) {
        item_and_music(g);
    } else if (r == 18) {
        gold(g);
    } else if (r == 19) {
        ufo_comes(g);
    } else {
        // Rolls 20 to 23 set up their event and then fall through to after_step, which the events
        // above never reach.
        if (r == 20) {
            trap_or_brain(g);
        } else if (r == 21) {
            box(g);
        } else if (r == 22) {
            mine_or_thorns(g);
        } else if (r == 23) {
            traveller_or_warrior(g);
        }
        after_step(g);  // the quiet metres 24..57 get only this
    }
}

}  // namespace sol
