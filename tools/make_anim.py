"""The animation clips and controllers under assets/anim/, which tools/generate.py writes or checks.

The racers' clips animate the shared skeleton that
tools/scene_racers.py builds (Model, Model/Head, Model/Head/TopL|TopR, Model/Tail, Model/ShoulderL|R,
Model/HipL|R, Dust), the wall-runners' clips the one of tools/runner_body.py; the HUD clips animate the
widget they sit on. tools/check_anim.py (in ctest) fails on a clip or controller that nothing uses.
"""
import runner_body
from content_kit import json_bytes


def curve(path, prop, keys, ease="smooth"):
    return {"path": path, "property": prop, "ease": ease, "keys": [list(k) for k in keys]}


def clip(name, length, curves, loop=False, events=()):
    fields = {"length": length, "loop": loop, "curves": curves}
    if events:
        fields["events"] = list(events)
    write(name, {"type": "AnimationClip", "fields": fields})


def controller(name, states, transitions=(), triggers=(), bools=()):
    layer = {"name": "Base", "states": states, "transitions": list(transitions)}
    fields = {"layers": [layer]}
    if triggers:
        fields["triggers"] = list(triggers)
    if bools:
        fields["bools"] = list(bools)
    write(name, {"type": "AnimatorController", "fields": fields})


_files = {}  # what clip() and controller() have made so far, for outputs()


def write(name, data):
    path = f"assets/anim/{name}.json"
    assert path not in _files, f"two assets named anim/{name}"
    _files[path] = json_bytes(data)


def state(name, clip_name, speed=1):
    s = {"name": name, "clip": f"asset:anim/{clip_name}"}
    if speed != 1:
        s["speed"] = speed
    return s


def on(trigger, to, duration=0.1, frm="any"):
    return {"from": frm, "to": to, "trigger": trigger, "duration": duration}


def after(frm, to, duration=0.1, exit_time=1):
    return {"from": frm, "to": to, "exitTime": exit_time, "duration": duration}


def when(flag, value, frm, to, duration=0.1):
    return {"from": frm, "to": to, "bool": flag, "value": value, "duration": duration}


# The springy parts' rest pose: every racer clip holds them, so the pose is written each frame and the
# jiggle bones lag behind an animated pose instead of their own last output.
EAR_L, EAR_R, TAIL = (-0.12, 0.2, 0), (0.12, 0.2, 0), (0, 0.38, -0.3)


def springs(length, wiggle=0.0):
    half = length / 2
    return [
        curve("Model/Head/TopL", "position", [(0, *EAR_L), (length, *EAR_L)], "step"),
        curve("Model/Head/TopR", "position", [(0, *EAR_R), (length, *EAR_R)], "step"),
        curve("Model/Tail", "position", [(0, *TAIL), (length, *TAIL)], "step"),
        curve("Model/Head/TopL", "rotation", [(0, 0, 0, -15), (half, 0, 0, -15 - wiggle), (length, 0, 0, -15)]),
        curve("Model/Head/TopR", "rotation", [(0, 0, 0, 15), (half, 0, 0, 15 + wiggle), (length, 0, 0, 15)]),
        curve("Model/Tail", "rotation", [(0, 0, 0, 0), (half, 0, wiggle * 2, 0), (length, 0, 0, 0)]),
    ]


def limbs(length, shoulder, hip, phases=2):
    """Arms (about Z, outwards) and legs (about X) swinging `phases` times, left and right opposed."""
    keys = lambda amp, sign: [(length * i / phases, *amp(sign * (1 if i % 2 else -1)))
                              for i in range(phases + 1)]
    return [
        curve("Model/ShoulderL", "rotation", keys(lambda s: (shoulder[0] * s, 0, shoulder[1]), 1)),
        curve("Model/ShoulderR", "rotation", keys(lambda s: (-shoulder[0] * s, 0, -shoulder[1]), 1)),
        curve("Model/HipL", "rotation", keys(lambda s: (hip * s, 0, 0), 1)),
        curve("Model/HipR", "rotation", keys(lambda s: (-hip * s, 0, 0), 1)),
    ]


