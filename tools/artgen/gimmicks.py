"""Stage gimmicks. Pivots are the viewBox centre; where a part turns about a point (scissor
screw, clock hands) the drawing is laid out so that this point is the centre."""
import math
from artlib import INK, stroke, write, highlight, star_points, text, darker, lighter
import heads

ICE = "#bfeeff"


def ice():
    # Four quarters of 70 x 70 px that tile a 140 x 140 block (placed at (-0.35, +0.35) ... ).
    cuts = [
        "M 6 10 Q 6 6 10 6 L 64 6 L 66 40 L 58 70 L 6 64 Z",
        "M 4 6 L 60 6 Q 64 6 64 10 L 64 62 L 30 66 L 2 70 L 12 38 Z",
        "M 6 0 L 58 4 L 68 34 L 62 64 L 10 64 Q 6 64 6 60 Z",
        "M 2 0 L 30 2 L 64 6 L 64 60 Q 64 64 60 64 L 4 64 L 10 30 Z",
    ]
    shines = [highlight(22, 22, 12, 5, -40, 0.9), highlight(30, 20, 8, 4, -40, 0.7), "", highlight(44, 46, 6, 3, -40, 0.6)]
    for i, (d, sh) in enumerate(zip(cuts, shines)):
        write(f"Ice{i}", 70, 70, f'<path d="{d}" fill="{ICE}" fill-opacity="0.85" {stroke(5)}/>'
              f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.6" transform="translate(35 35) scale(0.8) translate(-35 -35)"/>' + sh,
              f"ice block quarter {i} ({['top left', 'top right', 'bottom left', 'bottom right'][i]}); four tile the block and fly apart", "gimmick")
    body = (f'<rect x="6" y="6" width="128" height="128" rx="14" fill="{ICE}" fill-opacity="0.8" {stroke(6)}/>'
            f'<path d="M 70 8 L 66 46 L 72 70 L 40 72 L 8 66 M 72 70 L 100 68 L 132 64 M 72 70 L 68 100 L 74 132" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>'
            + highlight(34, 30, 18, 6, -40, 0.9) + highlight(100, 104, 10, 4, -40, 0.6))
    write("IceBlock", 140, 140, body, "whole ice block (the frozen wig shows through)", "gimmick")


def scissors():
    # Each half: 100 x 240 px, screw at the centre (50, 120). Blade up, ring handle down.
    for name, flip, col in (("ScissorLeft", 1, "#ff4d6d"), ("ScissorRight", -1, "#ff4d6d")):
        t = f'transform="translate(100 0) scale(-1 1)"' if flip < 0 else ""
        blade = f'<path d="M 50 124 L 34 112 C 28 70 36 30 62 4 C 68 40 66 80 62 124 Z" fill="#dfe6ee" {stroke(6)}/>'
        edge = '<path d="M 58 22 C 60 50 60 80 58 112" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
        arm = f'<path d="M 44 120 L 56 120 L 44 168 L 34 164 Z" fill="{col}" {stroke(6)}/>'
        ring = f'<ellipse cx="36" cy="192" rx="22" ry="28" fill="none" stroke="{INK}" stroke-width="22"/>' \
               f'<ellipse cx="36" cy="192" rx="22" ry="28" fill="none" stroke="{col}" stroke-width="11"/>' \
               f'<path d="M 22 176 Q 26 170 32 168" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
        screw = f'<circle cx="50" cy="120" r="10" fill="#ffd23f" {stroke(5)}/>'
        write(name, 100, 240, f'<g {t}>{arm}{ring}{blade}{edge}{screw}</g>',
              f"one half of the scissors; turns about its screw at the sprite centre", "gimmick")


