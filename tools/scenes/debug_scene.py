"""The tester's panel of a debug run: one row per value it overwrites (a label, a text field and the
button that passes the field's text on), the ads switch "bg/Ad", "bg/AddKey" (ten keys more) and the
close button "bg/back". The HUD's button that opens it is in hud_scene.py.

Rows are "bg/rows/<Name>" with "input" (an InputField: its "Text", "Placeholder" and "Text/Caret")
and "btn"."""
from scenelib import back_key, WHITE, Part, button, fitted, image, local, node, panel, rect, text

BROWN = "#5A4630"
GREY = "#A89880"

# Row name, label, and the hint the empty field shows (the kind of value it takes, or its range).
ROWS = [
    ("Chips", "string_debug_chips", "string_debug_hint_number"),
    ("Coins", "string_debug_cash", "string_debug_hint_decimal"),
    ("Score", "string_debug_points", "string_debug_hint_number"),
    ("Key", "string_debug_keys", "string_debug_hint_number"),
    ("Level", "string_debug_merge_level", "1–60"),
    ("UserLevel", "string_debug_player_level", "1–60"),
    ("UserStage", "string_debug_stage", "1–5"),
    ("AdsTimes", "string_debug_videos", "string_debug_hint_number"),
    ("AdsScoreTimes", "string_debug_point_videos", "string_debug_hint_number"),
    ("AdsTanksTimes", "string_debug_tank_videos", "string_debug_hint_number"),
    ("AdsLevelUpTimes", "string_debug_level_videos", "string_debug_hint_number"),
    ("DieCubes", "string_debug_bricks", "string_debug_hint_add"),
    ("TimeScale", "string_debug_time_scale", "1–9.9"),
]
ROW_STEP = 70
TOP_ROW = 420


def placeholder(hint):
    # A range needs no words; a kind of value is named in the player's language.
    t = fitted(text("", 22, GREY, "MiddleLeft", bold=False), 0.6)
    if hint.startswith("string_"):
        return node("Placeholder", rect((0, 0), (196, 44)), t, local(hint))
    return node("Placeholder", rect((0, 0), (196, 44)), t | {"text": hint})


def text_field(hint_id):
    caret = node("Caret", rect((0, 0), (3, 34)), {"type": "Image", "color": BROWN, "raycastTarget": False}, active=False)
    return node("input", rect((60, 0), (220, 56)), image("UI/Sprite/panel_inner", sliced=True, raycast=True),
                {"type": "InputField", "characterLimit": 24}, children=[
                    node("Text", rect((0, 0), (196, 44)), text("", 28, BROWN, "MiddleLeft", bold=False), children=[caret]),
                    placeholder(hint_id)])


def row(n, name, label_id, hint_id):
    y = TOP_ROW - n * ROW_STEP
    set_button = button("btn", "UI/Sprite/btn_blue", (232, 0), (130, 56), (0.5, 0.5), children=[
        node("Text", rect((0, 2), (114, 44)), fitted(text("", 26, WHITE), 0.6), local("string_debug_set"))])
    return node(name, rect((0, y), (620, ROW_STEP - 8)), children=[
        node("label", rect((-192, 0), (232, 56)), fitted(text("", 24, BROWN, "MiddleLeft"), 0.5), local(label_id)),
        text_field(hint_id), set_button])


def debug_panel():
    rows = [row(n, *r) for n, r in enumerate(ROWS)]
    # The switch's label is the state of the ads, written by the panel.
    ad = button("Ad", "UI/Sprite/btn_pop_ad_ok", (-150, -518), (280, 84), (0.5, 0.5), children=[
        node("Text", rect((0, 4), (250, 60)), fitted(text("", 28, WHITE), 0.6))])
    add_key = button("AddKey", "UI/Sprite/btn_blue", (150, -518), (280, 84), (0.5, 0.5), children=[
        node("Text", rect((0, 4), (250, 60)), fitted(text("", 28, WHITE), 0.6), local("string_debug_add_keys"))])
    bg = node("bg", rect((0, 0), (680, 1200)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        node("title", rect((0, 540), (420, 96)), image("UI/Sprite/panel_title", sliced=True), children=[
            node("Text", rect((0, 6), (360, 60)), fitted(text("", 36, WHITE), 0.6), local("string_debug_up"))]),
        node("rows", rect(stretch=True), children=rows),
        ad, add_key,
        button("back", "UI/Sprite/btn_close", (302, 542), (76, 76), (0.5, 0.5))])
    # The game waits while the tester types, so no brick pays into a balance being set.
    return panel("DebugPanel", bg, {"stop_game": True} | back_key("DebugPanel", "bg/back"))


def part():
    return Part(layouts={"DebugPanel": debug_panel()}, canvas=["DebugPanel"], panels=["DebugPanel"])
