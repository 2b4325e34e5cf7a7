#!/usr/bin/env python3
"""Writes whole_game.txt: a whole game from NEW GAME to the knight at 500 m, played by the
real rules in the replay driver.

    make_whole_game.py REPLAY GAME_DIR [OUT]

The player here is a plan, not a script: it runs the replay driver on its standard input,
reads the game back with `print` after every press, and decides the next press from what it
sees. Every draw that matters is scripted (quiet metres, the events it wants, critical blows,
enemies that miss), and each press's draws are checked against the transcript, so the file
it writes is exact. Run it again when a rule changes on purpose; the scenario then shows
the new game from end to end.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SEED = 1
BOSSES = {100: 0, 200: 1, 300: 2, 400: 3, 500: 4}
STORIES = [10, 30, 50, 70, 90, 110, 130, 150, 180, 210, 230, 250, 270, 290, 310, 330, 350,
           370, 390, 410, 430]
APOSTLE_COMBOS = {9, 19, 29, 39, 49, 99, 199, 499, 998}


class Refused(Exception):
    pass


class Session:
    def __init__(self, replay, root):
        self.p = subprocess.Popen(["stdbuf", "-oL", replay, "--root", root, "--seed",
                                   str(SEED), "-"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, bufsize=1)
        self.script = []
        self.log = []
        self.transcript = []

    def send(self, line, record=True):
        if record:
            self.script.append(line)
            if len(self.script) > 60000:
                raise SystemExit("the game does not end:\n" + "\n".join(self.script[-30:]))
        try:
            self.p.stdin.write(line + "\n")
            self.p.stdin.flush()
        except BrokenPipeError:
            rest = self.p.stdout.read().splitlines()
            raise SystemExit("the replay stopped:\n" + "\n".join((self.log + rest)[-10:])
                             + "\nlast commands:\n" + "\n".join(self.script[-15:]))

    def comment(self, text):
        print(f"{len(self.script)}: {text}", file=sys.stderr)
        self.script.append("")
        self.script.append("# " + text)

    def read(self):
        line = self.p.stdout.readline()
        if not line:
            tail = "\n".join(self.script[-15:])
            raise SystemExit("the replay stopped; last commands:\n" + tail)
        line = line.rstrip("\n")
        if line.startswith("script error") or line.startswith("expect failed"):
            raise SystemExit(line + "\nlast commands:\n" + "\n".join(self.script[-15:]))
        return line

    def get(self, *names):
        """Values by name, as the driver prints them; the transcript since the last call
        is left in self.log."""
        self.send("print " + " ".join(names), record=False)
        out = {}
        while len(out) < len(names):
            line = self.read()
            hit = None
            for n in names:
                if n not in out and line.startswith("print " + n + " "):
                    hit = n
                    break
            if hit is None:
                self.log.append(line)
                self.transcript.append(line)
                continue
            v = line[len("print " + hit + " "):]
            out[hit] = v[1:-1] if v.startswith('"') else (v if v.startswith("#") else int(v))
        return out

    def take_log(self):
        self.get("distance")
        log, self.log = self.log, []
        return log


class Player:
    def __init__(self, s):
        self.s = s
        self.travellers = 0

    # ---- reading the game ------------------------------------------------------------
    def st(self):
        d = self.s.get("distance")["distance"]
        return self.s.get(
            "distance", "hp", "max_hp", "mp", "max_mp", "lv", "str", "sword_skill", "brain", "job", "in_battle",
            "enemy_hp", "enemy_lv", "enemy_kind", "pending_event", "yes_box.visible", "food",
            "gold", "stones", "boss_stage", "story_stage", "combo", "exp", "window.visible",
            "job_lv[20]", "job_lv[26]", "job_box.visible", "list_box.visible", "go_b.visible",
            f"land[{d}]", f"land[{min(d + 1, 512)}]", "tochi_b.caption", "tochi_b2.visible",
            "item_b.visible", "item_b2.visible")

    # ---- presses -----------------------------------------------------------------------
    def press(self, control, draws=(), answers=()):
        s = self.s
        s.take_log()
        if draws:
            s.send("draw " + " ".join(str(v) for _, v in draws))
        if answers:
            s.send("answer " + " ".join(answers))
        s.send("press " + control)
        s.send("tick")
        log = s.take_log()
        for line in log:
            if line.startswith("refused "):
                raise SystemExit(f"{line}\nlast commands:\n" + "\n".join(s.script[-15:]))
        if answers and sum(l.startswith("confirm ") for l in log) != len(answers):
            raise SystemExit(f"press {control}: {len(answers)} answers for the questions of\n"
                             + "\n".join(log))
        made = [l for l in log if l.startswith("draw R(")]
        want = [f"draw R({n})={v}" for n, v in draws]
        if made[:len(want)] != want:
            raise SystemExit(f"press {control}: draws {made[:len(want) + 3]}, planned {want}"
                             "\nlast commands:\n" + "\n".join(s.script[-15:]))
        self.story()
        return log

    def story(self):
        """A story scene hides the main window until it ends: read it through."""
        for _ in range(2000):
            v = self.s.get("window.visible", "story.ok_b.visible", "story.Timer1.enabled")
            if v["window.visible"]:
                return
            if v["story.ok_b.visible"]:
                self.s.send("press story.ok_b")
            elif v["story.Timer1.enabled"]:
                self.s.send("tick story.Timer1 10")
            else:
                raise SystemExit("the story window waits for nothing")
            self.s.send("tick")
        raise SystemExit("a story scene that never ends")

    def set(self, name, value):
        self.s.send(f"set {name} {value}")

    def expect(self, name, value):
        self.s.send(f"expect {name} {value}")

    # ---- walking ------------------------------------------------------------------------
    def rolls(self, st, to):
        """Whether arriving at `to` rolls the random events."""
        if BOSSES.get(to) == st["boss_stage"]:
            return False
        if to == 201 and st["job_lv[20]"] <= 1:
            return False
        if to == 301 and st["lv"] < 100:
            return False
        if to == 401 and st["job_lv[26]"] <= 1:
            return False
        if to in STORIES and STORIES.index(to) == st["story_stage"]:
            return False
        return True

    def step(self, event=((58, 30),)):
        """One metre forward; `event` is the draws of the random events when the metre rolls
        them (a quiet metre by default)."""
        st = self.st()
        assert st["pending_event"] == 0 and not st["in_battle"] and not st["yes_box.visible"]
        if st["distance"] >= 500:
            return self.press("go_b")
        to = st["distance"] + 1
        draws = [(60, 0), (60, 0), (25, 0), (25, 0)]
        if self.rolls(st, to):
            draws += list(event)
        self.press("go_b", draws)

    def walk_to(self, d):
        while True:
            st = self.st()
            if os.environ.get("TRACE"):
                print(f"  at {st['distance']} for {d}", file=sys.stderr)
            if st["distance"] == d:
                return
            if st["in_battle"]:
                self.fight()
                continue
            to = st["distance"] + 1
            if to < d and self.hungry(st) and self.rolls(st, to):
                self.buy_from_traveller(ITEMS["携帯食料"][0])
                self.use("携帯食料", 0)
                continue
            self.step()

    def enemy(self):
        """The next metre brings an ordinary enemy of kind 0."""
        st = self.st()
        to = st["distance"] + 1
        assert self.rolls(st, to) and st["combo"] not in APOSTLE_COMBOS
        ev = [(58, 0)]
        if st[f"land[{to}]"] != 0:
            ev.append((3, 1))  # an owned plot lets the enemy come
        if to // 10 >= 2:
            ev.append((to // 10, 0))
        self.step(ev)
        assert self.st()["in_battle"]

    # ---- battle ---------------------------------------------------------------------------
    @staticmethod
    def brain(st, d):
        return d * 3 // 2 if st["brain"] == 1 else d * 2 if st["brain"] == 2 else d

    def swing(self, st):
        return [(110, 0)] * 18 if st["sword_skill"] == 199 else [(20, 0)] * 8

    @staticmethod
    def enemy_misses():
        return [(5, 1), (2, 0), (31, 1)]

    def victory_draws(self, st, job_level):
        """The draws of a victory over an ordinary enemy, up to the job level."""
        out = []
        diff = st["enemy_lv"] - st["lv"]
        n = 5
        if diff == 0:
            out.append((6, 0)); n = 10
        elif diff == 1:
            out.append((10, 0)); n = 22
        elif diff == 2:
            out.append((15, 0)); n = 30
        elif diff >= 3:
            out.append((50, 0)); n = 50
        if st["exp"] + n >= 100:
            out += [(3, 0), (2, 0)]
        out.append((20, 1))  # no find
        out.append((6, 1) if st["food"] > 10 else (2, 1))  # no drop
        if st["job"] + 1 >= 2:
            out.append((st["job"] + 1, 0 if job_level else 1))
        out.append((7, 1))
        return out

    def blow(self, job_level=False):
        """A critical blow; an enemy it does not kill misses its answer."""
        st = self.st()
        d = self.brain(st, 3 * st["lv"] + 1 + st["str"] + st["sword_skill"] // 10)
        draws = self.swing(st) + [(16, 14), (3, 0)]
        if st["job"] == 16:
            draws.append((6, 1))
        if st["job"] == 20:
            draws.append((3, 1))
        if st["enemy_hp"] - d >= 1:
            draws += [(8, 1)] + self.enemy_misses()
        elif job_level:
            assert st["enemy_kind"] < 90
            draws += self.victory_draws(st, True)
        self.press("ken_b", draws)

    def back(self):
        """One metre back, on which nothing happens."""
        self.press("back_b", [(60, 0)] * 6 + [(25, 0)] * 2 + [(5, 0)])

    def heal(self):
        """The healing spell; in battle the skill does not grow and the enemy misses."""
        st = self.st()
        assert st["job"] not in (2, 8) and st["mp"] >= 2, st
        draws = []
        if st["in_battle"]:
            draws = [(3, 1)] + self.enemy_misses()
        self.press("magic_b", draws)

    def fight(self, job_level=False):
        while self.st()["in_battle"]:
            self.blow(job_level)

    # ---- items ----------------------------------------------------------------------------
    def use(self, name, kind, rare=False, draws=()):
        st = self.st()
        box = "item_b2" if rare else "item_b"
        self.press(box)
        self.s.send(f'select "{name}"')
        extra = list(draws)
        if 51 <= kind <= 54:
            extra = [(20, 0)] * 8 + ([] if kind == 54 else [(3, 0)])
            after = self.st()
            d = self.brain(after, {51: 2 * after["lv"] + 2, 52: after["lv"] + 2,
                                   53: 3 * after["lv"] + 4, 54: 0}[kind] + after["str"]
                           + after["sword_skill"] // 10) if kind != 54 else None
            if d is None:
                d = self.brain(after, ITEMS[name][1])
            if after["enemy_hp"] - d >= 1:
                extra += self.enemy_misses()
        elif kind in (0, 1, 2):
            extra = [(3, 0)]
            if st["in_battle"]:
                extra += self.enemy_misses()
        self.press("Button30", extra)
        if self.st()["list_box.visible"]:
            self.press("BitBtn5")

    @staticmethod
    def hungry(st):
        """Time to buy a traveller's ration and eat it: hunger would come."""
        return st["job"] != 21 and st["food"] <= 30

    def buy_from_traveller(self, item):
        st = self.st()
        if st["gold"] < 1000:
            self.set("gold", 1000 + st["gold"])
        to = st["distance"] + 1
        while not self.rolls(self.st(), to):
            self.step()
            to = self.st()["distance"] + 1
        self.step([(58, 23), (3, 1), (512, item)])
        assert self.st()["yes_box.visible"]
        self.press("Button32")
        self.travellers += 1

    def box(self, draws):
        """A mysterious box on the next metre, opened by the sword; `draws` follow its R(12)."""
        to = self.st()["distance"] + 1
        while not self.rolls(self.st(), to):
            self.step()
            to = self.st()["distance"] + 1
        self.step([(58, 21)])
        st = self.st()
        assert st["pending_event"] == 3
        self.press("ken_b", self.swing(st) + list(draws))

    # ---- land -----------------------------------------------------------------------------
    def buy(self):
        st = self.st()
        price = 3 * st["distance"] + 1
        if st["gold"] < price:
            self.set("gold", price)
        self.press("tochi_b", answers=["yes"])

    def upgrade(self, draws=()):
        self.press("tochi_b2", list(draws), answers=["yes"])

    def rebirth(self, button, job):
        assert self.st()["tochi_b.caption"] == "転生"
        self.press("tochi_b")
        self.press(button, answers=["yes"])
        self.expect("job", job)
        self.press("Button14")


