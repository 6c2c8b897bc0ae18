"""The SpinWheel scene (the wheel with its pointer, the spin button with its countdown, the advert button
for an extra spin, and the rewards panel with the daily calendar, the timed reward and the coin advert,
with the advert managers it needs), the main menu's page that opens it, and the review prompt and the
reminder of the main menu. Used by make_menu_scenes.py.

The wheel has a scene of its own because of its adverts: the advert manager asks for consent as soon as
it starts, so it starts where adverts are first offered, not under the main menu's start page.

Fits both orientations of the 1280x720 design: the wheel column is 350 wide and the page's content
stays within 700 units of height; the rewards panel (660x600) covers the wheel when it is open."""

WHEEL_PIECES = [
    ("25 Coins", 25, 20, "Circle"), ("100 Coins", 100, 14, "Circle"), ("Try Again", 0, 12, "Cross"),
    ("50 Coins", 50, 20, "Circle"), ("1 Dragon", 1, 3, "Star"), ("200 Coins", 200, 10, "Circle"),
    ("75 Coins", 75, 18, "Circle"), ("500 Coins", 500, 3, "Diamond"),
]
DAILY_REWARDS = [("Coins", 50), ("Coins", 75), ("Coins", 100), ("Coins", 150), ("Coins", 200), ("Coins", 300),
                 ("Dragon", 1)]
TIMED_REWARDS = [("Coins", 30), ("Coins", 60), ("Coins", 90)]


def ad_managers():
    """The advert manager over both networks, and the game's entry to rewarded adverts."""
    return [
        {"name": "Ads", "components": [
            {"type": "Ads.AdapterBraskAds", "id": "brask", "AndroidKey": "5212345", "IOSKey": "5212344",
             "AndroidPlacements": {"Interstitial": "Interstitial_Android", "Rewarded": "Rewarded_Android",
                                   "Banner": "Banner_Android"},
             "IOSPlacements": {"Interstitial": "Interstitial_iOS", "Rewarded": "Rewarded_iOS", "Banner": "Banner_iOS"}},
            {"type": "Ads.AdapterAdMob", "id": "admob", "AndroidKey": "ca-app-pub-3940256099942544~3347511713",
             "IOSKey": "ca-app-pub-3940256099942544~1458002511",
             "AndroidPlacements": {"Interstitial": "ca-app-pub-3940256099942544/1033173712",
                                   "Rewarded": "ca-app-pub-3940256099942544/5224354917",
                                   "Banner": "ca-app-pub-3940256099942544/6300978111"},
             "IOSPlacements": {"Interstitial": "ca-app-pub-3940256099942544/4411468910",
                               "Rewarded": "ca-app-pub-3940256099942544/1712485313",
                               "Banner": "ca-app-pub-3940256099942544/2934735716"}},
            {"type": "AdManager", "id": "adManager", "Adapters": [{"ref": "brask"}, {"ref": "admob"}]}]},
        {"name": "AdDisplayer", "components": [{"type": "_Kestrane.AdDisplayer", "id": "adDisplayer",
                                                "adManager": {"ref": "adManager"}}]},
        {"name": "RewardTimer", "components": [{"type": "_Kestrane.DailyRewardController"}]},
    ]


def review_and_reminder():
    """Start-up of the main menu: the review prompt counts starts, the reminder is scheduled."""
    # The reminder is an entity of the scene (every entry schedules one); the review manager's survives.
    return [{"name": "Review", "components": [{"type": "InAppReviewManager"}, {"type": "_Kestrane.RatingRequester"}]},
            {"name": "Reminder", "components": [{"type": "SimpleNotificationsScript"}]}]


def main_menu_wheel_page(h):
    """The main menu's SPIN WHEEL page: what the wheel offers, and the button that opens its scene."""
    children = [h.back_button(),
                {"name": "Panel", "components": [h.rect(pos=(0, 20), size=(640, 260)),
                                                 {"type": "Image", "sprite": "RoundedShaded", "color": h.PANEL,
                                                  "imageType": "Sliced"}],
                 "children": [h.text("Text", "A free spin every six hours, one more for every advert you watch.\n"
                                             "Daily and timed rewards wait inside.", 26, box=(580, 220), color=h.SOFT,
                                     wrap=True)]},
                h.button("Open", "OPEN THE WHEEL", "LoadScene", pos=(0, -190), size=(420, 80), color=h.ACCENT,
                         target="toWheel")]
    return h.page("SpinWheel", "Core.UI.SimpleMainMenuPage", "wheel", None, children, title="SPIN WHEEL")


