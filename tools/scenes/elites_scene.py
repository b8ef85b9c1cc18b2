"""The elite bricks of the play scene: the pool templates of the cash and the chip elite. An elite is
a bigger armoured block standing on the lane floor that shuttles across the lane at z -28; its
collider is a trigger, so bullets fly through it and each counts one hit as it enters."""
from scenelib import BRICK_LAYER, CASH, CHIP, LANE_HALF, Part, vec

ELITE_Y = 2.43                 # the shuttle's height; the block below it stands on the floor
ELITE_Z = -28.0
SHUTTLE_X = 11.5
WIDTH = 2 * (LANE_HALF - SHUTTLE_X)  # at either end of the shuttle it just meets the lane's edge
HEIGHT, DEPTH = 4.2, 3.6       # taller and deeper than a brick (2.4 x 3.2), so it reads as armoured
BLOCK_Y = HEIGHT / 2 - ELITE_Y  # the block's centre below the object's origin


def label(name, y, size, color):
    return {"name": name, "position": vec(0, y, 0),
            "components": [{"type": "TextMesh", "text": "1", "fontSize": 40, "characterSize": size,
                            "fontStyle": "Bold", "billboard": True, "color": color, "sortingOrder": 7}]}


def elite(name, kind, sprite, prize_color):
    """kind: the BrickType number, 4 for the cash elite and 5 for the chip elite."""
    top = BLOCK_Y + HEIGHT / 2
    return {"name": name, "tag": "Elite", "layer": BRICK_LAYER, "position": vec(0, ELITE_Y, ELITE_Z),
            "components": [
                {"type": "EliteBrickAttr", "healthLabel": f"{name}/Health", "rewardLabel": f"{name}/Prize",
                 "body": f"{name}/Block", "mType": kind,
                 "mStartPosition": vec(SHUTTLE_X, ELITE_Y, ELITE_Z), "mEndPosition": vec(-SHUTTLE_X, ELITE_Y, ELITE_Z),
                 "speed": 6, "red": "#FF5A5A", "white": "#FFFFFF", "green": "#FFFFFF"},
                # Tall like a brick's, so a bullet at any height on the lane passes through it.
                {"type": "BoxCollider", "isTrigger": True, "size": vec(WIDTH, 4.0, DEPTH),
                 "center": vec(0, 2.05 - ELITE_Y, 0)},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False}],
            "children": [
                {"name": "Block", "position": vec(0, BLOCK_Y, 0),
                 "components": [{"type": "BoxRenderer", "size": vec(WIDTH, HEIGHT, DEPTH), "sprite": sprite,
                                 "sortingOrder": 2}]},
                label("Health", top + 1.0, 3.6, "#FFFFFF"),
                label("Prize", top + 5.2, 4.4, prize_color)]}


def templates():
    return [
        {"id": "Brick_Elite_coin", "template": elite("Brick_Elite_coin", 4, "Things/Elite/cash", CASH),
         "quantity": 1},
        {"id": "Brick_Elite_chip", "template": elite("Brick_Elite_chip", 5, "Things/Elite/chip", CHIP),
         "quantity": 1},
    ]


def part():
    return Part(pools={"GameFactory": {"templates": templates()}})
