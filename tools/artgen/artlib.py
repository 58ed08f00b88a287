"""Shared drawing helpers for the wigdrop art generator.

Every sprite is one SVG file whose viewBox is in pixels at 100 pixels per world unit, so a
sprite of viewBox width 220 is 2.2 world units wide. The pivot of every sprite is the centre of
its viewBox. Style: thick dark outlines, saturated flat fills, one soft white highlight.
"""
import math
import re
import os

INK = "#2b2b2b"
OUT_DIR = None  # set by make_art.py

REGISTRY = []  # (name, width_px, height_px, group, purpose)

FONT = "DejaVu Sans, Verdana, sans-serif"


def stroke(width=8, color=INK):
    return f'stroke="{color}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


SHAPE_OPACITY = re.compile(r'<(?:circle|ellipse|rect|path|polygon|polyline|line)\b[^<>]*/>')


STRAIGHT_SEGMENTS = re.compile(r'\s*(?:M\s*-?[\d.]+[\s,]+-?[\d.]+\s*L\s*-?[\d.]+[\s,]+-?[\d.]+\s*)+')


def paints_stroke_only(m):
    """Whether a shape paints its stroke and nothing else: no fill, or a fill with no area (a
    path of single straight segments, which the default black fill leaves empty)."""
    if "stroke=" not in m or 'stroke="none"' in m:
        return False
    if 'fill="none"' in m or m.startswith("<line"):
        return True
    d = re.search(r' d="([^"]*)"', m)
    return m.startswith("<path") and " fill=" not in m and d is not None and STRAIGHT_SEGMENTS.fullmatch(d.group(1)) is not None


def shape_opacity(element):
    """A lone shape's opacity as its only paint's: the same pixels (one fill, or one stroke, is
    painted as a single coverage mask either way), but the renderer draws it straight instead
    of through a layer the size of the whole picture (a dozen times faster for art with many
    translucent dots, and a picture-sized buffer less for every such shape). A shape with both a
    fill and a stroke keeps `opacity`, which also hides the fill under the stroke."""
    m = element.group(0)
    if ' opacity="' not in m or "fill-opacity" in m or "stroke-opacity" in m:
        return m
    if paints_stroke_only(m):
        return m.replace(' opacity="', ' stroke-opacity="')
    if "stroke=" in m and 'stroke="none"' not in m:
        return m
    return m.replace(' opacity="', ' fill-opacity="')


def write(name, w, h, body, purpose, group, defs=""):
    """Writes content/art/NAME.svg and remembers it for the README table."""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
           f'<title>{name}: {purpose}</title>\n')
    if defs:
        svg += f"<defs>{defs}</defs>\n"
    svg += SHAPE_OPACITY.sub(shape_opacity, body.strip()) + "\n</svg>\n"
    with open(os.path.join(OUT_DIR, name + ".svg"), "w") as f:
        f.write(svg)
    REGISTRY.append((name, w, h, group, purpose))


def highlight(cx, cy, rx, ry, angle=-30, opacity=0.55):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="{opacity}" '
            f'transform="rotate({angle} {cx} {cy})"/>')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def text(x, y, s, size, fill="#ffffff", outline=INK, ow=None, anchor="middle", weight="bold", extra=""):
    ow = ow if ow is not None else max(2, size * 0.16)
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{outline}" stroke-width="{ow:.1f}" '
            f'stroke-linejoin="round" paint-order="stroke" {extra}>{s}</text>')


def darker(hex_color, k=0.78):
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def lighter(hex_color, k=0.45):
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k))
