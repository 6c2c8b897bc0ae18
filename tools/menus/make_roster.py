#!/usr/bin/env python3
"""The dragon roster page: the roster screen (ObjectSelector) with its 3D stage, laid out for
1280x720 and for a phone held upright (720x1280 canvas units). The main menu includes it
(make_menu_scenes.py) and it is also a scene of its own, data/scenes/Roster.json, written here.

    python3 tools/menus/make_roster.py       # from the repository root

The dragons themselves (models, stats, prices, texts) come from tools/make_dragon_levels.py, so the
roster shows exactly the dragons the levels fly."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import make_dragon_levels as dragons  # noqa: E402
import make_menu_scenes as menus  # noqa: E402
from make_menu_scenes import ACCENT, BUTTON, GOLD, PANEL, SOFT, WHITE, rect, text  # noqa: E402

BAR_BACK = [0.2, 0.23, 0.33, 1]
# The bars' full lengths: the best fully upgraded value of each stat fits.
STAT_BARS = [("health", "Health", 200), ("attack", "Attack", 120), ("damage", "Fire", 100),
             ("defense", "Defense", 150), ("magicDefense", "Magic", 25)]
PANEL_SIZE = (620, 520)


def icon_sprite(dragon):
    return "dragon_" + dragon["key"]


def flat_button(name, label, calls, pos, size, color=BUTTON, font=28, id=None, label_id=None, active=True):
    b = {"type": "Button", "onClick": calls}
    entity = {"name": name, "components": [rect(pos=pos, size=size),
                                           {"type": "Image", "sprite": "RoundedShaded", "color": color,
                                            "imageType": "Sliced"}, b],
              "children": [text("Label", label, font, box=(size[0] - 16, size[1]), bold=True, id=label_id)]}
    if id:
        entity["id"] = id
    if not active:
        entity["active"] = False
    return entity


def arrow_button(name, sprite, method, pos):
    return {"name": name, "components": [rect(pos=pos, size=(64, 64)),
                                         {"type": "Image", "sprite": "RoundedShaded", "color": BUTTON,
                                          "imageType": "Sliced"},
                                         {"type": "Button", "onClick": [{"target": {"ref": "roster"}, "method": method}]}],
            "children": [{"name": "Arrow", "components": [rect(size=(30, 30)),
                                                          {"type": "Image", "sprite": sprite, "color": WHITE,
                                                           "raycastTarget": False}]}]}


def stat_bar(key, label, maximum, y):
    id = "stat_" + key
    return {"name": label, "components": [rect(pos=(0, y), size=(560, 34))], "children": [
        text("Label", label, 22, pos=(-200, 0), box=(150, 34), align="MiddleLeft", color=SOFT),
        {"name": "Bar", "components": [
            rect(pos=(70, 0), size=(400, 18)),
            {"type": "Image", "sprite": "RoundedShaded", "color": BAR_BACK, "imageType": "Sliced"},
            {"type": "Slider", "id": id, "minValue": 0, "maxValue": maximum, "value": 0, "interactable": False,
             "transition": "None", "fillRect": {"ref": id + "Fill"}}],
         "children": [{"name": "Fill", "components": [
             {"type": "RectTransform", "id": id + "Fill", "anchorMin": [0, 0], "anchorMax": [1, 1],
              "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
             {"type": "Image", "sprite": "RoundedShaded", "color": ACCENT, "imageType": "Sliced",
              "raycastTarget": False}]}]}]}


def tab(name, label, x):
    return {"name": name, "components": [rect(pos=(x, 0), size=(180, 44)),
                                         {"type": "Image", "sprite": "RoundedShaded", "color": BUTTON,
                                          "imageType": "Sliced"},
                                         {"type": "TabButton", "tabGroup": {"ref": "rosterTabs"}}],
            "children": [text("Label", label, 22, box=(170, 44), bold=True)]}


def details_panel(play_calls):
    """The panel in the lower right corner: anchored there with its centre 360 units in from the
    right edge, so it stands on the right of a landscape screen and centred on an upright one."""
    w, h = PANEL_SIZE
    top = h / 2
    stats = [stat_bar(key, label, maximum, 95 - k * 42) for k, (key, label, maximum) in enumerate(STAT_BARS)]
    lore = [text("Info", "", 22, pos=(0, 50), box=(560, 110), color=WHITE, wrap=True, id="rosterInfo"),
            text("Rule", "", 22, pos=(0, -60), box=(560, 90), color=GOLD, wrap=True, id="rosterRule")]
    roster_call = lambda method: {"target": {"ref": "roster"}, "method": method}
    page_call = {"target": {"ref": "dragons"}, "method": "ShowCurrency"}
    return {"name": "Details", "components": [rect((1, 0), None, (0.5, 0), (-360, 24), (w, h)),
                                              {"type": "Image", "sprite": "RoundedShaded", "color": PANEL,
                                               "imageType": "Sliced"}],
            "children": [
                arrow_button("Previous", "ArrowLeft", "ShowPreviousObject", (-w / 2 + 50, top - 50)),
                arrow_button("Next", "ArrowRight", "ShowNextObject", (w / 2 - 50, top - 50)),
                {"name": "Icon", "components": [rect(pos=(-170, top - 50), size=(64, 64)),
                                                {"type": "Image", "id": "rosterIcon", "sprite": "Diamond",
                                                 "preserveAspect": True, "raycastTarget": False}]},
                text("Name", "", 38, pos=(20, top - 42), box=(300, 50), bold=True, id="rosterName"),
                {"name": "Chosen", "id": "rosterChosen", "active": False,
                 "components": [rect(pos=(20, top - 82), size=(150, 26)),
                                {"type": "Image", "sprite": "RoundedShaded", "color": [0.2, 0.55, 0.3, 1],
                                 "imageType": "Sliced", "raycastTarget": False}],
                 "children": [text("Label", "IN PLAY", 16, box=(140, 26), bold=True)]},
                {"name": "Tabs", "components": [rect(pos=(0, top - 130), size=(380, 44)),
                                                {"type": "TabGroup", "id": "rosterTabs",
                                                 "objectsToSwap": [{"ref": "rosterStatsPanel"}, {"ref": "rosterLorePanel"}],
                                                 "click": ACCENT, "hover": [0.32, 0.38, 0.58, 1], "defaut": BUTTON}],
                 "children": [tab("Home", "STATS", -95), tab("Lore", "LORE", 95)]},
                {"name": "Stats", "id": "rosterStatsPanel", "components": [rect(pos=(0, -20), size=(580, 250))],
                 "children": stats + [
                     text("FireDamageCaption", "Fire power", 18, pos=(-120, -125), box=(300, 26),
                          color=SOFT, align="MiddleLeft"),
                     text("FireDamage", "", 20, pos=(180, -125), box=(120, 26), color=GOLD, bold=True,
                          align="MiddleRight", id="rosterTotalDamage")]},
                {"name": "LorePanel", "id": "rosterLorePanel", "active": False,
                 "components": [rect(pos=(0, -20), size=(580, 250))], "children": lore},
                flat_button("Unlock", "UNLOCK", [roster_call("UnlockPlayer"), page_call], (-50, -top + 50), (300, 64),
                            color=ACCENT, id="rosterUnlock"),
                {"name": "UnlockPrice", "components": [rect(pos=(180, -top + 50), size=(120, 40))], "children": [
                    {"name": "Coin", "components": [rect((0, 0.5), None, (0, 0.5), (0, 0), (28, 28)),
                                                    {"type": "Image", "sprite": "Circle", "color": GOLD,
                                                     "raycastTarget": False}]},
                    {"name": "Amount", "components": [rect((0, 0), (1, 1), (0, 0.5), (36, 0), (-36, 0)),
                                                      {"type": "Text", "id": "rosterUnlockPrice", "text": "0",
                                                       "fontSize": 26, "alignment": "MiddleLeft", "color": GOLD,
                                                       "fontStyle": "Bold", "raycastTarget": False,
                                                       "horizontalOverflow": "Overflow"}]}]},
                flat_button("Play", "PLAY", play_calls, (-150, -top + 50), (260, 64), color=ACCENT, id="rosterPlay"),
                flat_button("Upgrade", "Upgrade", [roster_call("UpgradeObject"), page_call], (150, -top + 50),
                            (260, 64), font=24, id="rosterUpgrade", label_id="rosterUpgradePrice"),
            ]}


def preview_stage(shown):
    """Camera, light and the dragons on a turntable, far below the menu's world (nothing else is)."""
    models = []
    for i, dragon in enumerate(dragons.DRAGONS):
        model, _ = dragons.roster_dragon_model(dragon, "roster" + dragon["key"])
        models.append({"name": dragon["name"], "id": "rosterModel%d" % i, "active": False, "children": [model]})
    camera = {"name": "PreviewCamera", "id": "rosterCamera", "tag": "MainCamera",
              "transform": {"position": [0, 3.2, 11.5], "rotation": [12, 180, 0]},
              "components": [{"type": "Camera", "fieldOfView": 42, "farClipPlane": 100, "clearFlags": "SolidColor",
                              "backgroundColor": [0.1, 0.11, 0.18, 1]}]}
    return {"name": "RosterStage", "id": "rosterStage", "active": shown, "children": [
        camera,
        {"name": "Key", "transform": {"rotation": [40, 150, 0]},
         "components": [{"type": "Light", "intensity": 1.25, "color": [1, 0.95, 0.88]}]},
        {"name": "RenderSettings", "components": [{"type": "SceneRenderSettings",
                                                   "ambientSkyColor": [0.55, 0.55, 0.7]}]},
        {"name": "Plinth", "transform": {"position": [0, -0.55, 0]},
         "children": [dragons.mesh("Stone", "Cylinder", (0.25, 0.22, 0.3), (0, -0.25, 0), (4.2, 0.25, 4.2)),
                      dragons.mesh("Rim", "Cylinder", (0.86, 0.36, 0.14), (0, -0.2, 0), (4.35, 0.12, 4.35))]},
        {"name": "Turntable", "id": "rosterTurntable", "transform": {"position": [0, 0.9, 0], "rotation": [0, -40, 0]},
         "children": models}]}


