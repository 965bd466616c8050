"""The wall-runners' bodies, built from primitives as the racers are, so that the runner clips of
assets/anim (tools/make_anim.py) animate them.

A runner keeps its physics and controller on its own object, whose centre is the capsule's, and carries
its look in a child `Feet` at the capsule's bottom; under it `Model`, the skeleton that the runner clips
name (below ROOT, so that a clip's place for the model is relative to the feet):
  Model/Torso, Model/Head with eyes and Model/Head/Tail (a springy ponytail, JiggleBone),
  Model/ShoulderL|R/Arm, Model/HipL|R/Leg.
The body is HEIGHT tall, racer-sized, whatever the capsule that it runs in.
"""

HEIGHT = 1.25
ROOT = "Feet"  # the clips' paths start below it
SKIN, DARK = [1.0, 0.82, 0.68], [0.08, 0.08, 0.12]
# The springy ponytail's rest place on the head; every runner clip holds it (see make_anim.springs).
TAIL = (0, 0.1, -0.15)


def shade(colour, k):
    return [round(c * k, 3) for c in colour]


def model(obj, comp, colour, half_height):
    """The Feet child (with the Model) of a runner whose capsule's centre is half_height above its feet."""
    def part(name, mesh, color, **kw):
        return obj(name, comp("MeshRenderer", mesh=mesh, overrideColor=True, color=color), **kw)

    limbs = shade(colour, 0.72)
    eyes = [part(f"Eye{side}", "sphere", DARK, position=[x, 0.02, 0.15], scale=[0.06, 0.08, 0.04])
            for side, x in (("L", -0.07), ("R", 0.07))]
    tail = obj("Tail", comp("JiggleBone"), position=list(TAIL), children=[
        part("Hair", "capsule", limbs, position=[0, -0.1, -0.04], rotation=[-25, 0, 0], scale=[0.09, 0.12, 0.09]),
        part("Tip", "sphere", [1, 1, 1], position=[0, -0.22, -0.09], scale=[0.1, 0.1, 0.1])])
    head = obj("Head", position=[0, 1.06, 0], children=[
        part("Face", "sphere", SKIN, scale=[0.34, 0.36, 0.34]),
        part("Band", "cylinder", shade(colour, 1.15), position=[0, 0.08, 0], scale=[0.35, 0.03, 0.35]),
        *eyes, tail])
    arms, legs = [], []
    for side, x in (("L", -1), ("R", 1)):
        arms.append(obj(f"Shoulder{side}", position=[0.2 * x, 0.86, 0], children=[
            part("Arm", "capsule", limbs, position=[0, -0.17, 0], scale=[0.1, 0.19, 0.1])]))
        legs.append(obj(f"Hip{side}", position=[0.09 * x, 0.5, 0], children=[
            part("Leg", "capsule", limbs, position=[0, -0.24, 0], scale=[0.13, 0.26, 0.13]),
            part("Shoe", "sphere", DARK, position=[0, -0.47, 0.04], scale=[0.13, 0.08, 0.2])]))
    torso = part("Torso", "capsule", colour, position=[0, 0.7, 0], scale=[0.34, 0.24, 0.26])
    return obj(ROOT, position=[0, -half_height, 0], children=[obj("Model", children=[torso, head, *arms, *legs])])