def racer_clips():
    clip("racer_idle", 1.2, loop=True, curves=springs(1.2, 6) + [
        curve("Model", "scale", [(0, 1, 1, 1), (0.6, 1.03, 0.97, 1.03), (1.2, 1, 1, 1)]),
        curve("Model/Head", "rotation", [(0, 0, 0, 0), (0.6, 4, 0, 0), (1.2, 0, 0, 0)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 8), (0.6, 0, 0, 12), (1.2, 0, 0, 8)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -8), (0.6, 0, 0, -12), (1.2, 0, 0, -8)]),
    ])
    clip("racer_jump", 0.55, curves=springs(0.55) + [
        curve("Model", "scale", [(0, 1.15, 0.8, 1.15), (0.1, 0.85, 1.2, 0.85), (0.35, 1, 1, 1)]),
        curve("Model", "rotation", [(0, 0, 0, 0), (0.25, 12, 0, 0), (0.55, 0, 0, 0)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 10), (0.15, 0, 0, 140), (0.45, 0, 0, 60)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -10), (0.15, 0, 0, -140), (0.45, 0, 0, -60)]),
        curve("Model/HipL", "rotation", [(0, 0, 0, 0), (0.15, -35, 0, 0), (0.45, 0, 0, 0)]),
        curve("Model/HipR", "rotation", [(0, 0, 0, 0), (0.15, -20, 0, 0), (0.45, 0, 0, 0)]),
    ])
    clip("racer_land", 0.3, events=[{"time": 0, "path": "Dust", "method": "Play"}], curves=springs(0.3) + [
        curve("Model", "scale", [(0, 1.3, 0.7, 1.3), (0.12, 0.92, 1.1, 0.92), (0.3, 1, 1, 1)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 50), (0.3, 0, 0, 8)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -50), (0.3, 0, 0, -8)]),
    ])
    clip("racer_dance", 0.8, loop=True, curves=springs(0.8, 12) + [
        curve("Model", "position", [(0, 0, 0, 0), (0.2, 0, 0.25, 0), (0.4, 0, 0, 0), (0.6, 0, 0.25, 0), (0.8, 0, 0, 0)]),
        curve("Model", "rotation", [(0, 0, -25, 0), (0.4, 0, 25, 0), (0.8, 0, -25, 0)]),
        curve("Model/Head", "rotation", [(0, 0, 0, -10), (0.4, 0, 0, 10), (0.8, 0, 0, -10)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 150), (0.2, 0, 0, 110), (0.4, 0, 0, 150), (0.6, 0, 0, 110), (0.8, 0, 0, 150)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -110), (0.2, 0, 0, -150), (0.4, 0, 0, -110), (0.6, 0, 0, -150), (0.8, 0, 0, -110)]),
    ])
    clip("racer_die", 0.5, curves=springs(0.5) + [
        curve("Model", "scale", [(0, 1, 1, 1), (0.15, 1.4, 0.3, 1.4), (0.5, 0, 0, 0)]),
        curve("Model", "rotation", [(0, 0, 0, 0), (0.17, 0, 120, 0), (0.34, 0, 240, 0), (0.5, 0, 359, 0)], "linear"),
    ])
    clip("racer_run", 0.45, loop=True, curves=springs(0.45, 8) + limbs(0.45, (35, 10), 35) + [
        curve("Model", "position", [(0, 0, 0, 0), (0.1125, 0, 0.06, 0), (0.225, 0, 0, 0), (0.3375, 0, 0.06, 0), (0.45, 0, 0, 0)]),
        curve("Model", "rotation", [(0, 10, 0, 0), (0.45, 10, 0, 0)], "step"),
    ])
    clip("racer_sad", 2.0, loop=True, curves=springs(2.0, 3) + [
        curve("Model", "scale", [(0, 1.02, 0.92, 1.02), (1, 1.04, 0.9, 1.04), (2, 1.02, 0.92, 1.02)]),
        curve("Model/Head", "rotation", [(0, 25, 0, 0), (1, 28, 0, 6), (2, 25, 0, 0)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 3), (2, 0, 0, 3)], "step"),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -3), (2, 0, 0, -3)], "step"),
    ])
    racer_states = [state("idle", "racer_idle"), state("jump", "racer_jump"), state("land", "racer_land"),
                    state("dance", "racer_dance"), state("die", "racer_die"), state("run", "racer_run"),
                    state("sad", "racer_sad")]
    # Jumps and landings come only from the racing states: a landing after the finish must not end the
    # dance. A trigger that finds no way out of the state waits (a push's jump, set while still in the
    # air, plays once the landing is over).
    controller("racer", racer_states, [
        *(on("jump", "jump", 0.05, frm) for frm in ("idle", "land", "run")),
        *(on("land", "land", 0.05, frm) for frm in ("jump", "idle")),
        after("land", "idle", 0.15), on("dance", "dance", 0.2), on("die", "die", 0.05),
        on("run", "run", 0.15, "idle"), on("sad", "sad", 0.3),
    ], triggers=["jump", "land", "dance", "die", "run", "sad"])


