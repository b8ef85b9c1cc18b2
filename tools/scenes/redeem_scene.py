"""The redeem service's cash-out screen at a desktop, opened from the HUD's redeem button.

Child paths are the ones the screen looks up: "bg/balance/value" (the cash balance), "bg/amounts/a0" …
"a3" (one button per amount offered, its label in "Text"), "bg/history/row0" … "row4" (the latest
requests: "amount", "state" and the "cancel" button of a pending one), "bg/history/empty" (shown while
there is no request) and the close button "bg/back"."""
from scenelib import back_key, WHITE, Part, button, fitted, image, local, node, panel, rect, text

BROWN = "#5A4630"
GREY = "#8A7A66"
GREEN = "#2E8B3E"
ROW_W = 560
AMOUNTS = 4
ROWS = 5
ROW_STEP = 100


def title():
    return node("title", rect((0, 490), (460, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (400, 60)), fitted(text("", 36, WHITE), 0.6), local("string_redeem_up"))])


def balance():
    return node("balance", rect((0, 362), (ROW_W, 124)), image("UI/Sprite/panel_inner", sliced=True), children=[
        node("icon", rect((-212, 0), (92, 92)), image("UI/Sprite/icon_usd", preserveAspect=True)),
        node("label", rect((40, 26), (380, 44)), fitted(text("", 28, BROWN, "MiddleLeft"), 0.6),
             local("string_redeem_balance")),
        node("value", rect((40, -20), (380, 56)), text("", 44, GREEN, "MiddleLeft"))])


def amounts():
    step = 140
    first = -step * (AMOUNTS - 1) / 2
    keys = [button(f"a{i}", "UI/Sprite/btn_yellow", (first + i * step, 0), (128, 96), (0.5, 0.5), children=[
        node("Text", rect((0, 4), (110, 60)), fitted(text("", 34, WHITE), 0.6))]) for i in range(AMOUNTS)]
    caption = node("caption", rect((0, 80), (ROW_W, 44)), fitted(text("", 26, BROWN, bold=False), 0.6),
                   local("string_redeem_choose"))
    return node("amounts", rect((0, 170), (ROW_W, 200)), children=[caption, *keys])


def row(n):
    cancel = button("cancel", "UI/Sprite/btn_red", (184, 0), (170, 70), (0.5, 0.5), children=[
        node("Text", rect((0, 3), (150, 46)), fitted(text("", 26, WHITE), 0.55), local("string_redeem_return"))])
    return node(f"row{n}", rect((0, 120 - n * ROW_STEP), (ROW_W, ROW_STEP - 12)),
                image("UI/Sprite/panel_inner", sliced=True), children=[
                    node("amount", rect((-190, 0), (150, 56)), text("", 34, GREEN, "MiddleLeft")),
                    node("state", rect((0, 0), (210, 50)), fitted(text("", 26, GREY, "MiddleLeft", bold=False), 0.6)),
                    cancel])


def history():
    label = node("label", rect((0, 196), (ROW_W, 48)), fitted(text("", 30, BROWN), 0.6), local("string_redeem_history"))
    empty = node("empty", rect((0, 120), (ROW_W, 60)), fitted(text("", 26, GREY, bold=False), 0.6),
                 local("string_redeem_empty"))
    return node("history", rect((0, -190), (ROW_W, 520)), children=[label, empty, *[row(n) for n in range(ROWS)]])


def redeem_panel():
    bg = node("bg", rect((0, 0), (640, 1080)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title(), balance(), amounts(), history(),
        button("back", "UI/Sprite/btn_close", (282, 502), (76, 76), (0.5, 0.5))])
    return panel("RedeemPanel", bg, {"show_balance": True, "btnAmount": "UI/Sprite/btn_yellow", "btnShort": "UI/Sprite/btn_grey"}
                 | back_key("RedeemPanel", "bg/back"))


def part():
    layouts = {"RedeemPanel": redeem_panel()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
