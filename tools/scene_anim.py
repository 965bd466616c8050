"""Animation controllers on the Main scene's widgets: the coin label's "GoldPulse", the panels' pop-in
and the panel buttons' press. Works on the object list that tools/make_main_scene.py builds."""


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(path)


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
        click = next(c for c in b["components"] if c["type"] == "UiButton")["fields"]["onClick"]
        click.append({"target": f"@Canvas/{panel}/{button}:Animator", "method": "SetTrigger", "arg": "press"})
