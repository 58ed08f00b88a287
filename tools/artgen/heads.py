"""The bald heads (four skins), the decoy head and the hair pieces."""
from artlib import INK, stroke, write, highlight, darker, lighter

# Head frame: 260 x 280 px, pivot (130, 140). The dome is the circle centred (130, 115), r 110
# (world: centre (0, 0.25) relative to the pivot, radius 1.10 to the outline's centre line).
HEAD_W, HEAD_H = 260, 280
DOME_CX, DOME_CY, DOME_R = 130, 115, 110
HEAD_PATH = ("M 20 115 A 110 110 0 0 1 240 115 "
             "C 240 182 203 238 130 238 C 57 238 20 182 20 115 Z")

SKINS = [
    # skin, shade, cheek, side hair, shirt, purpose
    dict(skin="#f9c9a0", cheek="#ff9c8a", fringe="#6d4a33", shirt="#3a86ff",
         purpose="head skin 0: cheerful middle-aged man with a brown moustache"),
    dict(skin="#ffdcc2", cheek="#ffa7a0", fringe="#3a3340", shirt="#2ec27e",
         purpose="head skin 1: man with round glasses"),
    dict(skin="#a86b45", cheek="#d9785e", fringe="#2c211b", shirt="#ff9f1c",
         purpose="head skin 2: man with darker skin and a short beard"),
    dict(skin="#ffd3a8", cheek="#ff7f8a", fringe="#c9c2bb", shirt="#a45cff",
         purpose="head skin 3: funny uncle with a red nose and a curly moustache"),
]


def body(s, uid):
    skin = s["skin"]
    shade = darker(skin, 0.86)
    parts = []
    # Shirt and neck.
    parts.append(f'<path d="M 24 284 C 30 254 60 240 100 236 L 160 236 C 200 240 230 254 236 284 Z" fill="{s["shirt"]}" {stroke(8)}/>')
    parts.append(f'<path d="M 44 268 C 54 256 72 249 96 245" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.35" stroke-linecap="round"/>')
    parts.append(f'<path d="M 106 210 L 106 248 L 154 248 L 154 210 Z" fill="{shade}" {stroke(7)}/>')
    # Collar.
    parts.append(f'<path d="M 100 236 L 130 256 L 116 268 L 92 244 Z" fill="#ffffff" {stroke(6)}/>')
    parts.append(f'<path d="M 160 236 L 130 256 L 144 268 L 168 244 Z" fill="#ffffff" {stroke(6)}/>')
    # Ears (behind the head outline).
    for ex, flip in ((22, 1), (238, -1)):
        parts.append(f'<ellipse cx="{ex}" cy="150" rx="17" ry="25" fill="{skin}" {stroke(7)}/>')
        parts.append(f'<path d="M {ex + 7 * flip} 140 C {ex - 3 * flip} 142 {ex - 3 * flip} 158 {ex + 7 * flip} 162" fill="none" stroke="{darker(skin, 0.75)}" stroke-width="4" stroke-linecap="round"/>')
    # Head shape, with a soft shade on the lower right.
    parts.append(f'<clipPath id="hc{uid}"><path d="{HEAD_PATH}"/></clipPath>')
    parts.append(f'<path d="{HEAD_PATH}" fill="{skin}"/>')
    parts.append(f'<g clip-path="url(#hc{uid})"><circle cx="100" cy="95" r="150" fill="none" stroke="{shade}" stroke-width="40" opacity="0.8"/></g>')
    return parts


def dome_shine():
    return (highlight(78, 58, 36, 15, -38, 0.7) + highlight(120, 28, 9, 6, -10, 0.75)
            + '<path d="M 196 60 C 210 76 218 94 220 112" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.35" stroke-linecap="round"/>')


