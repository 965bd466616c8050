"""The wall-run course: numbered floors and walls that runners race along, a wall to fly onto and climb,
a pit that ends the slow ones, and a finish that makes the first one dance.

Used three ways: level_scenery() puts the props and, in some levels, a course beside the lanes (called
from make_levels.py), add_to_main() gives the Main scene what the runners need (called from
make_main_scene.py), and outputs() gives assets/scenes/WallRun.json, the course on its own with the
camera group and the joystick, for tools/generate.py.
"""
import course_view
import runner_body
from content_kit import SPACING, comp, json_bytes, obj, rect

# The lanes and the hazard volumes of the Main scene, which the course must stay clear of.
LANE_BAND = (-2.5 - 1.0, 0.5 + 1.0)  # x from the rival's lane edge to the player's, with a metre spare
DEATH_ZONE_TOP = -2.5                # the DeathZone spans y -3.5..-2.5; the ObjectCatcher lies below it

FLOOR, WALL_FACE, TOP, FINISH, TOP_Y = 18.0, 22.0, 34.0, 42.0, 6.0
HALF_HEIGHT = 1.0  # the runner's capsule; its body (tools/runner_body.py) stands at the capsule's foot
JUMP_SPEED, GRAVITY = 6, 8  # a hop rises JUMP_SPEED ** 2 / (2 * GRAVITY) = 2.25 m
RUNNER_COLOURS = [[1.0, 0.8, 0.2], [0.6, 0.3, 0.9], [0.2, 0.8, 0.8], [0.9, 0.4, 0.6]]
# Each runner's wits: the chance of taking a later surface it sees, and of a hop at each random tick.
RUNNER_WITS = [(1.0, 0.2), (0.85, 0.4), (0.6, 0.3), (0.3, 0.5)]


def box(name, centre, size, colour, index=None, tag="Surface", layer="Surface", trigger=False):
    components = [comp("BoxCollider", size=size, isTrigger=True)] if trigger else [
        comp("MeshRenderer", mesh="cube", overrideColor=True, color=colour), comp("BoxCollider", size=[1, 1, 1])]
    if index is not None:
        components.append(comp("Surface", index=index))
    o = {"name": name, "tag": tag, "layer": layer, "position": centre, "components": components}
    if not trigger:
        o["scale"] = size
    return o


def surfaces(width):
    """The course in its own space: +Z along the run, floor top at y 0, x centred on 0."""
    w = width
    return [
        box("Floor", [0, -0.5, FLOOR / 2], [w, 1, FLOOR], [0.55, 0.75, 0.45], 0),
        box("Hurdle", [0, 0.6, 8], [w, 1.2, 0.4], [0.9, 0.3, 0.2], tag="Obstacle", layer="Obstacle"),
        box("Pit", [0, -2.0, (FLOOR + WALL_FACE) / 2], [w, 0.5, WALL_FACE - FLOOR], [0.3, 0.1, 0.1],
            tag="Obstacle", layer="Obstacle"),
        # The wall ends under the top's slab: two top faces in one plane would fight over the pixels.
        box("Wall", [0, (TOP_Y - 2.5) / 2, WALL_FACE + 0.5], [w, TOP_Y + 0.5, 1], [0.85, 0.8, 0.7], 1),
        box("Top", [0, TOP_Y - 0.5, (WALL_FACE + TOP) / 2], [w, 1, TOP - WALL_FACE], [0.55, 0.75, 0.45], 2),
        box("FinishPad", [0, TOP_Y - 0.5, (TOP + FINISH) / 2], [w, 1, FINISH - TOP], [1, 1, 1], 3, tag="Finish"),
        box("FinishLine", [0, TOP_Y + 1, TOP + 3], [w, 2, 0.5], None, tag="Finish", layer="Default", trigger=True),
    ]


