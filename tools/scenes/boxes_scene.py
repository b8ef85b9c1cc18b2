"""The gift boxes of the play scene: the two box templates and their opening and closing effects in
the game factory's pools, and the video box's offer panel (AdsBoxPanel) on the UI canvas.

Boxes lie flat in their cell like the tanks; the board scales them by 1.4, so a box sprite of 1.92
units at scale 2 fills most of a cell."""
from scenelib import back_key, WHITE, Part, button, fitted, image, local, node, panel, rect, text

DARK_TEXT = "#5A4630"
BOX_SCALE = 2.0


# Turned like the tanks' art, so the bow points up the screen.
def flat_sprite(name, sprite, scale, order=5, position=(0, 0.05, 0)):
    return {"name": name, "position": list(position), "rotation": [90, 180, 0], "scale": scale,
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]}


def box(pool, sprite):
    return {"name": pool, "components": [{"type": "BoxController", "poolId": pool}],
            "children": [flat_sprite("Sprite", sprite, BOX_SCALE)]}


def burst(name, color, end_color, count, speed, life):
    return {"name": name, "components": [{
        "type": "ParticleSystem", "looping": False, "playOnAwake": True, "duration": life, "emissionRate": 0,
        "bursts": [[0, count]], "startSpeed": speed, "startLifetime": life, "startSize": 1.2, "endSize": 0.3,
        "gravity": 0.2, "shape": "Sphere", "sprite": "Things/Effect/star", "startColor": color,
        "endColor": end_color, "sortingOrder": 8}]}


def open_effect():
    # The lid flies off towards the lane and spins away while the light inside swells and fades.
    s = BOX_SCALE * 1.4
    clip = {"default": "open", "states": [{"name": "open", "length": 0.6, "curves": [
        {"path": "Lid", "property": "position", "keys": [[0, 0, 0.3, -0.9], [0.25, 0, 0.6, -3.2], [0.6, 0, 0.6, -4.6]]},
        {"path": "Lid", "property": "rotation", "keys": [[0, 0, 0, 0], [0.6, 0, 50, 0]]},
        {"path": "Lid", "property": "scale", "keys": [[0, 1], [0.35, 1], [0.6, 0]]},
        {"path": "Body", "property": "scale", "keys": [[0, 1], [0.2, 1.15], [0.45, 1], [0.6, 0]]}]}]}
    return {"name": "Effect_Box_Open", "components": [{"type": "Animator", "controller": clip}],
            "children": [
                {"name": "Body", "children": [flat_sprite("Sprite", "Things/Box/free_open", s, 6)]},
                {"name": "Lid", "children": [flat_sprite("Sprite", "Things/Box/free_lid", s, 7)]},
                burst("Sparks", "#FFE27A", "#FFFFFF00", 18, 7, 0.5)]}


def close_effect():
    # A declined video box shrinks away in a puff.
    s = BOX_SCALE * 1.4
    clip = {"default": "close", "states": [{"name": "close", "length": 0.4, "curves": [
        {"path": "Box", "property": "scale", "keys": [[0, 1], [0.1, 1.1], [0.35, 0]]},
        {"path": "Box", "property": "rotation", "keys": [[0, 0, 0, 0], [0.35, 0, 90, 0]]}]}]}
    return {"name": "Effect_Box_Close", "components": [{"type": "Animator", "controller": clip}],
            "children": [
                {"name": "Box", "children": [flat_sprite("Sprite", "Things/Box/ads", s, 6)]},
                burst("Puff", "#D9C2FF", "#A66CFF00", 14, 5, 0.4)]}


def wide_button(name, sprite, pos, label_id, width, icon=None):
    kids = [node("Text", rect((24 if icon else 0, 4), (width - (90 if icon else 30), 60)),
                 fitted(text("", 28, WHITE)), local(label_id))]
    if icon:
        kids.insert(0, node("icon", rect((-width / 2 + 48, 4), (60, 60)), image(icon)))
    return button(name, sprite, pos, (width, 96), (0.5, 0.5), children=kids)


def ads_box_panel():
    bg = node("bg", rect((0, 40), (580, 640)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        node("title", rect((0, 290), (460, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
            node("Text", rect((0, 6), (420, 60)), fitted(text("", 34, WHITE)), local("string_gift_box_up"))]),
        node("Image", rect((0, 115), (220, 220)), image("UI/Sprite/item_slot", sliced=True), children=[
            node("ImgFort", rect((0, 0), (200, 200)), image("Things/Tank/Sprites/1"))]),
        # Room for two lines: the longer languages need them.
        node("Text", rect((0, -60), (500, 100)), text("", 28, DARK_TEXT) | {"horizontalOverflow": "Wrap"}),
        wide_button("btn", "UI/Sprite/btn_pop_ad_ok", (0, -170), "string_ads_get", 380, "UI/Sprite/icon_video"),
        wide_button("back", "UI/Sprite/btn_blue", (0, -270), "string_not_now", 300)])
    return panel("AdsBoxPanel", bg, back_key("AdsBoxPanel", "bg/back"))


def part():
    templates = {"Package_Blue": box("Package_Blue", "Things/Box/free"),
                 "Package_Purple": box("Package_Purple", "Things/Box/ads"),
                 "Effect_Box_Open": open_effect(), "Effect_Box_Close": close_effect()}
    layouts = {"AdsBoxPanel": ads_box_panel()}
    return Part(pools={"GameFactory": {"templates": [{"id": k, "template": v, "quantity": 0}
                                                     for k, v in templates.items()]}},
                layouts=layouts, canvas=list(layouts), panels=list(layouts))
