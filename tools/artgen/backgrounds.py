"""Backgrounds, 640 x 960 px (6.4 x 9.6 world units, the portrait reference screen)."""
import math
from artlib import INK, stroke, write, highlight, darker
from effects import rays


def cloud(x, y, s=1.0, color="#ffffff"):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M 0 40 C -30 40 -30 8 -4 10 C 0 -14 36 -18 44 4 '
            f'C 56 -6 82 4 76 24 C 96 26 94 40 76 40 Z" fill="{color}" {stroke(6)}/>'
            f'<path d="M 8 14 C 12 4 24 0 34 6" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.9"/></g>')


def make():
    # Stage: a bright room with a window.
    stripes = "".join(f'<rect x="{x}" y="0" width="40" height="820" fill="#ffe9bd"/>' for x in range(0, 640, 80))
    planks = "".join(f'<path d="M {x} 832 L {x - 40} 960" stroke="#c98a4b" stroke-width="4"/>' for x in range(40, 720, 90))
    body = (f'<rect width="640" height="960" fill="#fff4d8"/>{stripes}'
            '<rect x="0" y="0" width="640" height="960" fill="none"/>'
            f'<rect x="110" y="120" width="420" height="330" rx="26" fill="#ffffff" {stroke(8)}/>'
            '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6ccfff"/><stop offset="1" stop-color="#cdf1ff"/></linearGradient></defs>'
            f'<rect x="132" y="142" width="376" height="286" rx="12" fill="url(#sky)" {stroke(6)}/>'
            f'<circle cx="440" cy="210" r="36" fill="#ffd23f" {stroke(6)}/>'
            + cloud(180, 200, 1.0) + cloud(330, 300, 0.8) +
            f'<path d="M 320 142 L 320 428 M 132 285 L 508 285" stroke="#ffffff" stroke-width="14"/>'
            f'<path d="M 320 142 L 320 428 M 132 285 L 508 285" stroke="{INK}" stroke-width="4" opacity="0.25"/>'
            f'<path d="M 150 160 L 220 160" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.7"/>'
            # Curtains.
            f'<path d="M 96 104 C 130 104 150 104 160 104 C 150 220 170 330 130 470 C 110 470 96 470 84 470 Z" fill="#ff6b8b" {stroke(7)}/>'
            f'<path d="M 544 104 C 510 104 490 104 480 104 C 490 220 470 330 510 470 C 530 470 544 470 556 470 Z" fill="#ff6b8b" {stroke(7)}/>'
            f'<rect x="76" y="92" width="488" height="20" rx="10" fill="#c98a4b" {stroke(6)}/>'
            # Picture frame and plant.
            f'<rect x="40" y="560" width="110" height="90" rx="8" fill="#ffbe0b" {stroke(6)}/><rect x="54" y="574" width="82" height="62" rx="4" fill="#b8f2c9" {stroke(4)}/>'
            f'<path d="M 64 626 L 86 596 L 102 614 L 114 600 L 128 626 Z" fill="#2ec27e" {stroke(3)}/>'
            f'<path d="M 540 700 C 510 640 520 600 548 580 C 560 620 566 650 556 700 Z" fill="#2ec27e" {stroke(5)}/>'
            f'<path d="M 560 700 C 590 650 600 620 590 590 C 560 610 550 650 552 700 Z" fill="#38d98a" {stroke(5)}/>'
            f'<path d="M 520 700 L 590 700 L 580 780 L 530 780 Z" fill="#ff9f1c" {stroke(6)}/>'
            # Skirting and floor.
            f'<rect x="-10" y="800" width="660" height="30" fill="#ffffff" {stroke(6)}/>'
            f'<rect x="-10" y="830" width="660" height="140" fill="#e8b27a" {stroke(6)}/>{planks}')
    write("BgStage", 640, 960, body, "stage background: a bright room with a window", "background")

    # Sky stage.
    hills = (f'<path d="M -10 820 C 120 740 240 760 340 820 C 430 760 560 740 650 800 L 650 970 L -10 970 Z" fill="#7bd389" {stroke(7)}/>'
             f'<path d="M -10 880 C 160 830 420 840 650 880 L 650 970 L -10 970 Z" fill="#4cc26a" {stroke(7)}/>')
    body = ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3fb6ff"/><stop offset="1" stop-color="#c9f0ff"/></linearGradient></defs>'
            '<rect width="640" height="960" fill="url(#s)"/>'
            # The sun's top stays 240 px or more from the picture's top: a 3 : 4 screen shows the
            # background 1.44 times as large, and there the top banner covers the rest; and it
            # stays 1.8 units or less from the middle, which the tallest screens (1.49 times as
            # large) still show.
            f'<circle cx="430" cy="300" r="64" fill="#ffd23f" {stroke(7)}/>' + highlight(410, 280, 18, 10, -30, 0.7)
            + cloud(90, 180, 1.2) + cloud(360, 320, 0.9) + cloud(120, 520, 0.8) + cloud(440, 620, 1.1) + hills)
    write("BgSky", 640, 960, body, "stage background: open sky with clouds and hills", "background")

    # Title: a sunburst.
    body = ('<rect width="640" height="960" fill="#ffcf3f"/>'
            + rays(320, 400, 900, 20, "#ffe07a", 1.0) +
            '<defs><radialGradient id="v" cx="50%" cy="42%" r="70%"><stop offset="0.5" stop-color="#ff9f1c" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#ff7a1c" stop-opacity="0.55"/></radialGradient></defs>'
            '<rect width="640" height="960" fill="url(#v)"/>'
            + cloud(60, 860, 1.3) + cloud(420, 880, 1.5))
    write("BgTitle", 640, 960, body, "title background: sunburst", "background")

    # Stage select: blue with a soft polka-dot pattern.
    dots = "".join(f'<circle cx="{x + (40 if (y // 80) % 2 else 0)}" cy="{y}" r="14" fill="#ffffff" opacity="0.18"/>'
                   for y in range(40, 1000, 80) for x in range(0, 700, 80))
    body = ('<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4cc9f0"/><stop offset="1" stop-color="#4895ef"/></linearGradient></defs>'
            f'<rect width="640" height="960" fill="url(#b)"/>{dots}')
    write("BgStageSelect", 640, 960, body, "stage select background: blue with dots (tiles vertically)", "background")

    # Result background behind the head at the front (clear and miss).
    body = ('<defs><radialGradient id="r" cx="50%" cy="45%" r="65%"><stop offset="0" stop-color="#fff7e0"/>'
            '<stop offset="1" stop-color="#ffd6a5"/></radialGradient></defs>'
            '<rect width="640" height="960" fill="url(#r)"/>' + rays(320, 430, 900, 24, "#ffffff", 0.35))
    write("BgResult", 640, 960, body, "background shown at the result of a stage (the game's clear background)", "background")

    # Side bar for wide screens.
    body = (f'<rect x="0" y="0" width="60" height="960" fill="#ff9f1c"/>'
            + "".join(f'<path d="M 0 {y} L 60 {y + 60} L 60 {y + 90} L 0 {y + 30} Z" fill="#ffbe0b"/>' for y in range(-60, 960, 60))
            + f'<path d="M 56 0 L 56 960" stroke="{INK}" stroke-width="8"/>')
    write("SideBar", 60, 960, body, "decorative bar at the sides of wide screens (flip for the right one)", "background")

    write("BannerBar", 640, 100, f'<rect x="-10" y="4" width="660" height="92" fill="#2b2b2b" opacity="0.85"/>'
          f'<path d="M -10 6 L 650 6 M -10 94 L 650 94" stroke="#ffbe0b" stroke-width="6"/>', "backing strip for a banner area", "background")
