#!/usr/bin/env python3
"""Writes the menu scenes (data/scenes/MainMenu.json, StoryMode.json, LevelSelect.json, SpinWheel.json) and the level
button templates (data/templates/menus/). The scenes are plain scene data; this script only keeps
their many widgets consistent. Run it from the repository root after changing it.

Layout: one canvas scaled with the screen for a 1280x720 design, matching width and height halfway,
so the canvas is 1280x720 units in landscape and 720x1280 in a phone held upright. Every page keeps
its content in a centred column at most 680 units wide and 700 high, so it fits both."""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import spin_wheel_page  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
DARK = [0.08, 0.09, 0.14, 0.96]
PANEL = [0.13, 0.15, 0.24, 0.94]
ACCENT = [0.86, 0.36, 0.14, 1]
BUTTON = [0.22, 0.27, 0.42, 1]
WHITE = [1, 1, 1, 1]
SOFT = [0.78, 0.82, 0.92, 1]
GOLD = [1, 0.8, 0.25, 1]
EVENT_SYSTEM = {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "PointerInputModule"}]}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def text(name, value, size=28, pos=(0, 0), box=(600, 50), color=WHITE, bold=False, align="MiddleCenter",
         anchor=(0.5, 0.5), id=None, wrap=False):
    component = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
                 "raycastTarget": False}
    if bold:
        component["fontStyle"] = "Bold"
    if not wrap:
        component["horizontalOverflow"] = "Overflow"
    if id:
        component["id"] = id
    return {"name": name, "components": [rect(anchor, None, (0.5, 0.5), pos, box), component]}


def button(name, label, method, pos=(0, 0), size=(420, 72), color=BUTTON, target="menu", argument=None,
           font=30, id=None, anchor=(0.5, 0.5)):
    call = {"target": {"ref": target}, "method": method}
    if argument is not None:
        call["argument"] = argument
    b = {"type": "Button", "onClick": [call]}
    if id:
        b["id"] = id
    return {"name": name, "components": [rect(anchor, None, (0.5, 0.5), pos, size),
                                         {"type": "Image", "sprite": "RoundedShaded", "color": color,
                                          "imageType": "Sliced"}, b],
            "children": [text("Label", label, font, box=(size[0] - 20, size[1]), bold=True)]}


def back_button(target="menu", method="Back", id=None):
    b = button("Back", "", method, pos=(60, -56), size=(84, 64), target=target, id=id, anchor=(0, 1))
    b["children"] = [{"name": "Arrow", "components": [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (36, 36)),
                                                      {"type": "Image", "sprite": "ArrowLeft", "color": WHITE,
                                                       "raycastTarget": False}]}]
    return b


def gold_readout(id):
    return {"name": "Gold", "components": [rect((1, 1), None, (1, 1), (-20, -20), (200, 60)),
                                           {"type": "Image", "sprite": "RoundedShaded", "color": PANEL,
                                            "imageType": "Sliced"}],
            "children": [{"name": "Coin", "components": [rect((0, 0.5), None, (0, 0.5), (14, 0), (34, 34)),
                                                         {"type": "Image", "sprite": "Circle", "color": GOLD,
                                                          "raycastTarget": False}]},
                         {"name": "Amount", "components": [rect((0, 0), (1, 1), (0, 0.5), (58, 0), (-70, 0)),
                                                           {"type": "Text", "text": "0", "fontSize": 30,
                                                            "alignment": "MiddleLeft", "color": WHITE,
                                                            "fontStyle": "Bold", "raycastTarget": False,
                                                            "horizontalOverflow": "Overflow", "id": id}]}]}


def page_clips():
    """Every page fades and slides in with the shared clip (on unscaled time) when it is shown."""
    return [{"type": "CanvasGroup"},
            {"type": "Animation", "playAutomatically": False, "clips": [
                {"name": "Show", "data": {"asset": "assets/animation/page_show.json"}}]}]


def shop_animator(animator_id):
    """The shop page's animator: the trigger "ShowMenu" pops its panel in, "HideMenu" rests it."""
    return [{"type": "CanvasGroup"},
            {"type": "Animator", "id": animator_id, "unscaledTime": True, "defaultState": "Hidden",
             "states": [{"name": "Hidden", "length": 0},
                        {"name": "Shown", "clip": {"asset": "assets/animation/shop_show.json"}}],
             "transitions": [{"to": "Shown", "parameter": "ShowMenu", "mode": "Trigger"},
                             {"to": "Hidden", "parameter": "HideMenu", "mode": "Trigger"}]}]