def fringe(color, bushy=False):
    """Side hair around the ears, kept below the dome line so the dome stays smooth."""
    parts = []
    for flip in (1, -1):
        x0 = 130 - 106 * flip
        xs = lambda dx: 130 - (106 - dx) * flip
        d = (f"M {x0} 122 C {xs(-4)} 140 {xs(2)} 168 {xs(14)} 186 "
             f"C {xs(18)} 172 {xs(16)} 160 {xs(22)} 150 C {xs(20)} 140 {xs(14)} 130 {x0} 122 Z")
        parts.append(f'<path d="{d}" fill="{color}" {stroke(5)}/>')
    return "".join(parts)


def eyes(y=146, dx=36, r=9, white=False):
    out = []
    for x in (130 - dx, 130 + dx):
        if white:
            out.append(f'<ellipse cx="{x}" cy="{y}" rx="{r + 7}" ry="{r + 9}" fill="#ffffff" {stroke(5)}/>')
            out.append(f'<circle cx="{x + 2}" cy="{y + 3}" r="{r - 2}" fill="{INK}"/>')
            out.append(f'<circle cx="{x - 1}" cy="{y}" r="2.5" fill="#ffffff"/>')
        else:
            out.append(f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.8:.1f}" ry="{r}" fill="{INK}"/>')
            out.append(f'<circle cx="{x - 2}" cy="{y - 3}" r="2.6" fill="#ffffff"/>')
    return "".join(out)


def cheeks(color, y=178, dx=62):
    return "".join(f'<ellipse cx="{x}" cy="{y}" rx="15" ry="9" fill="{color}" opacity="0.55"/>' for x in (130 - dx, 130 + dx))


def brows(y=122, dx=36, color=INK, tilt=4, w=6):
    return (f'<path d="M {130 - dx - 15} {y + tilt} Q {130 - dx} {y - 6} {130 - dx + 15} {y}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round"/>'
            f'<path d="M {130 + dx - 15} {y} Q {130 + dx} {y - 6} {130 + dx + 15} {y + tilt}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round"/>')


def nose(skin, y=170):
    return f'<path d="M 122 {y - 8} C 116 {y + 6} 122 {y + 10} 134 {y + 8}" fill="none" stroke="{darker(skin, 0.7)}" stroke-width="5" stroke-linecap="round"/>'


