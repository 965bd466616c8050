"""The two racers of the Main scene, built from primitives so that the clips of assets/anim animate them.

Each racer keeps its physics and controller on its own object (which the jump moves) and carries its
look in a child `Model`, the skeleton that the racer clips name:
  Model/Body (the SkinnedMeshRenderer: one switch shows and hides every part), Model/Head with eyes,
  Model/Head/TopL and TopR (ears or antennae) and Model/Tail, all three springy (JiggleBone),
  Model/ShoulderL|R/Arm, Model/HipL|R/Leg, and Dust at the feet, played by the "land" clip.
"""
from content_kit import LANE_RULES, comp, obj

WHITE, BLACK = [1, 1, 1], [0.08, 0.08, 0.12]

LOOKS = {
    # The player: a blue round critter with long ears and a white puff of a tail.
    "Player": {"body": [0.2, 0.5, 1.0], "limbs": [0.15, 0.38, 0.85], "belly": [0.75, 0.88, 1.0],
               "top": ("ear", [0.3, 0.6, 1.0]), "tail": ("puff", WHITE)},
    # The rival: a red-orange bug with ball-tipped antennae and a short spike of a tail.
    "Rival": {"body": [1.0, 0.35, 0.3], "limbs": [0.85, 0.25, 0.2], "belly": [1.0, 0.8, 0.55],
              "top": ("antenna", [1.0, 0.85, 0.2]), "tail": ("spike", [1.0, 0.6, 0.25])},
}


def racers():
    """The Player and Rival objects, in that order."""
    # The rival is heard, but under the player: its landings and pushes never drown the player's own.
    return [racer("Player", "PlayerController", 1.0, position=[0, 0.5, 0]),
            racer("Rival", "AIPlayerController", 0.45, position=[-2, 0.5, 0], active=False)]


def racer(name, controller, sound_volume, **placement):
    look = LOOKS[name]
    parts = []  # renderers the body's SkinnedMeshRenderer shows and hides

    def part(part_name, path, mesh, color, **kw):
        parts.append(f"@{name}/Model/{path}:MeshRenderer")
        return obj(part_name, comp("MeshRenderer", mesh=mesh, overrideColor=True, color=color), **kw)

    def springy(part_name, *children, **kw):
        return obj(part_name, comp("JiggleBone"), children=list(children), **kw)

    top_kind, top_color = look["top"]
    tops = []
    for side, x, tilt in (("L", -0.12, -15), ("R", 0.12, 15)):
        base = f"Head/Top{side}"
        if top_kind == "ear":
            shapes = [part("Ear", f"{base}/Ear", "sphere", top_color, position=[0, 0.17, 0], scale=[0.1, 0.34, 0.07]),
                      part("Inner", f"{base}/Inner", "sphere", look["belly"], position=[0, 0.17, 0.025],
                           scale=[0.05, 0.24, 0.03])]
        else:
            shapes = [part("Stalk", f"{base}/Stalk", "cylinder", BLACK, position=[0, 0.12, 0], scale=[0.025, 0.12, 0.025]),
                      part("Tip", f"{base}/Tip", "sphere", top_color, position=[0, 0.26, 0], scale=[0.1, 0.1, 0.1])]
        tops.append(springy(f"Top{side}", *shapes, position=[x, 0.2, 0], rotation=[0, 0, tilt]))

    eyes = []
    for side, x in (("L", -0.1), ("R", 0.1)):
        eyes.append(part(f"Eye{side}", f"Head/Eye{side}", "sphere", WHITE, position=[x, 0.04, 0.2], scale=[0.13, 0.15, 0.08]))
        eyes.append(part(f"Pupil{side}", f"Head/Pupil{side}", "sphere", BLACK, position=[x, 0.03, 0.24], scale=[0.07, 0.08, 0.04]))
    head = obj("Head", position=[0, 1.0, 0.02], children=[
        part("Face", "Head/Face", "sphere", look["body"], scale=[0.52, 0.48, 0.5]), *eyes, *tops])

    tail_kind, tail_color = look["tail"]
    tail_shape = (part("Puff", "Tail/Puff", "sphere", tail_color, scale=[0.2, 0.2, 0.2]) if tail_kind == "puff" else
                  part("Spike", "Tail/Spike", "capsule", tail_color, position=[0, 0, -0.06], rotation=[-60, 0, 0],
                       scale=[0.07, 0.1, 0.07]))
    limbs = []
    for side, x in (("L", -1), ("R", 1)):
        limbs.append(obj(f"Shoulder{side}", position=[0.34 * x, 0.68, 0], rotation=[0, 0, -8 * x], children=[
            part("Arm", f"Shoulder{side}/Arm", "capsule", look["limbs"], position=[0, -0.16, 0], scale=[0.14, 0.17, 0.14])]))
        limbs.append(obj(f"Hip{side}", position=[0.15 * x, 0.24, 0], children=[
            part("Leg", f"Hip{side}/Leg", "capsule", look["limbs"], position=[0, -0.12, 0.02], scale=[0.17, 0.13, 0.17])]))

    model_children = [
        part("Belly", "Belly", "sphere", look["belly"], position=[0, 0.46, 0.12], scale=[0.46, 0.5, 0.36]),
        head, *limbs, springy("Tail", tail_shape, position=[0, 0.38, -0.3])]
    body = obj("Body", comp("SkinnedMeshRenderer", mesh="sphere", overrideColor=True, color=look["body"], parts=parts),
               position=[0, 0.5, 0], scale=[0.66, 0.72, 0.58])
    model = obj("Model", children=[body, *model_children])
    dust = obj("Dust", comp("ParticleSystem", playOnEnable=False, duration=0.1, looping=False,
                            bursts=[{"time": 0, "count": 10}], maxParticles=12, lifetime=[0.35, 0.55],
                            speed=[0.8, 1.6], size=[0.12, 0.2], spread=80, gravity=-0.5, drag=3,
                            startColor=[0.85, 0.82, 0.75, 0.8], endColor=[1, 1, 1, 0], endSize=1.8),
               layer="Effects", position=[0, 0.05, 0])
    return obj(name,
               comp("CapsuleCollider", center=[0, 0.6, 0], radius=0.3, height=1.2),
               comp("RigidBody", isKinematic=True, useGravity=False, constraints=112),
               comp("Animator", controller="asset:anim/racer"),
               comp(controller, skinnedMesh=f"@{name}/Model/Body:SkinnedMeshRenderer", jumpDuration=LANE_RULES["jumpSeconds"],
                    soundVolume=sound_volume),
               children=[model, dust], tag="Player", layer="Player", **placement)
