"""The turrets of the play scene: the 60 tank templates with their muzzles on the turret art's barrels,
the 60 bullet templates, the recovery triggers around the field, the layer pairs bullets fly through
and the finger-aiming controller. The field edges follow the board's battle row and the lane's edges
(scenelib.py)."""
from scenelib import (BATTLE_Z, BOARD_LAYER, BULLET_LAYER, CELL, CELL_LAYER, EDGE, EDGE_LAYER, FIELD_LAYER,
                      LANE_FAR, LANE_HALF, RECOVER_LAYER, Part, vec)

# The field the bullets fly over: the lane between its bouncing edges, and the turret row. Bullets
# leave it at the turrets' end; the other triggers catch one that ever gets past an edge.
FIELD_HALF_WIDTH = LANE_HALF + EDGE   # outer faces of the lane's side edges
FIELD_FAR_Z = LANE_FAR - EDGE         # outer face of its far edge
SIDE_MARGIN = 4.0         # room beyond the edges before a bullet is taken back
BACK_MARGIN = 1.0         # a bullet coming back is taken as soon as it has passed the turret row
WALL = 10.0               # thicker than a bullet flies in one step, so none slips through

# Bullets fly on their own layer and pass through the board's cells and surfaces and each other;
# they bounce off bricks and the lane's edges.
assert BULLET_LAYER != EDGE_LAYER

BULLET_RADIUS = 0.4       # the same for every level, so bigger rounds do not hit more bricks
BULLET_HEIGHT = 0.6       # muzzles and bullets fly this far above the floor
# Bullet sprites are 28-66 px at 100 px per unit; on the field they grow from 1.3 to 2.2 units,
# so heavy rounds read bigger without three of them covering a brick.
BULLET_SIZE_MIN, BULLET_SIZE_MAX = 1.3, 2.2
BULLET_PX_MIN, BULLET_PX_MAX = 28, 66
TIER_COLOURS = ["#5CC45A", "#3FA2F6", "#A66CFF", "#FF9F1C", "#EF476F", "#FFCB2F"]

# The turret art (tools/artgen/Tanks.cpp): 256 px drawn at 100 px per unit, scale 3 on the tank.
TANK_PX = 256
TANK_UNITS_PER_PX = 3.0 / 100.0
# Barrels per level inside a tier: (count, reach, width, side guns).
BARRELS = [(1, 0.12, 0.08, False), (1, 0.18, 0.09, False), (2, 0.13, 0.066, False), (2, 0.19, 0.072, False),
           (3, 0.14, 0.058, False), (3, 0.20, 0.062, False), (2, 0.20, 0.088, False), (3, 0.21, 0.07, False),
           (4, 0.21, 0.058, False), (1, 0.22, 0.115, True)]


def muzzle_count(level):
    """Volleys grow with the level: one bullet per shot up to 20, two up to 40, three beyond."""
    return 1 if level <= 20 else (2 if level <= 40 else 3)


def guns(level):
    """The art's barrels of a level as (x offset, length) in pixels from the image centre."""
    tier, k = (level - 1) // 10, (level - 1) % 10
    count, reach, width, side = BARRELS[k]
    rb = TANK_PX * (0.172 + 0.0035 * k + 0.003 * tier)
    w = width * TANK_PX * (1 + 0.04 * tier)
    length = min(rb * 1.38 + reach * TANK_PX, 0.49 * TANK_PX)
    if side:
        return [(-w * 1.25, length * 0.66), (w * 1.25, length * 0.66), (0.0, length)], w * 1.45
    gap = w * 1.45
    return [((i - (count - 1) / 2) * gap, length * (1 - 0.06 * abs(i - (count - 1) / 2))) for i in range(count)], gap


def muzzles(level):
    """Muzzle points in the tank's axes (+z is where the barrels point): on the art's barrels when it
    has as many as the volley needs, else spread along the barrels' row at the art's spacing."""
    drawn, gap = guns(level)
    n = muzzle_count(level)
    tip = max(length for _, length in drawn)
    if len(drawn) == n:
        xs = sorted(x for x, _ in drawn)
    else:
        xs = [(i - (n - 1) / 2) * gap for i in range(n)]
    return [vec(x * TANK_UNITS_PER_PX, BULLET_HEIGHT, tip * TANK_UNITS_PER_PX) for x in xs]


