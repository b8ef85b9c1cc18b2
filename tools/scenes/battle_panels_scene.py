"""The battle's pop-up panels (stage reward, boss warning, boss success, level failed, elite warning,
elite reward): layouts under assets/UI/, on the UI canvas after the HUD's panels.

Child paths are the ones the panels look up ("bg/title", "bg/layout/chips" …). Buttons are named so a
tap on the plain choice is found first: "btn_collect", "btn_get", "continue", "btn_ok"."""
from scenelib import CASH, CHIP, CREAM, WHITE, Part, button, fitted, image, local, node, panel, rect, text

DARK_TEXT = "#5A4630"
RED = "#FF6B5A"


def title(label_id=None, size=34, width=440):
    comps = [fitted(text("", size, WHITE))] + ([local(label_id)] if label_id else [])
    return node("title", rect((0, 0), (width, 100)), image("UI/Sprite/panel_title", sliced=True),
                children=[node("Text", rect((0, 6), (width - 40, 60)), *comps)])


def reward_row(name, icon, color, gem=False):
    kids = [node("spr" if gem else "icon", rect((0, 22), (84, 84)), image(icon)),
            node("amount", rect((0, -44), (116, 40)), text("0", 28, color))]
    return node(name, rect((0, 0), (120, 150)), image("UI/Sprite/item_slot", sliced=True), children=kids,
                active=False)


def reward_layout(y):
    return node("layout", rect((0, y), (560, 150)), children=[
        reward_row("chips", "UI/Sprite/icon_coin", CHIP),
        reward_row("coins", "UI/Sprite/icon_usd", "#1E8C45"),
        reward_row("keys", "UI/Sprite/icon_key", DARK_TEXT),
        reward_row("gems", "UI/Sprite/gem_10", "#B04ACB", gem=True)])


def wide_button(name, sprite, pos, label_id, width=320):
    return button(name, sprite, pos, (width, 96), (0.5, 0.5), children=[
        node("Text", rect((0, 4), (width - 30, 60)), fitted(text("", 28, WHITE)), local(label_id))])


def cash_tab(name, pos, label_id, active=False):
    # The first text is the amount the panel writes; the caption comes after it.
    return node(name, rect(pos, (300, 70)), image("UI/Sprite/balance_bg", sliced=True), active=active, children=[
        node("amount", rect((56, -6), (150, 40)), text("0.00", 30, CASH, align="MiddleLeft")),
        node("icon", rect((-110, -6), (56, 56)), image("UI/Sprite/icon_usd")),
        node("caption", rect((0, 50), (300, 30)), fitted(text("", 22, DARK_TEXT)), local(label_id))])


