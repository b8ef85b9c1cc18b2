"""The tank shop: a full-height panel under the currency bar with a title, a close button and the list
of all sixty levels. The rows come from the pool `Shop_Item`; the panel places them one under the
other in "viewport/content", whose local Y alone decides which rows show; the scroll view moves it."""
from scenelib import back_key, WHITE, Part, button, fitted, image, local, node, panel, rect, text

ROW_STEP = 186     # the list scrolls by whole rows of this height
ROWS = 60
LIST_W = 680
DARK = "#2B2D42"
GREY = "#6B7185"
TOP = (0.5, 1.0)


def row():
    icon = node("icon", rect((-250, 0), (160, 170)), children=[
        node("well", rect((0, 14), (136, 136)), image("UI/Sprite/shop_well")),
        # The tank keeps its sprite's size; the scale fits the drawn turret, which fills less than its
        # 256-pixel sprite, into the well.
        node("icon", rect((0, 14), (256, 256)), image("Things/Tank/Sprites/1", preserveAspect=True))
        | {"scale": [0.8, 0.8, 1]},
        node("lock", rect((0, 14), (84, 84)), image("UI/Sprite/shop_lock"), active=False),
        node("name", rect((0, -66), (170, 34)), fitted(text("", 24, DARK), 0.6))])
    stat = lambda name, y, language_id: [
        node(name + "_label", rect((-170, y), (140, 36)), fitted(text("", 22, GREY, "MiddleLeft", bold=False), 0.6),
             local(language_id)),
        node(name, rect((-30, y), (130, 36)), fitted(text("", 24, DARK, "MiddleLeft"), 0.6))]
    buy = button("Button_Buy", "UI/Sprite/shop_btn_buy", (150, -12), (170, 72), (0.5, 0.5), children=[
        node("icon", rect((-60, 3), (34, 34)), image("UI/Sprite/icon_score", preserveAspect=True)),
        node("Text", rect((17, 3), (110, 44)), fitted(text("", 26, WHITE), 0.6))])
    ads = button("Button_Ads", "UI/Sprite/shop_btn_video", (150, -12), (170, 72), (0.5, 0.5), active=False, children=[
        node("Text", rect((20, 3), (104, 44)), fitted(text("", 24, WHITE), 0.6), local("string_shop_free"))])
    locked = button("Button_Lock", "UI/Sprite/shop_btn_locked", (150, -12), (170, 72), (0.5, 0.5), active=False)
    desc = node("desc", rect((90, 0), (480, 170)), children=[
        node("level", rect((-130, 50), (200, 44)), fitted(text("", 30, "#3B5BC0", "MiddleLeft"), 0.6)),
        *stat("rate", 2, "string_shop_rate"), *stat("atk", -42, "string_shop_damage"),
        buy, ads, locked])
    return node("Shop_Item", rect((0, 0), (LIST_W, ROW_STEP - 6), TOP, TOP),
                image("UI/Sprite/shop_card", sliced=True), {"type": "ShopItemController"}, children=[icon, desc])


def shop_panel():
    content = node("content", rect((0, 0), (LIST_W, ROW_STEP * ROWS), TOP, TOP))
    # The viewport's image is the surface a drag on the list lands on. Its pivot is at its top like the
    # content's, so the content's local Y is its scroll offset.
    # The mask clips the rows to the viewport and leaves those out of view undrawn.
    viewport = node("viewport", rect(pivot=TOP, stretch=True), {"type": "Image", "color": "#00000000", "raycastTarget": True},
                    {"type": "RectMask2D"}, children=[content])
    # A finger drag or the mouse wheel scrolls the list.
    shop = node("shop", rect((0, -56), (LIST_W, 1040)), {"type": "ScrollRect"}, children=[viewport])
    title = node("title", rect((0, 532), (440, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (380, 60)), fitted(text("", 36, WHITE)), local("string_store_up"))])
    bg = node("bg", rect((0, -46), (712, 1180)), image("UI/Sprite/shop_frame", sliced=True, raycast=True), children=[
        shop, title, button("back", "UI/Sprite/btn_close", (306, 536), (80, 80), (0.5, 0.5))])
    return panel("ShopPanel", bg, {"show_balance": True, "pushType": "Bottom"} | back_key("ShopPanel", "bg/back"))


def part():
    return Part(pools={"GameFactory": {"templates": [{"id": "Shop_Item", "template": row(), "quantity": 0}]}},
                layouts={"ShopPanel": shop_panel()}, canvas=["ShopPanel"], panels=["ShopPanel"])
