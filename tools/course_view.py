"""Where a wall-run course beside the lanes lands on screen: the race camera's view, worked out in plain
geometry, so that the level tool can show that no runner ever passes over the player's lane.

The race camera follows the player at a fixed offset with its x locked, pitched down, with a vertical
field of view; a point's place on screen is then the same fraction of the view's width at every aspect
once it is on screen, so what covers the lane in landscape covers it in portrait too.
"""
import math

CAMERA_OFFSET = (-1.0, 4.5, -6.0)  # from the player, whose x the camera does not follow: x stays -1
CAMERA_PITCH = 25.0                # degrees down
FIELD_OF_VIEW = 60.0               # vertical, degrees
LANE_HALF_WIDTH = 0.5
LANE_TOP = 0.5                     # the blocks' top, where the player stands
RACER_HEIGHT = 1.3
# The bonus staircase after the finish, which the player leaps up: from, to (along z past the last
# block), its half width and its top.
STAIRS = (2.0, 14.0, 0.8, 4.5)


def project(point, camera):
    """(x, y) on the view as multiples of the half-height (so x reaches aspect at the edge), or None
    behind the camera."""
    px, py, pz = (p - c for p, c in zip(point, camera))
    s, c = math.sin(math.radians(CAMERA_PITCH)), math.cos(math.radians(CAMERA_PITCH))
    depth = -py * s + pz * c
    if depth <= 0.1:
        return None
    up = py * c + pz * s
    t = math.tan(math.radians(FIELD_OF_VIEW / 2))
    return px / (depth * t), up / (depth * t)


def _hull(points):
    points = sorted(set(points))
    if len(points) < 3:
        return points

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in points:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(points):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def _inside(hull, p):
    n = len(hull)
    for i in range(n):
        (ax, ay), (bx, by) = hull[i], hull[(i + 1) % n]
        if (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax) < 0:
            return False
    return True


def _outline(box, camera):
    (x0, x1), (y0, y1), (z0, z1) = box
    corners = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
    return _hull([q for q in (project(p, camera) for p in corners) if q])


def player_outlines(player_z, lane_end, camera, spare):
    """The screen outlines of the player's way ahead, the racer on it: its lane to the finish, and the
    staircase after it, each widened by spare metres on both sides."""
    top = LANE_TOP + RACER_HEIGHT
    z0, z1, half, stairs_top = STAIRS
    lane, half = LANE_HALF_WIDTH + spare, half + spare
    return [_outline(((-lane, lane), (LANE_TOP, top), (player_z - LANE_HALF_WIDTH, lane_end + LANE_HALF_WIDTH)), camera),
            _outline(((-half, half), (0, stairs_top + top), (lane_end + z0, lane_end + z1)), camera)]


def covered(runner_points, lane_end, spare=0.5, step=0.75):
    """(player z, point) for each runner point that shows over the player's way (with spare metres to
    its sides) while the player runs it, one camera place every step metres."""
    out = []
    z = 0.0
    while z <= lane_end:
        camera = (CAMERA_OFFSET[0], LANE_TOP + CAMERA_OFFSET[1], z + CAMERA_OFFSET[2])
        outlines = player_outlines(z, lane_end, camera, spare)
        for p in runner_points:
            q = project(p, camera)
            if q and any(len(o) > 2 and _inside(o, q) for o in outlines):
                out.append((z, p))
        z += step
    return out
