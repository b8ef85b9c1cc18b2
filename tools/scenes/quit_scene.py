"""The desktop's "quit the game?" question and the back key that asks it. The dialog's layout goes under
assets/UI/ but not on the UI canvas: the back key builds a copy above everything when it asks and the
dialog destroys itself when it goes. The back key itself is one object of the scene.

Child paths are the ones the dialog looks up: "mask" (the veil that fades in), "content" (what scales
in and fades), "content/bg/yes" (quit) and "content/bg/no" (keep playing)."""
from scenelib import WHITE, Part, button, fitted, image, local, node, rect, text

DARK_TEXT = "#5A4630"
# The veil's alpha when fully faded in, as dark as the panels' shade.
MASK_ALPHA = 0.63


def choice(name, sprite, x, label_id):
    return button(name, sprite, (x, -125), (220, 96), (0.5, 0.5), children=[
        node("Text", rect((0, 4), (190, 60)), fitted(text("", 30, WHITE), 0.6), local(label_id))])


def quit_dialog():
    title = node("title", rect((0, 190), (420, 96)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (370, 58)), fitted(text("", 32, WHITE), 0.6), local("string_quit_title"))])
    bg = node("bg", rect((0, 40), (560, 440)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title,
        # Two or three lines in the longer languages.
        node("caption", rect((0, 45), (480, 130)),
             fitted(text("", 28, DARK_TEXT) | {"horizontalOverflow": "Wrap"}, 0.7), local("string_quit_tip")),
        choice("yes", "UI/Sprite/btn_red", -130, "string_quit_yes"),
        choice("no", "UI/Sprite/btn_blue", 130, "string_quit_no")])
    mask = node("mask", rect(stretch=True), {"type": "Image", "color": "#000000", "raycastTarget": True},
                {"type": "CanvasGroup"})
    content = node("content", rect(stretch=True), {"type": "CanvasGroup"}, children=[bg])
    return node("QuitDialog", rect(stretch=True), {"type": "QuitDialog", "mMaskAlpha": MASK_ALPHA},
                children=[mask, content])


def part():
    back = {"name": "BackKey", "components": [{"type": "BackKey", "dialog": "UI/QuitDialog"}]}
    return Part(objects=[back], layouts={"QuitDialog": quit_dialog()})
