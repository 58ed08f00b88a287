#!/usr/bin/env python3
"""Writes the wig templates (content/templates/Prefab/GameObject/Wig.json, LongWig.json, and
DecoyWig.json: the ordinary wig's shape with the decoy's components, which hold nothing to a head).

A wig is a cap of hair pieces laid on an arc a little flatter than the head's dome at the
wig's usual scale (0.7). Each piece is a small square body turned along the arc and joined to
the one before by a hinge whose limits let the cap bend round the dome but not fold up. Square
pieces slide on the dome where round ones would roll down it whatever the friction. Run from
the repository root after changing the numbers here; the output is committed.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "content", "templates", "Prefab", "GameObject")

# Dome of the head art (content/art/README.md): radius 1.14 at head scale 1; the head is shown
# at its saved size, 0.7 by default. The wig's arc is laid at template scale so that at the
# spawn scale 0.7 it sits just outside the dome of a head of the default size.
WIG_SCALE = 0.7
HEAD_SIZE = 0.7
DOME_RADIUS = 1.14 * HEAD_SIZE
# A wig is light and full of air: it comes down at under a third of free fall, slow enough to
# land on the dome rather than bounce off it.
GRAVITY_SCALE = 0.3
FLATNESS = 1.3


def wig(name, count, span_deg, piece_radius, sprite, limits, mass, sprite_scale, wig_type="Wig",
        fragment_type="WigFragment"):
    # Laid a little flatter than the dome, so that the middle of the cap lands first and the
    # sides wrap down after it: a cap that meets the dome everywhere at once springs back off it.
    arc_radius = ((DOME_RADIUS / WIG_SCALE) + piece_radius) * FLATNESS
    pieces = []
    angles = [90 + span_deg / 2 - i * span_deg / (count - 1) for i in range(count)]
    # The cap's origin is at the middle of its arc's chord height, so that the wig turns about
    # a point near its centre of mass.
    top = arc_radius
    low = arc_radius * math.sin(math.radians(90 - span_deg / 2))
    mid = (top + low) / 2
    positions = [(arc_radius * math.cos(math.radians(a)), arc_radius * math.sin(math.radians(a)) - mid) for a in angles]
    layers = ["WigBack", "Wig", "WigFront"]
    for i, (a, (x, y)) in enumerate(zip(angles, positions)):
        comps = [
            {"type": "Rigidbody2D", "id": f"body{i}", "mass": mass, "angularDrag": 0.5, "gravityScale": GRAVITY_SCALE,
             "collisionDetection": "Continuous"},
            {"type": "BoxCollider2D", "size": [piece_radius * 1.8, piece_radius * 1.8],
             "material": {"friction": 0.2, "bounciness": 0.0}},
            {"type": fragment_type},
        ]
        if i > 0:
            px, py = positions[i - 1]
            # The anchor halfway to the previous piece, in this piece's own (turned) frame.
            dx, dy = (px - x) / 2, (py - y) / 2
            t = math.radians(-(a - 90))
            ax, ay = dx * math.cos(t) - dy * math.sin(t), dx * math.sin(t) + dy * math.cos(t)
            comps.append({"type": "HingeJoint2D", "connectedBody": f"body{i - 1}",
                          "anchor": [round(ax, 4), round(ay, 4)],
                          "useLimits": True, "limits": list(limits)})
        # Root of the tuft towards the dome, flowing outwards: the art flows to the upper
        # right at about 40 degrees.
        sprite_angle = (a - 40) - (a - 90)
        pieces.append({
            "name": f"Fragment{i:02d}",
            "id": f"frag{i}",
            "position": [round(x, 4), round(y, 4), 0],
            "rotation": round(a - 90, 2),
            "components": comps,
            "children": [{
                "name": "Sprite",
                "rotation": round(sprite_angle, 2),
                "scale": sprite_scale,
                "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                "sortingLayerName": layers[(i * 7) % 3], "sortingOrder": i}],
            }],
        })
    doc = {"object": {
        "name": name,
        "components": [{"type": "Wig", "_tailFragment": f"frag{count - 1}"} if wig_type == "Wig" else {"type": wig_type}],
        "children": pieces,
    }}
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    wig("Wig", count=20, span_deg=150, piece_radius=0.13, sprite="Hair1", limits=(-30, 30), mass=0.05,
        sprite_scale=1.0)
    wig("LongWig", count=30, span_deg=210, piece_radius=0.13, sprite="HairLong1", limits=(-30, 30), mass=0.05,
        sprite_scale=0.8)
    wig("DecoyWig", count=20, span_deg=150, piece_radius=0.13, sprite="Hair1", limits=(-30, 30), mass=0.05,
        sprite_scale=1.0, wig_type="FakeWig", fragment_type="WigFragmentObject")