def face(i, s):
    skin = s["skin"]
    f = []
    if i == 0:
        f.append(fringe(s["fringe"]))
        f.append(brows(color="#6d4a33"))
        f.append(eyes())
        f.append(cheeks(s["cheek"]))
        f.append(nose(skin))
        f.append('<path d="M 118 208 Q 130 220 142 208" fill="#c2410c" stroke="#2b2b2b" stroke-width="5" stroke-linejoin="round"/>')
        f.append(f'<path d="M 130 186 C 112 180 92 184 84 198 C 98 196 112 200 130 196 C 148 200 162 196 176 198 C 168 184 148 180 130 186 Z" fill="#6d4a33" {stroke(5)}/>')
    elif i == 1:
        f.append(fringe(s["fringe"]))
        f.append(brows(y=116, color="#3a3340", tilt=2))
        f.append(eyes(r=7))
        for x in (94, 166):
            f.append(f'<circle cx="{x}" cy="146" r="25" fill="#bfe9ff" fill-opacity="0.55" {stroke(6)}/>')
            f.append(f'<path d="M {x - 14} 136 Q {x - 8} 128 {x} 127" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.9"/>')
        f.append(f'<path d="M 119 144 Q 130 136 141 144" fill="none" {stroke(6)}/>')
        f.append(f'<path d="M 69 142 L 32 134" fill="none" {stroke(6)}/><path d="M 191 142 L 228 134" fill="none" {stroke(6)}/>')
        f.append(cheeks(s["cheek"], y=182))
        f.append(nose(skin, 174))
        f.append('<path d="M 112 204 Q 130 218 148 204" fill="none" stroke="#2b2b2b" stroke-width="6" stroke-linecap="round"/>')
    elif i == 2:
        beard = s["fringe"]
        f.append(fringe(beard))
        f.append(f'<path d="M 34 170 C 48 214 86 240 130 240 C 174 240 212 214 226 170 C 212 196 186 212 168 206 '
                 f'C 156 196 104 196 92 206 C 74 212 48 196 34 170 Z" fill="{beard}" {stroke(5)}/>')
        f.append(brows(color=beard, w=8))
        f.append(eyes())
        f.append(cheeks(s["cheek"], y=176))
        f.append(nose(skin, 166))
        f.append(f'<path d="M 108 196 Q 130 222 152 196 Z" fill="#ffffff" {stroke(5)}/>')
    else:
        f.append(fringe(s["fringe"]))
        f.append(brows(y=108, color="#5b4636", w=10, tilt=-6))
        f.append(eyes(y=144, r=8, white=True))
        f.append(cheeks(s["cheek"], y=184, dx=66))
        f.append('<path d="M 112 206 Q 130 232 148 206 Z" fill="#c2410c" stroke="#2b2b2b" stroke-width="5" stroke-linejoin="round"/>')
        f.append('<path d="M 124 216 Q 130 228 138 218" fill="#ff7aa2"/>')
        f.append(f'<path d="M 130 194 C 110 184 86 186 72 200 C 62 210 66 226 80 224 C 72 216 78 206 90 204 C 104 202 116 206 130 204 '
                 f'C 144 206 156 202 170 204 C 182 206 188 216 180 224 C 194 226 198 210 188 200 C 174 186 150 184 130 194 Z" fill="#5b4636" {stroke(5)}/>')
        f.append(f'<circle cx="130" cy="176" r="17" fill="#ff4d4d" {stroke(6)}/>')
        f.append(highlight(124, 170, 6, 4, -30, 0.8))
        f.append(f'<path d="M 214 92 C 222 104 224 112 216 116 C 208 112 210 104 214 92 Z" fill="#8fd3ff" {stroke(4)}/>')
    return "".join(f)


def head_markup(i, uid):
    s = SKINS[i]
    parts = body(s, uid)
    parts.append(face(i, s))
    parts.append(dome_shine())
    parts.append(f'<path d="{HEAD_PATH}" fill="none" {stroke(8)}/>')
    return "".join(parts)


def dummy_head_markup(uid):
    """A shop mannequin: the decoy head that wears a wig and walks."""
    skin = "#c9d6e3"
    s = dict(skin=skin, shirt="#8d99ae")
    parts = body(s, uid)
    parts.append(eyes(y=148, r=5))
    parts.append(f'<path d="M 112 204 L 148 204" fill="none" {stroke(6)}/>')
    parts.append('<path d="M 100 122 L 118 126 M 142 126 L 160 122" stroke="#2b2b2b" stroke-width="5" stroke-linecap="round"/>')
    parts.append(f'<path d="M 40 172 C 60 160 70 176 90 168" fill="none" stroke="#9fb0c2" stroke-width="5" stroke-linecap="round"/>')
    parts.append(dome_shine())
    parts.append(f'<path d="{HEAD_PATH}" fill="none" {stroke(8)}/>')
    parts.append(f'<text x="206" y="224" font-family="DejaVu Sans" font-size="22" font-weight="bold" fill="#ffffff" stroke="#2b2b2b" stroke-width="4" paint-order="stroke" text-anchor="middle">?</text>')
    return "".join(parts)


# Hair pieces: roundish curly tufts, 40 x 40 px (0.4 world units; a wig template at scale 0.7
# shows them 0.28 across). The art "flows" from the lower left (the root, towards the head) to
# the upper right (outwards): the wig code aims the lower left at the head and flips the sprite
# so that this stays true on both sides of the dome.
SKIN_HAIR = [1, 0, 1, 0]  # hair skin worn by each head skin (skins 0 and 2: hair 1; 1 and 3: hair 0)
HAIR = [("#3a3340", "#7a6f87", "black"), ("#8b4f24", "#d08f52", "brown")]
TUFT_CIRCLES = [(17, 23, 13), (24, 15, 10), (12, 14, 8), (28, 26, 8), (32, 9, 4.5)]
LONG_CIRCLES = [(15, 45, 11), (23, 35, 11), (33, 27, 11), (43, 19, 10), (53, 13, 8), (61, 9, 5), (27, 43, 8), (39, 33, 8)]