# The items the game hands out here, by name: (index, value).
ITEMS = {}


def load_items(game):
    path = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "tables", "item.txt")
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        i, name, _, kind, value = [x.strip() for x in line.split("|")]
        ITEMS[name] = (int(i), int(value), int(kind))


def play(p):
    s = p.s
    idx = lambda n: ITEMS[n][0]
    ordinary_find = lambda n: [(20, 0), (512, idx(n))]

    s.comment("A new hero at the inn of the first metre")
    s.send("start")
    s.send("draw 7")
    s.send("newgame yes")
    s.send("tick")
    p.st()

    s.comment("The plot at 2 m, bought and built up into a master inn")
    p.set("gold", 1000)
    p.step()
    p.buy()
    p.expect("land[2]", 1)
    for _ in range(6):
        p.upgrade()
    # the last step to the master inn finds a rare item
    p.upgrade([(20, 19), (100, 0), (512, idx("夜光石"))])
    p.expect("land[2]", 8)
    p.press("tochi_b")  # a night at the master inn, for 1 円

    s.comment("The temple at 27 m: reborn as 山師, who never eats, then raised to a demon temple")
    p.walk_to(27)
    p.buy()
    p.expect("land[27]", 10)
    p.set("stones", 1)
    p.rebirth("Button43", 21)
    p.set("gold", 2270)
    p.upgrade()
    p.upgrade()
    p.expect("land[27]", 12)

    s.comment("Travellers sell one item of every kind of the road")
    for name in ["パン", "腐ったパン", "薬草", "魔法の木の実", "聖なる塩", "畑の種", "じょうろの水",
                 "知恵の書", "帰り道の羽", "星のしずく", "命の木の実", "魔力の木の実", "力の実", "守りの実"]:
        p.buy_from_traveller(idx(name))

    s.comment("The swamp at 51 m, dug down to a master swamp: a find at every level")
    p.walk_to(51)
    p.buy()
    p.expect("land[51]", 20)
    p.set("gold", 44073)
    for name in ["小判", "転生の欠片", "銅の勲章", "胃袋の実", "投げナイフ", "吸血の牙",
                 "呪いの人形", "小さな爆弾"]:
        p.upgrade(ordinary_find(name))
    p.upgrade([(512, idx("幻の月長石"))])
    p.expect("land[51]", 29)

    s.comment("Two boxes on the road: a super-phantom item and a mad one")
    p.box([(12, 4), (20, 19), (100, 1), (10, 0), (512, idx("超幻の夜明け石"))])
    p.box([(12, 4), (20, 19), (100, 1), (10, 1), (512, idx("狂の黒い太陽"))])

    s.comment("Every item of the road used once")
    for name in ["パン", "腐ったパン", "薬草", "魔法の木の実", "聖なる塩", "知恵の書",
                 "命の木の実", "魔力の木の実", "力の実", "守りの実", "小判", "転生の欠片",
                 "銅の勲章", "胃袋の実"]:
        p.use(name, ITEMS[name][2])
    for name in ["夜光石", "幻の月長石", "超幻の夜明け石", "狂の黒い太陽"]:
        p.use(name, ITEMS[name][2], rare=True)
    p.use("星のしずく", 2)  # MP for the healing spells to come
    p.walk_to(60)
    p.use("帰り道の羽", 7)
    p.expect("distance", 50)
    p.back()
    p.expect("distance", 49)
    p.expect("magic_b.visible", 1)
    p.heal()

    s.comment("The battle items, each in a battle")
    for name in ["呪いの人形", "吸血の牙", "投げナイフ", "小さな爆弾"]:
        if not p.st()["in_battle"]:
            p.enemy()
        p.use(name, ITEMS[name][2])
    p.fight()

    s.comment("The field at 91 m: sown, then watered for its harvest")
    p.walk_to(91)
    p.buy()
    p.expect("land[91]", 50)
    p.use("畑の種", 4)
    p.expect("land[91]", 51)
    p.use("じょうろの水", 5, draws=[(512, idx("大樹の実"))])
    p.expect("land[91]", 50)

    s.comment("The bird of fire at 100 m, with MP medicine and a healing spell in the fight")
    p.walk_to(97)
    p.buy_from_traveller(idx("月の雫"))
    p.walk_to(99)
    p.step()
    p.blow()
    p.use("月の雫", 2)
    p.heal()
    p.fight()
    p.expect("boss_stage", 1)

    s.comment("The temple at 189 m, raised to a demon temple")
    p.walk_to(189)
    p.buy()
    p.set("gold", 15879)
    p.upgrade()
    p.upgrade()
    p.expect("land[189]", 12)

    s.comment("The dragon at 200 m; the door at 201 m throws the hero back")
    p.walk_to(199)
    p.step()
    p.fight()
    p.expect("boss_stage", 2)
    p.step()
    p.expect("distance", 151)

    s.comment("Reborn as 従者 at the demon temple, who wins a job level and may pass the door")
    p.walk_to(189)
    p.set("stones", 7)
    p.rebirth("job_b4", 20)
    p.enemy()
    p.fight(job_level=True)
    p.expect("job_lv[20]", 2)
    p.walk_to(201)
    p.expect("distance", 201)

    s.comment("The temple at 216 m: reborn as ＜レイディ＞, whose level opens the road past 400 m")
    p.walk_to(216)
    p.buy()
    p.set("stones", 100)
    p.rebirth("Button38", 26)
    p.enemy()
    p.fight(job_level=True)
    p.expect("job_lv[26]", 2)

    s.comment("The temple at 243 m: 山師 again")
    p.walk_to(243)
    p.buy()
    p.set("stones", 1)
    p.rebirth("Button43", 21)

    s.comment("The giant at 300 m, and his door that opens for a hero of level 100")
    p.walk_to(299)
    p.set("lv", 100)
    p.step()
    p.fight()
    p.expect("boss_stage", 3)
    p.step()
    p.expect("distance", 301)

    s.comment("The princess at 400 m")
    p.walk_to(399)
    p.step()
    p.fight()
    p.expect("boss_stage", 4)
    p.step()
    p.expect("distance", 401)

    s.comment("The knight at 500 m")
    p.walk_to(499)
    p.step()
    p.fight()
    p.expect("boss_stage", 5)
    p.expect("distance", 500)
    p.step()
    p.expect("distance", 500)
    s.send("close")


