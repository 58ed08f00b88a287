#!/usr/bin/env python3
"""Writes the templates that spawners drop besides the wigs themselves, as instances of the
ordinary wig template (so a change to the wig reaches them without running this again):

- content/templates/Prefab/GameObject/Ice.json: an ice block with a wig frozen inside.
- content/templates/Prefab/GameObject/ExplodeWig.json: a decoy wig that bursts apart.

An ice block is a sensor that falls with a wig frozen inside it. The block falls at
the wig's own gravity scale so that the frozen wig (whose pieces keep their bodies) stays inside
it all the way down. Run from the repository root; the output is committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "content", "templates", "Prefab", "GameObject")

WIG_SCALE = 0.7
# The art block is 1.4 wide; the wig at 0.7 spans about 2.3, so the block is drawn larger.
BLOCK_SCALE = 1.75
QUARTER = 0.35
GRAVITY_SCALE = 0.3


WIG = "Prefab/GameObject/Wig"


def write(name, obj):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"object": obj}, f, indent=1)
        f.write("\n")


# A decoy never registers or feeds the riding counter; it bursts 0.7 s after it is made (the
# component's default) and its puff of smoke goes soon after.
def explode_wig():
    return {
        "template": WIG, "name": "ExplodeWig",
        "overrides": {"": {"Wig._noRegister": True, "Wig._needToNotice": False}},
        "components": [{"type": "ExplodeWig", "_effect": "explosion"}],
        "children": [{
            "name": "Explosion", "id": "explosion", "active": False,
            "components": [
                {"type": "SpriteRenderer", "sprite": "Explosion", "sortingLayerName": "WigFront", "sortingOrder": 5},
                {"type": "DelayDestroy", "_lifeTimeMin": 0.6, "_lifeTimeMax": 0.6},
            ],
        }],
    }


def ice():
    wig = {"template": WIG, "id": "frozenWig", "position": [0, -0.1, 0], "scale": WIG_SCALE}
    quarters = []
    for i, (x, y) in enumerate([(-QUARTER, QUARTER), (QUARTER, QUARTER), (-QUARTER, -QUARTER), (QUARTER, -QUARTER)]):
        quarters.append({
            "name": "Ice%d" % i,
            "position": [x, y, 0],
            "components": [
                {"type": "SpriteRenderer", "sprite": "Ice%d" % i, "sortingLayerName": "WigFront", "sortingOrder": 0},
                {"type": "BoxCollider2D", "size": [0.66, 0.66], "enabled": False,
                 "material": {"friction": 0.4, "bounciness": 0.2}},
            ],
        })
    half = round(1.4 * BLOCK_SCALE, 3)
    block = {
        "name": "Ice",
        "components": [
            {"type": "Rigidbody2D", "gravityScale": GRAVITY_SCALE, "collisionDetection": "Continuous"},
            {"type": "BoxCollider2D", "size": [half, half], "isTrigger": True},
            {"type": "Ice", "_iceBlocks": "iceBlocks", "_wig": "frozenWig"},
        ],
        "children": [
            wig,
            {"name": "IceBlocks", "id": "iceBlocks", "scale": BLOCK_SCALE, "children": quarters},
        ],
    }
    return block


def main():
    write("Ice", ice())
    write("ExplodeWig", explode_wig())


if __name__ == "__main__":
    main()