def page(name, type_, page_id, fields=None, children=None, title=None):
    component = {"type": type_, "id": page_id, "canvas": {"ref": page_id + "Canvas"}}
    component.update(fields or {})
    if type_ == "Core.UI.ShowShopMenu":
        component["animator"] = {"ref": page_id + "Animator"}
    kids = []
    if title:
        kids.append(text("Title", title, 48, pos=(0, -128), box=(680, 70), bold=True, anchor=(0.5, 1), color=WHITE))
    kids.extend(children or [])
    clips = shop_animator(page_id + "Animator") if type_ == "Core.UI.ShowShopMenu" else page_clips()
    return {"name": name, "components": [stretch(), {"type": "Canvas", "id": page_id + "Canvas", "enabled": False}]
            + clips + [component], "children": kids}


def column(name, items, spacing=18, pos=(0, -20), width=440):
    """Buttons stacked downwards from the centre of the screen."""
    height = sum(i["components"][0]["sizeDelta"][1] for i in items) + spacing * (len(items) - 1)
    y = height / 2
    for item in items:
        h = item["components"][0]["sizeDelta"][1]
        item["components"][0]["anchoredPosition"] = [0, y - h / 2]
        y -= h + spacing
    return {"name": name, "components": [rect((0.5, 0.5), None, (0.5, 0.5), pos, (width, height))],
            "children": items}


def slider(name, label, slider_id, method, pos, min_value=0.0, max_value=1.0, value=1.0, target="options"):
    return {"name": name, "components": [rect((0.5, 0.5), None, (0.5, 0.5), pos, (640, 64))],
            "children": [
                text("Label", label, 26, pos=(-220, 0), box=(200, 50), align="MiddleLeft", color=SOFT),
                {"name": "Slider", "components": [
                    rect((0.5, 0.5), None, (0.5, 0.5), (100, 0), (400, 28)),
                    {"type": "Image", "sprite": "RoundedShaded", "color": [0.2, 0.23, 0.33, 1], "imageType": "Sliced"},
                    {"type": "Slider", "id": slider_id, "minValue": min_value, "maxValue": max_value, "value": value,
                     "fillRect": {"ref": slider_id + "Fill"}, "handleRect": {"ref": slider_id + "Handle"},
                     "onValueChanged": [{"target": {"ref": target}, "method": method}]}],
                 "children": [
                     {"name": "FillArea", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-8, -8))],
                      "children": [{"name": "Fill", "components": [
                          {"type": "RectTransform", "id": slider_id + "Fill", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
                          {"type": "Image", "sprite": "RoundedShaded", "color": ACCENT, "imageType": "Sliced",
                           "raycastTarget": False}]}]},
                     {"name": "HandleArea", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-20, 0))],
                      "children": [{"name": "Handle", "components": [
                          {"type": "RectTransform", "id": slider_id + "Handle", "anchorMin": [0, 0],
                           "anchorMax": [0, 1], "pivot": [0.5, 0.5], "sizeDelta": [36, 16]},
                          {"type": "Image", "sprite": "Circle", "color": WHITE, "raycastTarget": False}]}]}]}]}


def toggle(name, label, pos, size, on, group=None, method=None, target="options", id=None, check=False):
    """A toggle drawn as a button lit in the accent colour while on, or (check) a box with a tick."""
    t = {"type": "Toggle", "isOn": on, "graphic": {"ref": name + "Check"}}
    if group:
        t["group"] = {"ref": group}
    if method:
        t["onValueChanged"] = [{"target": {"ref": target}, "method": method}]
    if id:
        t["id"] = id
    return {"name": name, "components": [rect((0.5, 0.5), None, (0.5, 0.5), pos, size),
                                         {"type": "Image", "sprite": "RoundedShaded", "color": BUTTON,
                                          "imageType": "Sliced"}, t],
            "children": [{"name": "On", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                 "sizeDelta": [30, 30]},
                {"type": "Image", "id": name + "Check", "sprite": "Check", "color": WHITE,
                 "raycastTarget": False}]}] if check else [{"name": "On", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                 "sizeDelta": [0, 0]},
                {"type": "Image", "id": name + "Check", "sprite": "RoundedShaded", "color": ACCENT,
                 "imageType": "Sliced", "raycastTarget": False}]},
                text("Label", label, 18, box=(size[0] - 6, size[1]), bold=True)]}


