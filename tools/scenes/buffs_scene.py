"""The timed buffs: the buff controller of the play scene, the three buff panels (double points,
speed-up, auto-merge) and the skill banner played when a buff is bought, on the UI canvas after the
battle's panels.

Child paths are the ones the panels look up: "bg/back", "bg/AD", "bg/slider/bar", "bg/countdown" for
double points and auto-merge; "bg/BtnClose", "bg/BtnAD", "bg/overlayBG/curOverlay", "bg/time" for
speed-up; "<Group>/5XMove" and "<Group>/5Xpos/init|pos1|pos2" for the banner."""
from scenelib import back_key, GOLD, WHITE, Part, button, fitted, image, local, node, panel, rect, text

DARK_TEXT = "#5A4630"


def ribbon(label_id, y, width=420):
    return node("title", rect((0, y), (width, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (width - 50, 60)), fitted(text("", 34, WHITE)), local(label_id))])


def time_bar(track, fill, y):
    # The track with the buff's share of its full time filled in, left to right.
    return node(track, rect((0, y), (440, 40)), image("UI/Sprite/level_bar_bg", sliced=True), children=[
        node(fill, rect((0, 0), (428, 30)),
             image("UI/Sprite/level_bar_fill", imageType="Filled", fillMethod="Horizontal", fillAmount=0))])


def video_button(name, y):
    return button(name, "UI/Sprite/btn_pop_ad_ok", (0, y), (420, 100), (0.5, 0.5), children=[
        node("icon", rect((-155, 4), (64, 64)), image("UI/Sprite/icon_video")),
        node("Text", rect((36, 4), (310, 60)), fitted(text("", 28, WHITE)), local("string_ads_get"))])


def buff_panel(name, title_id, icon, tip_id, close, ad, track, fill, time):
    bg = node("bg", rect((0, 40), (600, 640)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        ribbon(title_id, 285),
        node("icon", rect((0, 150), (150, 150)), image(icon)),
        node("tip", rect((0, 12), (530, 124)), text("", 26, DARK_TEXT) | {"horizontalOverflow": "Wrap"},
             local(tip_id)),
        time_bar(track, fill, -80),
        node(time, rect((0, -126), (300, 44)), text("00:00", 32, DARK_TEXT)),
        video_button(ad, -228),
        button(close, "UI/Sprite/btn_close", (262, 282), (76, 76), (0.5, 0.5))])
    return panel(name, bg, back_key(name, f"bg/{close}"))


def banner_group(name, title_id, icon, y=260):
    # The banner starts off the left edge, stops in the middle and leaves by the right edge.
    anchors = node("5Xpos", rect((0, y), (10, 10)), children=[
        node("init", rect((-760, 0), (10, 10))),
        node("pos1", rect((0, 0), (10, 10))),
        node("pos2", rect((760, 0), (10, 10)))])
    move = node("5XMove", rect((-760, y), (560, 150)), image("UI/Sprite/panel_dark", sliced=True), children=[
        node("icon", rect((-200, 0), (120, 120)), image(icon)),
        node("Text", rect((60, 0), (360, 70)), fitted(text("", 40, GOLD), 0.6), local(title_id))])
    return node(name, rect(stretch=True), active=False, children=[anchors, move])


def skill_ani_panel():
    comp = {"type": "SkillAniPanel", "pushType": "None"}
    return node("SkillAniPanel", rect(stretch=True), comp, children=[
        banner_group("AutoMergeAni", "string_auto_up", "UI/Sprite/buff_auto"),
        banner_group("DoubleScoreAni", "string_atk_up", "UI/Sprite/buff_double"),
        banner_group("SpeedUpAni", "string_rate_up", "UI/Sprite/buff_speed")])


LAYOUTS = {
    "DoubleScorePanel": lambda: buff_panel("DoubleScorePanel", "string_atk_up", "UI/Sprite/buff_double",
                                           "string_double_points_tip", "back", "AD", "slider", "bar", "countdown"),
    "SpeedUpPanel": lambda: buff_panel("SpeedUpPanel", "string_rate_up", "UI/Sprite/buff_speed",
                                       "string_speed_up_tip", "BtnClose", "BtnAD", "overlayBG", "curOverlay", "time"),
    "AutoMergePanel": lambda: buff_panel("AutoMergePanel", "string_auto_up", "UI/Sprite/buff_auto",
                                         "string_auto_merge_tip", "back", "AD", "slider", "bar", "countdown"),
    "SkillAniPanel": skill_ani_panel,
}


def part():
    layouts = {name: build() for name, build in LAYOUTS.items()}
    controller = {"name": "BuffController", "components": [{"type": "BuffController"}]}
    return Part(objects=[controller], layouts=layouts, canvas=list(layouts), panels=list(layouts))
