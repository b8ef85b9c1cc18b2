"""The safe box (the main view with its key count, the opening animation and the result view with
the chips, the gem batch and the card pieces) and the gems list with its cash announcement."""
from scenelib import back_key, CASH, CHIP, CREAM, WHITE, Part, button, fitted, image, local, node, panel, rect, shade, text

BROWN = "#5A4630"


def pulse(scale=1.08, length=1.0):
    # Off until the panel's entrance has finished; the panel switches it on.
    return {"type": "Animator", "updateMode": "UnscaledTime", "enabled": False, "controller": {
        "states": [{"name": "pulse", "length": length, "loop": True, "curves": [
            {"path": "", "property": "scale", "keys": [[0, 1], [length / 2, scale], [length, 1]]}]}]}}


def title(language_id, pos, width=460):
    return node("Title", rect(pos, (width, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (width - 40, 60)), fitted(text("", 34, WHITE)), local(language_id))])


def slot(name, pos, icon, color, active=True):
    return node(name, rect(pos, (150, 160)), image("UI/Sprite/item_slot", sliced=True), active=active, children=[
        node("icon", rect((0, 22), (84, 84)), image(icon, preserveAspect=True)),
        node("amount", rect((0, -46), (140, 40)), fitted(text("0", 28, color)))])


# ---- safe box ----

def open_box():
    # The box shakes, then stands open; the panel waits for the clip (less a second) and the sound.
    length = 2.5
    shake = [[0, 1]] + [[0.15 * i, 1.12 if i % 2 else 0.94] for i in range(1, 12)] + [[1.8, 1]]
    animator = {"type": "Animator", "updateMode": "UnscaledTime", "controller": {"states": [
        {"name": "Open box", "length": length, "loop": False, "curves": [
            {"path": "Closed", "property": "scale", "keys": shake},
            # Held flat until the swap: the keys are blended, and a blend past a half counts as on.
            {"path": "Closed", "property": "active", "keys": [[0, 1], [1.79, 1], [1.8, 0], [length, 0]]},
            {"path": "Open", "property": "active", "keys": [[0, 0], [1.79, 0], [1.8, 1], [length, 1]]},
            {"path": "Open", "property": "scale", "keys": [[1.8, 0.7], [2.1, 1.15], [2.5, 1]]}]}]}}
    return node("3Dbox", rect((0, 40), (420, 420)), animator, active=False, children=[
        node("Closed", rect((0, 0), (340, 340)), image("UI/Sprite/safebox")),
        node("Open", rect((0, 0), (340, 340)), image("UI/Sprite/safebox_open"), active=False)])


def main_view():
    contents = node("RewardContainer", rect((0, 170), (500, 110)), children=[
        node(n, rect((x, 0), (96, 96)), image("UI/Sprite/item_slot", sliced=True), children=[
            node("icon", rect((0, 0), (70, 70)), image(icon, preserveAspect=True))])
        for n, x, icon in [("chips", -120, "UI/Sprite/icon_coin"), ("gems", 0, "UI/Sprite/gem_10"),
                           ("card", 120, "UI/Sprite/icon_card_10")]])
    content = node("Content", rect((0, 0), (600, 760)), children=[
        title("string_luxury_bok_up", (0, 340)),
        contents,
        node("Box", rect((0, -50), (300, 300)), image("UI/Sprite/safebox"))])
    keys = node("key_bg", rect((0, -230), (200, 60)), image("UI/Sprite/balance_bg", sliced=True), children=[
        node("icon", rect((-62, 0), (56, 56)), image("UI/Sprite/icon_key")),
        node("key_count", rect((22, 0), (120, 44)), text("x0", 30, "#FFD34D"))])
    open_btn = button("BtnOpen", "UI/Sprite/btn_pop_ad_ok", (0, -320), (300, 96), (0.5, 0.5), extra=[pulse()], children=[
        node("Text", rect((0, 4), (270, 60)), fitted(text("", 34, WHITE)), local("string_safebox_open"))])
    return node("Panel", rect((0, 20), (600, 780)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        content, keys, open_btn, button("BtnClose", "UI/Sprite/btn_close", (262, 352), (76, 76), (0.5, 0.5))])


def result_view():
    bg = node("bg", rect((0, 30), (560, 300)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        slot("chips", (-170, 0), "UI/Sprite/icon_coin", "#1F6FA8"),
        slot("gems", (0, 0), "UI/Sprite/gem_10", "#7B3FC4"),
        slot("card", (170, 0), "UI/Sprite/icon_card_10", "#1E8C45")])
    get = button("BtnGet", "UI/Sprite/btn_pop_ad_ok", (0, -190), (320, 96), (0.5, 0.5), extra=[pulse()], children=[
        node("Text", rect((0, 4), (240, 60)), fitted(text("", 30, WHITE)), local("string_get")),
        # Marks that the tap opens the next box: another key is waiting.
        node("Image", rect((140, 30), (56, 56)), image("UI/Sprite/icon_key"), active=False)])
    heading = title("string_luxury_bok_up", (0, 210))
    heading["name"] = "title"
    return node("RewardPanel", rect(stretch=True), active=False, children=[
        heading, bg, get, button("BtnClose", "UI/Sprite/btn_close", (250, 165), (76, 76), (0.5, 0.5))])