def main():
    replay, game = sys.argv[1], sys.argv[2]
    out = sys.argv[3] if len(sys.argv) > 3 else os.path.join(os.path.dirname(__file__),
                                                             "whole_game.txt")
    load_items(game)
    tmp = tempfile.mkdtemp()
    try:
        shutil.copytree(os.path.join(game, "dat"), os.path.join(tmp, "dat"))
        os.symlink(os.path.abspath(os.path.join(game, "cg")), os.path.join(tmp, "cg"))
        s = Session(replay, tmp)
        p = Player(s)
        play(p)
        s.p.stdin.close()
        s.transcript += s.p.stdout.read().splitlines()
        if s.p.wait() != 0:
            raise SystemExit("the replay failed at the end:\n" + "\n".join(s.transcript[-10:]))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    # What the transcript must show, in order: the milestones of the game.
    milestone = re.compile(r"^(type|push) .*(転生を遂げた|建造された|MASTER|幻レア|を入手した|"
                           r"収穫|BONUS|クリアした|JOBレベル|吹き飛ばされた|回復した|上がった|増えた|解除|芽が出|"
                           r"戻ってしまった|吸い取った|呪いによって|お腹を壊して|体力を)|"
                           r"^caption moji_l なにも起こらない|^info |^closed$")
    with open(re.sub(r"\.txt$", ".txt.expected", out), "w", encoding="utf-8") as f:
        f.write("\n".join(l for l in s.transcript if milestone.search(l)) + "\n")
    head = ["# A whole game from NEW GAME to the knight at 500 m: land bought and built up (a",
            "# master inn, two demon temples, a master swamp, a field sown and harvested), four",
            "# rebirths, every kind of item used, a step back, healing spells, the five bosses",
            "# beaten. Only money, stones and the level are set; every draw that matters is",
            "# scripted. Written by make_whole_game.py; run it again when a rule changes on purpose."]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(head + s.script) + "\n")
    print(f"{len(s.script)} lines, {p.travellers} travellers")


if __name__ == "__main__":
    main()
