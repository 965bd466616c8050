"""Animation controllers on the Main scene's widgets: the coin label's "GoldPulse", the panels' pop-in
and the panel buttons' press. Works on the object list that tools/make_main_scene.py builds."""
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
    animator(find(objects, "Canvas/TopBar/GoldIcon/CoinText"), "asset:anim/coin_text")
    for panel, button in (("LevelClearedPanel", "NextButton"), ("LevelFailedPanel", "RetryButton")):
        animator(find(objects, f"Canvas/{panel}"), "asset:anim/panel")
        b = find(objects, f"Canvas/{panel}/{button}")
        animator(b, "asset:anim/button")
        click = component(b, "UiButton")["fields"]["onClick"]
        click.append({"target": f"@Canvas/{panel}/{button}:Animator", "method": "SetTrigger", "arg": "press"})
