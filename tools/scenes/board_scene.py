#!/usr/bin/env python3
"""Writes the merge board into assets/scenes/GameScene.json: the cells, their surfaces, markers and
backgrounds, the board controller, and the 60 tank templates of the tank pools.
Run it again after changing the layout; it replaces what it wrote before and keeps everything else."""
import json
import pathlib

SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets/scenes/GameScene.json"
CELL = 5.8            # cell pitch in world units
BATTLE_Z = 0.0        # the battle row, facing the lane that runs to z -80
BENCH_TILT = 40.0     # the bench leans towards the camera so both rows stay on screen
SPRITE_UNITS = 1.92   # a 192 px cell sprite at 100 px per unit
# "BoardCanvas" held the recycle bin, which now sits in the bottom bar (hud_scene.py).
GENERATED = {"Board", "TankController", "BoardCanvas"}


def vec(*v):
    return [round(x, 3) for x in v]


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
    return {"name": f"Cell{i}", "position": pos, "layer": 2,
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
            surface("Surface", 10, vec(0, -0.1, BATTLE_Z), vec(5 * CELL, 0.2, CELL)),
            # The field the finger moves over while dragging, battle row and lane alike.
            surface("Field", 8, vec(0, -0.1, BATTLE_Z - 50 + CELL / 2), vec(80, 0.2, 100))]},
        {"name": "Bench", "position": vec(0, 0, BATTLE_Z + CELL / 2 + 0.3), "rotation": [BENCH_TILT, 0, 0],
         "children": [
             {"name": "Cells", "children": bench}, {"name": "Tiles", "children": tiles_bench},
             {"name": "Lights", "children": lights_bench},
             surface("Surface", 10, vec(0, -0.1, bench_depth / 2), vec(5 * CELL, 0.2, bench_depth)),
             # Reaches under the recycle bin, so a finger over the bin still has a point.
             surface("Field", 8, vec(0, -0.1, bench_depth / 2 + 10), vec(80, 0.2, bench_depth + 24))]}]}


def cell_path(i, kind):
    return f"Board/{'Battle' if i < 5 else 'Bench'}/{kind}/{kind[:-1] if kind != 'Lights' else 'Light'}{i}"


def controller():
    return {"name": "TankController", "components": [{
        "type": "TankController",
        "mBatterys": [f"Board/{'Battle' if i < 5 else 'Bench'}/Cells/Cell{i}" for i in range(15)],
        "mLights": [f"Board/{'Battle' if i < 5 else 'Bench'}/Lights/Light{i}" for i in range(15)],
        "mRedBgs": [f"Board/{'Battle' if i < 5 else 'Bench'}/Tiles/Tile{i}" for i in range(15)]}]}


def tank(level):
    from turret_scene import muzzles  # the muzzles sit on the turret art's barrels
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


def merge_effect():
    return {"name": "Effect_Merge_Succ", "components": [{
        "type": "ParticleSystem", "looping": False, "duration": 0.6, "emissionRate": 0, "bursts": [[0, 24]],
        "startSpeed": 6, "startLifetime": 0.6, "startSize": 0.8, "gravity": 0.4, "shape": "Sphere",
        "startColor": "#FFE27A", "endColor": "#FF802000"}]}


def main():
    scene = json.loads(SCENE.read_text())
    objects = [o for o in scene["objects"] if o.get("name") not in GENERATED]
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "GameFactory" and o["name"] == "GameFactory":
                c["Tanks"] = [tank(level) for level in range(1, 61)]
            if c.get("type") == "GameFactory" and o["name"] == "GameDestoryFactory":
                others = [t for t in c.get("templates", []) if t.get("id") != "Effect_Merge_Succ"]
                c["templates"] = others + [{"id": "Effect_Merge_Succ", "template": merge_effect(), "quantity": 0}]
    objects += [board(), controller()]
    scene["objects"] = objects
    SCENE.write_text(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
