"""The tutorial's objects in the Main scene: the manager with one tutorial for each of the first two
levels, the hand and the ring that guide the presses, and the first-tap prompt.

make_main_scene.py calls add(objects) once, after it has built the scene's root objects.
"""
from content_kit import comp, rect

BUTTONS = "@Main Camera/ButtonRig/JumpButton{}"
# The jump buttons each tutorial points at, in the order the player is to press them.
TUTORIAL_PRESSES = [(1, 2, 3), (2, 3, 1)]


def _rect(pos=(0, 0), size=(100, 100)):
    """The tutorial's rects keep the anchors' defaults."""
    return rect(pos, size, anchored=False)


def _tutorial(presses):
    return comp("Tutorial", enabled=False, points=[BUTTONS.format(n) for n in presses],
                touchGesture="@Canvas/TutorialHand", touchCircle="@TutorialRing",
                canvasRectTransform="@Canvas:UiRect")


def _manager():
    return {"name": "TutorialManager",
            "components": [comp("TutorialManager")] + [_tutorial(p) for p in TUTORIAL_PRESSES]}


def _ring():
    # Flat, and without a collider: the presses' casts must reach the buttons, not the ring.
    return {"name": "TutorialRing", "active": False, "scale": [0.9, 0.02, 0.9],
            "components": [comp("MeshRenderer", mesh="cylinder", overrideColor=True, color=[1.0, 0.9, 0.2])]}


def _tutorial_hand():
    # The fingertip sits at the object's point, so the picture hangs below and right of it.
    return {"name": "TutorialHand", "active": False,
            "components": [_rect(size=(140, 140)), comp("CanvasGroup", alpha=0)],
            "children": [{"name": "Hand", "components": [_rect(pos=(35, -60), size=(120, 120)),
                                                         comp("UiImage", sprite="hand")]}]}


def _tap_to_play():
    prompt = "@Canvas/TapToPlay/"
    hand = {"name": "Hand", "components": [
        _rect(pos=(60, -40), size=(110, 110)), comp("UiImage", sprite="hand"), comp("Animator"),
        comp("TouchGesture", touchDot=prompt + "Dot:UiImage", text=prompt + "Text:TextLabel")],
        "children": [{"name": "Tip", "components": [_rect(pos=(-25, 50), size=(4, 4))]}]}
    return {"name": "TapToPlay", "components": [
        _rect(pos=(0, 160), size=(520, 260)), comp("CanvasGroup"), comp("Animator"), comp("TapToPlayButton")],
        "children": [
            {"name": "Text", "components": [_rect(pos=(0, 70), size=(520, 90)),
                                           comp("TextLabel", text="TAP TO PLAY", fontSize=56)]},
            {"name": "Dot", "components": [_rect(size=(28, 28)), comp("UiImage", color=[1, 1, 1, 0.8])]},
            hand]}


def add(objects):
    """Adds the tutorial's objects to the scene's root objects and to its canvas."""
    objects.append(_manager())
    objects.append(_ring())
    canvas = next(o for o in objects if o["name"] == "Canvas")
    canvas["children"].extend([_tutorial_hand(), _tap_to_play()])