def tank(level):
    points = muzzles(level)
    return {"name": f"Tank{level}",
            "components": [{"type": "TankAttr", "level": level,
                            "generatePos": [f"Tank{level}/Muzzle{i}" for i in range(len(points))],
                            "levelLabel": f"Tank{level}/Label"}],
            "children": [{"name": f"Muzzle{i}", "position": p} for i, p in enumerate(points)] + [
                {"name": "Sprite", "rotation": [90, 0, 0], "scale": 3.0,
                 "components": [{"type": "SpriteRenderer", "sprite": f"Things/Tank/Sprites/{level}", "sortingOrder": 5}]},
                {"name": "Label", "position": [0, 1.0, -1.7],
                 "components": [{"type": "TextMesh", "text": str(level), "fontSize": 40, "characterSize": 3.2,
                                 "fontStyle": "Bold", "billboard": True, "color": "#FFFFFF", "sortingOrder": 6}]}]}


def bullet(level):
    tier = (level - 1) // 10
    colour = TIER_COLOURS[tier]
    size_px = 28 + 2 * ((level - 1) % 10) + 4 * tier
    size = BULLET_SIZE_MIN + (BULLET_SIZE_MAX - BULLET_SIZE_MIN) * (size_px - BULLET_PX_MIN) / (BULLET_PX_MAX - BULLET_PX_MIN)
    sprite_scale = round(size / (size_px / 100), 3)
    name = f"Bullet{level}"
    return {"name": name, "tag": "Bullet", "layer": BULLET_LAYER,
            "components": [
                {"type": "SphereCollider", "radius": BULLET_RADIUS,
                 "material": {"bounciness": 1.0, "friction": 0.0}},
                # Flat in the field's plane, no gravity, no spin: it keeps its speed off every bounce.
                {"type": "Rigidbody", "mass": 1, "drag": 0, "angularDrag": 0, "useGravity": False,
                 "constraints": 4 | 16 | 32 | 64},
                {"type": "BulletAttr", "level": level, "trailRenderer": f"{name}/Trail",
                 "speedUp": f"{name}/SpeedUp"}],
            "children": [
                {"name": "Trail", "components": [{
                    "type": "TrailRenderer", "time": 0.1, "startWidth": round(size * 0.4, 3), "endWidth": 0,
                    "startColor": colour + "C0", "endColor": colour + "00", "minVertexDistance": 0.3,
                    "maxPoints": 16, "sortingOrder": 7}]},
                {"name": "SpeedUp", "active": False, "scale": round(size * 1.6, 3), "components": [{
                    "type": "SpriteRenderer", "sprite": "Things/Effect/star", "color": "#FFB347C0",
                    "billboard": True, "sortingOrder": 8}]},
                {"name": "Sprite", "scale": sprite_scale, "components": [{
                    "type": "SpriteRenderer", "sprite": f"Things/Bullet/Sprites/{level}", "billboard": True,
                    "sortingOrder": 9}]}]}


def recover_walls():
    near_z = BATTLE_Z + CELL / 2 + BACK_MARGIN          # inner face behind the turret row
    far_z = FIELD_FAR_Z - SIDE_MARGIN                   # inner face beyond the lane's end
    side_x = FIELD_HALF_WIDTH + SIDE_MARGIN             # inner faces beside the lane
    length = near_z - far_z + 2 * WALL                  # the side walls close the corners
    mid_z = (near_z + far_z) / 2
    span = 2 * (side_x + WALL)

    def wall(name, centre, size):
        return {"name": name, "layer": RECOVER_LAYER, "position": vec(*centre),
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(*size)},
                               {"type": "BulletRecoverTrigger"}]}
    return {"name": "BulletRecover", "children": [
        wall("Far", (0, 0, far_z - WALL / 2), (span, WALL, WALL)),
        wall("Near", (0, 0, near_z + WALL / 2), (span, WALL, WALL)),
        wall("Left", (-side_x - WALL / 2, 0, mid_z), (WALL, WALL, length)),
        wall("Right", (side_x + WALL / 2, 0, mid_z), (WALL, WALL, length))]}


def part():
    levels = range(1, 61)
    return Part(
        objects=[recover_walls(), {"name": "TankFightController", "components": [{"type": "TankFightController"}]}],
        pools={"GameFactory": {"Tanks": [tank(level) for level in levels],
                               "Bullets": [bullet(level) for level in levels]}},
        ignore_collisions=[[BULLET_LAYER, BULLET_LAYER], [BULLET_LAYER, CELL_LAYER], [BULLET_LAYER, FIELD_LAYER],
                           [BULLET_LAYER, BOARD_LAYER]])