def persistent_managers():
    return [
        {"name": "GameManager", "components": [
            {"type": "TowerDefense.Game.GameManager", "levelList": {"asset": "assets/levels/story_levels.json"},
             "levelList1": {"asset": "assets/levels/hunting_levels.json"},
             "gameMixer": {"asset": "assets/audio/game_mixer.json"}, "masterVolumeParameter": "MasterVolume",
             "sfxVolumeParameter": "SFXVolume", "musicVolumeParameter": "MusicVolume"}]},
        {"name": "PlayState", "components": [{"type": "_Kestrane.GameManager"}]},
        {"name": "Coins", "components": [{"type": "_Kestrane.CoinManager"}]},
        {"name": "Sound", "components": [
            {"type": "AudioSource", "id": "bgm", "playOnAwake": False, "loop": True, "volume": 0.5,
             "outputAudioMixerGroup": "Music"},
            {"type": "AudioSource", "id": "sfx", "playOnAwake": False, "outputAudioMixerGroup": "SFX"},
            {"type": "_Kestrane.SoundManager", "bgmSource": {"ref": "bgm"}, "sfxSource": {"ref": "sfx"},
             "background": {"clip": "music_loop"}, "button": {"clip": "click"},
             "backButtonSound": {"clip": "click"}, "lockedButtonSound": {"clip": "hit"},
             "rewardSound": {"clip": "coin"}, "coin": {"clip": "coin"}, "gameOver": {"clip": "lose"},
             "unlock": {"clip": "win"}, "rewarded": {"clip": "coin"}, "tick": {"clip": "click"},
             "CheckPointSound": {"clip": "coin"}}]},
    ]


def modal_window():
    return {"name": "ModalWindow", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "id": "modalCanvas", "enabled": False, "sortingOrder": 20,
         "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "Core.UI.ModelWindowScripts", "id": "modal", "canvas": {"ref": "modalCanvas"},
         "TitleText": {"ref": "modalTitle"}, "BodyText": {"ref": "modalBody"},
         "AcceptButton": {"ref": "modalAccept"}, "DeclineButton": {"ref": "modalDecline"},
         "AcceptButtonText": {"ref": "modalAcceptText"}, "DeclineButtonText": {"ref": "modalDeclineText"}}],
        "children": [
            {"name": "Dim", "components": [stretch(), {"type": "Image", "sprite": "White", "color": [0, 0, 0, 0.6]}]},
            {"name": "Window", "components": [rect(size=(620, 380)),
                                              {"type": "Image", "sprite": "RoundedShaded", "color": PANEL,
                                               "imageType": "Sliced"}],
             "children": [
                 text("Title", "", 36, pos=(0, 140), box=(560, 50), bold=True, id="modalTitle"),
                 text("Body", "", 26, pos=(0, 30), box=(560, 150), color=SOFT, id="modalBody", wrap=True),
                 {"name": "Accept", "components": [rect(pos=(150, -130), size=(240, 70)),
                                                   {"type": "Image", "sprite": "RoundedShaded", "color": ACCENT,
                                                    "imageType": "Sliced"}, {"type": "Button", "id": "modalAccept"}],
                  "children": [text("Label", "OK", 28, box=(220, 60), bold=True, id="modalAcceptText")]},
                 {"name": "Decline", "components": [rect(pos=(-150, -130), size=(240, 70)),
                                                    {"type": "Image", "sprite": "RoundedShaded", "color": BUTTON,
                                                     "imageType": "Sliced"}, {"type": "Button", "id": "modalDecline"}],
                  "children": [text("Label", "Cancel", 28, box=(220, 60), bold=True, id="modalDeclineText")]}]}]}


def level_select_page(name, type_, page_id, title, back_method="Back", back_target="menu"):
    return page(name, type_, page_id, {
        "selectionPrefab": {"template": "templates/menus/level_button.json",
                            "component": "TowerDefense.UI.LevelSelectButton"},
        "lockPrefab": {"template": "templates/menus/level_locked.json", "component": "TowerDefense.UI.LevelSelectButton"},
        "layout": {"ref": page_id + "List"}, "backButton": {"ref": page_id + "Back"}}, [
        back_button(back_target, back_method, id=page_id + "Back"),
        {"name": "List", "components": [
            rect((0.5, 0.5), None, (0.5, 1), (0, 188), (660, 530)),
            {"type": "VerticalLayoutGroup", "id": page_id + "List", "spacing": 10, "childAlignment": "UpperCenter",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
             "childForceExpandHeight": False}]}], title=title)


