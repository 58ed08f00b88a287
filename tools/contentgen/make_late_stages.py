#!/usr/bin/env python3
"""Writes the scenes of stages 22-36 (content/scenes/Stage25.json ... Stage28.json,
Stage30.json ... Stage38.json, Stage12.json and Stage40.json).

Heads and wigs are template instances. Run from anywhere; the output is committed.

World units: the screen shows y from -4.8 to 4.8 and at least x from -2.45 to 2.45 (a phone of
about 9 : 19.5, just short of the height at which the camera grows; see NARROWEST_HALF_VIEW);
the head stands at y -3.9 and its dome top is at about -2.5; wigs fall at 0.3 g.
"""
import copy
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content") + "/"
HEAD_TEMPLATE = "Prefab/GameObject/Head"


def head(x=0):
    return {"template": HEAD_TEMPLATE, "id": "head", "name": "Head", "position": [x, -3.9, 0]}


def line():
    return {"name": "GameOverLine", "tag": "GameOverLine", "position": [0, -6.4, 0],
            "components": [{"type": "BoxCollider2D", "size": [40, 1], "isTrigger": True}]}


def wig(name, pos, scale=0.7):
    return {"template": "Prefab/GameObject/Wig", "name": name, "position": pos, "scale": scale}


def spawner(points, dmin=0.6, dmax=1.0, extra=None, components=None):
    c = {"type": "WigSpawner", "_spawnDelayMin": dmin, "_spawnDelayMax": dmax, "_scale": 0.7, "_angle": 0,
         "_spawnPointList": points}
    if extra:
        c.update(extra)
    return {"name": "WigSpawner", "position": [0, 5.4, 0], "components": [c] + (components or [])}


def sprite(name, sprite, pos, scale=1, order=1, rotation=0, layer=None, color=None, extra=None, children=None):
    s = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if layer:
        s["sortingLayerName"] = layer
    if color:
        s["color"] = color
    o = {"name": name, "position": list(pos), "scale": scale, "components": [s] + (extra or [])}
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def platform(name, pos, width=2.0, rotation=0, friction=0.1, extra=None, id=None):
    o = sprite(name, "Platform", pos, [width / 2.0, 1, 1], rotation=rotation, extra=[
        {"type": "BoxCollider2D", "size": [2, 0.36], "material": {"friction": friction, "bounciness": 0.0}}] + (extra or []))
    if id:
        o["id"] = id
    return o


def write(n, objs):
    path = ROOT + f"scenes/Stage{n}.json"
    with open(path, "w") as f:
        json.dump({"objects": objs}, f, indent=1)
        f.write("\n")
    print(path)


# Stage 22: wigs land on a stack of crates on a shelf; a diving eagle sweeps the crates away now
# and then, and the wig drops from wherever the crates held it. One of three flight paths is
# chosen at random each attempt. The wigs here drop without spin: a wig is spun until it touches
# the head, so a spinning one would roll off the crates before any eagle came.
def crate(i, pos):
    return {"name": f"Crate{i}", "position": pos, "components": [
        {"type": "Rigidbody2D", "mass": 0.4, "angularDrag": 1.0}],
        "children": [sprite("Box", "Block", [0, 0, 0], 0.62, order=2, extra=[
            {"type": "BoxCollider2D", "size": [1, 1], "material": {"friction": 0.6, "bounciness": 0.0}}])]}


def shelf(name, x, y, width=1.6):
    """A floating plank: heavy and braked, so what rests on it barely moves it, but a free body,
    so the eagle sweeps it away too and nothing is left lying on it."""
    return [{"name": name, "position": [x, y, 0], "components": [
        {"type": "Rigidbody2D", "useAutoMass": False, "mass": 200, "gravityScale": 0, "linearDrag": 10,
         "freezeRotation": True}],
        "children": [platform("Plank", [0, 0, 0], width, friction=0.6)]}]


def rush_eagle(i, y, delay, span):
    return {"name": f"Flight{i}", "children": [
        {"name": "RushEagle", "position": [4.5, y, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "RushEagle0", "sortingLayerName": "WigFront", "sortingOrder": 10},
            {"type": "SpriteAnimator", "frames": ["RushEagle0", "RushEagle1"], "frameRate": 8},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
            {"type": "TweenPosition", "from": [4.5, y, 0], "to": [-4.5, y + 0.1, 0], "duration": span,
             "delay": delay, "style": "Loop", "ignoreTimeScale": False},
            {"type": "RushEagle"}]}]}


