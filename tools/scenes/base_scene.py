"""The play scene's objects no part builds: the camera, the game's managers and tuning record, the
parents pooled objects are put under, the two factories and the toast canvas. Kept by hand; the
composer puts them after the layer matrix and before the parts' objects, in this order.

The factories' pool slots stay empty here: the parts fill them (compose_scene.py). The gold rush's
stage ("GoldRush", with its brick parent "GoldRush/Bricks") is built by goldrush_scene.py."""

# The camera stays at (0, 63, 54) (GameObjectCenter.SetCamera2Normal); this pitch and field of view
# show the lane from the spawn line to the battle row, the bench and the recycle bin on 720x1280.
CAMERA_ROTATION = [44, 180, 0]
CAMERA_FOV = 50

# The combat challenge ladder: bricks to destroy and the dollars each rung pays.
COMBAT_LADDER = [(100, 0.5), (300, 0.5), (600, 0.8), (1000, 1.0), (2000, 1.0), (3000, 1.5), (5000, 2.0),
                 (8000, 2.0), (12000, 3.0), (20000, 5.0)]


def game_config():
    return {"type": "GameConfig", "box_normal_time": 10, "box_ads_time": 60, "video_buff_time": 300,
            "get_score_multiple": 1, "offline_min_time": 60, "offline_max_time": 7200, "daily_ads_times": 200,
            "get_score_times": 20, "get_tanks_times": 20, "get_level_up_times": 20, "get_box_times": 20,
            "get_combat_times": 3,
            "combat_list": [{"number": n, "reward": r} for n, r in COMBAT_LADDER],
            "brickSpeedMini": 4, "brickSpeedMax": 9, "brickAddDt": 2, "brickReduceDt": 1, "levelConfig": [],
            "bChipsMin": 0, "bChipsMax": 10000, "ADToggle": True, "GameTimeScale": 1}


def field():
    parents = ["Bullets", "Bricks", "SpBricks", "Tanks", "Effects", "Line"]
    # The trail's frame: the lane's far left and near right corners. The introduction points at the
    # middle of the battle row.
    return {"name": "Field", "children": [{"name": p} for p in parents] + [
        {"name": "GuideStep2Pos", "position": [0, 0, 0]},
        {"name": "LineEnd1", "position": [-14, 0, -84]}, {"name": "LineEnd2", "position": [14, 0, -5]}]}


def object_center():
    return {"type": "GameObjectCenter", "bulletParent": "Field/Bullets", "brickParent": "Field/Bricks",
            "spBrickParent": "Field/SpBricks", "tanksParent": "Field/Tanks", "effParent": "Field/Effects",
            "lineParent": "Field/Line", "guideParent": "UICanvas/GuidePanel", "guideStep2Pos": "Field/GuideStep2Pos",
            "lineEnd1": "Field/LineEnd1", "lineEnd2": "Field/LineEnd2", "goldRushRoot": "GoldRush",
            "goldRushBrickParent": "GoldRush/Bricks", "mainCamera": "Main Camera",
            "gemsSpr": [f"UI/Sprite/gem_{i}" for i in range(10, 21)]}


def objects():
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 63, 54], "rotation": CAMERA_ROTATION,
         "components": [{"type": "Camera", "fieldOfView": CAMERA_FOV}]},
        {"name": "MainThread", "components": [{"type": "MainThread"}]},
        {"name": "GameConfig", "components": [game_config()]},
        field(),
        {"name": "GameObjectCenter", "components": [object_center()]},
        {"name": "GameController", "components": [
            {"type": "GameController", "gameFactory": "GameFactory", "gameDestoryFactory": "GameDestoryFactory"}]},
        # The slots' order is the order the factory is written in. A pool untouched for five minutes
        # is emptied: the tanks and bullets of levels left behind would otherwise be kept for good.
        {"name": "GameFactory", "components": [
            {"type": "GameFactory", "recycle": True, "lifetime": 300, "Tanks": [], "templates": [], "Bullets": []}]},
        {"name": "GameDestoryFactory", "components": [
            {"type": "GameFactory", "recycle": False, "lifetime": 300, "templates": []}]},
        {"name": "Music", "components": [{"type": "BackgroundMusic", "track": "bgm", "volume": 0.8}]},
        {"name": "ToastCanvas", "components": [{"type": "Canvas", "sortingOrder": 100}, {"type": "RectTransform"}],
         "children": [{"template": "UI/Toast"}]},
    ]
