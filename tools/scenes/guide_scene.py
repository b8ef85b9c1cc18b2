"""The tutorial's screens, last on the UI canvas so they dim everything below them: the guide overlay
(a cut-out mask, the finger, the markers of the quick-buy button and the aim point, four captions), the
new player's three-page introduction and its two-page variant.

Child paths are the ones the panels look up: "Mask", "mask" (and its "Frame"), "finger", "buy", "aim",
"text_buy", "text_merge", "text_battle", "text_aim" for the overlay; "Mask", "step1" … "step3" (each
with its "mask"; page 2 also with its "Image") and "Button" for the introduction; "Guide1/button" and
"Guide2/button" for the variant.

Positions are the panel's local coordinates: the centre of the 720 x 1280 screen, y up. The quick-buy
marker sits where the bottom bar draws its button (hud_scene.py)."""
from scenelib import WHITE, Part, button, fitted, image, local, node, rect, text

INK = "#3A2A10"
DIM = "#000000B4"
BOTTOM = (0.5, 0)
TOP = (0.5, 1)

# The finger's tip is drawn this far left of and above the finger object's origin, so a finger
# placed 39 right of and 39 below a point touches it.
FINGER_TIP = (-39, 39)
FINGER_SIZE = (80, 96)


def frame():
    # A glowing outline around the cut-out, stretched with it.
    return node("Frame", rect(stretch=True) | {"sizeDelta": [20, 20]}, image("UI/Sprite/guide_frame", sliced=True))


def finger():
    tap = {"type": "Animator", "updateMode": "UnscaledTime", "controller": {
        "parameters": {"tap": False}, "default": "idle",
        "states": [
            {"name": "idle", "length": 0.1, "loop": True, "curves": [
                {"path": "Image", "property": "scale", "keys": [[0, 1], [0.1, 1]]}],
             "transitions": [{"to": "tap", "when": "tap", "is": True}]},
            {"name": "tap", "length": 0.9, "loop": True, "curves": [
                {"path": "Image", "property": "scale", "keys": [[0, 1], [0.25, 0.82], [0.45, 1], [0.9, 1]]}],
             "transitions": [{"to": "idle", "when": "tap", "is": False}]}]}}
    # The image's pivot is the fingertip, so the tap presses towards the point.
    tip = node("Image", rect(FINGER_TIP, FINGER_SIZE, pivot=(0.5, 1)), image("UI/Sprite/guide_finger"))
    return node("finger", rect((0, 0), (10, 10)), tap, children=[tip], active=False)


def caption(name, y, label_id, active=False):
    """The commander and a speech bubble holding the caption."""
    bubble = node("bubble", rect((62, 8), (470, 150)), image("UI/Sprite/bubble", sliced=True), children=[
        node("Text", rect((4, 14), (420, 96)),
             fitted(text("", 28, INK), 0.6) | {"horizontalOverflow": "Wrap"}, local(label_id))])
    return node(name, rect((0, y), (620, 170)), children=[
        node("commander", rect((-236, -10), (136, 136)), image("UI/Sprite/guide_commander")), bubble],
        active=active)


def guide_panel():
    comp = {"type": "GuidePanel", "pushType": "None"}
    mask = {"type": "GuideMask", "color": DIM, "raycastTarget": True}
    return node("GuidePanel", rect(stretch=True), comp, children=[
        node("Mask", rect(stretch=True), mask),
        node("mask", rect((0, 0), (230, 108)), children=[frame()]),
        node("buy", rect((200, 80), (164, 96), BOTTOM)),
        node("aim", rect((0, 250), (100, 100)), image("UI/Sprite/aim_point"), active=False),
        caption("text_buy", -400, "string_guide_buy"),
        caption("text_merge", -400, "string_guide_merge"),
        caption("text_battle", 200, "string_guide_battle"),
        caption("text_aim", -90, "string_guide_aim"),
        finger()])


def arrow(pos, up=False):
    a = node("arrow", rect(pos, (48, 64)), image("UI/Sprite/guide_arrow"),
             {"type": "Animator", "updateMode": "UnscaledTime", "controller": {"states": [
                 {"name": "bob", "length": 1.0, "loop": True, "curves": [
                     {"path": "", "property": "anchoredPosition",
                      "keys": [[0, pos[0], pos[1]], [0.5, pos[0], pos[1] - 12], [1.0, pos[0], pos[1]]]}]}]}})
    if up:
        a["scale"] = [1, -1, 1]
    return a


def intro_page(index, cut_out, tip_y, label_id, arrow_at=None, arrow_up=False, image_group=False):
    """One page: the cut-out over what it explains, and the commander's caption beside it."""
    mask_pos, mask_size, mask_anchor = cut_out
    tip = caption("Image" if image_group else "tip", tip_y, label_id, active=True)
    if arrow_at:
        tip["children"].append(arrow(arrow_at, arrow_up))
    return node(f"step{index}", rect(stretch=True), active=index == 1, children=[
        node("mask", rect(mask_pos, mask_size, mask_anchor), children=[frame()]), tip])


def guide_new_panel():
    comp = {"type": "GuideNewPanel", "pushType": "None"}
    mask = {"type": "GuideMaskNew", "color": DIM, "raycastTarget": True}
    tap = node("tap", rect((0, 150), (600, 44), BOTTOM),
               fitted(text("", 28, WHITE), 0.6), local("string_guide_tap"),
               {"type": "Animator", "updateMode": "UnscaledTime", "controller": {"states": [
                   {"name": "pulse", "length": 1.4, "loop": True, "curves": [
                       {"path": "", "property": "alpha", "keys": [[0, 1], [0.7, 0.45], [1.4, 1]]}]}]}})
    # Each page is set up as it is shown: page 2's cut-out and caption follow the battle row.
    pages = [
        intro_page(1, ((0, 200), (620, 610), (0.5, 0.5)), -340, "string_guide_intro_1", arrow_at=(150, 120),
                   arrow_up=True),
        intro_page(2, ((0, -128), (640, 120), (0.5, 0.5)), 90, "string_guide_intro_2", arrow_at=(150, -105),
                   image_group=True),
        intro_page(3, ((0, -44), (690, 76), TOP), 300, "string_guide_intro_3", arrow_at=(150, 120), arrow_up=True),
    ]
    click = node("Button", rect(stretch=True), {"type": "Image", "color": "#00000000", "raycastTarget": True},
                 {"type": "Button"})
    return node("GuideNewPanel", rect(stretch=True), comp, children=[node("Mask", rect(stretch=True), mask),
                                                                     *pages, tap, click])


def tip_page(name, label_id, active):
    card = caption("tip", 60, label_id, active=True)
    ok = button("button", "UI/Sprite/btn_pop_ad_ok", (0, -110), (300, 96), (0.5, 0.5), children=[
        node("Text", rect((0, 4), (260, 60)), fitted(text("", 32, WHITE)), local("string_continue"))])
    return node(name, rect(stretch=True), children=[card, ok], active=active)


def guide_tip_panel():
    comp = {"type": "GuideTipPanel", "pushType": "None"}
    return node("GuideTipPanel", rect(stretch=True), comp, children=[
        node("Shade", rect(stretch=True), {"type": "Image", "color": DIM, "raycastTarget": True}),
        tip_page("Guide1", "string_guide_merge", True),
        tip_page("Guide2", "string_guide_battle", False)])


LAYOUTS = {
    "GuidePanel": guide_panel,
    "GuideNewPanel": guide_new_panel,
    "GuideTipPanel": guide_tip_panel,
}


def part():
    layouts = {name: build() for name, build in LAYOUTS.items()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
