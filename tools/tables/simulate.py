#!/usr/bin/env python3
"""A coarse simulation of a player, to check the pacing of the shipped tables (assets/CSV).

The player plays without pause and, unless told `--videos`, never watches a video: taps quick-buy
whenever the score allows, merges every pair, opens the free gift boxes, keeps the five best tanks in
the battle slots and recycles the weakest tank when the board is full. The battle is modelled row by row: rows appear as
the field slides, the turrets destroy the nearest bricks first, the field speeds up and slows down
around its middle mark, a row reaching the bottom line fails its stage. Prints the time each level
takes and what the player holds when it ends; `--progress-csv FILE` also writes the game's autoplay
progress columns once a simulated minute, for tools/tables/plot_progress.py. `--max-minutes` and
`--min-merge` turn the run into a check (exit status 1 when a level takes longer, or when the last level
ends below that merge level).
"""
import argparse
import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_tables as g  # noqa: E402

MID_Z, START_Z, LINE_Z = -40.0, -80.0, -4.0
BOUNCE = 1.3          # bricks a bullet touches on average in a full field (it bounces on)
ADD_DT, REDUCE_DT = 2.0, 1.0
BOX_EVERY = 10.0
DT = 0.1


def read(name):
    with open(os.path.join(g.OUT_DIR, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def parse_rewards(text):
    out = []
    for piece in text.split(","):
        if piece.startswith("{") and piece.endswith("}"):
            kind, amount = piece[1:-1].split("#")
            out.append((int(kind), float(amount)))
    return out


def price(level, number):
    """The store price: exact integers, each division truncating."""
    if level == 1:
        return 100 * 107 ** (number - 1) // 100 ** (number - 1)
    return 1500 * 31 ** (level - 2) * 1175 ** (number - 1) // 1000 ** (number - 1) // 10 ** (level - 2)


def base_price(level):
    return price(level, 1)


class Player:
    def __init__(self, tanks, merge_rewards, elites, videos=False):
        self.tanks = tanks
        # A player who takes videos keeps the double-score and speed-up buffs running all the time,
        # as the game's autoplay does: twice the score from every brick and boss, twice the shots.
        self.score_factor = 2.0 if videos else 1.0
        self.fire_factor = 2.0 if videos else 1.0
        self.merge_rewards = merge_rewards
        self.elites = elites
        self.grid = [2, None, None, None, 2] + [None] * 10
        self.score = 1000.0
        self.bought = {lv: 1 for lv in range(1, g.LEVELS + 1)}
        self.merge_level = 1
        self.cash = 0.0
        self.chips = 0.0
        self.keys = 0
        self.gems = {}

    def max_buy(self):
        return max(self.merge_level - 4, 1)

    def quick_buy_level(self):
        """The bottom bar's quick-buy choice for a player who takes no video tanks."""
        t = self.max_buy() - 1
        if t < 1:
            return 1
        a, b, c = t, t - 1, t - 2
        pa = price(a, self.bought[a])
        if b >= 1 and pa >= 2 * price(b, self.bought[b]):
            if c >= 1 and price(b, self.bought[b]) >= 2 * price(c, self.bought[c]):
                return c
            return b
        return a

    def free_cell(self, bench_only=False):
        for i in range(5 if bench_only else 0, 15):
            if self.grid[i] is None:
                return i
        return -1

    def pay(self, rewards):
        for kind, amount in rewards:
            if amount <= 0:
                continue
            if kind == g.CHIPS:
                self.chips += amount
            elif kind == g.CASH:
                self.cash += amount
            elif kind == g.KEYS:
                self.keys += int(amount)
            elif kind > 9:
                self.gems[kind] = self.gems.get(kind, 0) + int(amount)

    def merge_all(self):
        while True:
            seen = {}
            pair = None
            for i, lv in enumerate(self.grid):
                if lv is None or lv >= g.LEVELS:
                    continue
                if lv in seen:
                    pair = (seen[lv], i)
                    break
                seen[lv] = i
            if not pair:
                return
            a, b = pair
            new = self.grid[a] + 1
            self.grid[a], self.grid[b] = new, None
            if new > self.merge_level:
                self.merge_level = new
                self.pay(self.merge_rewards[new - 1])
                for lv, coins, tokens in self.elites:
                    if lv == new:  # shot down a little later with hand aim
                        self.cash += coins
                        self.chips += tokens

    def shop(self):
        for _ in range(40):
            self.merge_all()
            level = self.quick_buy_level()
            cost = price(level, self.bought[level])
            if self.score < cost:
                return
            cell = self.free_cell()
            if cell < 0:
                lowest = min(range(15), key=lambda i: self.grid[i])
                if self.grid[lowest] >= level:
                    return
                self.score += base_price(self.grid[lowest])
                self.grid[lowest] = None
                cell = lowest
            self.score -= cost
            self.bought[level] += 1
            self.grid[cell] = level

    def battle_tanks(self):
        return sorted((lv for lv in self.grid if lv is not None), reverse=True)[:5]

    def capacity(self, health, bounce):
        """Health destroyed per second against bricks of `health`: a hit cannot take more than one brick."""
        total = 0.0
        for lv in self.battle_tanks():
            row = self.tanks[lv - 1]
            total += row["shootSpeed"] * row["muzzles"] * bounce * min(row["damage"], health)
        return total * self.fire_factor


class Battle:
    def __init__(self, levels, level_rewards):
        self.levels = levels
        self.level_rewards = level_rewards
        self.level = 1
        self.reset_level()
        self.speed = g.SPEED_MAX

    def row(self):
        return self.levels[min(self.level, len(self.levels)) - 1]

    def reset_level(self):
        self.stage = 1
        self.spawn_stage = 1
        self.spawned = 0
        self.slid = 0.0
        self.wait = -1.0
        self.rows = []  # [z, health left, stage, brick health]
        self.paid = set()
        self.fails = 0
        self.boss_fails = 0
        self.boss_time = 0.0  # seconds the last boss was on the field

    def brick_health(self, stage):
        row = self.row()
        mean = (row["lo"] + row["hi"] - 1) / 2
        return mean * (1 + (stage - 1) / 10)

    def fail(self, stage):
        self.fails += 1
        if stage == 5:
            self.boss_fails += 1
        self.rows.clear()
        self.spawned = 0
        self.wait = -1.0
        self.spawn_stage = stage if stage <= 4 else 4
        self.speed = g.SPEED_MAX
        self.slid = g.ROW_PITCH

    def step(self, player, dt):
        """One fixed step; True when the level's boss died."""
        row = self.row()
        self.slid += self.speed * dt
        if self.rows:
            front = max(r[0] for r in self.rows)
            if front < MID_Z and self.speed < g.SPEED_MAX:
                self.speed += dt * ADD_DT
            elif front > MID_Z and self.speed > g.SPEED_MIN:
                self.speed -= dt * REDUCE_DT
        else:
            self.speed = g.SPEED_MAX
        for r in self.rows:
            r[0] += self.speed * dt
        if self.wait >= 0:
            self.wait -= dt
            if self.wait < 0 and self.spawn_stage <= 4:
                self.spawned = 0
        elif self.slid >= g.ROW_PITCH and self.spawn_stage <= 4:
            self.slid = 0.0
            h = self.brick_health(self.spawn_stage)
            self.rows.append([START_Z, h * g.BRICKS_PER_ROW, self.spawn_stage, h])
            self.spawned += 1
            if self.spawned >= row["rows"]:
                self.spawn_stage += 1
                self.wait = g.STAGE_GAP
        # Fire at the nearest bricks first.
        before = {r[2] for r in self.rows}
        if 5 in before:
            self.boss_time += dt
        self.rows.sort(key=lambda r: -r[0])
        budget = None
        for r in self.rows:
            if budget is None:
                budget = player.capacity(r[3], 1.0 if r[2] == 5 else BOUNCE) * dt
            take = min(budget, r[1])
            r[1] -= take
            budget -= take
            if r[2] != 5:  # a row is many bricks: pay as they go; the boss pays when it dies
                player.score += take * player.score_factor
                player.chips += take / r[3] * 10
            if budget <= 0:
                break
        for r in self.rows:
            if r[1] > 1e-9 * r[3] and r[0] >= LINE_Z:
                self.fail(r[2])
                return False
        self.rows = [r for r in self.rows if r[1] > 1e-9 * r[3]]
        after = {r[2] for r in self.rows}
        if 5 in before and 5 not in after:
            player.score += 20 * self.row()["boss"] * player.score_factor
            player.pay(self.level_rewards[self.level - 1][1])
            return True
        for stg in sorted(before - after):
            if stg < self.spawn_stage:
                self.cleared(player, stg)
        return False

    def cleared(self, player, stg):
        self.stage = stg + 1
        if stg not in self.paid:
            self.paid.add(stg)
            player.pay(self.level_rewards[self.level - 1][0])
        if player.cash <= 183:  # cash bricks stop appearing above that balance
            player.cash += 0.01 * self.row()["max_usd"]
        if self.stage == 5:
            self.boss_time = 0.0
            boss = self.row()["boss"]
            self.rows.append([START_Z, boss, 5, boss])


def load():
    tanks = [{"damage": float(r["damage"]), "shootSpeed": float(r["shootSpeed"]), "box": int(r["box_level"]),
              "muzzles": g.muzzle_count(int(r["level"]))} for r in read("TankDataConfig.csv")]
    levels = [{"lo": float(r["health_mini"]), "hi": float(r["health_max"]), "boss": float(r["boss"]),
               "max_usd": int(r["max_usd"]), "rows": int(r["brick_row"])} for r in read("LevelConfig.csv")]
    level_rewards = [(parse_rewards(r["mReward"]), parse_rewards(r["bossReward"])) for r in read("OutputLevelConfig.csv")]
    merge_rewards = [parse_rewards(r["output"]) for r in read("OutputMergeConfig.csv")]
    elites = [(int(r["level"]), float(r["coins"]), float(r["tokens"])) for r in read("EliteConfig.csv")]
    return tanks, levels, level_rewards, merge_rewards, elites


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=g.LEVELS)
    parser.add_argument("--hours", type=float, default=48.0, help="give up after this much play")
    parser.add_argument("--videos", action="store_true", help="keep the double-score and speed-up buffs on")
    parser.add_argument("--progress-csv", help="also write one line per simulated minute, as the game's autoplay does")
    parser.add_argument("--max-minutes", type=float, help="fail (exit status 1) when a level takes longer than this")
    parser.add_argument("--min-merge", type=int, help="fail when the last level ends below this merge level")
    args = parser.parse_args()
    tanks, levels, level_rewards, merge_rewards, elites = load()
    player = Player(tanks, merge_rewards, elites, args.videos)
    battle = Battle(levels, level_rewards)
    t, level_start, next_box, next_shop, next_minute = 0.0, 0.0, BOX_EVERY, 0.0, 0.0
    slow = []  # (level, minutes) of the levels over --max-minutes
    progress = open(args.progress_csv, "w", encoding="utf-8") if args.progress_csv else None
    if progress:
        progress.write("minute,level,stage,merge_level,score,chips,cash\n")
    print("level  minutes  total_h  merge  battle_slots      fails  boss_s   cash  keys")
    while battle.level <= args.levels and t < args.hours * 3600:
        if progress and t >= next_minute:
            progress.write("%d,%d,%d,%d,%d,%d,%.2f\n" % (round(t / 60), battle.level, battle.stage, player.merge_level,
                                                       player.score, player.chips, player.cash))
            next_minute += 60.0
        if t >= next_shop:
            player.shop()
            next_shop = t + 1.0
        if t >= next_box:
            cell = player.free_cell(bench_only=True)
            if cell >= 0:
                player.grid[cell] = tanks[player.merge_level - 1]["box"]
            next_box = t + BOX_EVERY
        if battle.step(player, DT):
            slots = ",".join(str(lv) for lv in player.battle_tanks())
            print("%5d  %7.1f  %7.2f  %5d  %-16s  %2d/%-2d  %6.1f  %5.2f  %4d" % (
                battle.level, (t - level_start) / 60, t / 3600, player.merge_level, slots, battle.fails,
                battle.boss_fails, battle.boss_time, player.cash, player.keys))
            if args.max_minutes is not None and t - level_start > args.max_minutes * 60:
                slow.append((battle.level, (t - level_start) / 60))
            battle.level += 1
            battle.reset_level()
            level_start = t
        t += DT
    if progress:
        progress.close()
    if battle.level <= args.levels:
        print("stopped at level %d after %.1f hours" % (battle.level, t / 3600))
        return 1
    failed = False
    if slow:
        print("levels over %g minutes: %s" % (args.max_minutes, ", ".join("%d (%.1f)" % s for s in slow)))
        failed = True
    if args.min_merge is not None and player.merge_level < args.min_merge:
        print("the last level ends at merge level %d, below %d" % (player.merge_level, args.min_merge))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
