#!/usr/bin/env python3
"""Writes the game's balance tables into assets/CSV from a handful of formulas.

Retune the constants below, run `python3 tools/tables/gen_tables.py`, then check the pacing with
`python3 tools/tables/simulate.py`. `--check` compares the shipped files with the formulas instead of
writing them (exit status 1 when they differ). docs/balance.md explains every formula.
"""
import argparse
import csv
import decimal
import io
import os
import sys

LEVELS = 60
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))
from turret_scene import muzzle_count  # noqa: E402  (a shot fires one bullet from each muzzle)
OUT_DIR = os.path.join(ROOT, "assets", "CSV")

# --- The battle field (fixed by the game's wave controller) ---------------------------------------
ROW_PITCH = 3.55          # units slid between two rows
LANE = 80.0               # units from where rows appear to the bottom line
SPEED_MIN, SPEED_MAX = 4.0, 9.0
BRICKS_PER_ROW = 29 / 8   # a row holds max(n, 1) bricks with n uniform in 0..7
STAGE_GAP = 5.0           # seconds between one stage's last row and the next stage's first
BOSS_WINDOW = 11.0        # seconds the boss needs from its spawn to the bottom line

# --- Turrets ---------------------------------------------------------------------------------------
DPS_1 = 1.0               # damage per second of a level-1 turret
DPS_GROWTH = 2.8          # each level fires this many times harder (a level costs 3.1 times more)


def shoot_speed(level):
    """Shots per second: a gentle climb, so higher tanks also look faster."""
    return round(1.0 + 0.05 * (level - 1), 2)


def tank_dps(level):
    """Damage per second of one turret, all its muzzles together; fractional levels interpolate the curve."""
    return DPS_1 * DPS_GROWTH ** (level - 1)


def bullet_damage(level):
    """The table's damage is per bullet: a turret's DPS shared out over its shots and muzzles."""
    return round_sig(tank_dps(level) / (shoot_speed(level) * muzzle_count(level)))


def box_level(merge_level):
    """Tank level of a free gift box. Eight steps below the merge level, the boxes fill the board and the
    score carries the growth; from merge level 14 the gap closes to five by merge level 16, because the
    score alone falls behind (a level costs 3.1 times more but fires only 2.8 times harder) and the
    box every 10 s then carries a merge level every five minutes."""
    return max(1, merge_level - min(8, max(5, 21 - merge_level)))


# --- Levels ----------------------------------------------------------------------------------------
START_GRID_DPS = 2 * DPS_1 * DPS_GROWTH  # a new player's two level-2 turrets
REF_SPEED = 6.0           # brick speed at which the reference grid keeps up with stage 1
BOSS_SECONDS = 5.0        # seconds of the reference grid's fire that a boss absorbs
REF_TOP_START = 5.5       # top tank level of the reference grid at level 1,
REF_TOP_SLOPE = 24.5 / 59 # rising this much per level through the first hour's levels,
REF_TOP_KNEE = 22         # and from this level on faster,
REF_TOP_END = 58.0        # to nearly the top tank at level 60;
REF_TOP_FIRST = 3.5       # but level 1 on its own: the tutorial's stages, which a new player's two turrets win


def ref_top_tank(level):
    """The top tank level of the grid a player typically has when starting `level`: a slow climb through
    the first hour, then a steeper one that the late boxes can follow, so the levels use the whole table."""
    if level == 1:
        return REF_TOP_FIRST
    late = (REF_TOP_END - REF_TOP_START - REF_TOP_SLOPE * (LEVELS - 1)) / (LEVELS - REF_TOP_KNEE)
    return REF_TOP_START + REF_TOP_SLOPE * (level - 1) + late * max(0, level - REF_TOP_KNEE)


def ref_grid_dps(level):
    """The battle power of that grid, growing with its top tank from a new player's two level-2 tanks."""
    return START_GRID_DPS * DPS_GROWTH ** (ref_top_tank(level) - 2)