def runner(i, x, path):
    me = f"{path}/Runner{i + 1}"
    wits, hops = RUNNER_WITS[i % len(RUNNER_WITS)]
    return {"name": f"Runner{i + 1}", "layer": "Player", "position": [x, HALF_HEIGHT, 1],
            "components": [
                comp("CapsuleCollider", radius=0.4, height=2 * HALF_HEIGHT),
                comp("RigidBody", mass=1, useGravity=False, constraints=112, friction=0),
                comp("Animator", controller="asset:anim/runner"),
                comp("NPCController", animator=f"@{me}:Animator", trailParticles=f"@{me}/Trail:ParticleSystem",
                     dustTrailParticles=f"@{me}/Dust:ParticleSystem", intelligence=wits, randomJumpChance=hops,
                     moveSpeed=3.5, gravity=GRAVITY, jumpSpeed=JUMP_SPEED, obstacleJumpDistance=1.5)],
            "children": [runner_body.model(obj, comp, RUNNER_COLOURS[i % 4], HALF_HEIGHT),
                         {"name": "Trail", "components": [comp("ParticleSystem", playOnEnable=False)]},
                         {"name": "Dust", "components": [comp("ParticleSystem", playOnEnable=False)]}]}


def fighting_faces(boxes):
    """Pairs of boxes with faces in one plane, facing one way and overlapping: the depth test cannot
    tell them apart, and they flicker in stripes."""
    out = []
    solid = [b for b in boxes if "scale" in b]
    for i, a in enumerate(solid):
        for b in solid[i + 1:]:
            for axis in range(3):
                for side in (-0.5, 0.5):
                    pa = a["position"][axis] + side * a["scale"][axis]
                    pb = b["position"][axis] + side * b["scale"][axis]
                    if abs(pa - pb) > 1e-6:
                        continue
                    overlap = [min(a["position"][k] + a["scale"][k] / 2, b["position"][k] + b["scale"][k] / 2) -
                               max(a["position"][k] - a["scale"][k] / 2, b["position"][k] - b["scale"][k] / 2)
                               for k in range(3) if k != axis]
                    if all(o > 1e-6 for o in overlap):
                        out.append((a["name"], b["name"], "xyz"[axis], pa))
    return out


def course(name, origin, width, count, path):
    """The course root at origin with count runners side by side; path is its reference path."""
    fighting = fighting_faces(surfaces(width))
    assert not fighting, f"faces in one plane: {fighting}"
    xs = [(i - (count - 1) / 2) * (width / count) for i in range(count)]
    runners = {"name": "Runners", "children": [runner(i, x, f"{path}/Runners") for i, x in enumerate(xs)]}
    return {"name": name, "position": origin, "children": surfaces(width) + [runners]}


def check_clear(root):
    """Every collider of the course stays out of the lane band and above the Main scene's hazard volumes."""
    ox, oy = root["position"][0], root["position"][1]
    for o in root["children"]:
        if "scale" not in o:
            continue
        (x, y, _), (w, h, _) = o["position"], o["scale"]
        lo, hi = ox + x - w / 2, ox + x + w / 2
        assert hi < LANE_BAND[0] or lo > LANE_BAND[1], f"{o['name']} at x {lo}..{hi} crosses the lanes"
        assert oy + y - h / 2 > DEATH_ZONE_TOP, f"{o['name']} reaches down into the DeathZone"


def runner_reach(origin, width):
    """Points of the room a runner's body takes on the course at origin: along the floor, up the wall's
    face and over the top, each as high as the body and a hop above it."""
    ox, oy, oz = origin
    tall = runner_body.HEIGHT + JUMP_SPEED ** 2 / (2 * GRAVITY)
    path = ([(0, z, 0, tall) for z in range(0, int(FLOOR) + 1)] +
            [(y, WALL_FACE - runner_body.HEIGHT, y, 0) for y in range(0, int(TOP_Y) + 1)] +
            [(TOP_Y, z, 0, tall) for z in range(int(WALL_FACE), int(FINISH) + 1)])
    return [(ox + x, oy + y + up, oz + z) for x in (-width / 2, width / 2) for y, z, _, reach in path
            for up in (0, reach)]


# Where the course stands beside the lanes: off the player's right, far enough out that no runner shows
# over the player's way to the finish and up the bonus staircase.
LEVEL_COURSE = ([4.6, 0, 0], 2.7)


