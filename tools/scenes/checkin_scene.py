"""The daily check-in: a board of seven days (six tiles and a wide seventh), the claim button and the
come-back-tomorrow note that takes its place once today is claimed.

Child paths are the ones the panels look up: "bg/items/day1" … "day7", each with "balance/icon",
"balance/output", "checked" (the tick), "day" (its number) and "today" (today's brighter tile);
"bg/ClaimBtn", "bg/Tomorrow" and "bg/Back"."""
from scenelib import back_key, CASH, WHITE, Part, button, fitted, image, local, node, panel, rect, text

BROWN = "#5A4630"


def day(n, pos, size):
    w, h = size
    wide = w > h * 1.5
    icon_pos, out_pos = ((-60, 0), (60, 0)) if wide else ((0, 6), (0, -60))
    return node(f"day{n}", rect(pos, size), image("UI/Sprite/checkin_day", sliced=True),
                {"type": "CheckInItemController"}, children=[
        node("today", rect(stretch=True), image("UI/Sprite/checkin_today", sliced=True), active=False),
        node("day", rect((0, h / 2 - 48), (w - 24, 34)), fitted(text("", 24, BROWN), 0.6)),
        node("balance", rect((0, -20 if wide else -8), (w - 20, h - 80)), children=[
            # The reward sprites are drawn at their own (small) size; the tile shows them larger.
            dict(node("icon", rect(icon_pos, (96, 96)), image("UI/Sprite/icon_usd", preserveAspect=True)), scale=[1.6, 1.6, 1]),
            node("output", rect(out_pos, (w - 30 if not wide else 200, 40)), fitted(text("0", 30, "#2E7D4F"), 0.6))]),
        node("checked", rect(stretch=True), image("UI/Sprite/checkin_checked", sliced=True), active=False, children=[
            node("tick", rect((0, -8), (84, 84)), image("UI/Sprite/checkin_tick"))])])


def checkin_panel():
    tiles = [day(n + 1, (-200 + 200 * (n % 3), 190 - 220 * (n // 3)), (186, 206)) for n in range(6)]
    tiles.append(day(7, (0, -250), (586, 180)))
    items = node("items", rect((0, 30), (600, 700)), children=tiles)
    title = node("title", rect((0, 420), (460, 100)), image("UI/Sprite/panel_title", sliced=True), children=[
        node("Text", rect((0, 6), (410, 60)), fitted(text("", 34, WHITE), 0.6), local("sting_check_in_up"))])
    claim = button("ClaimBtn", "UI/Sprite/btn_pop_ad_ok", (0, -420), (320, 96), (0.5, 0.5), children=[
        node("Text", rect((0, 4), (280, 60)), fitted(text("", 34, WHITE), 0.6), local("string_get"))])
    tomorrow = node("Tomorrow", rect((0, -420), (560, 90)), active=False, children=[
        node("Text", rect(stretch=True), fitted(text("", 28, BROWN) | {"horizontalOverflow": "Wrap"}, 0.6),
             local("string_checkin_tomorrow"))])
    bg = node("bg", rect((0, 20), (660, 960)), image("UI/Sprite/panel_bg", sliced=True, raycast=True), children=[
        title, items, claim, tomorrow, button("Back", "UI/Sprite/btn_close", (292, 442), (76, 76), (0.5, 0.5))])
    return panel("CheckInPanel", bg, {"show_balance": True} | back_key("CheckInPanel", "bg/Back"))


def part():
    layouts = {"CheckInPanel": checkin_panel()}
    return Part(layouts=layouts, canvas=list(layouts), panels=list(layouts))
