"""Effects: confetti, light burst, glow, sparkles, smoke, explosion, flash, steam, beams."""
import math
from artlib import INK, stroke, write, highlight, star_points, darker

CONFETTI = ["#ff4d6d", "#ffbe0b", "#3a86ff", "#2ec27e", "#a45cff", "#ff9f1c"]


def rays(cx, cy, r, n, color, opacity, width_deg=None, start=0):
    width_deg = width_deg or 180 / n
    out = []
    for i in range(n):
        a0 = math.radians(start + i * 360 / n - width_deg / 2)
        a1 = math.radians(start + i * 360 / n + width_deg / 2)
        out.append(f"M {cx} {cy} L {cx + r * math.cos(a0):.1f} {cy + r * math.sin(a0):.1f} "
                   f"L {cx + r * math.cos(a1):.1f} {cy + r * math.sin(a1):.1f} Z")
    return f'<path d="{" ".join(out)}" fill="{color}" opacity="{opacity}"/>'


def make():
    shapes = [
        lambda c: f'<rect x="3" y="5" width="10" height="6" rx="1" fill="{c}" {stroke(1.5)}/>',
        lambda c: f'<circle cx="8" cy="8" r="5" fill="{c}" {stroke(1.5)}/>',
        lambda c: f'<polygon points="8,2 14,13 2,13" fill="{c}" {stroke(1.5)}/>',
        lambda c: f'<path d="M 2 10 C 5 3 8 13 14 6" fill="none" stroke="{c}" stroke-width="3.5" stroke-linecap="round"/>',
        lambda c: f'<polygon points="{star_points(8, 8, 7, 3)}" fill="{c}" {stroke(1.2)}/>',
        lambda c: f'<rect x="5" y="2" width="6" height="12" rx="1" fill="{c}" {stroke(1.5)}/>',
    ]
    for i, (shape, c) in enumerate(zip(shapes, CONFETTI)):
        write(f"Confetti{i}", 16, 16, shape(c), "confetti piece (particle) shown on a clear", "effect")

    defs = ('<radialGradient id="lg" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fffbe0" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#fff3a0" stop-opacity="0.7"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient>')
    # One translucent shape, so no layer of its own (0.55 of the rays within 0.85 of the group).
    body = (f'{rays(320, 320, 320, 16, "#fff6b0", 0.4675)}'
            f'<circle cx="320" cy="320" r="320" fill="url(#lg)"/>')
    write("LightBurst", 640, 640, body, "light effect behind the head on a clear (turn it slowly)", "effect", defs)

    defs = ('<radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.4" stop-color="#fffbd1" stop-opacity="0.6"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient>')
    write("Glow", 200, 200, '<circle cx="100" cy="100" r="100" fill="url(#g)"/>', "soft round glow (tint it)", "effect", defs)

    write("Sparkle0", 40, 40, f'<path d="M 20 2 C 22 15 25 18 38 20 C 25 22 22 25 20 38 C 18 25 15 22 2 20 C 15 18 18 15 20 2 Z" fill="#fff27a" {stroke(2.5)}/>'
          + highlight(17, 16, 3, 2, -40, 0.9), "four-pointed sparkle", "effect")
    write("Sparkle1", 24, 24, '<circle cx="12" cy="12" r="9" fill="#ffffff" opacity="0.35"/><circle cx="12" cy="12" r="5" fill="#ffffff"/>',
          "twinkle dot", "effect")

    puff = lambda cx, cy, r, c: f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c}" {stroke(5)}/>'
    body = (puff(40, 70, 28, "#e9ecef") + puff(75, 52, 34, "#f8f9fa") + puff(112, 72, 28, "#e9ecef") + puff(76, 86, 26, "#f1f3f5")
            + highlight(66, 40, 12, 6, -20, 0.9))
    write("Smoke", 150, 120, body, "smoke puff (cannon launch)", "effect")

    body = (f'<polygon points="{star_points(90, 90, 86, 50, 10)}" fill="#ff9f1c" {stroke(6)}/>'
            f'<polygon points="{star_points(90, 90, 56, 32, 8, -70)}" fill="#ffe066" {stroke(4)}/>'
            + highlight(78, 74, 12, 7, -30, 0.8))
    write("Explosion", 180, 180, body, "burst of an exploding decoy wig", "effect")

    defs = ('<radialGradient id="f" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.6" stop-color="#ffffff" stop-opacity="0.8"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    write("Flash", 300, 300, '<circle cx="150" cy="150" r="150" fill="url(#f)"/>', "white camera flash of the decoy head (alpha tweened)", "effect", defs)

    write("Steam", 80, 80, '<circle cx="30" cy="46" r="20" fill="#ffffff" opacity="0.8"/><circle cx="50" cy="34" r="24" fill="#ffffff" opacity="0.8"/>'
          '<circle cx="50" cy="52" r="16" fill="#ffffff" opacity="0.8"/>', "steam puff particle over the head (white, tinted by alpha)", "effect")

    body = ('<circle cx="100" cy="100" r="88" fill="none" stroke="#9be7ff" stroke-width="14" opacity="0.8"/>'
            '<circle cx="100" cy="100" r="88" fill="none" stroke="#ffffff" stroke-width="5"/>'
            '<circle cx="100" cy="100" r="70" fill="none" stroke="#9be7ff" stroke-width="4" opacity="0.5"/>')
    write("ShockWave", 200, 200, body, "expanding ring of the power ball (scale it up)", "effect")

    defs = ('<linearGradient id="b" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#5ee7ff" stop-opacity="0"/>'
            '<stop offset="0.3" stop-color="#5ee7ff" stop-opacity="0.9"/><stop offset="0.5" stop-color="#ffffff"/>'
            '<stop offset="0.7" stop-color="#5ee7ff" stop-opacity="0.9"/><stop offset="1" stop-color="#5ee7ff" stop-opacity="0"/></linearGradient>')
    write("Beam", 120, 600, '<rect x="0" y="0" width="120" height="600" rx="60" fill="url(#b)"/>',
          "power ball beam, pointing up from the bottom of the sprite", "effect", defs)

    for i, c in enumerate(["#ff4d6d", "#3a86ff", "#ffbe0b"]):
        d = ["M 4 20 C 14 4 22 36 34 18 C 42 6 48 20 56 10", "M 4 12 C 18 28 30 0 56 16", "M 4 26 C 16 10 26 30 36 10 C 42 2 50 8 56 4"][i]
        write(f"CrackerPaper{i}", 60, 32, f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
              f'<path d="{d}" fill="none" stroke="{c}" stroke-width="4.5" stroke-linecap="round"/>', "paper streamer thrown by the cracker", "effect")

    defs = ('<radialGradient id="a" cx="50%" cy="50%" r="50%"><stop offset="0.55" stop-color="#7df9ff" stop-opacity="0"/>'
            '<stop offset="0.8" stop-color="#7df9ff" stop-opacity="0.7"/><stop offset="1" stop-color="#7df9ff" stop-opacity="0"/></radialGradient>')
    write("Aura", 200, 200, '<circle cx="100" cy="100" r="100" fill="url(#a)"/>', "energy aura around the power ball", "effect", defs)

    write("Wind", 120, 60, '<g fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.85">'
          '<path d="M 6 14 L 80 14 C 100 14 104 34 88 34"/><path d="M 20 32 L 110 32"/><path d="M 6 48 L 70 48 C 84 48 86 60 76 58"/></g>',
          "airflow streak of the hair dryer (points right)", "effect")
