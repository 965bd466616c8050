"""Animation controllers on the Main scene's widgets: the coin labels' "GoldPulse" (the top bar's, and
the cleared panel's as its coins land), the failed panel's "MotivationText" pop, the tap prompt's pulse
and fade with its tapping hand, the panels' pop-in and the panel buttons' press. Works on the object
list that tools/make_main_scene.py builds; tools/check_anim.py fails on an Animator left without one."""
from content_kit import component, find


def animator(o, controller):
    """Gives the object an Animator on the controller, reusing one it already has."""
    comps = o.setdefault("components", [])
    for c in comps:
        if c["type"] == "Animator":
            c.setdefault("fields", {})["controller"] = controller
            return
    comps.append({"type": "Animator", "fields": {"controller": controller}})


def animate(objects):
    for path, controller in (("Canvas/TopBar/GoldIcon/CoinText", "coin_text"),
                             ("Canvas/LevelClearedPanel/CoinText", "coin_text"),
                             ("Canvas/MotivationText", "motivation_text"),
                             ("Canvas/TapToPlay", "tap_to_play"), ("Canvas/TapToPlay/Hand", "touch_gesture")):
        animator(find(objects, path), f"asset:anim/{controller}")
    for panel, button in (("LevelClearedPanel", "NextButton"), ("LevelFailedPanel", "RetryButton")):
        animator(find(objects, f"Canvas/{panel}"), "asset:anim/panel")
        b = find(objects, f"Canvas/{panel}/{button}")
        animator(b, "asset:anim/button")
        click = component(b, "UiButton")["fields"]["onClick"]
        click.append({"target": f"@Canvas/{panel}/{button}:Animator", "method": "SetTrigger", "arg": "press"})