def roster_page(backdrop, play_calls, shop_target="menu"):
    """The page: a SimpleMainMenuPage without a canvas of its own (so showing it switches its entity,
    and with it the preview stage, on) whose ObjectSelector runs the roster."""
    entries = []
    for i, dragon in enumerate(dragons.DRAGONS):
        entries.append({"ObjectToSelectInGame": {"ref": "rosterModel%d" % i}, "ObjectNames": dragon["name"],
                        "ObjectUnlockPrice": dragon["price"],
                        "UpgradeScriptableObject": {"asset": dragons.dragon_upgrades_path(dragon)},
                        "ObjectInfo": dragon["info"], "ObjecatRule": dragon["rule"], "ObjectIcon": icon_sprite(dragon)})
    selector = {"type": "ObjectSelector", "id": "roster", "Object": entries, "ObjectName": "SelectedPlayer",
                "UnlockPlayerBtn": {"ref": "rosterUnlock"}, "PlayBtn": {"ref": "rosterPlay"},
                "UpgradeBtn": {"ref": "rosterUpgrade"},
                "UnlockPlayerText": {"ref": "rosterUnlockPrice"}, "UpgradePriceText": {"ref": "rosterUpgradePrice"},
                "ObjectNameText": {"ref": "rosterName"}, "ObjectInfoText": {"ref": "rosterInfo"},
                "ObjectRuleText": {"ref": "rosterRule"}, "totalDamageText": {"ref": "rosterTotalDamage"},
                "objectIcon": {"ref": "rosterIcon"}, "selectedBadge": {"ref": "rosterChosen"},
                "mainMenu": {"ref": shop_target}, "modelWindow": {"ref": "modal"}}
    for key, _, _ in STAT_BARS:
        selector[key + "Slider"] = {"ref": "stat_" + key}
    return {"name": "Dragons", "active": False, "components": [
        menus.stretch(),
        {"type": "Core.UI.SimpleMainMenuPage", "id": "dragons", "currencyText": {"ref": "dragonsGold"}},
        {"type": "RosterPreview", "stage": {"ref": "rosterStage"}, "backdrop": backdrop,
         "turntable": {"ref": "rosterTurntable"}, "previewCamera": {"ref": "rosterCamera"},
         "landscapeShift": [-3.6, 0, 0], "portraitShift": [0, -0.6, 8.0]},
        selector],
        "children": [text("Title", "DRAGONS", 48, pos=(0, -128), box=(680, 70), bold=True, anchor=(0.5, 1)),
                     menus.back_button(), menus.gold_readout("dragonsGold"), details_panel(play_calls)]}


def roster_scene():
    """The roster on its own, over the main menu's managers: its start page is the roster; the shop
    of the warning window is the main menu's placeholder page."""
    play = [{"target": {"ref": "roster"}, "method": "SelectPlayerToPlay"}]
    shop = menus.info_page("Shop", "shop", "SHOP", "The shop is closed for now.\nGold comes from finished levels.",
                           type_="Core.UI.ShowShopMenu", gold=True)
    fields = {"StartMenu": {"ref": "dragons"}, "playerSelection": {"ref": "dragons"},
              "ShopSelectMenu": {"ref": "shop"}, "modelWindow": {"ref": "modal"}, "backSceneName": "MainMenu"}
    root = menus.menu_root([roster_page([{"ref": "menuBackground"}, {"ref": "menuGlow"}], play), shop], fields)
    root["children"][0]["id"] = "menuBackground"
    root["children"][1]["id"] = "menuGlow"
    return {"entities": menus.persistent_managers() + [menus.EVENT_SYSTEM, preview_stage(False), root,
                                                      menus.modal_window()]}


def main():
    menus.write("data/scenes/Roster.json", roster_scene())


if __name__ == "__main__":
    main()
