"""The Main scene's HUD and panels in full, and the scene objects of the rewards: the level bar in the
top bar, the cleared panel's coin spread, emoji and texts, the failed panel's motivation text, the coin
plane that flying coins aim at, and the bonus run that takes a winner onto the staircase.

Called from make_main_scene.py; changes the object list in place.
"""
from content_kit import comp, component, find, obj, rect

EMOJIS = ["emoji0", "emoji1", "emoji2", "emoji3"]  # drawn by make_sprites.py
CLEARED_TEXTS = ["AWESOME!", "GREAT RUN!", "UNSTOPPABLE!", "WELL DONE!", "SUPERB!"]
# Show() never draws the last text of its list, so it holds the quietest line.
FAILED_TEXTS = ["SO CLOSE!", "TRY AGAIN!", "YOU'VE GOT THIS!", "NEARLY!"]
PANEL_SOUND = {"target": "@GameManager:AudioController", "method": "PlayPanelSound"}
BUTTON_SOUND = {"target": "@GameManager:AudioController", "method": "PlayButtonSound"}
SHARE_TEXT = "SHARE RUN"  # the game's own words; ShareRun::kLabel
COIN_PLANE_LAYER = "Ignore Raycast"  # seen only by the coins' own casts, not by presses


def level_bar():
    def circle(i):
        return obj(f"Circle{i}", rect(pos=[-100 + 100 * i, 0], size=[40, 40]),
                   comp("UiImage", sprite="circle", color=[0.55, 0.55, 0.6, 1]),
                   comp("UiShadow", color=[0, 0, 0, 0.4], distance=[2, -2]),
                   comp("SubgoalCircle", tickImage=f"@Canvas/TopBar/LevelBar/Circle{i}/Tick:UiImage",
                        activeImage=f"@Canvas/TopBar/LevelBar/Circle{i}/Active:UiImage",
                        defaultColor=[1, 0.85, 0.25, 1], completedShadowColor=[0.6, 0.4, 0, 0.6]),
                   children=[obj("Tick", rect(size=[32, 32]), comp("UiImage", sprite="tick"), active=False),
                             obj("Active", rect(size=[48, 48]), comp("UiImage", sprite="ring"),
                                 active=False)])
    return obj("LevelBar", rect(pos=[0, -40], size=[420, 40]),
               comp("LevelBar", levelBarForeground="@Canvas/TopBar/LevelBar/Foreground:UiImage",
                    currentLevelText="@Canvas/TopBar/LevelBar/CurrentLevelText:TextLabel",
                    nextLevelText="@Canvas/TopBar/LevelBar/NextLevelText:TextLabel",
                    subgoalCircles=[f"@Canvas/TopBar/LevelBar/Circle{i}:SubgoalCircle" for i in range(3)]),
               comp("LevelBarProgress"),
               children=[obj("Background", rect(size=[300, 16]), comp("UiImage", color=[0.2, 0.2, 0.25, 0.8])),
                         obj("Foreground", rect(size=[300, 16]), comp("UiImage", color=[1, 0.8, 0.2, 1],
                                                                       fillAmount=0)),
                         obj("CurrentLevelText", rect(pos=[-190, 0], size=[60, 40]),
                             comp("TextLabel", text="1", fontSize=32)),
                         obj("NextLevelText", rect(pos=[190, 0], size=[60, 40]),
                             comp("TextLabel", text="2", fontSize=32)),
                         *[circle(i) for i in range(3)]])


def cleared_panel(panel):
    here = "@Canvas/LevelClearedPanel"
    component(panel, "LevelClearedPanel")["fields"].update(coinSpreadSound="asset:sounds/coin_spread", coinCollectSound="asset:sounds/coin_collect",
                               emoji=f"{here}/Emoji:UiImage", motivationText=f"{here}/MotivationText:TextLabel",
                               emojis=EMOJIS, motivationTexts=CLEARED_TEXTS)
    panel["components"] += [
        comp("AudioSource"),
        # Hidden until ShareRun finds the race shareable: only the web build hands links on.
        comp("ShareRun", button=f"{here}/ShareButton"),
        comp("ShownEvents", onShown=[PANEL_SOUND, {"target": f"{here}:LevelClearedPanel", "method": "PickRandomEmoji"},
                                     {"target": f"{here}:LevelClearedPanel", "method": "PickMotivationText"},
                                     {"target": f"{here}:ShareRun", "method": "Offer"}])]
    children = panel["children"]
    find(children, "CoinText")["components"].append(comp("Animator"))
    next_button = find(children, "NextButton")
    button = component(next_button, "UiButton")
    # The press spreads the coins, which land before the reload 2.9 s later.
    button["fields"]["onClick"].insert(0, {"target": f"{here}/CoinCollector:CoinCollector", "method": "SpreadCoins"})
    children += [
        obj("CoinIcon", rect(pos=[-150, 120], size=[72, 72]), comp("UiImage", sprite="coin")),
        obj("Emoji", rect(pos=[0, 470], size=[160, 160]), comp("UiImage", sprite=EMOJIS[0])),
        obj("MotivationText", rect(pos=[0, -90], size=[600, 90]), comp("TextLabel", text="", fontSize=56)),
        obj("ShareButton", rect(pos=[0, -400], size=[360, 100]), comp("UiImage", color=[0.25, 0.55, 0.95, 1]),
            comp("UiButton", onClick=[BUTTON_SOUND, {"target": f"{here}:ShareRun", "method": "Share"}]),
            active=False, children=[obj("Label", rect(size=[360, 100]), comp("TextLabel", text=SHARE_TEXT, fontSize=44))]),
        obj("CoinCollector", rect(size=[720, 1280]),
            comp("CoinCollector", coinPrefab="asset:templates/ui_coin", targetCoinIcon=f"{here}/CoinIcon",
                 coinText=f"{here}/CoinText:TextLabel", continueButton=f"{here}/NextButton:UiButton")),
    ]


def failed_panel(panel):
    panel["components"].append(
        comp("ShownEvents", onShown=[PANEL_SOUND, {"target": "@GameManager:MotivationTextController", "method": "Show"}]))


def add(objects):
    manager = find(objects, "GameManager")
    component(manager, "MotivationTextController")["fields"] = dict(text="@Canvas/MotivationText:TextLabel", texts=FAILED_TEXTS,
                         textAudio="asset:sounds/motivation")
    canvas = find(objects, "Canvas")
    find(canvas["children"], "TopBar")["children"].append(level_bar())
    cleared_panel(find(canvas["children"], "LevelClearedPanel"))
    failed_panel(find(canvas["children"], "LevelFailedPanel"))
    canvas["children"].append(obj("MotivationText", rect(pos=[0, 380], size=[640, 100]),
                                  comp("TextLabel", text="", fontSize=64), comp("Animator"), active=False))
    camera = find(objects, "Main Camera")
    # Covers the whole view 1.5 units out; the coins' flights end on it under the gold counter.
    camera["children"].append(obj("CoinPlane", comp("BoxCollider", size=[6, 6, 0.02]),
                                  layer=COIN_PLANE_LAYER, position=[0, 0, 1.5]))
    objects.append(obj("BonusRun", comp("BonusRun")))
    # The rival's body wears the theme's enemy material, so each level's colour set recolours it.
    model = find(find(objects, "Rival")["children"], "Model")
    component(find(model["children"], "Body"), "SkinnedMeshRenderer")["fields"].update(overrideColor=False, material="asset:materials/enemy")
