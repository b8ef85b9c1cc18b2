"""The gold rush: its stage beside the lane (platforms for the five fighting tanks, the spout, the
floor, the side walls, the end line and the bullet catchers), the gold bricks of the destroy
factory's pools, the controller, and the run's two panels.

The stage's root sits where the gold-rush camera (GameObjectCenter.SetCamera2GoldRush) sees it as the
normal camera sees the lane, so the platforms stand where the battle slots are on screen. Bricks pour
from the spout, land on the floor and slide away from the tanks towards the end line (local z -88 is
where their slide ends)."""
from scenelib import (BRICK_LAYER, CASH, CELL, CHIP, EDGE_LAYER, GOLD, RECOVER_LAYER, WHITE, Part, fitted, image,
                      local, node, panel, rect, text, vec)

ROOT = (158, 0, -11)
HALF = 14.4            # inner faces of the side walls, as wide as the lane
FLOOR_NEAR, FLOOR_FAR = 4.0, -92.0
SPOUT = (0, 17, -24)   # the first bricks start 15 lower, just above the floor
END_Z = -86.0          # the end line: a brick that gets this far ends the run
BRICK = 1.8


def box(name, pos, size, color, sprite=None, order=0, shaded=True, **extra):
    r = {"type": "BoxRenderer", "size": vec(*size), "color": color, "sortingOrder": order, "shaded": shaded}
    if sprite:
        r["sprite"] = sprite
    n = {"name": name, "position": vec(*pos), "components": [r]}
    n.update(extra)
    return n


def platforms():
    # The tanks stand on these at local position zero, facing the floor like the battle row.
    return {"name": "plantform", "children": [{"name": "battery", "children": [
        {"name": f"plantform{i}", "position": vec((i - 2) * CELL, 0, 0), "children": [
            box("Pad", (0, -0.3, 0), (CELL * 0.9, 0.5, CELL * 0.9), "#FFFFFF", "Things/GoldRush/platform", -4)]}
        for i in range(5)]}]}


def floor():
    length = FLOOR_NEAR - FLOOR_FAR
    mid = (FLOOR_NEAR + FLOOR_FAR) / 2
    n = box("Floor", (0, -0.25, mid), (2 * HALF, 0.5, length), "#FFFFFF", "Things/GoldRush/floor", -10,
            shaded=False, tag="Floor")
    n["components"].append({"type": "BoxCollider", "size": vec(2 * HALF, 0.5, length),
                            "material": {"bounciness": 0, "friction": 0}})
    return n


def wall(name, x):
    length = FLOOR_NEAR - FLOOR_FAR
    mid = (FLOOR_NEAR + FLOOR_FAR) / 2
    n = box(name, (x, 0.4, mid), (2.0, 1.2, length), "#8A5A12", layer=EDGE_LAYER, tag="Wall")
    # Taller than the pile of bricks can grow, so none is pushed over the side.
    n["components"].append({"type": "BoxCollider", "size": vec(2.0, 40, length), "center": vec(0, 19.6, 0),
                            "material": {"bounciness": 1, "friction": 0}})
    return n


def spout():
    return box("Cube", SPOUT, (4.0, 2.4, 2.4), "#FFFFFF", "Things/GoldRush/spout", 4)


def end_line():
    return {"name": "EndLine", "position": vec(0, 1.5, END_Z), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": vec(2 * HALF, 3.0, 0.6)},
        {"type": "GoldRushHitTrigger"}],
        "children": [box("Stripe", (0, -1.45, 0), (2 * HALF, 0.05, 0.8), "#FF5A4A", order=-7, shaded=False)]}


def catchers():
    def catcher(name, centre, size):
        return {"name": name, "layer": RECOVER_LAYER, "position": vec(*centre), "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": vec(*size)}, {"type": "BulletRecoverTrigger"}]}
    return {"name": "BulletRecover", "children": [
        catcher("Far", (0, 0, FLOOR_FAR - 9), (60, 10, 10)),
        catcher("Near", (0, 0, FLOOR_NEAR + 6), (60, 10, 10)),
        catcher("Left", (-HALF - 12, 0, -44), (10, 10, 120)),
        catcher("Right", (HALF + 12, 0, -44), (10, 10, 120))]}


def stage():
    return {"name": "GoldRush", "position": vec(*ROOT), "active": False, "children": [
        {"name": "Bricks"}, platforms(), floor(), wall("WallLeft", HALF + 1.0), wall("WallRight", -HALF - 1.0),
        spout(), end_line(), catchers()]}


def gold_brick(name, sprite):
    return {"name": name, "tag": "gBrick", "layer": BRICK_LAYER, "components": [
        {"type": "GoldRushBrickAttr"},
        {"type": "BoxCollider", "size": vec(BRICK, BRICK, BRICK), "material": {"bounciness": 0.2, "friction": 0}},
        {"type": "Rigidbody", "mass": 1, "useGravity": True, "constraints": 16 | 32 | 64},
        {"type": "BoxRenderer", "size": vec(BRICK, BRICK, BRICK), "sprite": sprite, "sortingOrder": 2}]}


