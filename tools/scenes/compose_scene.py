#!/usr/bin/env python3
"""Composes the play scene, assets/scenes/GameScene.json, and its interface layouts under assets/UI/
from the base (base_scene.py) and the parts listed in PARTS.

The scene's root objects are, in this order: the layer matrix built from every part's layer pairs (first,
so the bodies of every later object start under it), the base's objects, each part's objects in part
order, and the UI canvas holding every part's canvas entries. Each part's pool templates are appended to
the slots of the base's factories, in part order.

`--check` writes nothing and exits with status 1, naming what differs, when a committed file is not
what the composer would write."""
import argparse
import difflib
import importlib
import json
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the parts in the source tree
import base_scene  # noqa: E402
import scenelib  # noqa: E402

# The parts, in the order their objects, pool templates and canvas entries go into the scene. A new
# part is a module here whose part() returns a scenelib.Part, and its line in this list.
PARTS = [
    "lane_scene",
    "elites_scene",
    "board_scene",
    "turret_scene",
    "hud_scene",
    "battle_panels_scene",
    "boxes_scene",
    "buffs_scene",
    "sell_scene",
    "guide_scene",
    "goldrush_scene",
    "offline_scene",
    "safebox_scene",
    "mergeup_scene",
    "spin_scene",
    "shop_scene",
    "checkin_scene",
    "combat_scene",
    "settings_scene",
    "redeem_scene",
    "quit_scene",
    "debug_scene",
]


class CompositionError(Exception):
    pass


def layer_matrix(parts):
    pairs = [pair for part in parts for pair in part.ignore_collisions]
    return {"name": "BattlePhysics", "components": [{"type": "PhysicsSettings", "ignoreLayerCollisions": pairs}]}


def ui_canvas(parts, layouts):
    entries = [name for part in parts for name in part.canvas]
    panels = [name for part in parts for name in part.panels]
    for name in entries:
        if name not in layouts:
            raise CompositionError(f"the UI canvas lists {name}, which no part lays out")
    for name in panels:
        if name not in entries:
            raise CompositionError(f"panel {name} is not on the UI canvas")
    return {"name": "UICanvas", "components": [
        {"type": "Canvas", "sortingOrder": 20}, {"type": "RectTransform"},
        {"type": "UIPanelManager", "UIPanels": [f"UICanvas/{name}" for name in panels]}],
        "children": [{"template": f"UI/{name}"} for name in entries]}


def fill_pools(objects, parts):
    factories = {o["name"]: c for o in objects for c in o.get("components", []) if c.get("type") == "GameFactory"}
    for part in parts:
        for factory, slots in part.pools.items():
            if factory not in factories:
                raise CompositionError(f"no factory named {factory} for the pools of {part.name}")
            for slot, templates in slots.items():
                if not isinstance(factories[factory].get(slot), list):
                    raise CompositionError(f"factory {factory} has no pool slot {slot!r} (wanted by {part.name})")
                factories[factory][slot].extend(templates)
    for factory, comp in factories.items():
        ids = [t["id"] for t in comp.get("templates", [])]
        twice = sorted({i for i in ids if ids.count(i) > 1})
        if twice:
            raise CompositionError(f"factory {factory} gets pool ids more than once: {', '.join(twice)}")


def press_feedback(tree):
    """Every button shrinks a little while pressed."""
    types = [c.get("type") for c in tree.get("components", [])]
    if "Button" in types and "UScale" not in types:
        tree["components"].append({"type": "UScale"})
    for child in tree.get("children", []):
        press_feedback(child)
    return tree


def build_parts():
    parts = []
    for name in PARTS:
        part = importlib.import_module(name).part()
        part.name = name
        parts.append(part)
    return parts


def compose():
    """Every file the composer writes, as {path: text}."""
    parts = build_parts()
    layouts = {}
    for part in parts:
        for name, tree in part.layouts.items():
            if name in layouts:
                raise CompositionError(f"layout {name} is laid out by two parts")
            layouts[name] = press_feedback(tree)
    objects = [layer_matrix(parts), *base_scene.objects()]
    objects += [o for part in parts for o in part.objects]
    objects.append(ui_canvas(parts, layouts))
    names = [o.get("name") for o in objects]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise CompositionError(f"root objects named more than once: {', '.join(twice)}")
    fill_pools(objects, parts)
    files = {scenelib.SCENE: json.dumps({"objects": objects}, indent=2, ensure_ascii=False) + "\n"}
    for name, tree in layouts.items():
        files[scenelib.UI / f"{name}.json"] = json.dumps(tree, indent=1, ensure_ascii=False) + "\n"
    return files


def root_objects(text):
    try:
        return {o.get("name"): o for o in json.loads(text).get("objects", [])}
    except (ValueError, AttributeError):
        return None


def describe(path, old, new):
    """One line on how a committed file differs from the composed one."""
    where = path.relative_to(scenelib.ROOT)
    if old is None:
        return f"{where}: missing"
    old_lines, new_lines = old.splitlines(), new.splitlines()
    changed = sum(1 for line in difflib.ndiff(old_lines, new_lines) if line[:1] in "+-")
    first = next((i for i, (a, b) in enumerate(zip(old_lines, new_lines)) if a != b),
                 min(len(old_lines), len(new_lines))) + 1
    line = f"{where}: {changed} lines differ, the first at line {first}"
    if path == scenelib.SCENE:
        was, now = root_objects(old), root_objects(new)
        if was is None:
            return line + "; the committed file is not a scene"
        notes = []
        for label, keys in (("added", [n for n in now if n not in was]), ("gone", [n for n in was if n not in now]),
                            ("changed", [n for n in now if n in was and was[n] != now[n]])):
            if keys:
                notes.append(f"{label}: {', '.join(keys)}")
        if not notes and list(was) != list(now):
            notes.append("root objects in another order")
        if notes:
            line += " (" + "; ".join(notes) + ")"
    return line


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the committed files instead of writing them")
    args = parser.parse_args()
    try:
        files = compose()
    except CompositionError as e:
        print(f"compose_scene: {e}", file=sys.stderr)
        return 2
    stale = []
    for path, text in files.items():
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        if args.check:
            stale.append(describe(path, old, text))
        else:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(scenelib.ROOT)}")
    if stale:
        print("compose_scene: committed files differ from what the parts compose "
              "(run tools/scenes/compose_scene.py and commit the result):", file=sys.stderr)
        for line in stale:
            print("  " + line, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