def stage_health(level):
    """Mean health of a stage-1 brick: the reference grid keeps up at REF_SPEED."""
    rows_per_second = REF_SPEED / ROW_PITCH
    return ref_grid_dps(level) / (rows_per_second * BRICKS_PER_ROW)


def brick_row(level):
    return 20 + (level - 1) // 2


def max_usd(level):
    return 4 if level <= 10 else 3 if level <= 30 else 2


# --- Rewards ---------------------------------------------------------------------------------------
CHIPS, CASH, KEYS = 0, 1, 2
GEM_COMMON, GEM_LEGEND = 10, 20


def stage_reward(level):
    chips = round_to(1000 * 1.03 ** (level - 1), 100)
    entries = [(CHIPS, chips)]
    if level <= 10:
        entries.append((CASH, 0.1))
    if level >= 5:
        entries.append((GEM_COMMON, 2))
    return entries


def boss_cash(level):
    return max(0.2, round(2.0 * 0.95 ** (level - 1), 2))


def boss_gems(level):
    """Every third boss pays a batch of one colour; the colours take turns, rare ones in smaller batches."""
    if level % 30 == 0:
        return (GEM_LEGEND, 20)
    if level % 3 != 0:
        return None
    gem = 10 + (level // 3 - 1) % 10
    return (gem, 10 if gem <= 11 else 5 if gem <= 17 else 3)


def boss_reward(level):
    entries = [(CHIPS, round_to(5000 * 1.04 ** (level - 1), 500)), (CASH, boss_cash(level)),
               (KEYS, 2 if level % 5 == 0 else 1)]
    gems = boss_gems(level)
    if gems:
        entries.append(gems)
    return entries


MERGE_CASH = {2: 5.0, 3: 3.0, 4: 2.0, 5: 2.0, 6: 1.5, 7: 1.5, 8: 1.0, 10: 2.0, 12: 1.0, 15: 2.0, 18: 1.0,
              20: 3.0, 25: 2.0, 30: 3.0, 35: 2.0, 40: 3.0, 45: 2.0, 50: 3.0, 55: 2.0, 60: 5.0}


def merge_reward(level):
    entries = [(CHIPS, round_to(2000 * 1.05 ** (level - 1), 100)), (KEYS, 1 if level < 30 else 2)]
    if level in MERGE_CASH:
        entries.append((CASH, MERGE_CASH[level]))
    return entries


def elites():
    """An elite at every third merge level from 5; cash and chip elites take turns."""
    rows = []
    for i, merge in enumerate(range(5, LEVELS + 1, 3)):
        health = round_sig(15 * tank_dps(merge - 1))
        if i % 2 == 0:
            rows.append((i + 1, merge, round(0.5 + 0.25 * (i // 2), 2), 0, health))
        else:
            rows.append((i + 1, merge, 0, round_to(5000 * 1.15 ** i, 1000), health))
    return rows


# Fourteen check-in days: the first week once, the second week for ever after.
CHECK_IN = [(CASH, 1.0), (CHIPS, 5000), (CASH, 1.5), (CHIPS, 10000), (CASH, 2.0), (CHIPS, 20000), (CASH, 3.0),
            (CASH, 0.5), (CHIPS, 10000), (CASH, 0.5), (CHIPS, 20000), (CASH, 0.8), (CHIPS, 30000), (CASH, 1.0)]


# --- Number forms ----------------------------------------------------------------------------------
def round_sig(x, digits=3):
    """A positive number as an integer kept to `digits` significant digits (exact decimal text)."""
    d = decimal.Decimal(x)
    if d < 1000:
        return max(1, int(d.to_integral_value(decimal.ROUND_HALF_EVEN)))
    exp = d.adjusted() - digits + 1
    return int(d.scaleb(-exp).to_integral_value(decimal.ROUND_HALF_EVEN)) * 10 ** exp


def round_to(x, step):
    return int(round(x / step)) * step


UNITS = ["K", "M", "B", "T"] + [a + b for a in "abcdefghijklmnopqrstuvwxyz" for b in "abcdefghijklmnopqrstuvwxyz"]


def short_form(value, digits=2):
    """The game's short number form: 1234 -> 1.23K, 12345678901234 -> 12.34T (cut, not rounded)."""
    text = str(value)
    if len(text) < 4:
        return text
    head = len(text) % 3 or 3
    fraction = text[head:head + digits]
    unit = UNITS[(len(text) - head) // 3 - 1]
    return text[:head] + unit if fraction in ("", "0") else text[:head] + "." + fraction + unit


def amount(x):
    """Reward amounts as plain decimal text: 5000, 0.5, 2."""
    return str(int(x)) if float(x).is_integer() else repr(float(x))


def reward_list(entries):
    return ",".join("{%d#%s}" % (kind, amount(a)) for kind, a in entries)


# --- Tables ----------------------------------------------------------------------------------------
TIERS = [
    ("Sprout", ["Pip", "Twig", "Bud", "Thorn", "Bramble", "Briar", "Grove", "Canopy", "Thicket", "Oakheart"]),
    ("Frost", ["Drizzle", "Ripple", "Brook", "Current", "Riptide", "Glacier", "Blizzard", "Maelstrom", "Leviathan", "Tsunami"]),
    ("Arcane", ["Glimmer", "Rune", "Hex", "Warden", "Oracle", "Phantom", "Eclipse", "Nether", "Voidcaller", "Archon"]),
    ("Ember", ["Spark", "Cinder", "Flare", "Blaze", "Scorch", "Furnace", "Magma", "Pyre", "Wildfire", "Vulcan"]),
    ("Crimson", ["Fang", "Raptor", "Havoc", "Ravager", "Reaper", "Bloodmoon", "Warlord", "Dreadnought", "Juggernaut", "Doombringer"]),
    ("Aurum", ["Crown", "Regent", "Paladin", "Sovereign", "Monarch", "Emperor", "Celestial", "Solaris", "Titan", "Eternity"]),
]


def tank_name(level):
    return TIERS[(level - 1) // 10][1][(level - 1) % 10]


def tank_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        speed = shoot_speed(level)
        damage = bullet_damage(level)
        rows.append([level, tank_name(level), damage, short_form(damage), "%.2f" % speed, "%.2f/s" % speed,
                     box_level(level)])
    return rows


def level_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        h = stage_health(level)
        lo = round_sig(0.75 * h)
        hi = max(lo + 3, round_sig(1.25 * h))
        boss = round_sig(BOSS_SECONDS * ref_grid_dps(level))
        rows.append([level, lo, hi, boss, max_usd(level), brick_row(level)])
    return rows


TABLES = {
    "TankDataConfig.csv": (["level", "name", "damage", "damageUI", "shootSpeed", "shootSpeedUI", "box_level"], tank_rows),
    "LevelConfig.csv": (["level", "health_mini", "health_max", "boss", "max_usd", "brick_row"], level_rows),
    "OutputLevelConfig.csv": (["level", "mReward", "bossReward"],
                              lambda: [[l, reward_list(stage_reward(l)), reward_list(boss_reward(l))]
                                       for l in range(1, LEVELS + 1)]),
    "OutputMergeConfig.csv": (["level", "output"],
                              lambda: [[l, reward_list(merge_reward(l))] for l in range(1, LEVELS + 1)]),
    "EliteConfig.csv": (["index", "level", "coins", "tokens", "health"],
                        lambda: [[i, lv, amount(c), amount(t), h] for i, lv, c, t, h in elites()]),
    "CheckInConfig.csv": (["type", "amount"], lambda: [[t, amount(a)] for t, a in CHECK_IN]),
}


def render(header, rows):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(header)
    writer.writerows(rows)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the shipped tables instead of writing")
    args = parser.parse_args()
    os.makedirs(OUT_DIR, exist_ok=True)
    stale = []
    for name, (header, build) in TABLES.items():
        text = render(header, build())
        path = os.path.join(OUT_DIR, name)
        if args.check:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(name)
        else:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    if stale:
        print("tables differ from the formulas: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