def blob(circles, fill, hi, ow):
    """Merged circles with one outline: all strokes first, then all fills over them."""
    out = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="#2b2b2b" stroke-width="{ow}"/>' for x, y, r in circles)
    out += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>' for x, y, r in circles)
    # Curls: short light arcs on the upper left of each bump.
    out += "".join(f'<path d="M {x - r * 0.6:.1f} {y - r * 0.1:.1f} A {r * 0.6:.1f} {r * 0.6:.1f} 0 0 1 {x + r * 0.1:.1f} {y - r * 0.6:.1f}" '
                   f'fill="none" stroke="{hi}" stroke-width="{max(1.6, r * 0.22):.1f}" stroke-linecap="round"/>' for x, y, r in circles if r >= 7)
    return out


def tuft_markup(i, scale=1.0):
    fill, hi, _ = HAIR[i]
    return f'<g transform="scale({scale})">{blob(TUFT_CIRCLES, fill, hi, 5)}</g>'


def wig_markup(i, cx, cy, w, ow=6):
    """A whole wig as one curly mop, for pictures (title, help, result). Centre (cx, cy), width w."""
    import math
    fill, hi, _ = HAIR[i]
    r = w * 0.13
    circles = []
    for a in range(180, -1, -20):
        t = math.radians(a)
        circles.append((round(cx + (w / 2 - r) * math.cos(t), 1), round(cy - w * 0.3 * math.sin(t), 1), round(r, 1)))
    for a in range(160, 19, -35):
        t = math.radians(a)
        circles.append((round(cx + (w / 2 - 2.2 * r) * math.cos(t), 1), round(cy - w * 0.18 * math.sin(t), 1), round(r * 1.1, 1)))
    return blob(circles, fill, hi, ow)


def hair_pieces():
    for i, (fill, hi, label) in enumerate(HAIR):
        write(f"Hair{i}", 40, 40, blob(TUFT_CIRCLES, fill, hi, 5),
              f"hair piece, hair skin {i} ({label}); curly tuft, root lower left, flowing to the upper right", "hair")
        write(f"HairLong{i}", 70, 60, blob(LONG_CIRCLES, fill, hi, 5),
              f"long hair lock, hair skin {i} ({label}); root lower left, flowing to the upper right", "hair")


def make():
    for i in range(4):
        write(f"BaldHead{i}", HEAD_W, HEAD_H, head_markup(i, f"h{i}"), SKINS[i]["purpose"], "head")
    write("DummyHead", HEAD_W, HEAD_H, dummy_head_markup("d"),
          "decoy head (a mannequin) that comes down wearing a wig; same frame and dome as the heads", "gimmick")
    # Oil film laid over the dome (same frame as the heads, so it lines up when placed at the head's pivot).
    body = (f'<clipPath id="oc"><path d="{HEAD_PATH}"/></clipPath>'
            f'<g clip-path="url(#oc)"><path d="M 10 0 L 250 0 L 250 120 C 230 112 226 138 210 132 C 196 126 196 150 180 146 '
            f'C 160 140 164 118 146 124 C 128 130 130 156 112 150 C 94 144 100 122 82 128 C 66 134 64 152 50 146 '
            f'C 36 140 38 120 10 124 Z" fill="#ffd23f" opacity="0.6"/></g>'
            + highlight(84, 56, 40, 14, -38, 0.85) + highlight(170, 40, 20, 7, 30, 0.7))
    write("OilGel", HEAD_W, HEAD_H, body,
          "oil film over the dome, faded in by the oil gimmick; place at the head's pivot", "gimmick")
    hair_pieces()