def loading_page():
    return page("Loading", "TowerDefense.UI.LoadingMenu", "loading", {
        "loadingSlider": {"ref": "loadingSlider"}, "loadingProgress": {"ref": "loadingText"}}, [
        {"name": "Backdrop", "components": [stretch(), {"type": "Image", "sprite": "White", "color": DARK}]},
        text("Title", "DRAKEWARD", 56, pos=(0, 80), box=(680, 80), bold=True, color=ACCENT),
        {"name": "Bar", "components": [rect(pos=(0, -20), size=(560, 26)),
                                       {"type": "Image", "sprite": "RoundedShaded", "color": [0.2, 0.23, 0.33, 1],
                                        "imageType": "Sliced"},
                                       {"type": "Slider", "id": "loadingSlider", "value": 0, "interactable": False,
                                        "transition": "None", "fillRect": {"ref": "loadingFill"}}],
         "children": [{"name": "Fill", "components": [
             {"type": "RectTransform", "id": "loadingFill", "anchorMin": [0, 0], "anchorMax": [1, 1],
              "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
             {"type": "Image", "sprite": "RoundedShaded", "color": ACCENT, "imageType": "Sliced",
              "raycastTarget": False}]}]},
        text("Progress", "Loading... 0%", 28, pos=(0, -70), box=(560, 40), color=SOFT, id="loadingText")])


def menu_root(pages, fields, extra=None):
    component = {"type": "TowerDefense.UI.HUD.TowerDefenseMainMenu", "id": "menu"}
    component.update(fields)
    return {"name": "Menu", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5}, component] + (extra or []),
        "children": [{"name": "Background", "components": [stretch(), {"type": "Image", "sprite": "White",
                                                                        "color": [0.1, 0.11, 0.18, 1]}]},
                     {"name": "Glow", "components": [rect(size=(1100, 1100)),
                                                     {"type": "Image", "sprite": "Glow",
                                                      "color": [0.86, 0.36, 0.14, 0.35], "raycastTarget": False}]}]
        + pages}


def info_page(name, page_id, title, lines, type_="Core.UI.SimpleMainMenuPage", fields=None, gold=False):
    children = [back_button()]
    if gold:
        children.append(gold_readout(page_id + "Gold"))
        fields = dict(fields or {}, currencyText={"ref": page_id + "Gold"})
    children.append({"name": "Panel", "components": [rect(pos=(0, -20), size=(640, 300)),
                                                     {"type": "Image", "sprite": "RoundedShaded", "color": PANEL,
                                                      "imageType": "Sliced"}],
                     "children": [text("Text", lines, 28, box=(580, 260), color=SOFT, wrap=True)]})
    return page(name, type_, page_id, fields, children, title=title)


