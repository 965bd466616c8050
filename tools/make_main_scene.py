"""The Main scene (assets/scenes/Main.json): the manager objects, the two racers, the cameras and the
jump buttons, the hazard volumes and the canvas; scene_hud.py, scene_tutorial.py, scene_anim.py and
wallrun_course.py add their parts. tools/generate.py writes (or checks) what outputs() returns.
"""
import lane_look
import make_levels
import scene_anim
import scene_hud
import scene_racers
import scene_tutorial
import wallrun_course
from content_kit import comp, json_bytes, obj, rect

# The top bar's coin count: the icon spans x 8 to 72 of the 720-wide bar (origin its middle), its label
# 84 to 344, wide enough for ten digits at its size.
COIN_ICON_AT = [40, 0]
COIN_TEXT_AT = [174, 0]  # from the icon's middle
COIN_TEXT_SIZE = [260, 64]
BUTTON_SOUND = {"target": "@GameManager:AudioController", "method": "PlayButtonSound"}
BUTTON_COLOURS = [[0.3, 0.8, 0.4], [0.3, 0.6, 1.0], [1.0, 0.55, 0.2]]
# The panels stretch over the whole view, so that their dimmer also covers what a phone taller or wider
# than 9:16 shows round the 720x1280 layout; their contents stay placed from its centre.
WHOLE_VIEW = dict(size=[0, 0], amin=(0, 0), amax=(1, 1))


def button(n, x):
    return obj(f"JumpButton{n}",
        comp("MeshRenderer", mesh="cube", overrideColor=True, color=BUTTON_COLOURS[n - 1]),
        comp("BoxCollider", size=[1, 1, 1]),
        comp("Button3D", onPressed=[BUTTON_SOUND, {"target": "@Player:PlayerController", "method": "JumpStep", "arg": n}]),
        layer="Button", position=[x, 0, 0], scale=[0.7, 0.3, 0.5], children=[lane_look.button_label(n)])