def eagle():
    # 180 x 140 px, facing left (it flies to the left). Frame 3 is the wing beat.
    wings = {
        1: "M 96 62 C 90 30 110 6 150 2 C 140 18 150 20 140 34 C 150 36 146 48 134 52 C 140 58 128 66 118 70 Z",
        2: "M 96 62 C 110 50 140 44 176 52 C 164 60 170 64 158 70 C 166 76 152 80 142 80 C 144 86 128 86 116 80 Z",
        3: "M 96 64 C 110 80 130 104 150 134 C 136 130 136 122 126 122 C 128 114 118 110 110 110 C 110 100 102 90 94 84 Z",
    }
    for f, wing in wings.items():
        body = (f'<path d="M 150 84 L 176 74 L 172 92 L 178 104 L 150 96 Z" fill="#5b3a29" {stroke(5)}/>'  # tail
                f'<path d="M 76 104 L 72 122 M 84 104 L 86 122 M 96 102 L 100 120" stroke="#ffbe0b" stroke-width="5" stroke-linecap="round"/>'
                f'<path d="M 40 76 C 50 58 90 56 120 66 C 146 74 158 86 150 96 C 130 110 80 112 56 100 Z" fill="#7a4b32" {stroke(6)}/>'  # body
                f'<path d="M 62 88 C 84 98 118 98 138 90" fill="none" stroke="#9c6644" stroke-width="5" stroke-linecap="round"/>'
                f'<path d="M 18 56 C 18 38 40 30 56 40 C 66 48 66 66 56 78 C 46 86 30 80 26 70 Z" fill="#ffffff" {stroke(6)}/>'  # head
                f'<path d="M 22 50 C 10 50 4 58 6 66 C 12 60 18 62 24 64 Z" fill="#ffbe0b" {stroke(5)}/>'  # beak
                f'<circle cx="32" cy="50" r="5" fill="{INK}"/><circle cx="31" cy="48" r="1.6" fill="#ffffff"/>'
                f'<path d="M 24 42 L 42 44" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="{wing}" fill="#9c6644" {stroke(6)}/>'
                f'<path d="M 106 60 C 112 40 124 26 138 18" fill="none" stroke="#c08a5c" stroke-width="4" stroke-linecap="round" opacity="{1 if f == 1 else 0}"/>')
        write(f"main_eagle_{f}", 180, 140, body,
              f"eagle flap frame {f}{' (the wing beat: the code looks for this frame)' if f == 3 else ''}; faces left, talons at the bottom middle", "gimmick")


def cannon():
    body = (f'<g transform="rotate(-8 80 120)"><path d="M 54 132 L 40 22 L 120 22 L 106 132 Z" fill="#4a4e69" {stroke(7)}/>'
            f'<rect x="32" y="10" width="96" height="26" rx="10" fill="#22223b" {stroke(7)}/>'
            f'<path d="M 58 48 L 66 118" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>'
            f'<path d="M 48 70 L 112 70 M 52 100 L 108 100" stroke="#ffbe0b" stroke-width="6"/></g>'
            f'<path d="M 24 150 L 40 112 L 120 112 L 136 150 Z" fill="#c98a4b" {stroke(7)}/>'
            + "".join(f'<circle cx="{x}" cy="150" r="22" fill="#8b4f24" {stroke(7)}/><circle cx="{x}" cy="150" r="6" fill="{INK}"/>' for x in (40, 120)))
    write("Cannon", 160, 176, body, "cannon, muzzle up (the wig shoots out of the top)", "gimmick")
    write("CannonBall", 50, 50, f'<circle cx="25" cy="25" r="20" fill="#22223b" {stroke(5)}/>' + highlight(18, 17, 7, 4, -40, 0.6), "cannonball", "gimmick")


def cup():
    body = (f'<path d="M 10 16 L 110 16 L 96 124 L 24 124 Z" fill="#ff4d6d" {stroke(7)}/>'
            f'<path d="M 36 18 L 44 122 M 60 18 L 60 122 M 84 18 L 76 122" stroke="#ffffff" stroke-width="10"/>'
            f'<path d="M 10 16 L 110 16 L 96 124 L 24 124 Z" fill="none" {stroke(7)}/>'
            f'<rect x="4" y="6" width="112" height="20" rx="8" fill="#ffffff" {stroke(7)}/>'
            f'<path d="M 22 40 L 28 100" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.5"/>')
    write("Cup", 120, 130, body, "striped cup of the shell game (opening at the top; used three times)", "gimmick")


