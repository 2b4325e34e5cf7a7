// The magic button and the extra button: healing, the warp, and the extras of five jobs.
#include <algorithm>
#include <string>
#include <utility>

#include "combat/combat.h"
#include "combat/terms.h"
#include "inventory/item_list.h"
#include "screen/display.h"

namespace sol {
namespace {

bool is_healer(i32 job) {
    return job == Job::sister || job == Job::angel;  // シスター and エンジェル
}

// Too little MP costs nothing.
bool short_of_mp(Game& g, i32 cost) {
    if (g.my.mp >= cost) return false;
    play_sound(g, "but.wav");
    set_message(g, g.tr("MPが足りません"));
    return true;
}

void heal(Game& g) {
    const i32 h = heal_amount(g);
    type_message(g, g.say("体力を{n}回復した", {{"n", num(h)}}));
    g.my.hp += h;  // the refresh trims it to the maximum
}

// The magic skill grows one cast in three in battle; each new rank is announced once, when
// it is reached. kept: the rank-up (its two lines and the refresh) comes on the reaching cast
// only, unlike the sword's, which always steps off a rank's first step on the next blow.
void magic_growth(Game& g) {
    Tmy& m = g.my;
    if (g.R(3) != 0) return;
    m.magic_skill = std::min(m.magic_skill + 1, 99);
    if (m.magic_skill % 10 != 0 || m.magic_skill == 0) return;
    const i32 rank = div(m.magic_skill, 10);
    type_message(g, g.say("{magic}がLvup!", {{"magic", entry(g.shown().magic_names, rank - 1)}}));
    push_message(g, g.say("{magic}に進化した!!", {{"magic", entry(g.shown().magic_names, rank)}}));
    refresh_status(g);
}

// The enemy answers any battle action that has not ended the battle.
void enemy_answers(Game& g) {
    if (!g.t.in_battle) return;
    enemy_turn(g);
    check_battle_end(g);
}

// ---- the extras -------------------------------------------------------------------------

// The farthest plot the hero owns, or 0 when he owns none.
i32 farthest_owned_plot(const Game& g) {
    for (i32 p = 511; p >= 0; --p)
        if (g.my.land[std::size_t(p)] != 0) return p;
    return 0;
}

void warp(Game& g) {
    Tmy& m = g.my;
    if (short_of_mp(g, 5)) return;
    const i32 last = farthest_owned_plot(g);
    if (!g.confirm(g.say("一番先の所有地は、{n}ｍ地点ですが、そこまでワープしますか？",
                         {{"n", num(last)}}))) {
        play_sound(g, "but.wav");
        return;
    }
    play_sound(g, "sword2.wav");
    flash_message_dark(g);
    g.t.pending_event = Pending::none;
    m.mp -= 5;
    m.distance = last;
    type_message(g, g.say("{n}ｍ地点へとワープした!!", {{"n", num(last)}}));
    refresh_status(g);  // no plot owned: the warp to 0 m leaves the hero on the first metre
}

// 侍's way out of a battle: no victory and no death, and the enemy gets no turn.
void escape(Game& g) {
    Tmy& m = g.my;
    type_message(g, g.tr("逃亡成功!!"));
    shrink_picture(g);
    clear_picture(g);
    close_item_box(g);
    refresh_status(g);
    push_message(g, g.tr("5m下がった"));
    send_back(m, 5);
    show_road_buttons(g);
    g.t.in_battle = false;
}

// The jobs that have no extra: the press is refused and costs nothing.
bool without_extra(i32 job) {
    static constexpr i32 kNone[] = {Job::knight,      Job::sister,    Job::thief,  Job::fighter,
                                    Job::wild_child,  Job::arthur,    Job::angel,  Job::fist_master,
                                    Job::necromancer, Job::solberion, Job::hunter, Job::dark_knight,
                                    Job::reaper,      Job::sid,       Job::vomact, Job::squire,
                                    Job::prospector,  Job::yamanba,   Job::devil,  Job::oni,
                                    Job::lady};
    return std::find(std::begin(kNone), std::end(kNone), job) != std::end(kNone);
}

// The extra of the hero's job; false when the press has ended with it.
bool fire_extra(Game& g) {
    Tmy& m = g.my;
    Transient& t = g.t;
    switch (m.job) {
        case Job::wizardry: {  // ウィザードリィ
            m.mp -= 5;
            play_sound(g, "sword2.wav");
            type_message(g, g.tr("＞イリューガ"));
            flash_enemy(g);
            const i32 d = g.R(2) + 2 * m.lv + job_level(g, Job::wizardry);
            type_message(g, g.say("{n}ダメージHit!", {{"n", num(d)}}));
            t.enemy_hp -= d;
            return true;
        }
        case Job::shadow: {  // 影 strikes with the hero's own wounds
            m.mp -= 5;
            play_sound(g, "sword2.wav");
            type_message(g, g.tr("＞竜言語魔法"));
            flash_enemy(g);
            const i32 d = m.max_hp - m.hp;
            type_message(g, g.say("{name}のダメージ分、{n}ダメージHit!",
                                  {{"name", m.player_name}, {"n", num(d)}}));
            t.enemy_hp -= d;
            return true;
        }
        case Job::tora:  // ＴＯＲＡ
            m.mp -= 5;
            play_sound(g, "sword2.wav");
            type_message(g, g.tr("＞いたずら"));
            flash_message_dark(g);
            // the battle check's refresh trims the hero's new HP to his maximum
            std::swap(m.hp, t.enemy_hp);
            type_message(g, g.tr("敵のＨＰと自分のＨＰを入れ替えてしまった!!"));
            return true;
        case Job::samurai:  // 侍
            m.mp -= 5;
            if (g.R(4) != 0) {
                escape(g);
                return false;
            }
            type_message(g, g.tr("逃亡失敗!!"));
            return true;
        case Job::m_heir:  // Ｍ法継承者
            m.mp -= 5;
            play_sound(g, "sword2.wav");
            type_message(g, g.tr("＞Ｍ法"));
            t.enemy_hp = div(t.enemy_hp, 2);
            type_message(g, g.say("敵のＨＰを{n}にした!!", {{"n", num(t.enemy_hp)}}));
            return true;
        default:
            if (without_extra(m.job)) {
                set_message(g, g.tr("使えません。"));
                play_sound(g, "but.wav");
                return false;
            }
            return true;  // the farmer and the コギャル: the press only passes the turn
    }
}

}  // namespace

void magic_bClick(Game& g) {
    Tmy& m = g.my;
    if (short_of_mp(g, 2)) return;
    play_sound(g, "magic.wav");
    flash_message_blue(g);
    if (!g.t.in_battle) {
        m.mp -= 2;
        heal(g);
        refresh_status(g);
        return;
    }
    if (is_healer(m.job)) {  // the healers pay only after the enemy's answer
        heal(g);
        refresh_status(g);
        check_battle_end(g);
        enemy_answers(g);
        m.mp -= 2;
        return;
    }
    m.mp -= 2;
    heal(g);
    refresh_status(g);
    check_battle_end(g);
    magic_growth(g);
    enemy_answers(g);
}

void hatena_bClick(Game& g) {
    close_item_box(g);
    if (!g.t.in_battle) {
        warp(g);
        return;
    }
    if (short_of_mp(g, 5)) return;
    if (!fire_extra(g)) return;
    check_battle_end(g);
    enemy_answers(g);
}

}  // namespace sol
