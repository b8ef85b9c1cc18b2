"""The merge board of the play scene: the cells, their surfaces, markers and backgrounds, the board
controller, and the merge effect of the destroy factory's pools. The tanks on the cells are the
turrets' part (turret_scene.py)."""
from scenelib import BATTLE_Z, BOARD_LAYER, CELL, CELL_LAYER, FIELD_LAYER, Part, vec

BENCH_TILT = 40.0     # the bench leans towards the camera so both rows stay on screen
SPRITE_UNITS = 1.92   # a 192 px cell sprite at 100 px per unit


def cell_x(i):
    return (i % 5 - 2) * CELL


def anchors():
    out = []
    for i in range(15):
        if i < 5:
            pos = vec(cell_x(i), 0, BATTLE_Z)
        else:
            row = (i - 5) // 5
            pos = vec(cell_x(i), 0, CELL * (row + 0.5) + 0.2 * row)
        out.append(pos)
    return out


def anchor_node(i, pos):
    return {"name": f"Cell{i}", "position": pos, "layer": CELL_LAYER,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(CELL, 4, CELL)}]}


def tile_node(i, pos, sprite):
    s = CELL * 0.94 / SPRITE_UNITS
    flash = {"default": "idle", "states": [
        {"name": "idle", "length": 0, "curves": [{"path": "Red", "property": "active", "keys": [[0, 0]]}]},
        {"name": "bg_1", "length": 0.6, "curves": [
            {"path": "Red", "property": "active", "keys": [[0, 1], [0.15, 0], [0.3, 1], [0.45, 0], [0.6, 0]]}]}]}
    return {"name": f"Tile{i}", "position": vec(pos[0], pos[1] - 0.05, pos[2]),
            "components": [{"type": "Animator", "controller": flash}],
            "children": [
                {"name": "Bg", "rotation": [90, 0, 0], "scale": s,
                 "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": -5}]},
                {"name": "Red", "active": False, "position": [0, 0.02, 0], "rotation": [90, 0, 0], "scale": s,
                 "components": [{"type": "SpriteRenderer", "sprite": "Things/Board/cell", "color": "#FF404080",
                                 "sortingOrder": -4}]}]}


def light_node(i, pos):
    s = CELL * 0.94 / SPRITE_UNITS
    return {"name": f"Light{i}", "position": vec(pos[0], pos[1] + 0.05, pos[2]), "active": False,
            "components": [{"type": "TargetAttr"}],
            "children": [
                {"name": "Glow", "rotation": [90, 0, 0], "scale": s,
                 "components": [{"type": "SpriteRenderer", "sprite": "Things/Board/cell_light", "sortingOrder": -3}]},
                {"name": "Cube (0)", "position": [-CELL * 0.35, 0.3, -CELL * 0.35], "scale": 0.6,
                 "components": [{"type": "BoxRenderer", "size": [0.5, 0.5, 0.5], "color": "#FFE066"}]},
                {"name": "Cube (1)", "position": [CELL * 0.35, 0.3, -CELL * 0.35], "scale": 0.6,
                 "components": [{"type": "BoxRenderer", "size": [0.5, 0.5, 0.5], "color": "#FFE066"}]}]}


def board():
    pos = anchors()
    battle = [anchor_node(i, pos[i]) for i in range(5)]
    bench = [anchor_node(i, pos[i]) for i in range(5, 15)]
    tiles_battle = [tile_node(i, pos[i], "Things/Board/cell_battle") for i in range(5)]
    tiles_bench = [tile_node(i, pos[i], "Things/Board/cell") for i in range(5, 15)]
    lights_battle = [light_node(i, pos[i]) for i in range(5)]
    lights_bench = [light_node(i, pos[i]) for i in range(5, 15)]
    bench_depth = 2 * CELL + 0.2
    surface = lambda name, layer, p, size: {"name": name, "layer": layer, "position": p,
                                            "components": [{"type": "BoxCollider", "isTrigger": True, "size": size}]}
    return {"name": "Board", "children": [
        {"name": "Battle", "children": [
            {"name": "Cells", "children": battle}, {"name": "Tiles", "children": tiles_battle},
            {"name": "Lights", "children": lights_battle},
            surface("Surface", BOARD_LAYER, vec(0, -0.1, BATTLE_Z), vec(5 * CELL, 0.2, CELL)),
            # The field the finger moves over while dragging, battle row and lane alike.
            surface("Field", FIELD_LAYER, vec(0, -0.1, BATTLE_Z - 50 + CELL / 2), vec(80, 0.2, 100))]},
        {"name": "Bench", "position": vec(0, 0, BATTLE_Z + CELL / 2 + 0.3), "rotation": [BENCH_TILT, 0, 0],
         "children": [
             {"name": "Cells", "children": bench}, {"name": "Tiles", "children": tiles_bench},
             {"name": "Lights", "children": lights_bench},
             surface("Surface", BOARD_LAYER, vec(0, -0.1, bench_depth / 2), vec(5 * CELL, 0.2, bench_depth)),
             # Reaches under the recycle bin, so a finger over the bin still has a point.
             surface("Field", FIELD_LAYER, vec(0, -0.1, bench_depth / 2 + 10), vec(80, 0.2, bench_depth + 24))]}]}


def controller():
    return {"name": "TankController", "components": [{
        "type": "TankController",
        "mBatterys": [f"Board/{'Battle' if i < 5 else 'Bench'}/Cells/Cell{i}" for i in range(15)],
        "mLights": [f"Board/{'Battle' if i < 5 else 'Bench'}/Lights/Light{i}" for i in range(15)],
        "mRedBgs": [f"Board/{'Battle' if i < 5 else 'Bench'}/Tiles/Tile{i}" for i in range(15)]}]}


def merge_effect():
    # Over the tanks (order 5) and their level numbers, or the burst is hidden under the new tank.
    return {"name": "Effect_Merge_Succ", "components": [{
        "type": "ParticleSystem", "looping": False, "duration": 0.6, "emissionRate": 0, "bursts": [[0, 24]],
        "startSpeed": 6, "startLifetime": 0.6, "startSize": 1.2, "endSize": 0.4, "gravity": 0.4, "shape": "Sphere",
        "startColor": "#FFE27A", "endColor": "#FF802000", "sortingOrder": 7}]}


def part():
    merge = {"id": "Effect_Merge_Succ", "template": merge_effect(), "quantity": 0}
    return Part(objects=[board(), controller()], pools={"GameDestoryFactory": {"templates": [merge]}})
