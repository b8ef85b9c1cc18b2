"""The player-facing screen of the play scene: the HUD, the currency bar, the cash-card panel and the
bottom bar (layouts under assets/UI/, on the UI canvas), the battle effects controller, and the effect
and fly-in templates of the game factory's pools.

The canvas is 720 x 1280 with y pointing up. The HUD keeps to the top and the sides, the bottom bar
to the lowest 170 units: the lane in the middle and the merge board above the bar stay free."""
from scenelib import back_key, CASH, CHIP, CREAM, GOLD, WHITE, Part, button, fitted, image, local, node, rect, text

# ---- small builders ----

def red_dot(name="RedPoint", size=28, at=(28, 28)):
    return node(name, rect(at, (size, size)), image("UI/Sprite/red_point"), active=False)


def pulse(scale=1.1, length=1.2):
    return {"type": "Animator", "updateMode": "UnscaledTime", "controller": {
        "states": [{"name": "pulse", "length": length, "loop": True, "curves": [
            {"path": "", "property": "scale", "keys": [[0, 1], [length / 2, scale], [length, 1]]}]}]}}


def wobble():
    return {"type": "Animator", "updateMode": "UnscaledTime", "controller": {
        "states": [{"name": "wobble", "length": 1.6, "loop": True, "curves": [
            {"path": "", "property": "rotation", "keys": [[0, 0], [0.12, -12], [0.24, 12], [0.36, -8], [0.48, 0],
                                                          [1.6, 0]]}]}]}}


# ---- currency bar ----

TOP = (0.5, 1)


def counter(name, x, width, icon, component, color):
    return node(name, rect((x, -44), (width, 56), TOP), image("UI/Sprite/balance_bg", sliced=True),
                children=[
                    node("Icon", rect((-width / 2 + 26, 0), (58, 58)), image(icon)),
                    node("Text", rect((20, 0), (width - 70, 44)), text("0", 28, color), component)])


