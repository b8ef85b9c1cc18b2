"""The merge board's two offers around a new tank: the merge level-up celebration (MergeLevelUpPanel)
and the video offer that swaps a low tank for one of the highest buyable level (MergeMorePanel).

The level-up panel's tanks, fireworks and new tank sit under "bg/ani"; its rows under "bg/layout" are
the ones the battle panels use, and the preview of the next cash level sits under "bg/next"."""
from scenelib import back_key, CASH, CHIP, WHITE, Part, button, fitted, image, local, node, panel, rect, text

DARK_TEXT = "#5A4630"


def title(label_id, width=440):
    return node("title", rect((0, 0), (width, 100)), image("UI/Sprite/panel_title", sliced=True),
                children=[node("Text", rect((0, 6), (width - 40, 60)), fitted(text("", 34, WHITE)), local(label_id))])


def wide_button(name, sprite, pos, label_id, width=320, icon=None):
    kids = [node("Text", rect((24 if icon else 0, 4), (width - (90 if icon else 30), 60)),
                 fitted(text("", 28, WHITE)), local(label_id))]
    if icon:
        kids.insert(0, node("icon", rect((-width / 2 + 48, 4), (60, 60)), image(icon)))
    return button(name, sprite, pos, (width, 96), (0.5, 0.5), children=kids)


def reward_row(name, icon, color, size=120):
    kids = [node("icon", rect((0, size * 0.15), (size * 0.7, size * 0.7)), image(icon)),
            node("amount", rect((0, -size * 0.36), (size - 4, size / 3)), fitted(text("0", int(size * 0.23), color)))]
    return node(name, rect((0, 0), (size, size * 1.25)), image("UI/Sprite/item_slot", sliced=True), children=kids,
                active=False)


def fireworks():
    # Three shells that burst one after another and keep glittering while the panel is open.
    shells = [("f1", "Things/Effect/firework_1", (-150, 60), 230, 0.0),
              ("f2", "Things/Effect/firework_2", (160, 90), 200, 0.25),
              ("f3", "Things/Effect/firework_3", (0, -40), 260, 0.5)]
    curves = []
    for name, _, _, _, delay in shells:
        curves.append({"path": name, "property": "scale",
                       "keys": [[0, 0.3], [delay, 0.3], [delay + 0.35, 1.1], [delay + 0.6, 1], [1.6, 0.85]]})
        curves.append({"path": name, "property": "alpha", "keys": [[0, 0.5], [delay, 0.5], [delay + 0.3, 1], [delay + 0.8, 1], [1.6, 0.4]]})
    clip = {"default": "burst", "states": [{"name": "burst", "length": 1.6, "loop": True, "curves": curves}]}
    kids = [node(name, rect(pos, (size, size)), image(sprite)) for name, sprite, pos, size, _ in shells]
    return node("Firework", rect((0, 0), (520, 320)), {"type": "Animator", "controller": clip,
                                                        "updateMode": "UnscaledTime"},
                children=kids, active=False)


def merge_level_up_panel():
    ani = node("ani", rect((0, 150), (520, 300)), children=[
        fireworks(),
        node("Image1", rect((-150, 0), (180, 180)), image("Things/Tank/Sprites/1")),
        node("Image2", rect((150, 0), (180, 180)), image("Things/Tank/Sprites/1")),
        node("tank", rect((0, 0), (240, 240)), image("Things/Tank/Sprites/2"), active=False)])
    layout = node("layout", rect((0, -70), (560, 150)), children=[
        reward_row("chips", "UI/Sprite/icon_coin", CHIP),
        reward_row("coins", "UI/Sprite/icon_usd", "#1E8C45"),
        reward_row("keys", "UI/Sprite/icon_key", DARK_TEXT)])
    nxt = node("next", rect((0, -235), (520, 150)), image("UI/Sprite/item_slot", sliced=True, color="#FFFFFFB0"),
               children=[
                   node("desc", rect((0, 48), (490, 40)), fitted(text("", 24, DARK_TEXT), 0.6)),
                   node("layout", rect((0, -22), (480, 90)), children=[
                       reward_row("next_coin", "UI/Sprite/icon_usd", "#1E8C45", 72),
                       reward_row("next_keys", "UI/Sprite/icon_key", DARK_TEXT, 72),
                       reward_row("next_chip", "UI/Sprite/icon_coin", CHIP, 72)])])
    head = title("string_now_cannon_up", 460)
    head["components"][0]["anchoredPosition"] = [0, 360]
    bg = node("bg", rect((0, 20), (600, 820)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        head, ani, layout, nxt,
        wide_button("btn", "UI/Sprite/btn_pop_ad_ok", (0, -355), "string_get")])
    return panel("MergeLevelUpPanel", bg, {"show_balance": True} | back_key("MergeLevelUpPanel", "bg/btn"))


def merge_more_panel():
    head = title("string_levelup_more_up", 460)
    head["components"][0]["anchoredPosition"] = [0, 290]
    bg = node("bg", rect((0, 40), (580, 680)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        head,
        node("slot1", rect((-150, 120), (190, 190)), image("UI/Sprite/item_slot", sliced=True), children=[
            node("tank1", rect((0, 0), (170, 170)), image("Things/Tank/Sprites/1"))]),
        node("arrow", rect((0, 120), (80, 80)), image("UI/Sprite/arrow_swap")),
        node("slot2", rect((150, 120), (190, 190)), image("UI/Sprite/item_slot", sliced=True), children=[
            node("tank2", rect((0, 0), (170, 170)), image("Things/Tank/Sprites/2"))]),
        node("desc", rect((0, -50), (500, 100)), text("", 28, DARK_TEXT) | {"horizontalOverflow": "Wrap"}),
        wide_button("btn", "UI/Sprite/btn_pop_ad_ok", (0, -170), "string_ads_get", 380, "UI/Sprite/icon_video"),
        wide_button("btn_close", "UI/Sprite/btn_blue", (0, -275), "string_not_now", 300)])
    return panel("MergeMorePanel", bg, back_key("MergeMorePanel", "bg/btn_close"))


def part():
    layouts = {"MergeLevelUpPanel": merge_level_up_panel(), "MergeMorePanel": merge_more_panel()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