def to_wheel_loader():
    return {"type": "TowerDefense.UI.SceneLoader", "id": "toWheel", "sceneToLoadName": "SpinWheel"}


def spin_wheel_page(h):
    """h: the helpers of make_menu_scenes.py (rect, text, button, back_button, gold_readout, page)."""
    pieces = [{"label": label, "amount": amount, "chance": chance, "icon": icon}
              for label, amount, chance, icon in WHEEL_PIECES]
    wheel = {"name": "Wheel", "components": [
        h.rect(pos=(0, 10), size=(350, 350)),
        {"type": "PickerWheel.PickerWheel", "id": "pickerWheel", "wheelPieces": pieces, "spinDuration": 5,
         "spinTurns": 5, "wheelCircle": {"ref": "wheelCircle"}}],
        "children": [
            {"name": "Rim", "components": [h.rect(size=(374, 374)),
                                           {"type": "Image", "sprite": "Circle", "color": h.GOLD,
                                            "raycastTarget": False}]},
            {"name": "Circle", "components": [{"type": "RectTransform", "id": "wheelCircle", "anchorMin": [0, 0],
                                               "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]}]},
            {"name": "Hub", "components": [h.rect(size=(70, 70)),
                                           {"type": "Image", "sprite": "Circle", "color": h.PANEL,
                                            "raycastTarget": False}]},
            {"name": "Pointer", "transform": {"rotation": [0, 0, 180]},
             "components": [h.rect((0.5, 1), None, (0.5, 0.5), (0, 4), (46, 46)),
                            {"type": "Image", "sprite": "Triangle", "color": h.WHITE, "raycastTarget": False}]}]}

    spin = h.button("Spin", "SPIN THE WHEEL!", "GrabDailyReward", pos=(0, -215), size=(420, 70), color=h.ACCENT,
                    target="wheelPage", id="spinButton")
    spin["children"][0]["components"][1]["id"] = "spinText"
    advert = h.button("Advert", "Watch An Ad To Get 1 Spin FREE!", "ShowRewardedAdToEarnSpin", pos=(0, -292),
                      size=(560, 58), target="adDisplayer", id="adButton", font=24)
    advert["active"] = False
    advert["children"][0]["components"][1]["id"] = "adText"
    rewards_button = h.button("Rewards", "REWARDS", "SetActive", pos=(210, -56), size=(170, 64), target="rewardsPanel",
                              argument=True, anchor=(0, 1), font=24)

    controller = {"name": "Controller", "components": [
        {"type": "_Kestrane.UIManagerSpinWheel", "id": "wheelPage", "dailyRewardBtn": {"ref": "spinButton"},
         "dailyRewardBtnText": {"ref": "spinText"}, "adsButton": {"ref": "adButton"},
         "adsButtonText": {"ref": "adText"}, "pickerWheel": {"ref": "pickerWheel"}},
        {"type": "SpinController", "uiSpinButton": {"ref": "spinButton"}, "pickerWheel": {"ref": "pickerWheel"},
         "uIManagerSpinWheel": {"ref": "wheelPage"}},
        {"type": "Rewards.DailyRewards", "rewards": [{"unit": u, "reward": r} for u, r in DAILY_REWARDS],
         "dayTexts": [{"ref": "dayText%d" % i} for i in range(len(DAILY_REWARDS))],
         "dayPanels": [{"ref": "dayPanel%d" % i} for i in range(len(DAILY_REWARDS))],
         "claimButton": {"ref": "dailyClaim"}, "statusText": {"ref": "dailyStatus"}},
        {"type": "Rewards.TimedRewards", "rewards": [{"unit": u, "reward": r} for u, r in TIMED_REWARDS],
         "intervalHours": 4, "rewardText": {"ref": "timedReward"}, "claimButton": {"ref": "timedClaim"},
         "countdownText": {"ref": "timedCountdown"}},
        {"type": "IntegrationDailyRewards"}, {"type": "IntegrationTimedRewards"},
        {"type": "RewardAdButtonController"}]}

    tile = 84
    days = []
    for i in range(len(DAILY_REWARDS)):
        days.append({"name": "Day%d" % (i + 1), "components": [
            h.rect(pos=((i - 3) * (tile + 6), 0), size=(tile, 104)),
            {"type": "Image", "id": "dayPanel%d" % i, "sprite": "RoundedShaded", "color": h.BUTTON,
             "imageType": "Sliced", "raycastTarget": False}],
            "children": [h.text("Label", "", 17, box=(tile - 6, 96), bold=True, id="dayText%d" % i, wrap=True)]})
    daily_claim = h.button("Claim", "CLAIM", "Claim", pos=(0, -40), size=(220, 60), color=h.ACCENT, target="none",
                           id="dailyClaim", font=26)
    daily_claim["components"][2]["onClick"] = []  # the calendar listens to its own button
    timed_claim = h.button("Claim", "CLAIM", "Claim", pos=(170, 0), size=(180, 56), color=h.ACCENT, target="none",
                           id="timedClaim", font=24)
    timed_claim["components"][2]["onClick"] = []
    coin_advert = h.button("CoinAdvert", "WATCH AN AD: +50 COINS", "ShowRewardedAdToEarnCoins", pos=(0, -236),
                           size=(460, 58), target="adDisplayer", font=24)
    close = h.button("Close", "CLOSE", "SetActive", pos=(0, -300), size=(200, 54), target="rewardsPanel",
                     argument=False, font=24)
    panel = {"name": "RewardsPanel", "id": "rewardsPanel", "active": False, "components": [
        h.rect(pos=(0, -10), size=(670, 660)),
        {"type": "Image", "sprite": "RoundedShaded", "color": h.DARK, "imageType": "Sliced"}],
        "children": [
            h.text("DailyTitle", "DAILY REWARDS", 32, pos=(0, 290), box=(600, 44), bold=True, color=h.GOLD),
            {"name": "Days", "components": [h.rect(pos=(0, 200), size=(640, 104))], "children": days},
            {"name": "Daily", "components": [h.rect(pos=(0, 90), size=(640, 120))], "children": [
                h.text("Status", "", 22, pos=(0, 30), box=(600, 36), color=h.SOFT, id="dailyStatus"), daily_claim]},
            h.text("TimedTitle", "TIMED REWARD", 32, pos=(0, -20), box=(600, 44), bold=True, color=h.GOLD),
            {"name": "Timed", "components": [h.rect(pos=(0, -90), size=(640, 90))], "children": [
                h.text("Reward", "", 28, pos=(-150, 16), box=(300, 40), bold=True, id="timedReward"),
                h.text("Countdown", "", 20, pos=(-150, -20), box=(300, 30), color=h.SOFT, id="timedCountdown"),
                timed_claim]},
            h.text("AdvertTitle", "FREE COINS", 26, pos=(0, -180), box=(600, 40), bold=True, color=h.GOLD),
            coin_advert, close]}

    children = [h.back_button("toMenu", "LoadScene"), h.gold_readout("wheelGold"), rewards_button, wheel, spin, advert, controller, panel]
    return h.page("SpinWheel", "Core.UI.SimpleMainMenuPage", "wheel", {"currencyText": {"ref": "wheelGold"}}, children,
                  title="SPIN WHEEL")


def spin_wheel_scene(h):
    fields = {"StartMenu": {"ref": "wheel"}, "spinWheelMenu": {"ref": "wheel"}, "modelWindow": {"ref": "modal"},
              "backSceneName": "MainMenu"}
    extra = [{"type": "TowerDefense.UI.SceneLoader", "id": "toMenu", "sceneToLoadName": "MainMenu"}]
    return {"entities": h.persistent_managers() + ad_managers() +
            [h.EVENT_SYSTEM, h.menu_root([spin_wheel_page(h)], fields, extra), h.modal_window()]}
