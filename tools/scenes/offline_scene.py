"""The offline reward panel: the points the tanks earned while the player was away, taken as they are
or tripled with a video. Its layout goes under assets/UI/, on the UI canvas after the gold rush.

Child paths are the ones the panel looks up: "bg/balance/Text" (the amount), "bg/ad" (triple with a
video), "bg/free" and "bg/back" (take the plain amount: there is no way to refuse it)."""
from scenelib import back_key, GOLD, WHITE, Part, button, fitted, image, local, node, panel, rect, text

DARK_TEXT = "#5A4630"


def label_button(name, sprite, pos, label_id, width, icon=None):
    kids = []
    label_x, label_w = 0, width - 40
    if icon:
        kids.append(node("icon", rect((-width / 2 + 46, 4), (50, 50)), image(icon)))
        label_x, label_w = 26, width - 100
    kids.append(node("Text", rect((label_x, 4), (label_w, 58)), fitted(text("", 28, WHITE), 0.6), local(label_id)))
    return button(name, sprite, pos, (width, 92), (0.5, 0.5), children=kids)


def offline_reward_panel():
    title = node("title", rect((0, 265), (420, 96)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (370, 58)), fitted(text("", 32, WHITE), 0.6), local("string_offline_reward"))])
    balance = node("balance", rect((0, -30), (420, 72)), children=[
        node("box", rect((0, 0), (420, 72)), image("UI/Sprite/balance_bg", sliced=True)),
        node("points", rect((-170, 0), (52, 52)), image("UI/Sprite/icon_score")),
        node("Text", rect((24, 0), (310, 56)), fitted(text("0", 38, GOLD), 0.4))])
    bg = node("bg", rect((0, 40), (580, 600)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title,
        button("back", "UI/Sprite/btn_close", (260, 262), (72, 72), (0.5, 0.5)),
        # Two lines for the longer languages.
        node("caption", rect((0, 170), (500, 80)),
             fitted(text("", 26, DARK_TEXT) | {"horizontalOverflow": "Wrap"}, 0.7), local("string_offline_tip")),
        node("icon", rect((0, 70), (110, 110)), image("UI/Sprite/icon_score")),
        balance,
        label_button("ad", "UI/Sprite/btn_pop_ad_ok", (0, -140), "string_offline_triple", 420, "UI/Sprite/icon_video"),
        label_button("free", "UI/Sprite/btn_blue", (0, -245), "string_get", 300)])
    return panel("OfflineRewardPanel", bg, {"show_balance": True} | back_key("OfflineRewardPanel", "bg/back"))


def part():
    layouts = {"OfflineRewardPanel": offline_reward_panel()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