def bubble():
    defs = ('<radialGradient id="sb" cx="40%" cy="35%" r="65%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.05"/>'
            '<stop offset="0.75" stop-color="#bdeaff" stop-opacity="0.25"/><stop offset="1" stop-color="#9b8cff" stop-opacity="0.6"/></radialGradient>')
    body = ('<circle cx="70" cy="70" r="64" fill="url(#sb)" stroke="#2b2b2b" stroke-width="4" stroke-opacity="0.6"/>'
            '<path d="M 28 56 A 44 44 0 0 1 60 26" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.9"/>'
            '<circle cx="98" cy="104" r="6" fill="#ffffff" opacity="0.8"/>'
            '<path d="M 110 40 A 52 52 0 0 1 118 88" fill="none" stroke="#ffd6f5" stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
    write("SoapBubble", 140, 140, body, "soap bubble with a frozen wig inside", "gimmick", defs)
    for i, (r, op) in enumerate(((56, 0.9), (63, 0.5))):
        drops = "".join(f'<circle cx="{70 + r * math.cos(math.radians(a)):.1f}" cy="{70 + r * math.sin(math.radians(a)):.1f}" r="{6 - i * 2}" fill="#bdeaff" stroke="#2b2b2b" stroke-width="2" opacity="{op}"/>'
                        for a in range(0, 360, 30 if i == 0 else 45))
        write(f"SoapBubbleBurst{i}", 140, 140, drops, f"soap bubble burst frame {i}", "gimmick")


def flames():
    shapes = [
        ("M 40 96 C 12 96 6 70 16 52 C 22 62 28 62 28 56 C 26 40 34 22 48 8 C 48 28 62 34 66 48 C 70 40 70 34 68 28 C 80 44 80 70 68 84 C 62 92 52 96 40 96 Z",
         "M 40 90 C 26 90 22 76 28 66 C 32 72 36 70 36 64 C 38 54 44 48 48 42 C 50 56 58 62 58 72 C 58 84 50 90 40 90 Z"),
        ("M 40 96 C 14 96 8 74 14 56 C 20 64 26 64 26 58 C 24 40 36 26 40 6 C 46 24 60 30 64 44 C 68 36 72 30 72 24 C 82 42 80 72 68 86 C 60 94 52 96 40 96 Z",
         "M 40 90 C 28 90 22 78 28 68 C 32 72 36 70 36 64 C 36 56 40 50 44 46 C 48 56 58 62 56 74 C 56 84 50 90 40 90 Z"),
        ("M 40 96 C 10 96 6 68 18 50 C 22 58 28 60 30 54 C 30 38 40 26 54 14 C 50 32 62 40 64 50 C 70 44 68 36 74 32 C 80 50 78 74 66 86 C 60 92 50 96 40 96 Z",
         "M 40 90 C 26 90 24 78 28 70 C 32 74 38 70 38 64 C 38 58 44 52 50 48 C 50 58 58 64 56 76 C 54 86 48 90 40 90 Z"),
    ]
    for i, (outer, inner) in enumerate(shapes):
        write(f"Flame{i}", 80, 100, f'<path d="{outer}" fill="#ff6b1c" {stroke(5)}/><path d="{inner}" fill="#ffd23f"/>'
              + highlight(30, 70, 4, 8, 20, 0.7), f"flame frame {i} (burns the wig piece by piece)", "gimmick")


def dryer():
    body = (f'<path d="M 70 96 L 96 96 L 104 176 C 104 184 66 184 66 176 Z" fill="#ff5d8f" {stroke(7)}/>'
            f'<rect x="150" y="36" width="34" height="52" rx="6" fill="#4a4e69" {stroke(7)}/>'
            f'<path d="M 20 60 C 20 20 60 14 90 18 L 150 30 L 150 96 L 90 104 C 60 108 20 100 20 60 Z" fill="#ff5d8f" {stroke(7)}/>'
            f'<circle cx="62" cy="60" r="26" fill="#ffffff" {stroke(6)}/>'
            f'<path d="M 62 40 L 62 80 M 44 50 L 80 70 M 44 70 L 80 50" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M 96 30 L 140 38" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.5"/>'
            f'<rect x="84" y="120" width="14" height="24" rx="5" fill="#ffd23f" {stroke(4)}/>')
    write("Dryer", 190, 190, body, "hair dryer, blowing to the right", "gimmick")


def shower():
    body = (f'<path d="M 10 10 L 10 40 C 10 60 30 62 50 62 L 70 62" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M 10 10 L 10 40 C 10 60 30 62 50 62 L 70 62" fill="none" stroke="#c0c7d0" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M 60 40 L 120 40 L 140 100 L 40 100 Z" fill="#c0c7d0" {stroke(7)}/>'
            f'<rect x="34" y="96" width="112" height="16" rx="8" fill="#8ecae6" {stroke(6)}/>'
            + "".join(f'<circle cx="{x}" cy="104" r="3" fill="{INK}"/>' for x in range(50, 140, 14))
            + '<path d="M 70 50 L 116 50" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    write("ShowerHead", 160, 120, body, "shower head, water falls from its bottom", "gimmick")
    write("WaterDrop", 16, 24, f'<path d="M 8 2 C 12 9 14 13 14 16 A 6 6 0 0 1 2 16 C 2 13 4 9 8 2 Z" fill="#4cc9f0" {stroke(2)}/>'
          '<circle cx="6" cy="15" r="1.8" fill="#ffffff"/>', "water drop (shower particle)", "gimmick")


def bottles():
    body = (f'<path d="M 30 20 L 50 20 L 50 40 C 70 48 74 60 74 80 L 74 136 C 74 144 68 148 60 148 L 20 148 C 12 148 6 144 6 136 L 6 80 C 6 60 10 48 30 40 Z" fill="#ffd23f" fill-opacity="0.9" {stroke(6)}/>'
            f'<rect x="14" y="86" width="52" height="40" rx="6" fill="#ffffff" {stroke(4)}/>'
            + text(40, 114, "OIL", 20, fill="#ff9f1c", ow=3)
            + '<path d="M 16 64 L 16 136" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    write("OilBottle", 80, 150, body, "oil bottle without its cap (neck up; it tips over to pour)", "gimmick")
    write("OilCap", 30, 22, f'<rect x="3" y="3" width="24" height="16" rx="4" fill="#ff4d6d" {stroke(4)}/>', "cap of the oil bottle", "gimmick")
    write("OilDrop", 20, 28, f'<path d="M 10 2 C 15 10 18 15 18 19 A 8 8 0 0 1 2 19 C 2 15 5 10 10 2 Z" fill="#ffbe0b" {stroke(2.5)}/>'
          '<circle cx="7" cy="18" r="2" fill="#ffffff"/>', "oil drop (pouring oil particle)", "gimmick")
    write("OilStream", 30, 200, f'<path d="M 8 0 C 10 60 6 120 12 200 L 22 200 C 18 120 24 60 22 0 Z" fill="#ffbe0b" opacity="0.9"/>'
          '<path d="M 12 10 C 13 60 11 120 14 190" stroke="#ffffff" stroke-width="3" opacity="0.6" fill="none"/>', "stream of pouring oil (top at the bottle's mouth)", "gimmick")
    body = (f'<path d="M 24 30 L 46 30 L 46 46 C 62 52 66 62 66 76 L 66 144 C 66 150 60 154 54 154 L 16 154 C 10 154 4 150 4 144 L 4 76 C 4 62 8 52 24 46 Z" fill="#2ec27e" fill-opacity="0.9" {stroke(6)}/>'
            f'<rect x="12" y="84" width="46" height="50" rx="6" fill="#ffffff" {stroke(4)}/>'
            f'<g transform="translate(19 86) scale(0.8)">{heads.tuft_markup(0)}</g>'
            + text(35, 130, "TONIC", 11, fill="#2ec27e", ow=2)
            + '<path d="M 14 66 L 14 140" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    write("HairTonic", 70, 160, body, "hair tonic bottle without its cap (a wig comes out of it)", "gimmick")
    write("HairTonicCap", 34, 30, f'<rect x="3" y="3" width="28" height="24" rx="5" fill="#3a86ff" {stroke(4)}/>'
          '<path d="M 10 6 L 10 24 M 17 6 L 17 24 M 24 6 L 24 24" stroke="#ffffff" stroke-width="2" opacity="0.6"/>', "cap of the hair tonic bottle", "gimmick")


def clock():
    ticks = "".join(f'<rect x="{117}" y="{14}" width="6" height="{20 if a % 90 == 0 else 12}" rx="3" fill="{INK}" transform="rotate({a} 120 120)"/>' for a in range(0, 360, 30))
    body = (f'<circle cx="120" cy="120" r="112" fill="#ffbe0b" {stroke(8)}/><circle cx="120" cy="120" r="94" fill="#fffaf0" {stroke(6)}/>{ticks}'
            + highlight(76, 64, 30, 12, -40, 0.6))
    write("ClockFace", 240, 240, body, "clock face (the hands turn about its centre)", "gimmick")
    # Hands: centre of the sprite = the turning point; the hand points up.
    write("ClockHourHand", 30, 140, f'<path d="M 15 70 L 6 66 L 12 18 L 15 10 L 18 18 L 24 66 Z" fill="#3a86ff" {stroke(5)}/><circle cx="15" cy="70" r="9" fill="#ff4d6d" {stroke(4)}/>',
          "clock hour hand; the turning point is the sprite centre, the hand points up", "gimmick")
    write("ClockMinuteHand", 30, 200, f'<path d="M 15 100 L 8 96 L 12 16 L 15 8 L 18 16 L 22 96 Z" fill="#2ec27e" {stroke(5)}/><circle cx="15" cy="100" r="9" fill="#ff4d6d" {stroke(4)}/>',
          "clock minute hand; the turning point is the sprite centre, the hand points up", "gimmick")


def noodles():
    write("UdonSegment", 30, 22, f'<rect x="3" y="3" width="24" height="16" rx="8" fill="#fff4d6" {stroke(3.5)}/>'
          '<path d="M 8 8 L 20 8" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>', "one segment of an udon noodle string (placed between joint tips)", "gimmick")
    write("SobaSegment", 26, 16, f'<rect x="3" y="3" width="20" height="10" rx="5" fill="#8d6e57" {stroke(3)}/>'
          '<path d="M 7 6 L 17 6" stroke="#b89a80" stroke-width="2" stroke-linecap="round"/>', "one segment of a soba noodle string", "gimmick")
    body = (f'<path d="M 10 60 L 150 60 C 150 110 120 130 80 130 C 40 130 10 110 10 60 Z" fill="#ff4d6d" {stroke(7)}/>'
            f'<path d="M 26 60 C 30 30 50 44 60 24 C 70 44 84 26 96 40 C 108 28 124 44 134 60" fill="#fff4d6" {stroke(6)}/>'
            f'<path d="M 40 80 C 60 96 100 96 120 80" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'
            f'<path d="M 100 10 L 60 56 M 116 14 L 74 58" stroke="#c98a4b" stroke-width="7" stroke-linecap="round"/>')
    write("UdonBowl", 160, 140, body, "bowl of udon (decoration of the noodle stages)", "gimmick")


def misc():
    body = (f'<ellipse cx="80" cy="78" rx="76" ry="16" fill="#3a3340" {stroke(6)}/>'
            f'<path d="M 34 76 C 34 30 44 10 80 10 C 116 10 126 30 126 76 Z" fill="#3a3340" {stroke(6)}/>'
            f'<path d="M 36 60 C 60 68 100 68 124 60 L 125 74 C 100 82 60 82 35 74 Z" fill="#ff4d6d" {stroke(4)}/>'
            + highlight(56, 30, 10, 5, -60, 0.35))
    write("Hat", 160, 100, body, "bowler hat", "gimmick")
    defs = ('<radialGradient id="pb" cx="40%" cy="38%" r="60%"><stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#9bf6ff"/>'
            '<stop offset="1" stop-color="#3a86ff"/></radialGradient>')
    body = ('<circle cx="70" cy="70" r="62" fill="url(#pb)" stroke="#2b2b2b" stroke-width="6"/>'
            '<path d="M 40 70 L 58 56 L 62 76 L 84 50 L 80 76 L 100 66" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>'
            + highlight(48, 42, 16, 8, -40, 0.8))
    write("PowerBall", 140, 140, body, "ball of energy that catches and blasts the wig", "gimmick", defs)
    hand = (f'<path d="M 14 70 C 6 50 10 30 20 26 L 24 10 C 26 2 36 4 36 12 L 38 24 L 42 8 C 44 0 54 2 54 10 L 52 26 L 60 14 C 64 8 72 12 70 20 '
            f'L 62 40 C 70 40 76 48 72 56 L 60 70 C 50 80 26 82 14 70 Z" fill="#ffd9b8" {stroke(5)}/>')
    write("PowerHand", 80, 84, hand, "open hand pushing the power ball (flip for the other hand)", "gimmick")
    body = (f'<path d="M 12 110 L 70 20 L 96 46 Z" fill="#ff4d6d" {stroke(6)}/>'
            f'<path d="M 36 72 L 58 92 M 52 48 L 76 68" stroke="#ffd23f" stroke-width="8"/>'
            f'<path d="M 12 110 L 70 20 L 96 46 Z" fill="none" {stroke(6)}/>'
            f'<ellipse cx="83" cy="33" rx="20" ry="9" fill="#ffbe0b" transform="rotate(45 83 33)" {stroke(5)}/>'
            f'<path d="M 18 104 C 10 112 8 118 14 118" fill="none" {stroke(4)}/>')
    write("Cracker", 110, 124, body, "party cracker, opening to the upper right (flip to face left)", "gimmick")
    body = (f'<rect x="4" y="4" width="92" height="92" rx="10" fill="#c98a4b" {stroke(7)}/>'
            f'<rect x="14" y="14" width="72" height="72" rx="6" fill="none" stroke="#e8b27a" stroke-width="5"/>'
            f'<path d="M 22 30 L 40 30 M 56 60 L 78 60 M 30 74 L 46 74" stroke="#8b4f24" stroke-width="4" stroke-linecap="round"/>')
    write("Block", 100, 100, body, "wall block, 1 x 1 world unit; 9-slice with 24 px borders", "gimmick")
    body = (f'<rect x="4" y="4" width="192" height="28" rx="14" fill="#2ec27e" {stroke(6)}/>'
            f'<path d="M 20 13 L 180 13" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')
    write("Platform", 200, 36, body, "platform bar, 2 x 0.36 world units; 9-slice with 18 px borders", "gimmick")
    arrows = "".join(f'<path d="M {x} 10 L {x + 14} 20 L {x} 30" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>' for x in range(22, 180, 30))
    write("AccelerationBar", 200, 40, f'<rect x="4" y="4" width="192" height="32" rx="10" fill="#ff9f1c" {stroke(6)}/>{arrows}',
          "acceleration bar; arrows show the push (flip for the other way)", "gimmick")
    stripes = "".join(f'<path d="M {x} 4 L {x + 16} 4 L {x + 4} 32 L {x - 12} 32 Z" fill="#ffd23f"/>' for x in range(10, 200, 32))
    write("BurstBar", 180, 36, f'<rect x="4" y="4" width="172" height="28" rx="8" fill="#ff4d6d"/>{stripes}<rect x="4" y="4" width="172" height="28" rx="8" fill="none" {stroke(6)}/>',
          "bar that flies away when the wig touches it", "gimmick")
    body = (f'<path d="M 50 110 C 44 130 58 140 50 156" fill="none" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="50" cy="56" rx="40" ry="50" fill="#ff4d6d" {stroke(6)}/>'
            f'<path d="M 44 104 L 56 104 L 60 114 L 40 114 Z" fill="#ff4d6d" {stroke(4)}/>'
            + highlight(34, 36, 10, 16, 20, 0.6))
    write("Balloon", 100, 160, body, "balloon with its string", "gimmick")
    body = (f'<path d="M 30 0 L 30 60" stroke="{INK}" stroke-width="10"/><path d="M 30 0 L 30 60" stroke="#c0c7d0" stroke-width="4"/>'
            f'<rect x="16" y="56" width="28" height="22" rx="6" fill="#ffbe0b" {stroke(5)}/>'
            f'<path d="M 30 78 L 30 96 C 30 118 6 118 8 100" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M 30 78 L 30 96 C 30 118 6 118 8 100" fill="none" stroke="#dfe6ee" stroke-width="6" stroke-linecap="round"/>')
    write("CatcherHook", 60, 120, body, "hook that catches the wig by its last piece (rope goes up off the top)", "gimmick")
    body = (f'<rect x="6" y="6" width="228" height="288" rx="10" fill="#c98a4b" {stroke(8)}/>'
            f'<rect x="26" y="26" width="188" height="248" rx="4" fill="#cfe8c4" {stroke(5)}/>'
            f'<path d="M 26 200 C 60 170 100 190 130 170 C 160 150 190 180 214 160 L 214 274 L 26 274 Z" fill="#8fbf7a"/>'
            f'<path d="M 70 274 C 70 230 90 214 120 214 C 150 214 170 230 170 274 Z" fill="#5b4636" {stroke(5)}/>'
            f'<ellipse cx="120" cy="150" rx="44" ry="56" fill="#f3d2a8" {stroke(5)}/>'
            f'<path d="M 102 146 Q 108 140 114 146 M 126 146 Q 132 140 138 146" fill="none" {stroke(3)}/>'
            f'<path d="M 108 176 Q 120 184 132 176" fill="none" {stroke(3)}/>')
    write("PictureFrame", 240, 300, body, "framed portrait whose frozen wigs wait to come loose", "gimmick")
    junk = {
        "ThrowBanana": (90, 60, f'<path d="M 6 20 C 20 56 70 58 84 22 C 70 36 24 38 6 20 Z" fill="#ffd23f" {stroke(5)}/><path d="M 84 22 L 86 12" {stroke(6)}/>'),
        "ThrowCan": (50, 80, f'<rect x="6" y="8" width="38" height="66" rx="6" fill="#ff4d6d" {stroke(5)}/><rect x="6" y="30" width="38" height="22" fill="#ffffff" {stroke(4)}/>'
                     '<path d="M 14 14 L 14 68" stroke="#ffffff" stroke-width="4" opacity="0.5" stroke-linecap="round"/>'),
        "ThrowShoe": (100, 60, f'<path d="M 8 50 L 8 14 L 40 14 C 44 28 60 30 84 34 C 94 36 96 50 92 54 L 8 54 Z" fill="#3a86ff" {stroke(5)}/>'
                      f'<path d="M 8 46 L 94 46" stroke="#ffffff" stroke-width="6"/>'),
        "ThrowDuck": (80, 70, f'<path d="M 10 40 C 10 60 60 66 70 44 C 72 34 60 30 50 36 C 54 20 44 6 30 10 C 16 14 16 32 24 36 C 16 34 10 36 10 40 Z" fill="#ffd23f" {stroke(5)}/>'
                      f'<path d="M 16 20 L 4 24 L 14 28 Z" fill="#ff9f1c" {stroke(3)}/><circle cx="28" cy="20" r="3.5" fill="{INK}"/>'),
    }
    for name, (w, h, b) in junk.items():
        write(name, w, h, b, f"thrown object of a scatterer ({name[5:].lower()})", "gimmick")


def make():
    ice()
    scissors()
    eagle()
    cannon()
    cup()
    bubble()
    flames()
    dryer()
    shower()
    bottles()
    clock()
    noodles()
    misc()


def extras():
    for i in range(2):
        write(f"Wig{i}", 200, 120, heads.wig_markup(i, 100, 88, 190),
              f"a whole wig in hair skin {i} as one picture (decoration, icons; the playable wig is built of Hair{i} pieces)", "gimmick")
    # The rushing eagle dives with its wings swept back: two frames, facing left.
    for f, wing in enumerate(("M 92 60 C 110 40 140 30 176 26 C 166 36 170 40 160 46 C 168 50 156 56 146 58 C 148 64 132 66 118 68 Z",
                              "M 92 62 C 112 56 142 56 176 64 C 164 70 170 74 158 78 C 164 84 150 86 140 84 C 140 90 126 90 114 82 Z")):
        body = (f'<path d="M 150 84 L 176 74 L 172 92 L 178 104 L 150 96 Z" fill="#5b3a29" {stroke(5)}/>'
                f'<path d="M 40 76 C 50 58 90 56 120 66 C 146 74 158 86 150 96 C 130 110 80 112 56 100 Z" fill="#7a4b32" {stroke(6)}/>'
                f'<path d="M 18 56 C 18 38 40 30 56 40 C 66 48 66 66 56 78 C 46 86 30 80 26 70 Z" fill="#ffffff" {stroke(6)}/>'
                f'<path d="M 22 50 C 10 50 4 58 6 66 C 12 60 18 62 24 64 Z" fill="#ffbe0b" {stroke(5)}/>'
                f'<circle cx="32" cy="50" r="5" fill="#ff4d4d"/><circle cx="31" cy="48" r="1.6" fill="#ffffff"/>'
                f'<path d="M 22 40 L 44 48" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                f'<path d="{wing}" fill="#9c6644" {stroke(6)}/>'
                f'<path d="M 150 52 L 176 50 M 150 100 L 178 112 M 156 76 L 180 80" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
        write(f"RushEagle{f}", 180, 140, body, f"rushing eagle frame {f}, diving to the left with its wings back", "gimmick")
    body = (f'<rect x="8" y="8" width="240" height="240" rx="56" fill="#ffcf3f" {stroke(10)}/>'
            f'<g transform="translate(38 88) scale(0.69)">{heads.head_markup(0, "ai")}</g>'
            + heads.wig_markup(1, 128, 92, 150, 6))
    write("AppIcon", 256, 256, body, "application and window icon", "ui")


_make = make


def make():
    _make()
    extras()