# The wall-runners' skeleton (tools/runner_body.py): every clip holds the springy ponytail's rest pose.
PONYTAIL = runner_body.TAIL


def ponytail(length, sway=0.0):
    return [curve("Model/Head/Tail", "position", [(0, *PONYTAIL), (length, *PONYTAIL)], "step"),
            curve("Model/Head/Tail", "rotation", [(0, 0, 0, 0), (length / 2, sway, 0, 0), (length, 0, 0, 0)])]


def pose(length, **parts):
    """Holds each named part (Model, Head, ShoulderL...) at an Euler rotation for the whole clip."""
    paths = {"Model": "Model", "Head": "Model/Head"}
    return [curve(paths.get(k, f"Model/{k}"), "rotation", [(0, *v), (length, *v)], "step") for k, v in parts.items()]


def runner_clip(name, length, curves, **kw):
    """A runner clip: its curves' paths lie below the runner's feet (runner_body.ROOT)."""
    clip(name, length, [dict(c, path=f"{runner_body.ROOT}/{c['path']}") for c in curves], **kw)


def runner_clips():
    runner_clip("runner_idle", 1.6, loop=True, curves=ponytail(1.6, 6) + [
        curve("Model", "scale", [(0, 1, 1, 1), (0.8, 1.02, 0.98, 1.02), (1.6, 1, 1, 1)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 6), (0.8, 0, 0, 10), (1.6, 0, 0, 6)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -6), (0.8, 0, 0, -10), (1.6, 0, 0, -6)]),
    ])
    # A sprint: legs and arms swing opposed twice a stride, the body leans into the run and bobs.
    runner_clip("runner_run", 0.4, loop=True, curves=ponytail(0.4, 25) + limbs(0.4, (55, 6), 50) + [
        curve("Model", "position", [(0, 0, 0, 0), (0.1, 0, 0.07, 0), (0.2, 0, 0, 0), (0.3, 0, 0.07, 0), (0.4, 0, 0, 0)]),
        *pose(0.4, Model=(12, 0, 0), Head=(-8, 0, 0)),
    ])
    # A hop: crouch, spring, tuck the knees and throw the arms up, then hold the tuck.
    runner_clip("runner_hop", 0.45, curves=ponytail(0.45, -30) + [
        curve("Model", "scale", [(0, 1.12, 0.85, 1.12), (0.08, 0.9, 1.12, 0.9), (0.3, 1, 1, 1)]),
        curve("Model/HipL", "rotation", [(0, 0, 0, 0), (0.15, -70, 0, 0), (0.45, -60, 0, 0)]),
        curve("Model/HipR", "rotation", [(0, 0, 0, 0), (0.15, -40, 0, 0), (0.45, -30, 0, 0)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 10), (0.15, 0, 0, 150), (0.45, 0, 0, 130)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -10), (0.15, 0, 0, -150), (0.45, 0, 0, -130)]),
    ])
    # Flying onto a wall: spread like a star, arms and legs flung wide, fluttering, leaning back to land.
    runner_clip("runner_fly", 0.5, loop=True, curves=ponytail(0.5, -40) + [
        *pose(0.5, Model=(-20, 0, 0), Head=(-15, 0, 0)),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 105), (0.25, 0, 0, 125), (0.5, 0, 0, 105)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -105), (0.25, 0, 0, -125), (0.5, 0, 0, -105)]),
        curve("Model/HipL", "rotation", [(0, 0, 0, -35), (0.25, 0, 0, -25), (0.5, 0, 0, -35)]),
        curve("Model/HipR", "rotation", [(0, 0, 0, 35), (0.25, 0, 0, 25), (0.5, 0, 0, 35)]),
    ])
    # The winner: jumps, twirls round once a loop and waves both arms over its head.
    runner_clip("runner_dance", 1.6, loop=True, curves=ponytail(1.6, 35) + [
        curve("Model", "position", [(0, 0, 0, 0), (0.2, 0, 0.35, 0), (0.4, 0, 0, 0), (0.6, 0, 0.35, 0), (0.8, 0, 0, 0),
                                    (1.0, 0, 0.35, 0), (1.2, 0, 0, 0), (1.4, 0, 0.35, 0), (1.6, 0, 0, 0)]),
        curve("Model", "rotation", [(0, 0, 0, 0), (0.4, 0, 90, 0), (0.8, 0, 180, 0), (1.2, 0, 270, 0), (1.6, 0, 360, 0)],
              "linear"),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 165), (0.2, 0, 0, 120), (0.4, 0, 0, 165), (0.6, 0, 0, 120),
                                              (0.8, 0, 0, 165), (1.0, 0, 0, 120), (1.2, 0, 0, 165), (1.4, 0, 0, 120), (1.6, 0, 0, 165)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, -120), (0.2, 0, 0, -165), (0.4, 0, 0, -120), (0.6, 0, 0, -165),
                                              (0.8, 0, 0, -120), (1.0, 0, 0, -165), (1.2, 0, 0, -120), (1.4, 0, 0, -165), (1.6, 0, 0, -120)]),
        curve("Model/HipL", "rotation", [(0, 0, 0, 0), (0.2, -45, 0, 0), (0.4, 0, 0, 0), (1.6, 0, 0, 0)]),
        curve("Model/HipR", "rotation", [(0, 0, 0, 0), (0.6, 0, 0, 0), (0.8, -45, 0, 0), (1.0, 0, 0, 0), (1.6, 0, 0, 0)]),
    ])
    # Beaten to the line: slumped, head hung, arms limp, swaying slowly.
    runner_clip("runner_sad", 2.0, loop=True, curves=ponytail(2.0, 4) + [
        curve("Model", "rotation", [(0, 22, 0, -4), (1, 22, 0, 4), (2, 22, 0, -4)]),
        curve("Model/Head", "rotation", [(0, 45, 0, 0), (1, 48, 0, 6), (2, 45, 0, 0)]),
        *pose(2.0, ShoulderL=(-20, 0, 2), ShoulderR=(-20, 0, -2), HipL=(-15, 0, 0), HipR=(-15, 0, 0)),
        curve("Model", "scale", [(0, 1.02, 0.93, 1.02), (1, 1.03, 0.91, 1.03), (2, 1.02, 0.93, 1.02)]),
    ])
    # Knocked out: thrown up and over backwards onto its back, it lies still a moment and is gone with a
    # pop. The camera keeps the runner framed until this has played.
    runner_clip("runner_die", 1.6, curves=ponytail(1.6, 50) + [
        curve("Model", "position", [(0, 0, 0, 0), (0.25, 0, 0.7, -0.4), (0.55, 0, 0.15, -1.0), (1.6, 0, 0.15, -1.0)]),
        curve("Model", "rotation", [(0, 0, 0, 0), (0.25, -60, 0, 0), (0.55, -90, 0, 0), (1.6, -90, 0, 0)]),
        curve("Model", "scale", [(0, 1, 1, 1), (1.2, 1, 1, 1), (1.35, 1.25, 1.25, 1.25), (1.6, 0, 0, 0)]),
        curve("Model/ShoulderL", "rotation", [(0, 0, 0, 0), (0.3, 0, 0, 120), (0.55, 0, 0, 80)]),
        curve("Model/ShoulderR", "rotation", [(0, 0, 0, 0), (0.3, 0, 0, -120), (0.55, 0, 0, -80)]),
        curve("Model/HipL", "rotation", [(0, 0, 0, 0), (0.3, -50, 0, 0), (0.55, -10, 0, 0)]),
        curve("Model/HipR", "rotation", [(0, 0, 0, 0), (0.3, -20, 0, 0), (0.55, 5, 0, 0)]),
    ])
    # The runners' states follow their controller's: a trigger for the start, the finish and death, a bool
    # for the hop and one for the flight onto another surface (which lands back into the run).
    controller("runner", [state("idle", "runner_idle"), state("run", "runner_run"), state("jump", "runner_hop"),
                          state("fly", "runner_fly"), state("dance", "runner_dance"), state("sad", "runner_sad"),
                          state("die", "runner_die")], [
        on("run", "run", 0.15), when("jump", True, "run", "jump", 0.05),
        when("fly", True, "run", "fly", 0.1), when("fly", True, "jump", "fly", 0.1),
        when("fly", False, "fly", "run", 0.15), when("jump", False, "jump", "run", 0.1),
        on("dance", "dance", 0.2), on("sad", "sad", 0.3), on("die", "die", 0.05),
    ], triggers=["run", "dance", "sad", "die"], bools=["jump", "fly"])