def level_course(n, blocks):
    """A course beside the lanes of levels 5, 7, 9...: to the player's right, in view of the race camera."""
    if n < 3 or n % 2 == 0 or blocks * SPACING < FINISH - 6:
        return []
    origin, width = LEVEL_COURSE
    root = course("WallRun", origin, width, 3, f"Level{n:02d}/WallRun")
    check_clear(root)
    over = course_view.covered(runner_reach(origin, width), (blocks - 1) * SPACING)
    assert not over, f"a runner at {over[0][1]} shows over the player's way when the player is at z {over[0][0]}"
    return [root]


def level_scenery(n, blocks, props):
    """What stands beside the lanes of level n: its props, and the course where it has one."""
    course = level_course(n, blocks)
    return props(n, blocks, course=bool(course)) + course


def add_to_main(objects):
    """The runners rank themselves on GameController's object."""
    game = next(o for o in objects if o["name"] == "GameManager")
    game["components"].append(comp("RankController"))


# The group's place before the runners join it is theirs at the start, which the camera starts on.
GROUP_START, CAMERA_OFFSET, CAMERA_TURN = [0, HALF_HEIGHT, 1], [-5.5, 4.2, -5.5], [28, 45, 0]
CAMERA_START = [g + o for g, o in zip(GROUP_START, CAMERA_OFFSET)]


def prompt():
    """Says how to start and how to look around; fades out on the first tap."""
    shadow = comp("UiShadow", color=[0, 0, 0, 0.45], distance=[3, -3])
    return obj("TapToPlay", rect(pos=(0, 330), size=(640, 200)), comp("CanvasGroup"),
               comp("Animator", controller="asset:anim/tap_to_play"), comp("TapToPlayButton"), children=[
        obj("Text", rect(pos=(0, 40), size=(640, 90)), comp("TextLabel", text="TAP TO START", fontSize=60), shadow),
        obj("Hint", rect(pos=(0, -40), size=(640, 60)),
            comp("TextLabel", text="THEN DRAG TO SWING THE CAMERA", fontSize=32), shadow)])


def wallrun_scene():
    return {"objects": [
        {"name": "GameManager", "components": [comp("GameController"), comp("RankController")]},
        {"name": "Input", "components": [comp("InputController")]},
        course("Course", [0, 0, 0], 4, 4, "Course"),
        {"name": "RunnerGroup", "position": GROUP_START, "components": [
            comp("TargetGroup"), comp("CameraTargetGroupController"),
            comp("RunnerFraming", runners="@Course/Runners", group="@RunnerGroup:CameraTargetGroupController",
                 joystick="@Canvas/Stick:VirtualJoystick", groupCamera="@GroupCam:VirtualCamera")]},
        # Close enough that a runner reads at phone size in portrait, the whole pack in view.
        {"name": "Main Camera", "tag": "MainCamera", "components": [comp("Camera", fieldOfView=60)],
         "position": CAMERA_START, "rotation": CAMERA_TURN},
        {"name": "GroupCam", "components": [comp("VirtualCamera", priority=10, follow="@RunnerGroup",
                                                 followOffset=CAMERA_OFFSET, damping=0.6)],
         "position": CAMERA_START, "rotation": CAMERA_TURN},
        {"name": "Canvas", "components": [comp("Canvas"), rect(size=[720, 1280])], "children": [
            prompt(),
            # The ring's radius is the knob's reach (VirtualJoystick::kKnobReach): at full tilt the knob sits on it.
            {"name": "Stick", "components": [rect(size=[400, 400]), comp("VirtualJoystick")], "children": [
                {"name": "Background", "components": [rect(size=[400, 400]),
                                                      comp("UiImage", sprite="ring", color=[1, 1, 1, 0.6])]},
                {"name": "Joystick", "components": [rect(size=[100, 100]),
                                                    comp("UiImage", sprite="circle", color=[1, 1, 1, 0.85])]}]}]},
    ]}


def outputs():
    return {"assets/scenes/WallRun.json": json_bytes(wallrun_scene())}


if __name__ == "__main__":
    import sys

    import generate
    sys.exit(generate.main(["wallrun"] + sys.argv[1:]))
