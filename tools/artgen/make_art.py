#!/usr/bin/env python3
"""Generates the game's SVG art into content/art/ and its README table.

    python3 tools/artgen/make_art.py

The SVG files are committed; run this again after changing a drawing. Needs only Python 3.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artlib  # noqa: E402

artlib.OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "content", "art"))

import heads  # noqa: E402

MODULES = [heads]
for name in ("effects", "backgrounds", "backdrops", "ui", "gimmicks"):
    try:
        MODULES.append(__import__(name))
    except ModuleNotFoundError as e:
        if e.name != name:
            raise


def main():
    os.makedirs(artlib.OUT_DIR, exist_ok=True)
    for old in os.listdir(artlib.OUT_DIR):
        if old.endswith(".svg"):
            os.remove(os.path.join(artlib.OUT_DIR, old))
    for m in MODULES:
        m.make()
    names = [r[0] for r in artlib.REGISTRY]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        sys.exit(f"duplicate sprite names: {sorted(dupes)}")
    if hasattr(sys.modules.get("readme"), "write_readme"):
        pass
    import readme
    readme.write_readme(artlib.REGISTRY, artlib.OUT_DIR)
    print(f"{len(names)} sprites written to {artlib.OUT_DIR}")


if __name__ == "__main__":
    main()