def scene():
    objects = [
        obj("GameManager",
            comp("GameController",
                 levelText="@Canvas/TopBar/LevelText:TextLabel",
                 levelClearedPanel="@Canvas/LevelClearedPanel", levelFailedPanel="@Canvas/LevelFailedPanel",
                 coinParticles="asset:templates/coin_burst", buttons="@Main Camera/ButtonRig",
                 touchGesture="@Canvas/TouchGesture", topBar="@Canvas/TopBar",
                 goldIcon="@Canvas/TopBar/GoldIcon", levelData=make_levels.level_refs(), editorLevel=-1,
                 endParticles="asset:templates/confetti", canvas="@Canvas:Canvas",
                 coinSound="asset:sounds/coin", deathSound="asset:sounds/death", bounceSounds=["asset:sounds/push"],
                 levelClearSound="asset:sounds/win", levelFailedSound="asset:sounds/fail",
                 playerController="@Player:PlayerController"),
            comp("CameraController", cams=["@FollowCam:VirtualCamera"]),
            comp("EffectController", splashPrefab="asset:templates/splash", enemySplashPrefab="asset:templates/enemy_splash",
                 deathParticles="asset:templates/death_particles", collectParticles="asset:templates/collect_particles",
                 sparkParticles="asset:templates/spark_particles", smokeParticles="asset:templates/smoke_particles"),
            comp("MotivationTextController"),
            comp("AudioController", jumpSound="asset:sounds/jump", landSound="asset:sounds/land",
                 shatterSound="asset:sounds/shatter", buttonSound="asset:sounds/button", panelSound="asset:sounds/panel"),
            comp("AudioSource")),
        obj("LevelGenerator", comp("LevelGenerator", aiBoy="@Rival:AIPlayerController")),
        obj("TurnController", comp("TurnController", players=["@Player:PlayerController", "@Rival:AIPlayerController"])),
        obj("Input", comp("InputController"), comp("PlayerInput")),
        obj("FirstMoveMessenger", comp("FirstMoveMessenger", aiPlayerController="@Rival:AIPlayerController",
                                       playerController="@Player:PlayerController")),
        *scene_racers.racers(),
        obj("Main Camera", comp("Camera", fieldOfView=60),
            children=[obj("ButtonRig", children=[button(1, -0.9), button(2, 0), button(3, 0.9)], position=[0, -1.55, 4.2])],
            tag="MainCamera", position=[-1, 4.5, -6], rotation=[25, 0, 0]),
        obj("FollowCam", comp("VirtualCamera", priority=10, follow="@Player", followOffset=[-1, 4.5, -6], damping=0.25),
            comp("CameraAxisLock", lockX=True, m_XPosition=-1),
            position=[-1, 4.5, -6], rotation=[25, 0, 0]),
        obj("DeathZone", comp("BoxCollider", isTrigger=True, size=[12, 1, 400]), comp("DeathTrigger"),
            position=[-1, -3, 150]),
        obj("ObjectCatcher", comp("BoxCollider", isTrigger=True, size=[40, 1, 400]), comp("ObjectCatcher"),
            position=[-1, -12, 150]),
        obj("Canvas", comp("Canvas"), rect(size=[720, 1280]), children=[
            obj("TopBar", rect(pos=[0, -70], size=[720, 140], amin=[0.5, 1], amax=[0.5, 1]), comp("CanvasGroup"), children=[
                obj("LevelText", rect(pos=[-150, 0], size=[300, 80]), comp("TextLabel", text="LEVEL", fontSize=48)),
                obj("GoldIcon", rect(pos=COIN_ICON_AT, size=[64, 64]), comp("UiImage", sprite="coin"), children=[
                    obj("CoinText", rect(pos=COIN_TEXT_AT, size=COIN_TEXT_SIZE), comp("TextLabel", text="0", fontSize=44),
                        comp("Animator"))])]),
            obj("TouchGesture", rect(size=[160, 160]), comp("UiImage", sprite="hand"), active=False),
            obj("LevelClearedPanel", rect(**WHOLE_VIEW), comp("LevelClearedPanel", coinText="@Canvas/LevelClearedPanel/CoinText:TextLabel",
                                                                    coinWonText="@Canvas/LevelClearedPanel/CoinWonText:TextLabel"),
                comp("UiImage", color=[0, 0, 0, 0.6]), active=False, children=[
                obj("Title", rect(pos=[0, 300], size=[600, 120]), comp("TextLabel", text="LEVEL CLEARED", fontSize=64)),
                obj("CoinText", rect(pos=[0, 120], size=[400, 80]), comp("TextLabel", text="0", fontSize=52)),
                obj("CoinWonText", rect(pos=[0, 20], size=[400, 80]), comp("TextLabel", text="+0", fontSize=52)),
                obj("NextButton", rect(pos=[0, -250], size=[360, 120]), comp("UiImage", color=[0.3, 0.8, 0.4, 1]),
                    comp("UiButton", onClick=[BUTTON_SOUND, {"target": "@GameManager:GameController", "method": "GotoNextLevel"}]),
                    children=[obj("Label", rect(size=[360, 120]), comp("TextLabel", text="NEXT", fontSize=52))])]),
            obj("LevelFailedPanel", rect(**WHOLE_VIEW), comp("LevelFailedPanel"), comp("UiImage", color=[0, 0, 0, 0.6]),
                active=False, children=[
                obj("Title", rect(pos=[0, 300], size=[600, 120]), comp("TextLabel", text="LEVEL FAILED", fontSize=64)),
                obj("RetryButton", rect(pos=[0, -250], size=[360, 120]), comp("UiImage", color=[1.0, 0.5, 0.3, 1]),
                    comp("UiButton", onClick=[BUTTON_SOUND, {"target": "@GameManager:GameController", "method": "RestartLevel"}]),
                    children=[obj("Label", rect(size=[360, 120]), comp("TextLabel", text="RETRY", fontSize=52))])]),
        ]),
    ]
    scene_hud.add(objects)
    scene_tutorial.add(objects)
    scene_anim.animate(objects)
    wallrun_course.add_to_main(objects)
    return {"objects": objects}


def outputs():
    return {"assets/scenes/Main.json": json_bytes(scene())}


if __name__ == "__main__":
    import sys

    import generate
    sys.exit(generate.main(["main"] + sys.argv[1:]))