def main_menu_scene():
    from make_roster import preview_stage, roster_page  # the roster page imports this file's helpers
    quality = ["Very Low", "Low", "Medium", "High", "Very High", "Ultra"]
    quality_toggles = [toggle("Quality%d" % i, n, ((i - 2.5) * 106, 0), (100, 56), False, group="qualityGroup")
                       for i, n in enumerate(quality)]
    options = page("Options", "TowerDefense.UI.OptionsMenu", "options", {
        "masterSlider": {"ref": "masterSlider"}, "sfxSlider": {"ref": "sfxSlider"},
        "musicSlider": {"ref": "musicSlider"}, "touchSensitivitySlider": {"ref": "sensitivitySlider"}, "graphicsToggleGroup": {"ref": "qualityGroup"},
        "postProcessingToggle": {"ref": "postToggle"}}, [
        back_button(),
        slider("Master", "Master", "masterSlider", "UpdateVolumes", (0, 160)),
        slider("Effects", "Effects", "sfxSlider", "UpdateVolumes", (0, 90)),
        slider("Music", "Music", "musicSlider", "UpdateVolumes", (0, 20)),
        slider("Sensitivity", "Look", "sensitivitySlider", "LookSensitivity", (0, -50), 1, 10, 5),
        text("QualityTitle", "Graphics quality", 24, pos=(0, -110), box=(640, 36), color=SOFT),
        {"name": "Quality", "components": [rect(pos=(0, -160), size=(640, 56)),
                                           {"type": "ToggleGroup", "id": "qualityGroup"}],
         "children": quality_toggles},
        text("PostLabel", "Post-processing", 24, pos=(-150, -240), box=(300, 40), color=SOFT),
        toggle("PostProcessing", "", (20, -240), (50, 50), True, method="PostProcessingToggle", id="postToggle",
               check=True),
        text("AnalyticsLabel", "Analytics", 24, pos=(140, -240), box=(150, 40), color=SOFT),
        {"name": "Analytics", "components": [rect(pos=(270, -240), size=(90, 40)),
                                             {"type": "Image", "sprite": "RoundedShaded", "color": [0.2, 0.23, 0.33, 1],
                                              "imageType": "Sliced"},
                                             {"type": "Slider", "value": 0, "handleRect": {"ref": "analyticsHandle"}},
                                             {"type": "ToggleSwitch", "animationDuration": 0.25}],
         "children": [{"name": "HandleArea", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-40, 0))],
                       "children": [{"name": "Knob", "components": [
                           {"type": "RectTransform", "id": "analyticsHandle", "anchorMin": [0, 0], "anchorMax": [0, 1],
                            "pivot": [0.5, 0.5], "sizeDelta": [36, -4]},
                           {"type": "Image", "sprite": "Circle", "color": ACCENT, "raycastTarget": False}]}]}]},
    ], title="OPTIONS")

    start = page("StartMenu", "Core.UI.SimpleMainMenuPage", "start", None, [
        text("Title", "DRAKEWARD", 84, pos=(0, 150), box=(700, 120), bold=True, color=ACCENT),
        text("Subtitle", "Fly, burn and defend the realm", 30, pos=(0, 70), box=(680, 50), color=SOFT),
        button("Start", "START", "ShowMainMenuScreen", pos=(0, -90), size=(360, 90), color=ACCENT, font=40),
    ])
    main = page("MainMenu", "Core.UI.SimpleMainMenuPage", "main", {"currencyText": {"ref": "mainGold"}}, [
        back_button(), gold_readout("mainGold"),
        column("Buttons", [
            button("Play", "PLAY", "ShowModeMenu", color=ACCENT),
            button("Dragons", "DRAGONS", "ShowPlayerSelection"),
            button("SpinWheel", "SPIN WHEEL", "ShowSpinWheelMenu"),
            button("Shop", "SHOP", "ShowShopMenu"),
            button("Options", "OPTIONS", "ShowOptionsMenu"),
            button("Quit", "QUIT", "QuitGame")], spacing=12, pos=(0, -50)),
    ], title="MAIN MENU")
    mode = page("ModeSelect", "Core.UI.SimpleMainMenuPage", "mode", {"currencyText": {"ref": "modeGold"}}, [
        back_button(), gold_readout("modeGold"),
        column("Buttons", [
            button("Story", "STORY", "OpenStoryMode", color=ACCENT, size=(440, 90)),
            button("Hunting", "HUNTING", "ShowHuntingLevels", size=(440, 90)),
            button("LevelSelect", "LEVEL SELECT", "ShowLevelSelectMenu", size=(440, 90)),
            button("Runner", "RUNNER", "LoadScene", target="toRunner", size=(440, 90))]),
    ], title="CHOOSE A MODE")
    pages = [
        start, main, mode,
        level_select_page("LevelSelect", "TowerDefense.UI.LevelSelectScreen", "levels", "STORY LEVELS"),
        level_select_page("Hunting", "TowerDefense.UI.LevelSelectHunting", "hunting", "HUNTING"),
        options,
        roster_page([{"ref": "menuBackground"}, {"ref": "menuGlow"}],
                    [{"target": {"ref": "roster"}, "method": "SelectPlayerToPlay"},
                     {"target": {"ref": "menu"}, "method": "ShowModeMenu"}]),
        spin_wheel_page.main_menu_wheel_page(sys.modules[__name__]),
        info_page("Shop", "shop", "SHOP", "The shop is closed for now.\nGold comes from finished levels.",
                  type_="Core.UI.ShowShopMenu", gold=True),
        loading_page(),
    ]
    fields = {"StartMenu": {"ref": "start"}, "MainMenu": {"ref": "main"}, "loadingMenu": {"ref": "loading"},
              "optionsMenu": {"ref": "options"}, "levelSelectMenu": {"ref": "levels"},
              "playerSelection": {"ref": "dragons"}, "ShopSelectMenu": {"ref": "shop"},
              "ModeSelectMenu": {"ref": "mode"}, "spinWheelMenu": {"ref": "wheel"},
              "huntingLevelsScreen": {"ref": "hunting"}, "modelWindow": {"ref": "modal"}}
    extra = [{"type": "TowerDefense.UI.SceneLoader", "id": "toRunner", "sceneToLoadName": "Runner"},
             spin_wheel_page.to_wheel_loader()]
    root = menu_root(pages, fields, extra)
    root["children"][0]["id"] = "menuBackground"  # hidden while the roster's 3D stage shows
    root["children"][1]["id"] = "menuGlow"
    return {"entities": persistent_managers() + spin_wheel_page.review_and_reminder() +
            [EVENT_SYSTEM, preview_stage(False), root, modal_window()]}


