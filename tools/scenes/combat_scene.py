"""The brick challenge: the cash of the current milestone, a bar of the bricks broken towards it with the
count on and under the bar, the collect button with today's collections left, and the note shown when
nothing more can be collected.

Child paths are the ones the panel looks up: "bg/Text" (the reward), "bg/Image" (the bar's groove) with
"bg/Image/Image" (its fill, 592 wide when full; the count "Text2" sits on it) and "bg/Image/Text1" (the
count under the bar), "bg/Button" with "Text1", "bg/Text1" (the note) and "bg/back"."""
from scenelib import back_key, CASH, WHITE, Part, button, fitted, image, local, node, panel, rect, text

BROWN = "#5A4630"


def combat_panel():
    title = node("title", rect((0, 290), (480, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (430, 60)), fitted(text("", 34, WHITE), 0.6), local("string_combat_title"))])
    desc = node("desc", rect((0, 200), (600, 70)),
                fitted(text("", 28, BROWN) | {"horizontalOverflow": "Wrap"}, 0.6), local("string_combat_desc"))
    cubes = node("cubes", rect((-150, 60), (170, 170)), image("UI/Sprite/combat_cubes", preserveAspect=True))
    reward = node("reward", rect((110, 60), (300, 120)), image("UI/Sprite/balance_bg", sliced=True), children=[
        node("icon", rect((-100, 0), (84, 84)), image("UI/Sprite/icon_usd", preserveAspect=True))])
    reward_text = node("Text", rect((150, 60), (200, 70)), fitted(text("0", 44, CASH), 0.5))
    fill = node("Image", rect((4, 0), (592, 29), anchor=(0, 0.5), pivot=(0, 0.5)),
                image("UI/Sprite/combat_bar_fill", sliced=True), children=[
        node("Text2", rect((0, 0), (592, 34), anchor=(0, 0.5), pivot=(0, 0.5)), fitted(text("0/0", 24, WHITE), 0.6))])
    bar = node("Image", rect((0, -80), (600, 37)), image("UI/Sprite/combat_bar_bg", sliced=True), children=[
        fill, node("Text1", rect((0, -44), (400, 40)), fitted(text("0/0", 26, BROWN), 0.6))])
    btn = button("Button", "UI/Sprite/btn_pop_ad_ok", (0, -230), (340, 110), (0.5, 0.5), children=[
        node("Label", rect((0, 16), (300, 50)), fitted(text("", 32, WHITE), 0.6), local("string_get")),
        node("Text1", rect((0, -22), (300, 34)), fitted(text("", 22, WHITE), 0.6))])
    note = node("Text1", rect((0, -230), (580, 100)), fitted(text("", 28, BROWN) | {"horizontalOverflow": "Wrap"}, 0.6),
                local("string_combat_tips"), active=False)
    bg = node("bg", rect((0, 20), (680, 680)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title, desc, cubes, reward, reward_text, bar, btn, note,
        button("back", "UI/Sprite/btn_close", (302, 312), (76, 76), (0.5, 0.5))])
    return panel("CombatPanel", bg, {"show_balance": True} | back_key("CombatPanel", "bg/back"))


def part():
    layouts = {"CombatPanel": combat_panel()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
