"""The bottom bar's two small pop-ups: the recycle panel that asks before a tank dropped on the bin is
sold, and the free points panel that pays points for a video. Layouts under assets/UI/, on the UI
canvas after the battle panels.

Child paths are the ones the panels look up: "bg/score/Text", "bg/score/icon", "bg/text", "bg/btn"
(the choice the panel is for) and "bg/back" (close without it)."""
from scenelib import back_key, GOLD, WHITE, Part, button, fitted, image, local, node, panel, rect, text

DARK_TEXT = "#5A4630"


def ribbon(label_id, y, width=380):
    return node("title", rect((0, y), (width, 96)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (width - 50, 58)), fitted(text("", 32, WHITE)), local(label_id))])


def close_button(pos):
    return button("back", "UI/Sprite/btn_close", pos, (72, 72), (0.5, 0.5))


def wide_button(name, sprite, pos, label_id, icon=None, width=340):
    # With an icon the label moves right to leave it room.
    kids = []
    label_x, label_w = 0, width - 40
    if icon:
        kids.append(node("icon", rect((-width / 2 + 48, 4), (52, 52)), image(icon)))
        label_x, label_w = 30, width - 110
    kids.append(node("Text", rect((label_x, 4), (label_w, 60)), fitted(text("", 28, WHITE)), local(label_id)))
    return button(name, sprite, pos, (width, 96), (0.5, 0.5), children=kids)


def amount_row(y, width=400):
    # The points icon, then the amount; long amounts shrink to the row.
    return [node("box", rect((0, y), (width, 72)), image("UI/Sprite/balance_bg", sliced=True)),
            node("points", rect((-width / 2 + 40, y), (52, 52)), image("UI/Sprite/icon_score")),
            node("Text", rect((24, y), (width - 110, 56)), fitted(text("0", 38, GOLD), 0.4))]


def recycle_panel():
    score = node("score", rect((0, 0), (420, 240)), children=[
        node("icon", rect((0, 40), (120, 120)), image("Things/Tank/Sprites/1")),
        *amount_row(-74, 420)])
    bg = node("bg", rect((0, 40), (560, 540)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        ribbon("string_recycle", 235),
        close_button((250, 232)),
        node("caption", rect((0, 150), (480, 40)), fitted(text("", 26, DARK_TEXT)), local("string_recycle_tip")),
        score,
        wide_button("btn", "UI/Sprite/btn_red", (0, -195), "string_recycle")])
    return panel("RecyclePanel", bg, {"show_balance": True} | back_key("RecyclePanel", "bg/back"))


def get_score_panel():
    score = node("score", rect((0, 50), (420, 220)), children=[
        node("icon", rect((0, 40), (110, 110)), image("UI/Sprite/icon_score")),
        *amount_row(-64, 420)])
    bg = node("bg", rect((0, 40), (560, 540)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        ribbon("string_get_score", 235),
        close_button((250, 232)),
        score,
        node("text", rect((0, -100), (480, 40)), fitted(text("", 26, DARK_TEXT))),
        wide_button("btn", "UI/Sprite/btn_pop_ad_ok", (0, -195), "string_ads_get", icon="UI/Sprite/icon_video",
                    width=420)])
    return panel("GetScorePanel", bg, {"show_balance": True} | back_key("GetScorePanel", "bg/back"))


LAYOUTS = {
    "RecyclePanel": recycle_panel,
    "GetScorePanel": get_score_panel,
}


def part():
    layouts = {name: build() for name, build in LAYOUTS.items()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
