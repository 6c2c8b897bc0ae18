#!/usr/bin/env python3
"""Writes runner mode's content: the scene data/scenes/Runner.json (tunnel, characters, play-state
screens) and its templates under data/templates/runner/ (the tunnel segment, the obstacles, the coin,
the speed-up and the characters).

    python3 tools/make_runner_scene.py        # from the repository root

Edit this file (not the generated files) and run it again.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
TUNNEL_W, TUNNEL_H = 4, 4
SEGMENT_LENGTH = 10
TUNNEL_MATERIAL = {"asset": "assets/runner/materials/tunnel.json"}


def ref(id):
    return {"ref": id}


def call(target, method, argument=None):
    c = {"target": ref(target), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def transform(position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0)):
    return {"position": list(position), "rotation": list(rotation), "scale": list(scale)}


def mesh(name, kind, color=None, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), material=None,
         extra=None, id=None):
    renderer = {"type": "MeshRenderer", "mesh": kind}
    if material:
        renderer["material"] = material
    if color:
        renderer["color"] = list(color)
    e = {"name": name, "transform": transform(position, scale, rotation), "components": [renderer] + (extra or [])}
    if id:
        e["id"] = id
    return e


# --- templates ---------------------------------------------------------------------------------------

def wall(name, id, scale, color):
    return mesh(name, "Box", color, scale=scale, material=TUNNEL_MATERIAL, id=id,
                extra=[{"type": "_Kestrane.SetShaderForPartRoad"}])


def segment():
    obstacles = [{"template": f"templates/runner/{n}.json"} for n in ("block", "pillar", "blade", "block", "speed_up")]
    floor = {"name": "Floor", "id": "bot",
             "components": [{"type": "_Kestrane.PlaneController", "listEnemys": obstacles,
                             "coin": {"template": "templates/runner/coin.json"}},
                            {"type": "_Kestrane.SetShaderForPartRoad"}],
             "children": [mesh("Surface", "Box", (0.22, 0.2, 0.32), scale=(TUNNEL_W, 0.1, SEGMENT_LENGTH),
                               material=TUNNEL_MATERIAL),
                          mesh("Stripe", "Box", (0.95, 0.55, 0.15), position=(0, 0.06, 0), scale=(0.08, 0.02, SEGMENT_LENGTH * 0.6),
                               material=TUNNEL_MATERIAL)]}
    return {"name": "PartOfRoad",
            "components": [{"type": "_Kestrane.PartOfRoadManager", "left": ref("left"), "right": ref("right"),
                            "top": ref("top"), "bot": ref("bot")}],
            "children": [floor,
                         wall("Left", "left", (0.1, TUNNEL_H, SEGMENT_LENGTH), (0.3, 0.22, 0.45)),
                         wall("Right", "right", (0.1, TUNNEL_H, SEGMENT_LENGTH), (0.3, 0.22, 0.45)),
                         wall("Top", "top", (TUNNEL_W, 0.1, SEGMENT_LENGTH), (0.16, 0.12, 0.28)),
                         mesh("Ring", "Box", (1, 0.55, 0.2), position=(0, TUNNEL_H / 2 - 0.1, -SEGMENT_LENGTH / 2 + 0.1),
                              scale=(TUNNEL_W, 0.12, 0.12), material=TUNNEL_MATERIAL,
                              extra=[{"type": "_Kestrane.SetShaderForPartRoad"}])]}


def obstacle(name, size, color, **controller):
    c = {"type": "_Kestrane.ObstacleContrller"}
    c.update(controller)
    return {"name": name, "tag": "Enemy",
            "components": [{"type": "BoxCollider", "size": list(size)}, c],
            "children": [mesh("Model", "Box", color, scale=size,
                              material={"asset": "assets/runner/materials/obstacle.json"})]}


def coin():
    return {"name": "Coin", "tag": "Gold",
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45}],
            "children": [{"name": "Model", "transform": transform(rotation=(90, 0, 0)),
                          "components": [{"type": "_Kestrane.CoinController"}],
                          "children": [mesh("Disc", "Cylinder", (1, 0.8, 0.15), scale=(0.5, 0.06, 0.5),
                                            material={"asset": "assets/runner/materials/gold.json"})]}]}


def speed_up():
    return {"name": "SpeedUp", "tag": "ItemSpeedUp",
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.5}],
            "children": [{"name": "Model", "components": [{"type": "_Kestrane.CoinController"}],
                          "children": [mesh("Arrow", "Cone", (0.3, 1, 0.5), scale=(0.45, 0.6, 0.45), rotation=(90, 0, 0),
                                            material={"asset": "assets/runner/materials/speed_up.json"})]}]}


def character(name, body, wing, price):
    return {"name": name, "tag": "Player",
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "size": [0.9, 0.4, 1.1]},
                           {"type": "_Kestrane.PlayerController"},
                           {"type": "_Kestrane.Character", "characterName": name, "charColor": list(body), "price": price}],
            "children": [
                {"name": "Model", "components": [{"type": "_Kestrane.RotatePlayer"}], "children": [
                    mesh("Wings", "Box", None, scale=(0.9, 0.05, 0.45)),
                    mesh("Body", "Capsule", body, scale=(0.3, 0.45, 0.3), rotation=(90, 0, 0)),
                    mesh("Head", "Sphere", body, position=(0, 0.05, 0.5), scale=(0.26, 0.22, 0.3)),
                    mesh("Tail", "Cone", wing, position=(0, 0, -0.55), scale=(0.14, 0.4, 0.14), rotation=(-90, 0, 0)),
                    mesh("WingL", "Box", wing, position=(-0.32, 0.03, -0.05), scale=(0.35, 0.03, 0.4), rotation=(0, 0, 10)),
                    mesh("WingR", "Box", wing, position=(0.32, 0.03, -0.05), scale=(0.35, 0.03, 0.4), rotation=(0, 0, -10))]},
                mesh("Eyes", "Sphere", None, position=(0, 0.12, 0.62), scale=(0.18, 0.06, 0.06),
                     material={"asset": "assets/runner/materials/glow.json"}),
                {"name": "Trail", "transform": transform((0, 0, -0.6)),
                 "components": [{"type": "TrailRenderer", "time": 0.35, "startWidth": 0.25, "endWidth": 0.0,
                                 "additive": True}]}]}


# --- scene -------------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pivot_, position, size):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot_),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


FULL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def label(name, text, r, size=24, color=(1, 1, 1, 1), id=None, alignment="MiddleCenter", extra=None):
    e = {"name": name, "components": [rect(*r), {"type": "Text", "text": text, "fontSize": size, "fontStyle": "Bold",
                                                 "alignment": alignment, "color": list(color), "raycastTarget": False}]
         + (extra or [])}
    if id:
        e["id"] = id
    return e


def panel(name, r, color, children, id=None, active=True, sprite="RoundedShaded"):
    e = {"name": name, "components": [rect(*r), {"type": "Image", "sprite": sprite, "color": list(color)}],
         "children": children}
    if id:
        e["id"] = id
    if not active:
        e["active"] = False
    return e


def group(name, r, children, id=None, active=True):
    e = {"name": name, "components": [rect(*r)], "children": children}
    if id:
        e["id"] = id
    if not active:
        e["active"] = False
    return e


def button(name, text, r, calls, color=(0.86, 0.45, 0.16, 1), size=24, id=None, text_id=None, extra=None):
    e = {"name": name, "components": [rect(*r), {"type": "Image", "sprite": "RoundedShaded", "imageType": "Sliced",
                                                 "color": list(color)},
                                      {"type": "Button", "onClick": [call("ui", "ButtonClickSound")] + calls}]
         + (extra or []),
         "children": [label("Label", text, FULL, size, id=text_id)]}
    if id:
        e["id"] = id
    return e


def centre(x, y, w, h):
    return ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (w, h))


def top(x, y, w, h, anchor_x=0.5):
    return ((anchor_x, 1), (anchor_x, 1), (anchor_x, 1), (x, y), (w, h))


def bottom(x, y, w, h):
    return ((0.5, 0), (0.5, 0), (0.5, 0), (x, y), (w, h))


def screens():
    gold = (1, 0.82, 0.25, 1)
    main = group("MainCanvas", FULL, id="mainCanvas", children=[
        group("Header", ((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 90)), id="header", children=[
            label("Score", "0", top(0, -12, 300, 64), 52, id="scoreText",
                  extra=[{"type": "Animator", "states": [{"name": "Idle"}, {"name": "NewScore", "length": 0.2, "next": "Idle"}]}]),
            label("CoinsCaption", "Coins", top(-150, -18, 140, 30, 1.0), 18, gold, alignment="MiddleRight"),
            label("Coins", "0", top(-30, -18, 110, 30, 1.0), 24, gold, id="coinText", alignment="MiddleLeft"),
            # Back to the main menu, from which runner mode is reached.
            button("Menu", "Menu", top(20, -16, 120, 52, 0.0), [call("toMenu", "LoadScene")], (0.35, 0.35, 0.48, 1),
                   22, extra=[{"type": "TowerDefense.UI.SceneLoader", "id": "toMenu", "sceneToLoadName": "MainMenu"}])]),
        label("Title", "DRAKEWARD RUNNER", centre(0, 170, 640, 80), 46, (1, 0.75, 0.3, 1), id="title"),
        button("Play", "PLAY", centre(0, 40, 260, 80), [call("ui", "StartGame")], (0.2, 0.62, 0.28, 1), 36, id="playBtn"),
        panel("GameOver", centre(0, 60, 520, 250), (0.06, 0.05, 0.1, 0.85), id="restartBtn", children=[
            label("Caption", "GAME OVER", top(0, -20, 480, 60), 46, (1, 0.4, 0.3, 1)),
            label("BestCaption", "BEST", top(-70, -92, 140, 40), 24, (0.8, 0.8, 0.85, 1)),
            label("Best", "0", top(70, -92, 160, 40), 30, gold, id="bestScoreText"),
            label("NewBest", "NEW BEST SCORE!", top(0, -132, 420, 34), 26, (0.4, 1, 0.5, 1), id="newBestScore"),
            button("Restart", "RESTART", bottom(0, 20, 240, 64), [call("ui", "RestartGame")], (0.2, 0.62, 0.28, 1), 30)]),
        group("MenuButtons", ((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (620, 70)), id="menuButtons", children=[
            button("Settings", "Settings", centre(-205, 0, 190, 60), [call("ui", "ShowSettingsUI")], (0.35, 0.35, 0.48, 1)),
            button("Share", "Share", centre(0, 0, 190, 60), [call("ui", "ShowShareUI")], (0.35, 0.35, 0.48, 1), id="shareBtn"),
            button("Characters", "Characters", centre(205, 0, 190, 60), [call("ui", "ShowCharacterSelectionScene")],
                   (0.35, 0.35, 0.48, 1), id="characterBtn")]),
        button("DailyReward", "GRAB YOUR REWARD!", centre(0, -60, 420, 56), [call("ui", "GrabDailyReward")],
               (0.75, 0.55, 0.1, 1), 22, id="dailyRewardBtn", text_id="dailyRewardText",
               extra=[{"type": "Animator", "states": [{"name": "Idle"}]}]),
        panel("Settings", centre(0, 0, 460, 300), (0.06, 0.05, 0.1, 0.92), id="settingsUI", active=False, children=[
            label("Caption", "SETTINGS", top(0, -20, 400, 50), 36),
            button("SoundOn", "Sound: on", centre(0, 40, 300, 56), [call("ui", "ToggleSound")], (0.2, 0.55, 0.3, 1), id="soundOn"),
            button("SoundOff", "Sound: off", centre(0, 40, 300, 56), [call("ui", "ToggleSound")], (0.5, 0.25, 0.25, 1), id="soundOff"),
            button("MusicOn", "Music: on", centre(0, -30, 300, 56), [call("ui", "ToggleMusic")], (0.2, 0.55, 0.3, 1), id="musicOn"),
            button("MusicOff", "Music: off", centre(0, -30, 300, 56), [call("ui", "ToggleMusic")], (0.5, 0.25, 0.25, 1), id="musicOff"),
            button("Close", "Close", bottom(0, 18, 200, 50), [call("ui", "HideSettingsUI")], (0.35, 0.35, 0.48, 1))]),
        panel("SharePanel", ((1, 0.5), (1, 0.5), (1, 0.5), (-20, 60), (340, 250)), (0.06, 0.05, 0.1, 0.9), id="shareUI",
              active=False, children=[
                  label("Caption", "SHARE YOUR RUN", top(0, -14, 320, 40), 26),
                  label("Score", "Score 0", top(0, -60, 320, 36), 26, gold, id="shareScore"),
                  button("Share", "Copy link", centre(0, -10, 220, 54), [call("share", "Share")], (0.2, 0.45, 0.75, 1)),
                  label("Message", "", bottom(0, 62, 320, 30), 18, (0.7, 1, 0.7, 1), id="shareMessage"),
                  button("Close", "Close", bottom(0, 12, 160, 44), [call("ui", "HideShareUI")], (0.35, 0.35, 0.48, 1), 20)],
              ) | {"components": [rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, 60), (340, 250)),
                                  {"type": "Image", "sprite": "RoundedShaded", "color": [0.06, 0.05, 0.1, 0.9]},
                                  {"type": "_Kestrane.ShareUIController", "id": "share", "scoreText": ref("shareScore"),
                                   "messageText": ref("shareMessage"),
                                   "shareLink": "https://play.google.com/store/apps/details?id=com.drakeward.game"}]},
        {"name": "Reward", "id": "rewardUI", "active": False,
         "components": [rect(*FULL), {"type": "Image", "sprite": "White", "color": [0, 0, 0, 0.6]},
                        {"type": "_Kestrane.RewardUIController", "animatedGiftBox": ref("giftBox"),
                         "congratsText": ref("congrats"), "sunburst": ref("sunburst"), "reward": ref("rewardShown"),
                         "rewardText": ref("rewardText")}],
         "children": [
             {"name": "Sunburst", "id": "sunburst", "components": [rect(*centre(0, 20, 420, 420)),
                                                                 {"type": "Image", "sprite": "Ring", "color": [1, 0.85, 0.3, 0.5]}]},
             {"name": "GiftBox", "id": "giftBox", "components": [rect(*centre(0, 20, 140, 140)),
                                                               {"type": "Image", "sprite": "RoundedShaded", "color": [0.85, 0.2, 0.3, 1]}]},
             {"name": "Amount", "id": "rewardShown",
              "components": [rect(*centre(0, 20, 300, 120)), {"type": "Animator", "states": [{"name": "Idle"}]}],
              "children": [label("Value", "0", FULL, 72, gold, id="rewardText")]},
             label("Congrats", "CONGRATULATIONS!", centre(0, 170, 700, 60), 44, (1, 1, 1, 1), id="congrats"),
             button("Close", "Collect", bottom(0, 40, 220, 60), [call("ui", "HideRewardUI")], (0.2, 0.62, 0.28, 1))]},
    ])
    picker = group("CharacterSelection", FULL, id="characterSelectionUI", active=False, children=[
        panel("Panel", centre(0, -140, 620, 300), (0.06, 0.05, 0.1, 0.88), children=[
            label("Caption", "CHOOSE YOUR DRAGON", top(0, -14, 560, 44), 30),
            {"name": "Swatch", "components": [rect(*centre(0, 40, 60, 60)),
                                              {"type": "Image", "sprite": "Circle", "id": "swatch"}]},
            label("Name", "", centre(0, -16, 400, 40), 30, id="charName"),
            label("Price", "", centre(0, -50, 400, 30), 22, (1, 0.82, 0.25, 1), id="charPrice"),
            button("Previous", "<", centre(-250, 10, 70, 70), [call("picker", "Previous")], (0.35, 0.35, 0.48, 1), 36),
            button("Next", ">", centre(250, 10, 70, 70), [call("picker", "Next")], (0.35, 0.35, 0.48, 1), 36),
            button("Select", "Select", bottom(-110, 14, 200, 52), [call("picker", "SelectCurrent")], (0.2, 0.62, 0.28, 1)),
            button("Back", "Back", bottom(110, 14, 200, 52), [call("ui", "CloseCharacterSelectionScene")], (0.35, 0.35, 0.48, 1))])])
    return {"name": "Canvas",
            "components": [{"type": "RectTransform"},
                           {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5},
                           {"type": "_Kestrane.UIManager", "id": "ui", "mainCanvas": ref("mainCanvas"),
                            "characterSelectionUI": ref("characterSelectionUI"), "header": ref("header"),
                            "title": ref("title"), "score": ref("scoreText"), "bestScore": ref("bestScoreText"),
                            "coinText": ref("coinText"), "newBestScore": ref("newBestScore"), "playBtn": ref("playBtn"),
                            "restartBtn": ref("restartBtn"), "characterBtn": ref("characterBtn"),
                            "menuButtons": ref("menuButtons"), "dailyRewardBtn": ref("dailyRewardBtn"),
                            "dailyRewardBtnText": ref("dailyRewardText"), "rewardUI": ref("rewardUI"),
                            "settingsUI": ref("settingsUI"), "soundOnBtn": ref("soundOn"), "soundOffBtn": ref("soundOff"),
                            "musicOnBtn": ref("musicOn"), "musicOffBtn": ref("musicOff"), "shareBtn": ref("shareBtn"),
                            "shareUI": ref("shareUI"), "shareUIController": ref("share")},
                           {"type": "_Kestrane.CharacterScroller", "id": "picker", "nameText": ref("charName"),
                            "priceText": ref("charPrice"), "colorSwatch": ref("swatch")}],
            "children": [main, picker]}


def runner_scene():
    sky = (0.05, 0.04, 0.1)
    sound = lambda clip: {"clip": clip}
    entities = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": transform((0, 1.0, -5.0), rotation=(6, 0, 0)),
         "components": [{"type": "Camera", "fieldOfView": 68, "farClipPlane": 140, "backgroundColor": list(sky)},
                        {"type": "_Kestrane.CameraController", "smoothTime": 0.05},
                        {"type": "AudioListener"}]},
        {"name": "Sun", "transform": transform(rotation=(40, 20, 0)),
         "components": [{"type": "Light", "intensity": 1.0, "color": [1, 0.92, 0.85]}]},
        {"name": "RenderSettings", "components": [{"type": "SceneRenderSettings", "fog": True, "fogColor": list(sky),
                                                   "fogStartDistance": 30, "fogEndDistance": 110,
                                                   "ambientSkyColor": [0.55, 0.5, 0.7]}]},
        # Each long-lived keeper has an entity of its own: a reloaded scene's play-state manager destroys
        # the entity of the one it replaces, and the first coin, score and character keepers must stay.
        {"name": "PlayState", "components": [
            {"type": "_Kestrane.GameManager", "targetFrameRate": 60, "ScoreMode": "Distance", "DistanceGetScore": 1,
             "PlusScore": 1, "AccelMode": "Distance", "accelIndex": 0.04, "minMoveSpeed": 6, "maxMoveSpeed": 16,
             "coinFrequency": 0.3}]},
        {"name": "Characters", "components": [
            {"type": "_Kestrane.CharacterManager", "characters": [{"template": "templates/runner/ember.json"},
                                                                  {"template": "templates/runner/frost.json"},
                                                                  {"template": "templates/runner/moss.json"}]}]},
        {"name": "Coins", "components": [{"type": "_Kestrane.CoinManager"}]},
        # The start screen's daily reward counts down on a timer of its own (not the wheel's).
        {"name": "DailyReward", "components": [{"type": "_Kestrane.PlayRewardTimer", "rewardIntervalHours": 24}]},
        {"name": "Score", "components": [{"type": "_Kestrane.ScoreManager"}]},
        {"name": "AppInfo", "components": [{"type": "_Kestrane.AppInfo"}]},
        {"name": "Sound", "components": [
            {"type": "AudioSource", "id": "bgm", "loop": True, "spatialBlend": 0, "volume": 0.35, "playOnAwake": False},
            {"type": "AudioSource", "id": "sfx", "spatialBlend": 0, "playOnAwake": False},
            {"type": "_Kestrane.SoundManager", "bgmSource": ref("bgm"), "sfxSource": ref("sfx"),
             "background": sound("music_loop"), "button": sound("click"), "coin": sound("coin"), "tick": sound("click"),
             "rewarded": sound("win"), "gameOver": sound("lose")}]},
        {"name": "RoadManager", "components": [{"type": "_Kestrane.RoadManager",
                                                "partOfRoad": {"template": "templates/runner/segment.json"},
                                                "lenghtRoad": 12, "tunnelWidth": TUNNEL_W, "tunnelHeight": TUNNEL_H}]},
        # A fog tint per run, each close to the tunnel's night sky.
        {"name": "ColorManager", "components": [{"type": "_Kestrane.ColorManager", "listColor": [
            [0.05, 0.04, 0.1], [0.09, 0.03, 0.08], [0.03, 0.06, 0.1], [0.08, 0.05, 0.03]]}]},
        {"name": "Input", "components": [{"type": "_Kestrane.InputManager", "sensitivityX": 40, "sensitivityY": 40},
                                         {"type": "_Kestrane.SwipeManager", "minSwipeLength": 200}]},
        {"name": "CrashEffect", "tag": "ParticleSystem",
         "components": [{"type": "ParticleSystem",
                         "main": {"duration": 0.3, "loop": False, "playOnAwake": False, "startLifetime": 0.7,
                                  "startSpeed": 5, "startSpeedRandomness": 0.6, "startSize": 0.35, "maxParticles": 120,
                                  "simulationSpace": "World"},
                         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 80}]},
                         "shape": {"shapeType": "Sphere", "radius": 0.3},
                         "lifetime": {"endColor": [0.3, 0.05, 0, 0], "endSize": 0.05, "additive": True}}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "PointerInputModule"}]},
        screens(),
    ]
    return {"description": "Runner mode: an endless flight through a bending tunnel, with the play-state screens.",
            "entities": entities}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(color, emission=None, transparent=False):
    m = {"type": "Material", "color": list(color), "vectors": [{"name": "_OffSetV", "value": [0, 0, 0, 0]}]}
    if emission:
        m["colors"] = [{"name": "_EmissionColor", "value": list(emission)}]
    if transparent:
        m["transparent"] = True
    return m


def main():
    write("assets/runner/materials/tunnel.json", material((1, 1, 1)))
    write("assets/runner/materials/obstacle.json", material((1, 1, 1), (0.25, 0.05, 0.02)))
    write("assets/runner/materials/gold.json", material((1, 0.8, 0.15), (0.9, 0.6, 0.05)))
    write("assets/runner/materials/speed_up.json", material((0.3, 1, 0.5), (0.2, 0.9, 0.4)))
    write("assets/runner/materials/glow.json", material((1, 0.95, 0.6), (1, 0.9, 0.5)))
    write("templates/runner/segment.json", segment())
    write("templates/runner/block.json", obstacle("Block", (1.1, 1.1, 1.1), (0.85, 0.25, 0.2), randomRotationAtStart=True,
                                                   minRotation=[0, 0, -30], maxRotation=[0, 0, 30], scaleFrequency=0.3,
                                                   minScale=[0.8, 0.8, 0.8], maxScale=[1.2, 1.2, 1.0]))
    write("templates/runner/pillar.json", obstacle("Pillar", (0.7, TUNNEL_H, 0.7), (0.7, 0.3, 0.6), isCenter=True))
    write("templates/runner/blade.json", obstacle("Blade", (1.8, 0.3, 0.3), (0.95, 0.55, 0.15), isCenter=True,
                                                   rotationFrequency=1.0, dirRotation=[0, 0, 20],
                                                   minSpeedRotation=3, maxSpeedRotaion=6))
    write("templates/runner/coin.json", coin())
    write("templates/runner/speed_up.json", speed_up())
    write("templates/runner/ember.json", character("Ember", (0.95, 0.4, 0.12), (0.7, 0.2, 0.08), 0))
    write("templates/runner/frost.json", character("Frost", (0.35, 0.7, 1.0), (0.2, 0.4, 0.8), 25))
    write("templates/runner/moss.json", character("Moss", (0.35, 0.85, 0.3), (0.15, 0.5, 0.2), 60))
    write("scenes/Runner.json", runner_scene())


if __name__ == "__main__":
    main()