def stage22():
    shelf_x = 0.8
    crates = [crate(i, [shelf_x - 0.32 + 0.64 * (i % 2), 0.45 + 0.64 * (i // 2), 0]) for i in range(4)]
    flights = {"name": "Flights", "components": [{"type": "RandomSelecter", "_isEnabled": True}],
               "children": [rush_eagle(0, 0.55, 2.5, 3.2), rush_eagle(1, 0.75, 4.0, 2.6), rush_eagle(2, 0.4, 5.5, 3.6)]}
    write(25, [head(), line(),
               spawner(points=[[shelf_x - 0.2, 0], [shelf_x + 0.2, 0]], dmin=0.5, dmax=0.9),
               *shelf("Shelf", shelf_x, 0.0),
               *crates, flights])


# Stage 23: junk thrown down from upstairs knocks the wig about, and under the awning it cannot
# be seen until it falls out below.
def junk(name, spr, collider, mass=1.2):
    return sprite(name, spr, [0, 0, 0], 1, order=3, extra=[
        {"type": "Rigidbody2D", "mass": mass, "gravityScale": 0.5}, collider])


JUNK = {
    "Shoe": ("ThrowShoe", {"type": "BoxCollider2D", "size": [0.9, 0.45]}),
    "Can": ("ThrowCan", {"type": "BoxCollider2D", "size": [0.45, 0.75]}),
    "Banana": ("ThrowBanana", {"type": "CircleCollider2D", "radius": 0.28}),
    "Duck": ("ThrowDuck", {"type": "CircleCollider2D", "radius": 0.33}),
}


def thrower(delay, span, kinds):
    """Someone upstairs throwing junk down at a steady pace, a random piece each time."""
    return {"name": "Junk", "position": [0, 5.3, 0], "components": [
        {"type": "VariousSpawner", "_delay": delay, "_spawnSpan": span}],
        "children": [junk(k, *JUNK[k]) for k in kinds]}


def stage23():
    awning = sprite("Awning", "Awning", [0, 1.6, 0], 1, order=20, layer="WigFront", extra=[
                        {"type": "BoxCollider2D", "size": [6.4, 0.9], "isTrigger": True},
                        {"type": "SpriteEnableChanger", "_isEnabled": False}])
    below = {"name": "LightBelow", "position": [0, 0.6, 0], "components": [
        {"type": "BoxCollider2D", "size": [6.4, 0.4], "isTrigger": True},
        {"type": "SpriteEnableChanger", "_isEnabled": True}]}
    write(26, [head(), line(), spawner(points=[[-1.5, 0], [1.5, 0]], dmin=1.5, dmax=2.5, extra={"_torque": 3.0}),
               thrower(0.8, 1.2, ["Shoe", "Can", "Banana", "Duck"]), awning, below, *walls()])


# Stage 24: fireworks. Decoy wigs burst in the air one after another; only the last wig down
# is real.
def stage24():
    fireworks = {"name": "Fireworks", "position": [0, 5.6, 0], "components": [
        {"type": "ExplodeWigSpawn", "_spawnSpan": 1.5, "_spawnNumMin": 2, "_spawnNumMax": 5,
         "_spawnPointList": [[-1.6, 0], [-1.1, 0], [1.1, 0], [1.6, 0]], "_angle": 0}]}
    write(27, [head(), line(), fireworks])


# Stage 25: it rains wigs in your own hair colour; the real one is somewhere in the rain, and it is
# yours only once it has touched your head.
def stage25():
    rain = {"name": "WigRain", "position": [0, 5.4, 0], "components": [
        {"type": "ParticleEmitter", "sprite": "Hair0", "emissionRate": 9, "lifetime": 4.0, "speed": 1.2,
         "speedVariation": 0.6, "angle": -90, "spreadAngle": 25, "gravity": [0, -1.2], "size": 0.42,
         "rotationSpeed": 120, "radius": 2.6, "sortingLayerName": "WigFront", "sortingOrder": 5, "seed": 5},
        {"type": "WigShower"}]}
    drop = spawner(points=[[-1.5, 0], [-0.9, 0], [0.9, 0], [1.5, 0]], dmin=1.0, dmax=2.2,
                   extra={"_torque": 2.0}, components=[{"type": "RegisterWigWhenCollisionSpawner"}])
    write(28, [head(), line(), drop, rain])


# Stage 26: the noodle bar. Whatever falls through the steam turns into udon, and the wig comes
# back a moment later somewhere else, over a board that tips it aside, while the cook upstairs
# throws out cans and peel. Pillars at the sides keep a wig tipped far out where the head can
# still get under it.
def udon_string(n=9, gap=0.24):
    tips, segs = [], []
    for i in range(n):
        tip = {"name": f"Tip{i}", "id": f"udonTip{i}", "position": [(i - (n - 1) / 2) * gap, 0, 0],
               "layer": "Udon", "components": [
                   {"type": "Rigidbody2D", "mass": 0.05, "gravityScale": 0.5, "angularDrag": 0.5},
                   {"type": "CircleCollider2D", "radius": 0.09, "material": {"friction": 0.3, "bounciness": 0.0}}]}
        if i:
            tip["components"].append({"type": "HingeJoint2D", "connectedBody": f"udonTip{i - 1}",
                                      "anchor": [-gap / 2, 0], "connectedAnchor": [gap / 2, 0],
                                      "autoConfigureConnectedAnchor": False})
            segs.append(sprite(f"Segment{i}", "UdonSegment", [(i - 0.5 - (n - 1) / 2) * gap, 0, 0], 1.0, order=3,
                               layer="Wig", extra=[{"type": "UdonFragment", "_previousTip": f"udonTip{i - 1}",
                                                     "_nextTip": f"udonTip{i}"}]))
        tips.append(tip)
    return {"name": "Udon", "id": "udon", "children": tips + segs}


def noodle_bar(y, size, release, seed, bowl_y, bowl_scale, bowl_x):
    """The steam band over two bowls of udon: a wig that falls into it is noodles for `release` s."""
    steam = {"name": "NoodleSteam", "position": [0, y, 0], "components": [
        {"type": "BoxCollider2D", "size": size, "isTrigger": True},
        {"type": "WigToUdon", "_udon": "udon", "_releaseLimit": release},
        {"type": "ParticleEmitter", "sprite": "Steam", "startColor": [1, 1, 1, 0.5], "endAlpha": 0, "emissionRate": 10,
         "lifetime": 1.6, "speed": 0.4, "speedVariation": 0.2, "angle": 90, "spreadAngle": 30, "size": 0.5,
         "endSize": 1.2, "radius": 2.6, "sortingOrder": 4, "seed": seed}],
        "children": [udon_string()]}
    bowls = [sprite(f"Bowl{i}", "UdonBowl", [x, bowl_y, 0], bowl_scale, order=2) for i, x in enumerate([-bowl_x, bowl_x])]
    return [steam, *bowls]


# Half the width of the narrowest view the game camera has: a screen just short of the height at
# which the camera grows with it (9 : 19.5), where 4.8 * 1080 / 2112 is left. A wall stands wholly
# inside it, so the player sees everything a wig bounces off on every screen shape.
NARROWEST_HALF_VIEW = 2.45


def walls(inner=2.26):
    """Pillars at the sides of the play area: what is knocked or slides sideways bounces back in
    instead of leaving where the head can follow. Their inner faces stand at x = ±`inner`, their
    outer ones at the edge of the narrowest view."""
    width = NARROWEST_HALF_VIEW - inner
    return [sprite(f"Wall{side}", "Block", [round(sign * (inner + width / 2), 3), 0.8, 0], [round(width, 3), 7.6, 1], order=3, extra=[
        {"type": "BoxCollider2D", "size": [1, 1], "material": {"friction": 0.1, "bounciness": 0.2}}])
        for side, sign in (("Left", -1), ("Right", 1))]


def ramp(y, length=1.2, x=0, name="Ramp"):
    """A slanted board, by default over the head's starting place, leaning one way or the other
    (chosen each attempt): a wig coming down on it slides off to one side, so a head that never
    moved catches nothing, and one that waited under a slow wig has to chase it at the last
    moment."""
    pair = name[0].lower() + name[1:] + "Right"
    left = platform(name + "Left", [x, y, 0], length, rotation=24, friction=0.05,
                    extra=[{"type": "RandomEnable", "_enablePer": 50, "_pair": pair}])
    return [left, platform(name + "Right", [x, y, 0], length, rotation=-24, friction=0.05, id=pair)]


def stage26():
    write(30, [head(), line(), spawner(points=[[-1.2, 0], [1.2, 0]], dmin=0.6, dmax=1.2),
               *noodle_bar(1.4, [6, 0.7], 2.2, 9, 0.75, 0.8, 1.7), *ramp(0.3, 1.6), *walls(), thrower(1.0, 1.1, ["Banana", "Can"])])


# Stage 27: the portrait gallery. Every portrait holds a wig; one portrait is missing tonight, and
# after a while one of the others lets its wig go, onto a bench that tips it off to one side.
def portrait(i, pos):
    return sprite(f"Portrait{i}", "PictureFrame", pos, 0.55, order=1, children=[
        wig("Wig", [0, 0.55, 0], 0.85)])


def stage27():
    gallery = {"name": "Gallery", "components": [
        {"type": "RandomSelecter", "_isEnabled": False},
        {"type": "MonalisaWig", "_grapLimitMin": 1.5, "_grapLimitMax": 3.5}],
        "children": [portrait(i, p) for i, p in enumerate([[-0.6, 2.7, 0], [0.6, 2.7, 0], [-0.6, 0.9, 0], [0.6, 0.9, 0]])]}
    write(31, [head(), line(), gallery, *ramp(-1.2, 1.6)])


# Stage 28: the warm-air vent. The wig hovers in the rising air until the vent stops, and drops
# from wherever it was carried onto a board that sends it off to one side.
def stage28():
    streaks = [sprite(f"Streak{i}", "Wind", [x, y, 0], 0.8, order=1, rotation=90, color=[0.85, 0.95, 1, 0.6])
               for i, (x, y) in enumerate([(-1.2, -0.2), (0.1, 0.6), (1.3, 0.0), (-0.5, 1.8), (0.9, 2.2)])]
    vent = {"name": "Vent", "position": [0, 1.0, 0], "components": [
        {"type": "BoxCollider2D", "size": [5.2, 4.2], "isTrigger": True, "usedByEffector": True},
        {"type": "AreaEffector2D", "forceAngle": 90, "useGlobalAngle": True, "forceMagnitude": 0.2,
         "forceVariation": 0.04, "drag": 1.5},
        {"type": "WigFlowArea", "_lifeSpan": 4.5, "_variant": 1.5},
        {"type": "Dryer"}], "children": streaks}
    write(32, [head(), line(), spawner(points=[[-0.7, 0], [-0.3, 0], [0.3, 0], [0.7, 0]], dmin=0.4, dmax=0.8), vent, *ramp(-1.3, 1.8)])


def borrow(scene, object_name, **changes):
    """A copy of the object `name` of an earlier stage's scene, with some fields changed."""
    for o in json.load(open(ROOT + f"scenes/{scene}.json"))["objects"]:
        if o.get("name") == object_name:
            o = copy.deepcopy(o)
            o.update(changes)
            return o
    raise KeyError(f"{scene} has no object {object_name}")


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


# Stage 29: a glass roof. The long wig smashes through the panes; each pane flies away from the
# hair that hit it, frame and all, and the frames knock the wig about as they go.
def pane(i, pos):
    return sprite(f"Pane{i}", "BurstBar", pos, 1, order=4, extra=[
        {"type": "Rigidbody2D", "mass": 0.6, "gravityScale": 1.0},
        {"type": "BoxCollider2D", "size": [1.8, 0.36], "isTrigger": True},
        {"type": "BurstBar"}], children=[
        {"name": "Frame", "position": [0, -0.1, 0], "components": [
            {"type": "BoxCollider2D", "size": [1.6, 0.12], "material": {"friction": 0.2, "bounciness": 0.0}}]}])


def stage29():
    panes = [pane(i, p) for i, p in enumerate([[-1.9, 2.2, 0], [0, 2.2, 0], [1.9, 2.2, 0], [-0.95, 0.6, 0], [0.95, 0.6, 0]])]
    write(33, [head(), line(), spawner(points=[[-1.5, 0], [-0.6, 0], [0.6, 0], [1.5, 0]], dmin=0.6, dmax=1.0,
                                       extra={"_isLong": True}), *panes])


# Stage 30: an eagle squadron. Only one eagle carries the real wig, and it lets go over a field of
# wandering bumpers.
def stage30():
    eagles = borrow("Stage7", "EagleSpwan", position=[4.2, 2.6, 0])
    eagles["components"][0].update({"_spwanSpan": 1.7, "_trueCountMin": 2, "_trueCountMax": 5,
                                     "_grabLimitMin": 1.3, "_grabLimitMax": 1.7})
    left = borrow("Stage21", "BumperLeft", position=[-1.0, 0.9, 0])
    right = borrow("Stage21", "BumperRight", position=[0.4, -0.4, 0])
    write(34, [head(), line(), eagles, left, right])


# Stage 31: a cold snap. Ice blocks rain down, only the last holds the wig; the head shatters it
# and throws the wig high, and on its way down the slides speed it up.
def stage31():
    ice = borrow("Stage3", "IceSpawner")
    ice["components"][0].update({"_spawnNumMin": 3, "_spawnNumMax": 5, "_spawnDelayMin": 0.8, "_spawnDelayMax": 1.2,
                                 "_toleranceMin": [-0.36, 0], "_toleranceMax": [1.84, 0]})
    # The bars' outer ends stay inside the narrowest view, and the ice comes down as far in from
    # the edge over the right one as the bar lies.
    bars = [borrow("Stage20", "AccelerationBarLeft", position=[-1.44, 1.4, 0]),
            borrow("Stage20", "AccelerationBarRight", position=[1.44, 1.4, 0])]
    # The head starts on the left and the ice comes down right of it: it has to go and meet it.
    write(35, [head(-1.8), line(), ice, *bars])


# Stage 32: bubble bath. Bubbles drift under a running shower; when one bursts, its wig falls
# through the water, which beats it down and sideways. The tiles at the sides stop a wig the
# board tipped out beyond where the head can reach.
def stage32():
    bubbles = borrow("Stage14", "SoapBubbles")
    bubbles["components"][0].update({"_waitTimeMin": 0.8, "_waitTimeMax": 2.0})
    shower = borrow("Stage16", "Shower", position=[1.2, 3.4, 0])
    find(shower, "WaterFlow")["components"][1]["forceMagnitude"] = 0.45
    shower_r = borrow("Stage16", "Shower", position=[-1.6, 3.4, 0], name="Shower2")
    find(shower_r, "WaterFlow")["components"][1]["forceMagnitude"] = 0.4
    # Stage 11's bubbles float left of the middle: the head starts right of them, as there.
    write(36, [head(1.9), line(), bubbles, shower, shower_r, *ramp(-0.8, 1.5, -0.4), *walls()])


# Stage 33: clockwork. Both hands of the clock hold a wig; when the clock stops one wig falls into
# the warm air of the vent and hovers there until the vent gives out, over a board that tips it
# off to one side.
def stage33():
    clock = borrow("Stage10", "Clock", position=[0, 2.2, 0])
    clock["components"][1].update({"_rotationTimeMin": 1.5, "_rotationTimeMax": 3.5})
    vent = {"name": "Vent", "position": [0, 0.2, 0], "components": [
        {"type": "BoxCollider2D", "size": [5.2, 2.4], "isTrigger": True, "usedByEffector": True},
        {"type": "AreaEffector2D", "forceAngle": 90, "useGlobalAngle": True, "forceMagnitude": 0.19,
         "forceVariation": 0.05, "drag": 1.5},
        {"type": "WigFlowArea", "_lifeSpan": 6.5, "_variant": 1.5},
        {"type": "Dryer"}], "children": [
        sprite(f"Streak{i}", "Wind", [x, y, 0], 0.8, order=1, rotation=90, color=[1, 0.9, 0.8, 0.6])
        for i, (x, y) in enumerate([(-1.4, -0.5), (0.2, 0.1), (1.4, -0.3), (-0.6, 0.8)])]}
    # The head starts under the board: a wig the vent lets go over it is tipped off to one side,
    # and one let go beside it falls clear of the head (from the side, the drifting wig came down
    # on a head that never moved now and then).
    write(37, [head(0), line(), clock, vent, *ramp(-1.3, 1.8)])


# Stage 34: the impostor. A mannequin in a wig walks about with flashes of light while junk comes
# down from upstairs, thick and fast; when its wig comes off, that one is yours.
def stage34():
    dummy = borrow("Stage19", "DummyHead")
    dummy["components"][0].update({"_separateDelay": 2.0})
    # The head starts at the side: a wig off the ramp never drops on a head left alone.
    write(38, [head(-1.9), line(), dummy, thrower(1.0, 0.9, ["Shoe", "Can", "Duck"]), *ramp(-0.2, 1.6), *walls()])


# Stage 35, the first half of the finale: the big show. A gallery of portraits lets one wig go
# over the noodle bar's steam, the wig comes back somewhere else, and junk rains on the stage
# the whole time.
def stage35():
    gallery = {"name": "Gallery", "components": [
        {"type": "RandomSelecter", "_isEnabled": False},
        {"type": "MonalisaWig", "_grapLimitMin": 1.5, "_grapLimitMax": 3.0}],
        "children": [portrait(i, p) for i, p in enumerate([[-1.45, 2.5, 0], [0, 2.8, 0], [1.45, 2.5, 0]])]}
    write(12, [head(), line(), gallery, *noodle_bar(0.1, [6, 0.6], 1.8, 13, -0.5, 0.7, 1.8),
               thrower(1.0, 0.8, ["Duck", "Banana"]), *ramp(-1.2, 1.4)])


# Stage 36, the grand finale: fireworks over the stage. Crackers go off, wigs rain in your colour,
# decoy wigs burst one after another in the sky, the real one drops onto crates that a diving
# eagle sweeps away, and junk keeps coming down on all of it.
def stage36():
    fireworks = {"name": "Fireworks", "position": [0, 5.6, 0], "components": [
        {"type": "ExplodeWigSpawn", "_spawnSpan": 1.3, "_spawnNumMin": 2, "_spawnNumMax": 5,
         "_spawnPointList": [[-1.3, 0], [-0.9, 0], [0.9, 0], [1.3, 0]], "_angle": 0},
        {"type": "DestryWigWhenGameClear"}]}
    rain = {"name": "WigRain", "position": [0, 5.4, 0], "components": [
        {"type": "ParticleEmitter", "sprite": "Hair0", "emissionRate": 6, "lifetime": 4.0, "speed": 1.2,
         "speedVariation": 0.6, "angle": -90, "spreadAngle": 25, "gravity": [0, -1.2], "size": 0.42,
         "rotationSpeed": 120, "radius": 2.6, "sortingLayerName": "WigFront", "sortingOrder": 5, "seed": 17},
        {"type": "WigShower"}]}
    crates = [crate(i, [x + 0.32 * (1 if i % 2 else -1), 0.45, 0]) for i, x in enumerate([-0.8, -0.8, 0.8, 0.8])]
    shelves = shelf("ShelfLeft", -0.8, 0.0) + shelf("ShelfRight", 0.8, 0.0)
    flights = {"name": "Flights", "components": [{"type": "RandomSelecter", "_isEnabled": True}],
               "children": [rush_eagle(0, 0.5, 2.5, 2.6), rush_eagle(1, 0.65, 3.5, 2.2), rush_eagle(2, 0.4, 4.5, 3.0)]}
    crackers = [borrow("Stage10", "CrackerLeft", position=[-2.2, -1.6, 0]),
                borrow("Stage10", "CrackerRight", position=[2.2, -1.6, 0])]
    for c in crackers:
        c["components"][2]["_delay"] = 1.0
    # The finale's pillars stand a little further in than the others': a wig bounced off the left
    # one came to rest now and then on a head pushed against it.
    write(40, [head(), line(), fireworks, rain, *shelves, *crates, flights, *crackers, *ramp(-1.3, 1.4), *walls(2.24),
               thrower(1.0, 1.1, ["Shoe", "Duck"])])


if __name__ == "__main__":
    for make in (stage22, stage23, stage24, stage25, stage26, stage27, stage28, stage29, stage30, stage31, stage32,
                 stage33, stage34, stage35, stage36):
        make()