def templates():
    return [
        {"id": "Brick_goldrush_coin", "template": gold_brick("Brick_goldrush_coin", "Things/Brick/gold_coin"),
         "quantity": 0},
        {"id": "Brick_goldrush_chip", "template": gold_brick("Brick_goldrush_chip", "Things/Brick/gold_chip"),
         "quantity": 0},
    ]


# ---- panels ----

def tally(name, pos, icon, color):
    return node(name, rect(pos, (250, 64)), image("UI/Sprite/balance_bg", sliced=True), children=[
        node("icon", rect((-96, 0), (56, 56)), image(icon)),
        node("Text", rect((28, 0), (170, 50)), text("0", 32, color, align="MiddleLeft"))])


def gold_rush_panel():
    top = (0.5, 1.0)
    title = node("title", rect((0, 148), (560, 120)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 8), (520, 70)), fitted(text("", 46, WHITE)), local("string_gold_rush"))])
    desc = node("desc", rect((0, -20), (600, 150)), image("UI/Sprite/panel_dark", sliced=True), children=[
        node("Text", rect((0, 0), (560, 130)), fitted(text("", 30, WHITE) | {"horizontalOverflow": "Wrap"}, 0.6),
             local("string_gold_rush_desc"))])
    clock = [
        node("barBg", rect((0, -96), (460, 34), top), image("UI/Sprite/level_bar_bg", sliced=True)),
        node("bar", rect((0, -96), (448, 24), top),
             image("UI/Sprite/level_bar_fill", imageType="Filled", fillMethod="Horizontal", fillAmount=1)),
        node("process", rect((0, -150), (200, 60), top), text("10s", 44, WHITE))]
    tap = node("Tap", rect((0, 150), (420, 110), (0.5, 0.0)), image("UI/Sprite/btn_yellow", sliced=True), children=[
        node("Text", rect((0, 4), (380, 70)), fitted(text("", 40, WHITE)), local("string_gold_rush_tap"))])
    comp = {"type": "GoldRushPanel", "pushType": "None", "show_top": False}
    veil = node("Veil", rect(stretch=True), {"type": "Image", "color": "#00000000", "raycastTarget": True})
    return node("GoldRushPanel", rect(stretch=True), comp, children=[
        veil, *clock,
        top_anchored(tally("BgCoin", (-140, -220), "UI/Sprite/icon_usd", CASH)),
        top_anchored(tally("BgChip", (140, -220), "UI/Sprite/icon_coin", CHIP)),
        node("TextParent", rect((0, 120), (10, 10))), tap, title, desc])


def top_anchored(tree):
    for c in tree["components"]:
        if c.get("type") == "RectTransform":
            c["anchorMin"] = c["anchorMax"] = [0.5, 1.0]
    return tree


def reward_row(name, icon, color):
    return node(name, rect((0, 0), (150, 160)), image("UI/Sprite/item_slot", sliced=True), active=False, children=[
        node("icon", rect((0, 22), (84, 84)), image(icon)),
        node("amount", rect((0, -46), (140, 40)), fitted(text("0", 28, color)))])


def gold_rush_reward_panel():
    # The panel places the rows it shows side by side.
    layout = node("layout", rect((0, 10), (400, 160)), children=[reward_row("chips", "UI/Sprite/icon_coin", "#1F6FA8"),
                            reward_row("coins", "UI/Sprite/icon_usd", "#1E8C45")])
    bg = node("bg", rect((0, 40), (560, 440)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        node("title", rect((0, 190), (480, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
            node("Text", rect((0, 6), (450, 60)), fitted(text("", 32, WHITE)), local("string_gold_rush"))]),
        layout,
        node("btn_get", rect((0, -150), (320, 96)), image("UI/Sprite/btn_pop_ad_ok", raycast=True), {"type": "Button"},
             children=[node("Text", rect((0, 4), (290, 60)), fitted(text("", 28, WHITE)), local("string_get"))])])
    return panel("GoldRushRewardPanel", bg, {"show_top": True})


def part():
    return Part(
        objects=[stage(), {"name": "GoldenRushController", "components": [
            {"type": "GoldenRushController", "bottomBar": "UICanvas/BottomBar"}]}],
        pools={"GameFactory": {"templates": templates()}},
        layouts={"GoldRushPanel": gold_rush_panel(), "GoldRushRewardPanel": gold_rush_reward_panel()},
        canvas=["GoldRushPanel", "GoldRushRewardPanel"],
        panels=["GoldRushPanel", "GoldRushRewardPanel"])