def safe_box_panel():
    comp = {"type": "SafeBoxPanel", "pushType": "Scale", "aniamtion_transform": "SafeBoxPanel/Panel"} | back_key(
        "SafeBoxPanel", "Panel/BtnClose", "RewardPanel/BtnClose")
    return node("SafeBoxPanel", rect(stretch=True), comp, children=[shade(), main_view(), open_box(), result_view()])


# ---- gems ----

ROW_H, ROW_STEP = 84, 89


def gem_row(i):
    gem = 10 + i
    claim = {"type": "Animator", "updateMode": "UnscaledTime", "enabled": False, "controller": {
        "states": [{"name": "pulse", "length": 1.0, "loop": True, "curves": [
            {"path": "", "property": "scale", "keys": [[0, 1], [0.5, 1.1], [1.0, 1]]}]}]}}
    return node(str(i), rect((0, -ROW_STEP * i), (620, ROW_H), (0.5, 1.0), (0.5, 1.0)),
                image("UI/Sprite/item_slot", sliced=True, raycast=True), {"type": "Button"}, children=[
        node("icon", rect((-262, 10), (56, 56)), image(f"UI/Sprite/gem_{gem}", preserveAspect=True)),
        node("name", rect((-262, -28), (90, 24)), children=[
            node("Text", rect((0, 0), (90, 24)), fitted(text("200", 18, BROWN), 0.6))]),
        node("desc", rect((-40, 24), (330, 28)), fitted(text("", 20, BROWN), 0.6)),
        node("barBg", rect((-40, -2), (330, 24)), image("UI/Sprite/level_bar_bg", sliced=True)),
        node("bar", rect((-40, -2), (320, 16)),
             image("UI/Sprite/gems_bar", imageType="Filled", fillMethod="Horizontal", fillAmount=0)),
        node("process", rect((-40, -2), (320, 24)), text("0/200", 17, WHITE)),
        node("limit", rect((-40, -28), (330, 24)), fitted(text("", 17, "#8A6A4A", bold=False), 0.6)),
        node("do", rect((240, 0), (120, 60)), image("UI/Sprite/btn_grey", sliced=True), claim, children=[
            node("amount", rect((0, 3), (110, 44)), fitted(text("$1", 26, WHITE), 0.6))])])


def gems_panel():
    top = node("top_bg", rect((0, 470), (620, 70)), image("UI/Sprite/panel_inner", sliced=True), children=[
        node("gemsCount", rect((-100, 0), (380, 50)), fitted(text("", 24, BROWN), 0.6)),
        button("btnRedeem", "UI/Sprite/btn_yellow", (220, 0), (160, 58), (0.5, 0.5), children=[
            node("Text", rect((0, 3), (140, 44)), fitted(text("", 24, WHITE), 0.6), local("string_redeem_up"))])])
    content = node("content", rect((0, 0), (620, ROW_STEP * 11), (0.5, 1.0), (0.5, 1.0)),
                   children=[gem_row(i) for i in range(11)])
    lst = node("list", rect((0, -50), (620, ROW_STEP * 11)), children=[
        node("viewport", rect(stretch=True), children=[content])])
    bg = node("bg", rect((0, -10), (680, 1200)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title("string_gems_up", (0, 565)), top, lst,
        button("btn_close", "UI/Sprite/btn_close", (296, 560), (76, 76), (0.5, 0.5))])
    return panel("GemsPanel", bg, {"normalBg": "UI/Sprite/btn_grey", "yellowBg": "UI/Sprite/btn_yellow",
                                   "normalBar": "UI/Sprite/gems_bar", "yellowBar": "UI/Sprite/level_bar_fill"}
                 | back_key("GemsPanel", "bg/btn_close"))


def gems_reward_panel():
    bg = node("bg", rect((0, 40), (480, 340)), image("UI/Sprite/panel_bg", sliced=True), children=[
        title("string_gems_up", (0, 150), 400),
        node("coins", rect((0, -20), (200, 200)), children=[
            node("icon", rect((0, 30), (120, 120)), image("UI/Sprite/icon_usd_3")),
            node("amount", rect((0, -60), (200, 56)), fitted(text("$0", 44, "#1E8C45")))])])
    # A tap anywhere closes it; the veil takes the tap.
    return panel("GemsRewardPanel", bg, {"show_top": True})


def part():
    layouts = {"SafeBoxPanel": safe_box_panel(), "GemsPanel": gems_panel(), "GemsRewardPanel": gems_reward_panel()}
    names = list(layouts)
    return Part(layouts=layouts, canvas=names, panels=names)