def hud_clips():
    clip("gold_pulse", 0.4, [curve("", "scale", [(0, 1, 1, 1), (0.2, 1.4, 1.4, 1), (0.4, 1, 1, 1)])])
    controller("coin_text", ["idle", state("GoldPulse", "gold_pulse")], [after("GoldPulse", "idle", 0)])
    clip("motivation_pop", 1.2, [
        curve("", "scale", [(0, 0.3, 0.3, 1), (0.2, 1.15, 1.15, 1), (0.3, 1, 1, 1), (0.9, 1, 1, 1), (1.2, 1.1, 1.1, 1)]),
        curve("", "alpha", [(0, 0), (0.15, 1), (0.9, 1), (1.2, 0)]),
    ])
    # Between shows the text stays invisible, however its label was authored.
    clip("motivation_hidden", 1.0, loop=True, curves=[curve("", "alpha", [(0, 0), (1, 0)], "step")])
    controller("motivation_text", [state("hidden", "motivation_hidden"), state("MotivationText", "motivation_pop")],
               [after("MotivationText", "hidden", 0)])
    clip("tap_idle", 1.0, loop=True, curves=[curve("", "scale", [(0, 1, 1, 1), (0.5, 1.08, 1.08, 1), (1, 1, 1, 1)])])
    clip("fade_out", 0.5, [curve("", "alpha", [(0, 1), (0.5, 0)]), curve("", "scale", [(0, 1, 1, 1), (0.5, 1.2, 1.2, 1)])],
         events=[{"time": 0.5, "method": "OnFadeEnd"}])
    controller("tap_to_play", [state("idle", "tap_idle"), state("fade_out", "fade_out")],
               [on("fade_out", "fade_out", 0.05)], triggers=["fade_out"])
    # The prompt's hand taps the screen over and over; its events are the hand's own no-op hooks.
    clip("hand_tap", 1.2, loop=True, events=[{"time": 0.35, "method": "OnTouchStarted"},
                                              {"time": 0.6, "method": "OnTouchRemoved"}], curves=[
        curve("", "scale", [(0, 1, 1, 1), (0.3, 0.82, 0.82, 1), (0.6, 0.82, 0.82, 1), (0.85, 1, 1, 1), (1.2, 1, 1, 1)])])
    controller("touch_gesture", [state("tap", "hand_tap")])
    clip("pulse", 0.6, loop=True, curves=[curve("", "scale", [(0, 1, 1, 1), (0.3, 1.15, 1.15, 1.15), (0.6, 1, 1, 1)])])
    controller("text_pulse", ["idle", state("pulse", "pulse")],
               [when("pulse", True, "idle", "pulse", 0.1), when("pulse", False, "pulse", "idle", 0.1)], bools=["pulse"])
    clip("button_idle", 1.4, loop=True, curves=[curve("", "scale", [(0, 1, 1, 1), (0.7, 1.04, 1.04, 1), (1.4, 1, 1, 1)])])
    clip("button_press", 0.2, [curve("", "scale", [(0, 1, 1, 1), (0.06, 0.88, 0.88, 1), (0.14, 1.05, 1.05, 1), (0.2, 1, 1, 1)])])
    controller("button", [state("idle", "button_idle"), state("press", "button_press")],
               [on("press", "press", 0), after("press", "idle", 0.05)], triggers=["press"])
    clip("pop_in", 0.35, [curve("", "scale", [(0, 0.6, 0.6, 1), (0.22, 1.06, 1.06, 1), (0.35, 1, 1, 1)])])
    controller("panel", [state("pop_in", "pop_in"), "shown"], [after("pop_in", "shown", 0)])


def outputs():
    _files.clear()
    racer_clips()
    runner_clips()
    hud_clips()
    return dict(_files)


if __name__ == "__main__":
    import sys

    import generate
    sys.exit(generate.main(["anim"] + sys.argv[1:]))
