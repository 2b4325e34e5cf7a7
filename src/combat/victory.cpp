// The end of a battle: the victory with its rewards, tested before the hero's death.
#include "combat/combat.h"
#include "combat/death.h"
#include "combat/terms.h"
#include "inventory/finds.h"
#include "inventory/item_list.h"
#include "screen/display.h"

namespace sol {

// Each pass squeezes the whole 120 by 120 area into the square from 5 to 115 of the same image, so
// the next pass starts from the shrunken result. The repaint inside the loop puts each step on
// screen. The remains are not wiped here; victory and escape call clear_picture afterwards.
void shrink_picture(Game& g) {
    for (int k = 0; k < 61; ++k) {
        g.screen.stretch_copy(Img::cg, {5, 5, 115, 115}, Img::cg, {0, 0, 120, 120});
        g.repaint();
    }
}

namespace {

// An enemy may drop an ordinary item of kind 0; a hungry hero searches harder.
void item_drop(Game& g) {
    // One chance in six while food is above 10, one in two at 10 or less.
    const bool drops = g.my.food > 10 ? g.R(6) == 0 : g.R(2) == 0;
    if (!drops) return;
    const i32 i = draw_item_of_kind(g, kDroppedKinds);
    type_message(
        g, g.say("【{item}】を入手。", {{"item", g.shown().item_table[std::size_t(i)].name}}));
    add_item(g.my, i);
}

const std::string& job_name(const Game& g, i32 j) {
    return entry(g.shown().job_names, j);
}

// One chance in job + 1 to rise a job level: the higher the job, the slower.
void job_level_up(Game& g) {
    Tmy& m = g.my;
    const i32 job = m.job;
    // The draw comes first and is made for the farmer and for mastered jobs too, so moving it
    // behind the other tests would shift the later draws. Job 9 rises one time in ten, and level 5
    // is the top.
    if (g.R(job + 1) != 0 || job == Job::farmer || job_level(g, job) > 4) return;
    // Needed before job_lv is indexed: job_level answers 0 for a job outside the table, so the
    // test above lets such a job through.
    if (job < 0 || job >= kJobLv) return;
    type_message(g, g.say("【{job}】としてのJOBレベルが上がった!", {{"job", job_name(g, job)}}));
    m.job_lv[job] += 1;
    if (m.job_lv[job] == 5)
        push_message(g, g.say("【{job}】をマスターした。", {{"job", job_name(g, job)}}));
    // Takes the level just reached, so the step from 4 to 5 asks for the mastery bonus.
    const i32 bonus = job_level_bonus(job, m.job_lv[job]);
    push_message(g, g.say("ボーナス＋{n}点!!", {{"n", num(bonus)}}));
    m.point += bonus;
}

// The farmer has his own roll, one in seven, and is paid only for mastery.
void farmer_level_up(Game& g) {
    Tmy& m = g.my;
    // The roll is made whatever the job. Levels 1 to 4 bring the farmer a message but no points.
    if (g.R(7) != 0 || m.job != Job::farmer || m.job_lv[Job::farmer] > 4) return;
    type_message(
        g, g.say("【{job}】としてのJOBレベルが上がった!", {{"job", job_name(g, Job::farmer)}}));
    m.job_lv[Job::farmer] += 1;
    if (m.job_lv[Job::farmer] == 5) {
        push_message(g, g.say("【{job}】をマスターした。", {{"job", job_name(g, Job::farmer)}}));
        push_message(g, g.tr("農夫マスターボーナス＋100点!!"));
        m.point += 100;
    }
}

// Where the flash falls around the prize message: dark_before runs ahead of it, blue_after once
// the message is out and the gains are applied.
enum class Flash { none, blue_after, dark_before };

// One row is one prize. The numbers are amounts added to the hero's fields, with 0 leaving a field
// alone, and the two flags fill HP or MP to the maximum. Rows are filled by position, so a new
// field means touching each row.
struct Prize {
    i32 combo;
    Flash flash;
    const char* message;
    i32 exp, gold, stones, max_hp, max_mp, str, vit, point;
    bool heal_hp, heal_mp;
};

// The prizes for a run of wins, by the count just reached.
constexpr Prize kPrizes[] = {
    {10, Flash::blue_after, N_("賞品 > Hp回復!!"), 0, 0, 0, 0, 0, 0, 0, 0, true, false},
    {20, Flash::blue_after, N_("賞品 > Hp,Mp回復!!"), 0, 0, 0, 0, 0, 0, 0, 0, true, true},
    {30, Flash::dark_before, N_("賞品 > 経験値 +30!!"), 30, 0, 0, 0, 0, 0, 0, 0, false, false},
    {40, Flash::dark_before, N_("賞品 > 経験値 +40!!"), 40, 0, 0, 0, 0, 0, 0, 0, false, false},
    {50, Flash::none, N_("賞品 > お金 +300円!!"), 0, 300, 0, 0, 0, 0, 0, 0, false, false},
    {100, Flash::none, N_("賞品 > お金 +600円!!"), 0, 600, 0, 0, 0, 0, 0, 0, false, false},
    {150, Flash::none, N_("賞品 > お金 +1200円!!"), 0, 1200, 0, 0, 0, 0, 0, 0, false, false},
    {200, Flash::none, N_("賞品 > 転生石+2!!"), 0, 0, 2, 0, 0, 0, 0, 0, false, false},
    {250, Flash::none, N_("賞品 > 転生石+3!!"), 0, 0, 3, 0, 0, 0, 0, 0, false, false},
    {300, Flash::none, N_("賞品 > 転生石+4!!"), 0, 0, 4, 0, 0, 0, 0, 0, false, false},
    {350, Flash::dark_before, N_("賞品 > 最大Hp+2!!"), 0, 0, 0, 2, 0, 0, 0, 0, false, false},
    {400, Flash::dark_before, N_("賞品 > 最大Hp+3!!"), 0, 0, 0, 3, 0, 0, 0, 0, false, false},
    {450, Flash::dark_before, N_("賞品 > 最大Mp+1!!"), 0, 0, 0, 0, 1, 0, 0, 0, false, false},
    {500, Flash::dark_before, N_("賞品 > 最大Mp+2!!"), 0, 0, 0, 0, 2, 0, 0, 0, false, false},
    {550, Flash::dark_before, N_("賞品 > 最大Hp,Mp+2!!"), 0, 0, 0, 2, 2, 0, 0, 0, false, false},
    {600, Flash::dark_before, N_("賞品 > 最大Hp,Mp+3!!"), 0, 0, 0, 3, 3, 0, 0, 0, false, false},
    {650, Flash::dark_before, N_("賞品 > ex攻撃力+1!!"), 0, 0, 0, 0, 0, 1, 0, 0, false, false},
    {700, Flash::dark_before, N_("賞品 > ex防御力+1!!"), 0, 0, 0, 0, 0, 0, 1, 0, false, false},
    {777, Flash::dark_before, N_("賞品 > ex攻撃,防御力+1!!"), 0, 0, 0, 0, 0, 1, 1, 0, false, false},
    {800, Flash::none, N_("賞品 > 50point!!"), 0, 0, 0, 0, 0, 0, 0, 50, false, false},
    {900, Flash::none, N_("賞品 > 100point!!"), 0, 0, 0, 0, 0, 0, 0, 100, false, false},
    {999, Flash::none, N_("賞品 > 500point!!"), 0, 0, 0, 0, 0, 0, 0, 500, false, false},
    {9999, Flash::none, N_("賞品 > 9999point!!"), 0, 0, 0, 0, 0, 0, 0, 9999, false, false},
};

// From a thousand wins on, the prize is a random find.
constexpr i32 kFindCombos[] = {1000, 1100, 1200, 1500, 2000, 3000,
                               4000, 5000, 6000, 7000, 8000, 9000};

// Counts the win first, then looks the new count up, so a prize comes on the win that reaches its
// number exactly. The two tables share no count, and each match returns, so a victory brings one
// prize at the most.
void combo_prize(Game& g) {
    Tmy& m = g.my;
    m.combo += 1;
    for (i32 c : kFindCombos) {
        if (c != m.combo) continue;
        type_message(g, g.say("{n}Comco達成Great!!", {{"n", num(m.combo)}}));
        gain_item(g);
        return;
    }
    for (const Prize& p : kPrizes) {
        if (p.combo != m.combo) continue;
        type_message(g, g.say("{n}Comco達成Great!!", {{"n", num(m.combo)}}));
        if (p.flash == Flash::dark_before) flash_message_dark(g);
        push_message(g, g.tr(p.message));
        if (p.heal_hp) m.hp = m.max_hp;
        if (p.heal_mp) m.mp = m.max_mp;
        m.exp += p.exp;
        m.gold += p.gold;
        m.stones += p.stones;
        m.max_hp += p.max_hp;
        m.max_mp += p.max_mp;
        m.str += p.str;
        m.vit += p.vit;
        m.point += p.point;
        if (p.flash == Flash::blue_after) flash_message_blue(g);
        return;
    }
}

// `taken` says whom the item was taken from, with the item as {item}.
void take_offer_item(Game& g, const char* taken) {
    const i32 i = g.t.offer_item;
    // An offer without a valid item gives nothing and types nothing.
    if (i < 0 || i >= kItems) return;
    type_message(g, g.say(taken, {{"item", g.shown().item_table[i].name}}));
    add_item(g.my, i);
}

// field is the hero's own stat, passed by reference and raised by one; the gift text has to name
// that same stat.
void reward(Game& g, const char* gift, i32& field) {
    type_message(g, g.tr("「ふふふ、褒美を遣わそう」"));
    flash_message_dark(g);
    push_message(g, g.tr(gift));
    field += 1;
}

// The bonus for the bosses and the special enemies.
void kind_bonus(Game& g) {
    // Runs last in victory and relies on enemy_kind still being that of the beaten enemy. Kinds
    // without a case get nothing here; the two UFOs have been paid in victory already.
    Tmy& m = g.my;
    switch (g.t.enemy_kind) {
        case 101:
            // The stage is what boss_comes compares, so 1 ends the visits of the 100 m boss and
            // opens the one at 200 m.
            m.boss_stage = 1;
            push_message(g, g.tr("BONUS > 50point!!"));
            m.point += 50;
            break;
        case 102:
            m.boss_stage = 2;
            push_message(g, g.tr("BONUS > 100point!!"));
            m.point += 100;
            break;
        case 103:
            m.boss_stage = 3;
            push_message(g, g.tr("BONUS > 200point!!"));
            m.point += 200;
            break;
        case 104:
            reward(g, N_("褒美 > ex攻撃力+1!!"), m.str);
            break;
        case 105:
            reward(g, N_("褒美 > ex防御力+1!!"), m.vit);
            break;
        case 106:
            take_offer_item(g, N_("【{item}】を旅人から奪った"));
            break;
        case 107:
            m.boss_stage = 4;
            type_message(g, g.tr("この夜世界をクリアした!?"));
            push_message(g, g.tr("BONUS > 300point!!"));
            m.point += 300;
            break;
        case 108:
            type_message(g, g.tr("お金5000円を悪魔から奪った"));
            m.gold += 5000;
            break;
        case 109:
            take_offer_item(g, N_("【{item}】を戦士から奪った"));
            break;
        case 111:
            // No row of kBosses has stage 5, so no fixed boss comes after this.
            m.boss_stage = 5;
            m.point += 1000;
            type_message(g, g.tr("この夜世界をクリアした!!!"));
            push_message(g, g.tr("BONUS > 1000point!!"));
            g.info(g.tr("「ポセイドンはファウストの片方だ・・・」"));
            g.info(g.tr("「ファウストをメフィストに会わせてはいけない・・」"));
            break;
        default:
            break;
    }
}

// Pays out the win in a fixed order: clear the field, experience, money, level, finds, job level,
// combo prize, then the bonus for the kind. enemy_lv and enemy_kind must survive until the end.
// in_battle stays true and enemy_hp below 1 through most of it, so a call to check_battle_end from
// one of these steps would start the victory over again.
void victory(Game& g) {
    Tmy& m = g.my;
    Transient& t = g.t;
    play_sound(g, "win.wav");
    shrink_picture(g);
    clear_picture(g);
    play_music(g, "not");
    close_item_box(g);
    refresh_status(g);

    type_message(g, g.tr("敵をたおした!"));
    // The brain's strength lasts for one battle; from here brain_factor leaves blows unchanged.
    t.brain = 0;

    // Reckoned before level_up, so the enemy is measured against the level the hero fought at.
    const i32 n = victory_exp(g);
    type_message(g, g.say("ＥＸＰ　＋{n} !!", {{"n", num(n)}}));
    m.exp += n;
    refresh_status(g);

    i32 gold = victory_gold(t.enemy_lv, t.enemy_kind);
    // The share is taken from the plain sum and added before the message, so the hero reads one
    // total: 82 and a share of 27 show as 109.
    if (m.job == Job::hunter) gold += hunter_bonus(gold, job_level(g, Job::hunter));
    push_message(g, g.say("お金　＋{n}円!!", {{"n", num(gold)}}));
    m.gold += gold;
    refresh_status(g);

    // Comes after the battle's experience has been added; experience from a combo prize arrives
    // later than this call.
    level_up(g);

    if (t.enemy_kind == 99) {
        type_message(g, g.tr("転生石を1コ拾った!!"));
        m.stones += 1;
        m.point += 1;
    } else if (t.enemy_kind == 100) {
        gain_item(g);
        m.point += 1;
    }
    // One chance in twenty for an extra find, whatever the enemy, on top of what a UFO leaves and
    // separate from the item drop.
    if (g.R(20) == 0) gain_item(g);
    item_drop(g);
    job_level_up(g);
    farmer_level_up(g);
    if (m.job == Job::sid && g.R(6) == 0) gain_item(g);  // シド finds things on ordinary enemies
    combo_prize(g);

    show_road_buttons(g);

    // From here check_battle_end can no longer see a victory, although enemy_hp is still below 1.
    t.in_battle = false;
    // Comes after combo_prize, so a raised maximum counts: with 52 the hero gets back 10.
    m.hp += div(m.max_hp, 5);  // the refresh trims it to the maximum
    kind_bonus(g);
}

}  // namespace

// Run after each action that can bring either side down, and outside battle too, as when a mine
// goes off. The refresh comes first, so the tests see trimmed HP. The enemy is tested before the
// hero: when both are below 1 the hero wins, and the victory's fifth of maximum HP is added to
// what he has left.
void check_battle_end(Game& g) {
    refresh_status(g);
    // The in_battle test keeps a beaten enemy from paying twice, since its HP stays below 1 after
    // the victory.
    if (g.t.enemy_hp < 1 && g.t.in_battle) {
        victory(g);
    } else if (g.my.hp < 1) {
        hero_falls(g);
    }
}

}  // namespace sol
