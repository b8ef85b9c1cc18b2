"""The settings page and the help page, both opened from the HUD.

Settings: "bg/taptic" and "bg/audio" are rows whose button is the switch (its sprite follows the
switch: btnEnable / btnDisable on the panel); "bg/BtnTerms", "bg/BtnPrivacy", "bg/BtnContactUs", the
version line "bg/version" and the close button "bg/back".
Help: a title, one row per rule (an icon and a text that shrinks to its box in long languages) and the
close button "bg/back"."""
from scenelib import back_key, WHITE, Part, button, fitted, image, local, node, panel, rect, text

BROWN = "#5A4630"
GREY = "#8A7A66"
ROW_W = 560


def title(language_id, y):
    return node("title", rect((0, y), (460, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (400, 60)), fitted(text("", 36, WHITE), 0.6), local(language_id))])


def switch_row(name, y, icon, language_id):
    switch = button("switch", "UI/Sprite/btn_enable", (190, 0), (128, 64), (0.5, 0.5))
    return node(name, rect((0, y), (ROW_W, 116)), image("UI/Sprite/panel_inner", sliced=True), children=[
        node("icon", rect((-214, 0), (84, 84)), image(icon)),
        node("label", rect((-30, 0), (260, 60)), fitted(text("", 32, BROWN, "MiddleLeft"), 0.6), local(language_id)),
        switch])


def link_button(name, y, sprite, language_id, icon=None):
    label_x, label_w = (30, 330) if icon else (0, 400)
    children = [node("Text", rect((label_x, 4), (label_w, 56)), fitted(text("", 30, WHITE), 0.55), local(language_id))]
    if icon:
        children.insert(0, node("icon", rect((-170, 4), (64, 64)), image(icon)))
    return button(name, sprite, (0, y), (440, 96), (0.5, 0.5), children=children)


def settings_panel():
    bg = node("bg", rect((0, 10), (640, 940)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title("string_settings_up", 430),
        switch_row("taptic", 260, "UI/Sprite/settings_vibrate", "string_settings_vibration"),
        switch_row("audio", 126, "UI/Sprite/settings_sound", "string_settings_sound"),
        link_button("BtnTerms", -30, "UI/Sprite/btn_blue", "string_settings_terms"),
        link_button("BtnPrivacy", -140, "UI/Sprite/btn_blue", "string_settings_privacy"),
        link_button("BtnContactUs", -250, "UI/Sprite/btn_pop_ad_ok", "string_settings_contact", "UI/Sprite/settings_mail"),
        node("version", rect((0, -372), (480, 40)), text("", 24, GREY, bold=False)),
        button("back", "UI/Sprite/btn_close", (282, 422), (76, 76), (0.5, 0.5))])
    # The game waits while the player is in the settings, as it does on the rules page.
    return panel("SettingsPanel", bg, {"stop_game": True, "btnEnable": "UI/Sprite/btn_enable",
                                       "btnDisable": "UI/Sprite/btn_disable"} | back_key("SettingsPanel", "bg/back"))


# The rules, top to bottom, with the sprite that stands for each.
RULES = [
    ("buy", "UI/Sprite/icon_score", "string_help_buy"),
    ("merge", "UI/Sprite/buff_auto", "string_help_merge"),
    ("battle", "UI/Sprite/icon_tank", "string_help_battle"),
    ("aim", "UI/Sprite/aim_point", "string_help_aim"),
    ("boxes", "Things/Box/free", "string_help_boxes"),
    ("buffs", "UI/Sprite/buff_speed", "string_help_buffs"),
    ("boss", "UI/Sprite/boss_normal", "string_help_boss"),
]
RULE_STEP = 132


def rule(n, name, icon, language_id):
    y = 3 * RULE_STEP - n * RULE_STEP - 40
    body = fitted(text("", 26, BROWN, "MiddleLeft", bold=False) | {"horizontalOverflow": "Wrap"}, 0.7)
    return node(name, rect((0, y), (ROW_W, RULE_STEP - 10)), image("UI/Sprite/panel_inner", sliced=True), children=[
        node("icon", rect((-222, 0), (84, 84)), image(icon, preserveAspect=True)),
        node("Text", rect((48, 0), (430, RULE_STEP - 26)), body, local(language_id))])


def help_panel():
    rows = [rule(n, *r) for n, r in enumerate(RULES)]
    bg = node("bg", rect((0, -10), (640, 1120)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title("string_help_up", 500), node("rules", rect(stretch=True), children=rows),
        button("back", "UI/Sprite/btn_close", (282, 512), (76, 76), (0.5, 0.5))])
    return panel("GameHelpPanel", bg, {"stop_game": True} | back_key("GameHelpPanel", "bg/back"))


def part():
    layouts = {"SettingsPanel": settings_panel(), "GameHelpPanel": help_panel()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