def stage_reward_panel():
    bg = node("bg", rect((0, 40), (580, 400)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        node("title", rect((0, 165), (480, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
            node("Text", rect((0, 6), (450, 60)), fitted(text("", 30, WHITE)))]),
        reward_layout(20),
        wide_button("btn_collect", "UI/Sprite/btn_pop_ad_ok", (0, -125), "string_get")])
    return panel("StageRewardPanel", bg, {"show_balance": True})


def boss_coming_panel():
    # A banner across the lane; it lets taps through to the board and hides by itself.
    bg = node("bg", rect((0, 120), (720, 210)), image("UI/Sprite/panel_dark", sliced=True), children=[
        node("boss", rect((-250, 0), (140, 140)), image("Things/Brick/boss")),
        node("Text", rect((70, 0), (480, 150)), text("", 40, RED) | {"horizontalOverflow": "Wrap"},
             local("string_boss_coming"))])
    return panel("BossComingPanel", bg, shaded=False)


def boss_success_panel():
    bg = node("bg", rect((0, 40), (600, 660)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title("string_finish_levle", 34, 480),
        node("boss", rect((0, 170), (140, 140)), image("Things/Brick/boss")),
        node("caption", rect((0, 80), (500, 40)), fitted(text("", 26, DARK_TEXT)), local("string_boss_prize")),
        reward_layout(-20),
        cash_tab("reward", (0, -165), "string_next_boss"),
        wide_button("btn_get", "UI/Sprite/btn_pop_ad_ok", (0, -260), "string_get")])
    bg["children"][0]["components"][0]["anchoredPosition"] = [0, 295]
    return panel("BossSuccessPanel", bg, {"show_balance": True})


def failed_tip(label_id):
    # Room for three lines: the longer languages need them.
    return node("tip", rect((0, -22), (520, 112)), text("", 26, DARK_TEXT) | {"horizontalOverflow": "Wrap"},
                local(label_id))


def level_failed_panel():
    how = node("how_success", rect((0, -60), (560, 360)), children=[
        node("tank", rect((0, 100), (120, 120)), image("Things/Tank/Sprites/1")) | {"scale": [1.5, 1.5, 1]},
        failed_tip("string_failed_tip"),
        wide_button("continue", "UI/Sprite/btn_pop_ad_ok", (0, -140), "string_continue")])
    free = node("freeSpeed", rect((0, -60), (560, 360)), active=False, children=[
        node("icon", rect((0, 100), (110, 110)), image("UI/Sprite/buff_speed")),
        failed_tip("string_free_speed_tip"),
        wide_button("speedUp", "UI/Sprite/btn_pop_ad_ok", (0, -140), "string_speed_up")])
    bg = node("bg", rect((0, 40), (600, 560)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        node("title", rect((0, 250), (540, 100)), image("UI/Sprite/panel_title", sliced=True, color="#FF9A8A"),
             children=[node("Text", rect((0, 6), (500, 60)), fitted(text("", 27, WHITE)), local("string_level_failed"))]),
        cash_tab("reward", (0, 130), "string_boss_prize"),
        how, free])
    return panel("LevelFailedPanel", bg, {"show_balance": True})


def prize_row(name, brick, icon, color):
    # The elite brick of that kind above its prize.
    return node(name, rect((0, -5), (480, 210)), active=False, children=[
        node("brick", rect((0, 55), (180, 90)), image(brick)),
        node("box", rect((0, -45), (400, 84)), image("UI/Sprite/balance_bg", sliced=True)),
        node("icon", rect((-140, -45), (64, 64)), image(icon)),
        node("amount", rect((40, -45), (260, 50)), text("0", 40, color, align="MiddleLeft"))])


def elite_panel(name, title_id, caption_id, button_id):
    kids = [node("title", rect((0, 185), (500, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (470, 60)), fitted(text("", 28, WHITE)), local(title_id))])]
    if caption_id:
        kids.append(node("caption", rect((0, 118), (480, 30)), fitted(text("", 22, CREAM)), local(caption_id)))
    kids += [prize_row("coins", "Things/Brick/elite_cash", "UI/Sprite/icon_usd", CASH),
             prize_row("chips", "Things/Brick/elite_chip", "UI/Sprite/icon_coin", CHIP),
             wide_button("btn_ok", "UI/Sprite/btn_blue", (0, -160), button_id, 400)]
    bg = node("bg", rect((0, 60), (580, 470)), image("UI/Sprite/panel_dark", sliced=True, raycast=True), children=kids)
    return panel(name, bg, {"show_balance": name == "EliteRewardPanel"})


LAYOUTS = {
    "StageRewardPanel": stage_reward_panel,
    "BossComingPanel": boss_coming_panel,
    "BossSuccessPanel": boss_success_panel,
    "LevelFailedPanel": level_failed_panel,
    "EliteComingPanel": lambda: elite_panel("EliteComingPanel", "string_elite_coming", "string_elite_tip",
                                            "string_continue"),
    "EliteRewardPanel": lambda: elite_panel("EliteRewardPanel", "string_elite_reward", None, "string_get"),
}


def part():
    layouts = {name: build() for name, build in LAYOUTS.items()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
