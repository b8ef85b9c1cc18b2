"""What the parts of the play scene share: the physics layers, the geometry one part places and another
follows, the interface builders, and the Part every part module returns to compose_scene.py.
Parts import this module only, never each other."""
import pathlib
from dataclasses import dataclass, field

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets/scenes/GameScene.json"
UI = ROOT / "assets/UI"

# ---- physics layers ----
CELL_LAYER = 2        # the board's cells: where a dragged tank lands
FIELD_LAYER = 8       # the fields the finger moves over while dragging
BRICK_LAYER = 9
BOARD_LAYER = 10      # the battle row's and the bench's surfaces
EDGE_LAYER = 11       # the lane's bouncing edges
RECOVER_LAYER = 12    # the triggers that take a stray bullet back
BULLET_LAYER = 13

# ---- the board (board_scene.py), followed by the turrets' recovery triggers ----
CELL = 5.8            # cell pitch in world units
BATTLE_Z = 0.0        # the battle row, facing the lane that runs to z -80

# ---- the lane (lane_scene.py), followed by the turrets' field ----
LANE_HALF = 14.4      # inner faces of the side edges; the outer bricks end at ±14.05
LANE_FAR = -86.0      # beyond the spawn line
EDGE = 2.0            # edge thickness, deeper than a bullet's path in one step


def vec(*v):
    return [round(x, 3) for x in v]


@dataclass
class Part:
    """What one part adds to the scene. The composer places the objects after the base, in part order,
    appends the pool templates to the base's factories, writes the layouts to assets/UI/, puts the
    canvas entries on the UI canvas and builds the layer matrix from every part's pairs."""
    objects: list = field(default_factory=list)           # root objects, in order
    pools: dict = field(default_factory=dict)             # factory object -> slot ("templates", "Tanks" …) -> list
    layouts: dict = field(default_factory=dict)           # layout name -> tree, written to assets/UI/<name>.json
    canvas: list = field(default_factory=list)            # layout names placed on the UI canvas, in order
    panels: list = field(default_factory=list)            # of those, the ones the panel manager shows and hides
    ignore_collisions: list = field(default_factory=list)  # layer pairs whose bodies pass through each other
    name: str = ""                                        # the module's name, set by the composer for its errors


# ---- interface builders (a 720 x 1280 canvas, y up) ----

WHITE = "#FFFFFF"
CREAM = "#FFF4D6"
GOLD = "#FFD34D"
CASH = "#7CF29A"
CHIP = "#8FD8FF"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    r = {"type": "RectTransform", "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if stretch:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0], anchoredPosition=[0, 0])
    else:
        r.update(anchorMin=list(anchor), anchorMax=list(anchor))
    return r


def node(name, r, *components, children=None, active=True, tag=None):
    n = {"name": name, "components": [r, *components]}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    return n


def image(sprite, sliced=False, color=None, raycast=False, **extra):
    i = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if sliced:
        i["imageType"] = "Sliced"
    if color:
        i["color"] = color
    i.update(extra)
    return i


def text(value="", size=26, color=WHITE, align="MiddleCenter", bold=True):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
         "horizontalOverflow": "Overflow"}
    if bold:
        t["fontStyle"] = "Bold"
    return t


def fitted(t, smallest=0.75):
    """A label whose length depends on the language: it shrinks to its box, down to `smallest` of its size."""
    return t | {"resizeTextForBestFit": True, "resizeTextMinSize": max(1, round(t["fontSize"] * smallest))}


def shade(alpha="A0"):
    """The dark veil behind a pop-up; it also takes the taps meant for what lies below."""
    return node("Shade", rect(stretch=True), {"type": "Image", "color": "#000000" + alpha, "raycastTarget": True})


def back_key(name, *paths):
    """The buttons the back key (Escape, a phone's back button) presses on this panel: the first a finger
    could tap now. A panel without them keeps the back key from closing it."""
    return {"back_button": [f"{name}/{p}" for p in paths]}


def panel(name, bg, extra=None, children=(), shaded=True):
    """A pop-up panel: its controller (scaled in and out), the veil, its background `bg` and more children."""
    comp = {"type": name, "pushType": "Scale", "aniamtion_transform": f"{name}/bg"}
    comp.update(extra or {})
    return node(name, rect(stretch=True), comp, children=([shade()] if shaded else []) + [bg, *children])


def local(language_id):
    return {"type": "LocalText", "mLanguageID": language_id}


def button(name, sprite, pos, size, anchor, children=None, extra=None, active=True):
    comps = [image(sprite, raycast=True), {"type": "Button"}]
    if extra:
        comps += extra
    return node(name, rect(pos, size, anchor), *comps, children=children, active=active)