def level_scene(title):
    """StoryMode and LevelSelect: the story levels on a page of their own, back to the main menu."""
    pages = [level_select_page("Levels", "TowerDefense.UI.LevelSelectScreen", "levels", title,
                               back_method="LoadScene", back_target="toMenu"),
             loading_page()]
    fields = {"StartMenu": {"ref": "levels"}, "loadingMenu": {"ref": "loading"}, "levelSelectMenu": {"ref": "levels"},
              "backSceneName": "MainMenu"}
    extra = [{"type": "TowerDefense.UI.SceneLoader", "id": "toMenu", "sceneToLoadName": "MainMenu"}]
    return {"entities": persistent_managers() + [EVENT_SYSTEM, menu_root(pages, fields, extra), modal_window()]}


def level_button(locked):
    stars = [{"name": "Star%d" % i, "components": [rect(pos=(160 + i * 50, 0), size=(44, 44)),
                                                   {"type": "Image", "id": "star%d" % i, "sprite": "star_off",
                                                    "raycastTarget": False}]} for i in range(3)]
    method = "LockedLevelButton" if locked else "ButtonClicked"
    button_component = {"type": "Button", "id": "button",
                        "onClick": [{"target": {"ref": "levelButton"}, "method": method}],
                        "navigation": {"mode": "Explicit"}}
    selection = {"type": "TowerDefense.UI.LevelSelectButton", "id": "levelButton", "m_Button": {"ref": "button"}}
    children = []
    if locked:
        children = [{"name": "Lock", "components": [rect((0, 0.5), None, (0.5, 0.5), (60, 0), (44, 44)),
                                                    {"type": "Image", "sprite": "Cross", "color": SOFT,
                                                     "raycastTarget": False}]},
                    text("Title", "LOCKED", 28, pos=(-40, 0), box=(300, 50), bold=True, color=SOFT,
                         align="MiddleLeft"),
                    text("Hint", "Earn 2 stars on the level before", 18, pos=(-40, -30), box=(300, 30),
                         color=SOFT, align="MiddleLeft")]
    else:
        selection.update({"titleDisplay": {"ref": "title"}, "description": {"ref": "description"},
                          "starAchieved": "star_on", "stars": [{"ref": "star%d" % i} for i in range(3)]})
        children = [text("Title", "Level", 30, pos=(-110, 18), box=(400, 40), bold=True, align="MiddleLeft",
                         id="title"),
                    text("Description", "", 16, pos=(-110, -20), box=(400, 44), color=SOFT, align="UpperLeft",
                         id="description", wrap=True)] + stars
    color = [0.17, 0.19, 0.27, 1] if locked else BUTTON
    return {"name": "LockedLevel" if locked else "LevelButton", "components": [
        rect(size=(640, 96)), {"type": "Image", "sprite": "RoundedShaded", "color": color, "imageType": "Sliced"},
        button_component, selection], "children": children}


def write(path, data):
    path = ROOT / path
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    write("data/scenes/MainMenu.json", main_menu_scene())
    write("data/scenes/StoryMode.json", level_scene("STORY"))
    write("data/scenes/LevelSelect.json", level_scene("LEVEL SELECT"))
    write("data/scenes/SpinWheel.json", spin_wheel_page.spin_wheel_scene(sys.modules[__name__]))
    write("data/templates/menus/level_button.json", level_button(False))
    write("data/templates/menus/level_locked.json", level_button(True))


if __name__ == "__main__":
    main()