def balance_panel():
    anchor = lambda name, pos: node(name, rect(pos, (10, 10), TOP))
    return node("BalancePanel", rect((0, 0), (0, 88), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                {"type": "BalancePanel", "init_hide": False, "show_top": False, "pushType": "None",
                 "coin_pos": "BalancePanel/CoinPos", "chip_pos": "BalancePanel/ChipPos",
                 "coin_start_pos": "BalancePanel/CoinStartPos", "chip_start_pos": "BalancePanel/ChipStartPos",
                 "safebox_pos": "BalancePanel/SafeBoxPos", "safebox_start_pos": "BalancePanel/SafeBoxStartPos",
                 "gems_pos": "BalancePanel/GemsPos"},
                children=[
                    counter("Score", -225, 230, "UI/Sprite/icon_score", {"type": "ScoreController"}, WHITE),
                    counter("Chip", 8, 200, "UI/Sprite/icon_coin", {"type": "ChipsContoller"}, CHIP),
                    counter("Coin", 232, 200, "UI/Sprite/icon_usd", {"type": "CoinsController"}, CASH),
                    # Where items land: on the counters' icons and on the HUD's safe box and gem buttons.
                    anchor("ChipPos", (8 - 100 + 26, -44)),
                    anchor("CoinPos", (232 - 100 + 26, -44)),
                    anchor("SafeBoxPos", (52 - 360, -324)),
                    anchor("GemsPos", (52 - 360, -226)),
                    # Launch areas: the middle of the screen, where reward pop-ups show.
                    anchor("CoinStartPos", (-150, -600)),
                    anchor("ChipStartPos", (-100, -600)),
                    anchor("SafeBoxStartPos", (0, -620))])


# ---- HUD ----

def level_bar():
    # Marks at 0, 1/4 … 1 of the bar, where its fill stands when that stage begins; the fifth is the boss.
    marks = [node(str(i), rect((-170 + 85 * (i - 1), 0), (60, 60) if i == 5 else (44, 44)), image("UI/Sprite/stage_normal"))
             for i in range(1, 6)]
    return node("Level_Bar", rect((10, -122), (440, 64), TOP), children=[
        node("bg", rect((0, 0), (340, 36)), image("UI/Sprite/level_bar_bg", sliced=True), children=[
            node("bar", rect((0, 0), (340, 36)),
                 image("UI/Sprite/level_bar_fill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)),
            *marks,
            node("LabelBg", rect((-236, 0), (92, 44)), image("UI/Sprite/balance_bg", sliced=True)),
            node("Level_label", rect((-236, 0), (88, 40)), fitted(text("", 26, GOLD)))])])


def level_reward(x, y):
    # A badge at the top of the right column, clear of the lane's far end where rows are born.
    return node("LevelReward", rect((x - 4, y), (100, 112), TOP), image("UI/Sprite/balance_bg", sliced=True),
                active=False, children=[
                    node("btn_reward", rect((0, 22), (64, 64)), image("UI/Sprite/icon_usd_2", raycast=True),
                         {"type": "Button"}),
                    node("reward_label", rect((0, -16), (96, 32)), text("$0", 26, CASH)),
                    node("level_text", rect((0, -40), (96, 24)), fitted(text("", 16, CREAM)))])


def hud_button(name, sprite, x, y, children=None, extra=None):
    return button(name, sprite, (x, y), (80, 80), TOP, children=children, extra=extra)


def menu_panel():
    L, R = 52 - 360, 668 - 360
    safe_box = node("BtnSafeBox", rect((L, -324), (80, 80), TOP), image("UI/Sprite/hud_safebox", raycast=True),
                    {"type": "Button"}, pulse(1.12))
    gold_rush = node("BtnGoldenRush", rect((R, -634), (80, 80), TOP), image("UI/Sprite/hud_goldrush", raycast=True),
                     {"type": "Button"}, wobble(), children=[
                         node("disable", rect((0, 0), (80, 80)), image("UI/Sprite/hud_goldrush", color="#1B1F33A8")),
                         node("time", rect((0, -50), (100, 30)), text("", 22, GOLD), active=False)])
    hud = node("HUD", rect(stretch=True), children=[
        hud_button("Setting", "UI/Sprite/hud_setting", L, -122),
        hud_button("BtnHelp", "UI/Sprite/hud_help", R, -122),
        level_bar(),
        level_reward(R, -232),
        hud_button("Gems", "UI/Sprite/hud_gems", L, -226, [red_dot()]),
        safe_box,
        hud_button("CheckiN", "UI/Sprite/hud_checkin", L, -422, [red_dot()]),
        hud_button("btnReward", "UI/Sprite/icon_usd_3", L, -520),
        hud_button("Redeem", "UI/Sprite/hud_redeem", R, -340),
        hud_button("BtnPaypal", "UI/Sprite/hud_card", R, -438),
        hud_button("Combat", "UI/Sprite/hud_combat", R, -536, [red_dot("dot")]),
        gold_rush,
        # A debug run's door to the tester's panel; its controller hides it in every other run.
        button("BtnDebug", "UI/Sprite/btn_blue", (L + 24, -612), (128, 56), TOP, extra=[{"type": "DebugBtnController"}],
               children=[node("Text", rect((0, 2), (116, 40)), fitted(text("", 22, WHITE), 0.5), local("string_debug_up"))])])
    aim = node("AimPoint", rect((0, 0), (96, 96)), image("UI/Sprite/aim_point"), active=False)
    return node("MenuPanel", rect(stretch=True),
                {"type": "MenuPanel", "init_hide": False, "show_top": False, "pushType": "None",
                 "stageNormal": "UI/Sprite/stage_normal", "stageFaild": "UI/Sprite/stage_failed",
                 "stageSuccess": "UI/Sprite/stage_success", "stageFighting": "UI/Sprite/stage_fighting",
                 "bossNormal": "UI/Sprite/boss_normal", "bossFighting": "UI/Sprite/boss_fighting"},
                children=[hud, aim])


# ---- cash cards ----

def paypal_panel():
    cards = []
    for k, value in enumerate(["2", "5", "10"], start=1):
        cards.append(node(f"paypal{k}", rect((0, 350 - 170 * k), (500, 150)),
                          image("UI/Sprite/item_slot", sliced=True, raycast=True), {"type": "Button"}, children=[
                              node("icon", rect((-150, 0), (160, 120)), image(f"UI/Sprite/icon_card_{value}")),
                              node("value", rect((70, 28), (240, 44)), text(f"${value}", 38, "#1E8C45")),
                              node("process", rect((70, -26), (240, 40)), text("0/100", 30, "#5A4630"))]))
    bg = node("bg", rect((0, 0), (600, 820)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        node("title", rect((0, 350), (460, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
            node("Text", rect((0, 6), (420, 60)), fitted(text("", 34, WHITE)), local("string_cash_cards"))]),
        *cards,
        node("tip", rect((0, -330), (520, 70)), text("", 22, "#6B5A40") | {"horizontalOverflow": "Wrap"},
             local("string_cash_cards_tip")),
        button("back", "UI/Sprite/btn_close", (262, 372), (76, 76), (0.5, 0.5))])
    return node("PaypalPanel", rect(stretch=True),
                {"type": "PaypalPanel", "show_balance": True, "pushType": "Scale", "aniamtion_transform": "PaypalPanel/bg"}
                | back_key("PaypalPanel", "bg/back"),
                children=[node("Shade", rect(stretch=True), {"type": "Image", "color": "#000000A0", "raycastTarget": True}),
                          bg])


# ---- bottom bar ----

BOTTOM = (0.5, 0)


def buff_button(name, sprite, x, badge):
    return button(name, sprite, (x, 84), (76, 76), BOTTOM, children=[
        node(badge, rect((0, -46), (86, 26)), image("UI/Sprite/balance_bg", sliced=True, color="#101426"), active=False,
             children=[node("TextAutoBuffTime", rect((0, 0), (86, 24)), text("00:00:00", 16, GOLD))])])


def bottom_bar():
    fast_buy = node("FastBuy", rect((200, 0), (164, 96)), image("UI/Sprite/btn_yellow", sliced=True, raycast=True),
                    {"type": "Button"}, children=[
                        node("TextLevel", rect((0, 20), (150, 34)), fitted(text("", 26, "#5A3300"))),
                        node("Icon", rect((-52, -16), (34, 34)), image("UI/Sprite/icon_score")),
                        node("TextPrice", rect((14, -16), (110, 32)), text("100", 24, WHITE))])
    get_score = node("GetScore", rect((90, 0), (64, 64)), image("UI/Sprite/btn_free_score", raycast=True),
                     {"type": "Button"}, pulse(1.08), active=False)
    recycle = node("Recycle", rect((-6, 108), (176, 76)), image("UI/Sprite/toast_bg", sliced=True), active=False,
                   children=[
                       node("Title", rect((0, 16), (180, 30)), fitted(text("", 22, CREAM)), local("string_recycle")),
                       node("Icon", rect((-50, -14), (30, 30)), image("UI/Sprite/icon_score")),
                       node("TextPrice", rect((14, -14), (120, 30)), text("0", 24, GOLD))])
    # The bin keeps its tag: the board sells a tank dropped on whatever carries it.
    trashcan = node("Trashcan", rect((0, 80), (104, 104), BOTTOM), image("UI/Sprite/trashcan", raycast=True),
                    tag="Trashcan", children=[get_score, fast_buy, recycle])
    shop = button("BtnShop", "UI/Sprite/btn_shop", (308, 84), (76, 76), BOTTOM, children=[
        # The bubble's tail is drawn at its lower left; mirrored, it points down at the shop.
        # Three lines of text fit: the shop's hints run long in French, Spanish and Italian.
        node("bubbles", rect((-104, 122), (250, 120)), pulse(1.05, 1.0), active=False, children=[
            node("Back", rect((0, 0), (250, 120)), image("UI/Sprite/bubble")) | {"scale": [-1, 1, 1]},
            node("Text", rect((0, 10), (222, 80)),
                 fitted(text("", 19, "#3A2A10"), 0.8) | {"horizontalOverflow": "Wrap"})])])
    backdrop = node("Backdrop", rect((0, 0), (0, 172), (0.5, 0), (0.5, 0)) | {"anchorMin": [0, 0], "anchorMax": [1, 0]},
                    image("UI/Sprite/board_bg", sliced=True, color="#FFFFFFD0"))
    return node("BottomBar", rect(stretch=True), {"type": "BottomBtnController"}, children=[
        backdrop,
        buff_button("BtnAuto", "UI/Sprite/buff_auto", -308, "BgAutoBuffTime"),
        buff_button("BtnSpeedUp", "UI/Sprite/buff_speed", -218, "BgAccelerateTime"),
        buff_button("BtnDoubleScore", "UI/Sprite/buff_double", -128, "BgDoublePointsBuffTime"),
        trashcan, shop])


# ---- field effects and pooled items ----

def particles(name, sprite, count, speed, life, size, color, end_color, gravity=0.0):
    return {"name": name, "components": [{
        "type": "ParticleSystem", "looping": False, "playOnAwake": True, "duration": life, "emissionRate": 0,
        "bursts": [[0, count]], "startSpeed": speed, "startLifetime": life, "startSize": size, "endSize": size * 0.3,
        "gravity": gravity, "shape": "Sphere", "sprite": sprite, "startColor": color, "endColor": end_color,
        "sortingOrder": 7}]}


def field_templates():
    line = {"name": "Effect_Line", "components": [
        {"type": "TrailRenderer", "time": 0.35, "startWidth": 0.7, "endWidth": 0.0, "startColor": "#9FF4FF",
         "endColor": "#3FA8FF00", "minVertexDistance": 0.2, "maxPoints": 64, "sortingOrder": 8},
        {"type": "BrickLineAttr"}]}
    return {
        "Effect_Chips_Reward": particles("Effect_Chips_Reward", "Things/Effect/sparkle", 8, 1.5, 0.6, 1.5, "#9FE8FF",
                                         "#FFFFFF00"),
        "Effect_Brick_Miss": particles("Effect_Brick_Miss", "Things/Effect/burst", 14, 7, 0.45, 1.7, "#FFFFFF",
                                       "#FFFFFF00", 0.3),
        "Effect_Boss_Brick": particles("Effect_Boss_Brick", "Things/Effect/boss_burst", 30, 11, 0.9, 2.2, "#FFB14D",
                                       "#FF402000", 0.2),
        "Effect_Line": line,
    }


def floating_text(name, tag, color):
    return node(name, rect((0, 0), (240, 60)), {"type": "TextShowAni", "rewardTag": tag},
                children=[node("Amount", rect((0, 0), (240, 60)), text("", 36, color))])


def flying(name, sprite, size):
    return node(name, rect((0, 0), (size, size)), image(sprite))


def ui_templates():
    return {
        "Effect_Coin_Text": floating_text("Effect_Coin_Text", 1, CASH),
        "Effect_Chip_Text": floating_text("Effect_Chip_Text", 2, CHIP),
        "Coin_Ani": flying("Coin_Ani", "UI/Sprite/icon_usd", 72),
        "Chip_Ani": flying("Chip_Ani", "UI/Sprite/icon_coin", 72),
        "key_Ani": flying("key_Ani", "UI/Sprite/icon_key", 72),
        "Gems_Ani": flying("Gems_Ani", "UI/Sprite/gem_10", 64),
    }


def effect_controller():
    return {"name": "FightEffectController", "components": [{
        "type": "FightEffectController", "greeColor": "#57E38A",
        "coinsEliteEff": particles("EliteCoinBurst", "Things/Effect/elite_burst", 24, 9, 0.5, 1.8, "#7CF29A",
                                   "#FFE06600"),
        "chipsElteEff": particles("EliteChipBurst", "Things/Effect/elite_burst", 24, 9, 0.5, 1.8, "#8FD8FF",
                                  "#B07CFF00")}]}


def part():
    templates = {**field_templates(), **ui_templates()}
    layouts = {"BottomBar": bottom_bar(), "MenuPanel": menu_panel(), "BalancePanel": balance_panel(),
               "PaypalPanel": paypal_panel()}
    return Part(objects=[effect_controller()],
                pools={"GameFactory": {"templates": [{"id": k, "template": v, "quantity": 0}
                                                     for k, v in templates.items()]}},
                layouts=layouts, canvas=list(layouts), panels=["MenuPanel", "BalancePanel", "PaypalPanel"])
