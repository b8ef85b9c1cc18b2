"""The battle lane of the play scene: the lane floor, its side and far edges, the bottom line, the wave
controller and the brick templates of the game factory's pools. The main camera that frames it is in
base_scene.py."""
from scenelib import BRICK_LAYER, EDGE, EDGE_LAYER, FIELD_LAYER, LANE_FAR, LANE_HALF, Part, vec

# The wave controller's geometry: eight columns from x 12.4 down in steps of 3.55, rows born at
# z -80 sliding towards +z, the speed mark at z -40.
START_X, PITCH, BRICK = 12.4, 3.55, 3.2
START_Z, MID_Z = -80.0, -40.0
COLUMNS = 8
LANE_NEAR = -2.9                    # the front of the battle row; the far end is scenelib's LANE_FAR
LINE_Z, LINE_DEPTH = -2.6, 0.6      # the bottom line: a brick's centre meets it at about z -4.5
BOSS = 8.0                          # the boss brick's width and depth
BRICK_Y = 1.2                       # bricks stand on the floor (top face at y 2.4)
SPRITE_PPU = 100.0


def box(name, pos, size, color, sprite=None, order=0, shaded=True):
    r = {"type": "BoxRenderer", "size": vec(*size), "color": color, "sortingOrder": order, "shaded": shaded}
    if sprite:
        r["sprite"] = sprite
    return {"name": name, "position": vec(*pos), "components": [r]}


def flat_sprite(name, pos, sprite, scale, order, color="#FFFFFF"):
    return {"name": name, "position": vec(*pos), "rotation": [90, 0, 0], "scale": scale,
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "color": color, "sortingOrder": order}]}


def floor_tiles():
    """The lane floor as square tiles of two columns each; their grid lines run along the columns."""
    tile = 2 * PITCH
    width = COLUMNS * PITCH
    across = round(width / tile)
    down = int((LANE_NEAR - LANE_FAR) / tile + 0.999)
    s = tile / (256 / SPRITE_PPU)
    tiles = []
    for r in range(down):
        for c in range(across):
            x = width / 2 - tile * (c + 0.5)
            z = LANE_NEAR - tile * (r + 0.5)
            tiles.append(flat_sprite(f"Tile{r}_{c}", (x, -0.02, z), "Things/Field/floor", s, -9))
    return tiles


def edge(name, x, z, size):
    node = box(name, (x, size[1] / 2 - 0.2, z), size, "#3B4868")
    node["layer"] = EDGE_LAYER
    node["tag"] = "Wall"
    node["components"].append({"type": "BoxCollider", "size": vec(size[0], 8, size[2]),
                                "center": vec(0, 4 - size[1] / 2 + 0.2, 0),
                                "material": {"bounciness": 1, "friction": 0}})
    return node


def lane():
    length = LANE_NEAR - LANE_FAR
    mid = (LANE_NEAR + LANE_FAR) / 2
    side_x = LANE_HALF + EDGE / 2
    line_sprite_scale = [COLUMNS * PITCH / (512 / SPRITE_PPU), 2.0, 1]
    return {"name": "Lane", "children": [
        {"name": "Floor", "children": [
            box("Base", (0, -0.25, mid), (2 * LANE_HALF, 0.4, length), "#1B2133", shaded=False, order=-10)]
            + floor_tiles()},
        {"name": "Edges", "children": [
            edge("Left", side_x, mid, (EDGE, 1.2, length + EDGE)),
            edge("Right", -side_x, mid, (EDGE, 1.2, length + EDGE)),
            edge("Far", 0, LANE_FAR - EDGE / 2, (2 * LANE_HALF + 2 * EDGE, 1.2, EDGE))]},
        # The speed mark and the spawn line, faint, so the player reads the lane's depth.
        flat_sprite("MidMark", (0, 0.0, MID_Z), "Things/Field/bottom_line", [line_sprite_scale[0], 0.6, 1], -8,
                    "#FFFFFF30"),
        {"name": "BottomLine", "position": vec(0, 2.0, LINE_Z), "tag": "Line",
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(2 * LANE_HALF, 3.0, LINE_DEPTH)},
                        {"type": "BrickHitTrigger"}],
         "children": [flat_sprite("Stripe", (0, -1.98, 0), "Things/Field/bottom_line", line_sprite_scale, -7)]}]}


def label(owner, y, size):
    return {"name": "Label", "position": vec(0, y, 0),
            "components": [{"type": "TextMesh", "text": "1", "fontSize": 40, "characterSize": size,
                            "fontStyle": "Bold", "billboard": True, "color": "#FFFFFF", "sortingOrder": 6}]}


def brick(name, size, sprite, label_size):
    """A pooled brick: a shaded box with its art on every face, a tall collider (so fast bullets
    bounce off its sides instead of slipping over it) and a kinematic body the line can sense."""
    w, h, d = size
    return {"name": name, "tag": "Brick", "layer": BRICK_LAYER, "position": vec(0, BRICK_Y, 0),
            "components": [
                {"type": "BrickAttr", "healthLabel": f"{name}/Label"},
                {"type": "BoxCollider", "size": vec(w, 4.0, d), "center": vec(0, 2.05 - BRICK_Y, 0),
                 "material": {"bounciness": 1, "friction": 0}},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "BoxRenderer", "size": vec(w, h, d), "sprite": sprite, "sortingOrder": 2}],
            "children": [label(name, h / 2 + 1.0, label_size)]}


def shadow():
    return {"name": "Brick_shadow", "components": [
        {"type": "BoxRenderer", "size": vec(BRICK, 2.4, BRICK), "sprite": "Things/Brick/shadow",
         "color": "#FFFFFFB0", "shaded": False, "sortingOrder": 3}]}


def templates():
    usd_width = 2 * BRICK + (PITCH - BRICK)
    return [
        {"id": "Brick_1", "template": brick("Brick_1", (BRICK, 2.4, BRICK), "Things/Brick/normal", 3.4),
         "quantity": 64},
        {"id": "Brick_usd", "template": brick("Brick_usd", (usd_width, 2.4, BRICK), "Things/Brick/cash", 3.6),
         "quantity": 6},
        {"id": "Brick_Boss", "template": brick("Brick_Boss", (BOSS, 3.0, BOSS), "Things/Brick/boss", 6.0),
         "quantity": 1},
        {"id": "Brick_shadow", "template": shadow(), "quantity": 8},
    ]


def controller():
    return {"name": "BrickController", "components": [{
        "type": "BrickController", "space": round(PITCH - BRICK, 3), "startX": START_X, "startZ": START_Z,
        "brickLength": BRICK, "rMin": 0, "rMax": 7, "stageDtTime": 5, "midZ": MID_Z}]}


def part():
    # Bricks slide over the drag field, which only the finger's ray reads: nothing listens to them meeting.
    return Part(objects=[lane(), controller()], pools={"GameFactory": {"templates": templates()}},
                ignore_collisions=[[BRICK_LAYER, FIELD_LAYER]])
