"""The lucky wheel (SpinPanel) and its prize (SpinRewardPanel), on the UI canvas after the merge panels.

The wheel "bg/circle" holds the eight prizes, cloned at run time from the inactive template "bg/Item"
(an "icon" image and a "Text" label set out along the clone's up direction, so a clone turned by
45 × i degrees sits in sector i). Each prize ends at 40 degrees counter-clockwise from straight up when
the wheel stops, so the pointer is drawn there, turned to face the centre. There is no close button:
the wheel is left by spinning. The prize panel's slots under "bg/layout" ("chips", "coins", "tank"
with its "tankspr" image) each carry an "amount" text; "bg/btn_get" closes it."""
import math

from scenelib import CASH, CHIP, WHITE, Part, button, fitted, image, local, node, panel, rect, text

DARK_TEXT = "#5A4630"
POINTER_ANGLE = 40
WHEEL = 540


def title(label_id, y, width=460):
    return node("title", rect((0, y), (width, 100)), image("UI/Sprite/panel_title", sliced=True),
                children=[node("Text", rect((0, 6), (width - 40, 60)), fitted(text("", 34, WHITE), 0.6), local(label_id))])


def wide_button(name, sprite, pos, label_id, width=320):
    return button(name, sprite, pos, (width, 100), (0.5, 0.5), children=[
        node("Text", rect((0, 6), (width - 44, 60)), fitted(text("", 34, WHITE), 0.55), local(label_id))])


def pointer(radius):
    a = math.radians(POINTER_ANGLE)
    p = node("pointer", rect((round(-math.sin(a) * radius, 1), round(math.cos(a) * radius, 1)), (78, 104)),
             image("UI/Sprite/lucky_pointer"))
    p["rotation"] = [0, 0, POINTER_ANGLE]
    return p


def spin_panel():
    item = node("Item", rect((0, 0), (120, 400)), active=False, children=[
        node("icon", rect((0, 168), (84, 84)), image("UI/Sprite/icon_coin")),
        node("Text", rect((0, 104), (120, 44)), text("0", 34, WHITE))])
    centre = (0, 30)
    bg = node("bg", rect((0, 0), (660, 900)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title("string_lucky_spin", 400),
        node("circle", rect(centre, (WHEEL, WHEEL)), image("UI/Sprite/lucky_wheel")),
        item,
        node("hub", rect(centre, (110, 110)), image("UI/Sprite/lucky_hub")),
        node("pointerRoot", rect(centre, (WHEEL, WHEEL)), children=[pointer(WHEEL / 2 - 18)]),
        wide_button("btn_spin", "UI/Sprite/btn_spin", (0, -355), "string_spin", 340)])
    extra = {"chipIcon": "UI/Sprite/icon_coin", "coinIcon1": "UI/Sprite/icon_usd", "coinIcon2": "UI/Sprite/icon_usd_2",
             "coinIcon3": "UI/Sprite/icon_usd_3", "tankSpr": "UI/Sprite/icon_tank"}
    return panel("SpinPanel", bg, extra)


def prize_slot(name, icon, color, icon_name="icon"):
    return node(name, rect((0, 0), (200, 240)), image("UI/Sprite/item_slot", sliced=True), active=False, children=[
        node(icon_name, rect((0, 30), (150, 150)), image(icon)),
        node("amount", rect((0, -78), (190, 56)), fitted(text("0", 40, color), 0.5))])


def spin_reward_panel():
    layout = node("layout", rect((0, 10), (560, 260)), children=[
        prize_slot("chips", "UI/Sprite/icon_coin", CHIP),
        prize_slot("coins", "UI/Sprite/icon_usd_3", "#1E8C45"),
        prize_slot("tank", "Things/Tank/Sprites/1", DARK_TEXT, "tankspr")])
    layout["children"][2]["children"][1]["components"][1]["text"] = "x1"
    bg = node("bg", rect((0, 20), (580, 560)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title("string_spin_won", 235, 420),
        layout,
        wide_button("btn_get", "UI/Sprite/btn_pop_ad_ok", (0, -200), "string_get", 300)])
    return panel("SpinRewardPanel", bg, {"show_balance": True})


def part():
    layouts = {"SpinPanel": spin_panel(), "SpinRewardPanel": spin_reward_panel()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
