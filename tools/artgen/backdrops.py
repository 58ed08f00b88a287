"""Stage backdrops, 640 x 960 px (6.4 x 9.6 world units), one per leg of the game: the room and
the sky of the first stages (backgrounds.py), then the bathroom, the park, the rooftop at sunset,
the night and the finale's theatre. The middle band, where the wig falls, stays calm: detail goes
to the edges and the bottom."""
import math
from artlib import INK, stroke, write, highlight, darker, lighter, star_points
from backgrounds import cloud


def gradient(id_, top, bottom):
    return (f'<defs><linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def bath():
    tiles = "".join(f'<rect x="{x}" y="{y}" width="78" height="78" rx="6" fill="{"#d9f3f7" if (x // 80 + y // 80) % 2 else "#eafafc"}" '
                    f'stroke="#b5e3ea" stroke-width="3"/>' for y in range(0, 760, 80) for x in range(0, 640, 80))
    mirror = (f'<rect x="178" y="98" width="284" height="224" rx="40" fill="#ffbe0b" {stroke(8)}/>'
              f'<rect x="196" y="116" width="248" height="188" rx="28" fill="#bfe9ff" {stroke(6)}/>'
              + highlight(270, 170, 50, 16, -30, 0.7) + highlight(360, 240, 30, 8, -30, 0.5))
    shelf = (f'<rect x="24" y="420" width="120" height="18" rx="8" fill="#ffffff" {stroke(6)}/>'
             f'<rect x="40" y="360" width="30" height="60" rx="8" fill="#ff6b8b" {stroke(5)}/>'
             f'<rect x="82" y="376" width="26" height="44" rx="8" fill="#ffd23f" {stroke(5)}/>'
             f'<circle cx="124" cy="404" r="14" fill="#7bd389" {stroke(5)}/>')
    duck = (f'<g transform="translate(520 700)"><path d="M -40 0 C -40 -30 30 -30 40 0 C 40 26 -40 26 -40 0 Z" fill="#ffd23f" {stroke(6)}/>'
            f'<circle cx="20" cy="-30" r="22" fill="#ffd23f" {stroke(6)}/><path d="M 40 -32 L 58 -26 L 40 -20 Z" fill="#ff9f1c" {stroke(4)}/>'
            f'<circle cx="26" cy="-36" r="4" fill="{INK}"/></g>')
    body = (f'<rect width="640" height="960" fill="#eafafc"/>{tiles}'
            f'<rect x="-10" y="760" width="660" height="24" fill="#ffffff" {stroke(6)}/>'
            f'<rect x="-10" y="784" width="660" height="186" fill="#7fcfe0" {stroke(6)}/>'
            + "".join(f'<path d="M {x} 784 L {x} 970" stroke="#5fb7ca" stroke-width="4"/>' for x in range(60, 640, 120))
            + mirror + shelf + duck
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.55" stroke="#9fd8e6" stroke-width="3"/>'
                      for x, y, r in ((560, 140, 22), (590, 210, 12), (70, 620, 18), (110, 680, 10), (600, 520, 14))))
    write("BgBath", 640, 960, body, "stage background: a tiled bathroom with a mirror", "background")


def park():
    trees = ""
    for x, y, s, c in ((60, 640, 1.0, "#4cc26a"), (590, 600, 1.2, "#38b55a"), (520, 700, 0.8, "#5fd37a")):
        trees += (f'<g transform="translate({x} {y}) scale({s})"><rect x="-14" y="0" width="28" height="120" fill="#a0683a" {stroke(6)}/>'
                  f'<circle cx="0" cy="-20" r="70" fill="{c}" {stroke(7)}/>' + highlight(-24, -50, 22, 12, -30, 0.45) + '</g>')
    wheel = (f'<g transform="translate(470 330)" opacity="0.55"><circle r="130" fill="none" stroke="#ffffff" stroke-width="10"/>'
             + "".join(f'<path d="M 0 0 L {130 * math.cos(math.radians(a)):.1f} {130 * math.sin(math.radians(a)):.1f}" stroke="#ffffff" stroke-width="5"/>'
                       for a in range(0, 360, 30))
             + "".join(f'<circle cx="{130 * math.cos(math.radians(a)):.1f}" cy="{130 * math.sin(math.radians(a)):.1f}" r="14" fill="#ff6b8b"/>'
                       for a in range(0, 360, 45)) + '</g>')
    body = (gradient("pk", "#ffb38a", "#ffe3b8") + '<rect width="640" height="960" fill="url(#pk)"/>'
            # Low enough to clear the top banner on 3 : 4 screens (see the sky's sun).
            f'<circle cx="220" cy="310" r="70" fill="#fff2a8" {stroke(7)}/>' + wheel
            + cloud(60, 420, 0.9, "#fff6ec") + cloud(300, 150, 0.7, "#fff6ec")
            + f'<path d="M -10 760 C 140 700 320 720 650 750 L 650 970 L -10 970 Z" fill="#7bd389" {stroke(7)}/>'
            + trees
            + f'<path d="M 200 860 L 440 860" stroke="#a0683a" stroke-width="14" stroke-linecap="round"/>'
            f'<rect x="190" y="828" width="260" height="20" rx="8" fill="#c98a4b" {stroke(5)}/>'
            f'<path d="M 220 860 L 214 900 M 420 860 L 426 900" {stroke(8)}/>')
    write("BgPark", 640, 960, body, "stage background: a park at dusk with a big wheel", "background")


def rooftop():
    towers = ""
    for x, w, h, c in ((-10, 130, 330, "#6d5a8f"), (110, 110, 250, "#7e6aa0"), (210, 150, 380, "#5d4c80"),
                       (350, 120, 280, "#7e6aa0"), (460, 190, 350, "#6d5a8f")):
        top = 800 - h
        towers += f'<rect x="{x}" y="{top}" width="{w}" height="{h + 20}" fill="{c}" {stroke(6)}/>'
        towers += "".join(f'<rect x="{x + 16 + i * 30}" y="{top + 24 + j * 44}" width="16" height="22" rx="3" fill="#ffd98a" opacity="0.85"/>'
                          for i in range(max(1, (w - 20) // 30)) for j in range(max(1, (h - 60) // 44)) if (i + j) % 3)
    body = (gradient("rt", "#ff7e5f", "#feb47b") + '<rect width="640" height="960" fill="url(#rt)"/>'
            f'<circle cx="320" cy="470" r="120" fill="#ffd23f" opacity="0.9" {stroke(7)}/>'
            + cloud(40, 160, 1.1, "#ffd6c2") + cloud(420, 240, 0.9, "#ffd6c2") + towers
            + f'<rect x="-10" y="800" width="660" height="170" fill="#8a8f99" {stroke(7)}/>'
            f'<rect x="-10" y="790" width="660" height="22" fill="#b6bbc4" {stroke(6)}/>'
            + "".join(f'<path d="M {x} 760 L {x} 800" {stroke(6)}/>' for x in range(20, 640, 60))
            + f'<path d="M -10 760 L 650 760" {stroke(6)}/>'
            f'<g transform="translate(520 880)"><rect x="-50" y="-40" width="100" height="60" rx="8" fill="#d9dde3" {stroke(6)}/>'
            f'<circle cx="-10" cy="-10" r="20" fill="#8a8f99" {stroke(5)}/></g>')
    write("BgRooftop", 640, 960, body, "stage background: a city rooftop at sunset", "background")


def night():
    stars = "".join(f'<polygon points="{star_points(x, y, r, r * 0.45)}" fill="#fff6c2" opacity="0.9"/>'
                    for x, y, r in ((60, 90, 10), (180, 220, 7), (300, 60, 9), (560, 330, 8), (80, 420, 6), (610, 120, 6),
                                    (440, 200, 5), (250, 360, 5), (20, 280, 5), (520, 500, 6)))
    hills = (f'<path d="M -10 780 C 120 700 260 720 360 780 C 460 720 580 710 650 760 L 650 970 L -10 970 Z" fill="#2f4a6e" {stroke(7)}/>'
             f'<path d="M -10 860 C 180 810 420 820 650 860 L 650 970 L -10 970 Z" fill="#23395a" {stroke(7)}/>')
    houses = "".join(f'<g transform="translate({x} {y})"><rect x="-30" y="-40" width="60" height="50" fill="#3c5a82" {stroke(5)}/>'
                     f'<path d="M -38 -40 L 0 -72 L 38 -40 Z" fill="#5a3f63" {stroke(5)}/>'
                     f'<rect x="-10" y="-28" width="20" height="20" fill="#ffd98a"/></g>' for x, y in ((110, 800), (520, 790)))
    body = (gradient("nt", "#1b2a4a", "#3a4f7a") + '<rect width="640" height="960" fill="url(#nt)"/>' + stars
            # The moon clears the top banner on 3 : 4 screens (see the sky's sun).
            + f'<circle cx="420" cy="300" r="66" fill="#fff2c2" {stroke(7)}/><circle cx="446" cy="280" r="58" fill="#2a3b60"/>'
            + cloud(40, 560, 0.8, "#51658f") + cloud(430, 640, 0.9, "#51658f") + hills + houses)
    write("BgNight", 640, 960, body, "stage background: a starry night over the hills", "background")


def finale():
    rays = "".join(f'<path d="M 320 -40 L {320 + 700 * math.cos(math.radians(a)):.0f} {700 * math.sin(math.radians(a)):.0f} '
                   f'L {320 + 700 * math.cos(math.radians(a + 6)):.0f} {700 * math.sin(math.radians(a + 6)):.0f} Z" fill="#ffffff" opacity="0.07"/>'
                   for a in range(30, 150, 14))
    def curtain(x0, flip):
        s = -1 if flip else 1
        folds = "".join(f'<path d="M {x0 + s * d} 60 C {x0 + s * (d + 20)} 300 {x0 + s * (d - 10)} 600 {x0 + s * (d + 10)} 800" '
                        f'stroke="{darker("#c81d4e")}" stroke-width="6" fill="none"/>' for d in (30, 70, 110))
        return (f'<path d="M {x0} 40 L {x0 + s * 150} 40 C {x0 + s * 120} 300 {x0 + s * 170} 560 {x0 + s * 120} 800 '
                f'L {x0} 800 Z" fill="#e63462" {stroke(8)}/>' + folds)
    bulbs = "".join(f'<circle cx="{x}" cy="56" r="9" fill="#ffe066" {stroke(3)}/>' for x in range(30, 640, 45))
    body = (gradient("fn", "#3b1f5c", "#7a2f6b") + '<rect width="640" height="960" fill="url(#fn)"/>' + rays
            + f'<rect x="-10" y="0" width="660" height="70" fill="#c81d4e" {stroke(7)}/>' + bulbs
            + curtain(-10, False) + curtain(650, True)
            + f'<rect x="-10" y="790" width="660" height="40" fill="#ffbe0b" {stroke(7)}/>'
            f'<rect x="-10" y="830" width="660" height="140" fill="#a0683a" {stroke(7)}/>'
            + "".join(f'<path d="M {x} 830 L {x} 970" stroke="{darker("#a0683a")}" stroke-width="4"/>' for x in range(40, 640, 80))
            + "".join(f'<polygon points="{star_points(x, y, r, r * 0.45)}" fill="#ffe066" {stroke(3)}/>'
                      for x, y, r in ((190, 150, 18), (450, 130, 14), (320, 230, 10))))
    write("BgFinale", 640, 960, body, "stage background: a theatre stage with curtains and lights (the finale)", "background")


def awning():
    # A shop awning seen from below: striped canopy, scalloped edge, the shadow under it.
    stripes = "".join(f'<rect x="{x}" y="8" width="40" height="64" fill="{"#e63462" if (x // 40) % 2 else "#fff4d8"}"/>'
                      for x in range(0, 640, 40))
    scallops = "".join(f'<path d="M {x} 70 A 20 20 0 0 0 {x + 40} 70 Z" fill="{"#e63462" if (x // 40) % 2 else "#fff4d8"}" {stroke(5)}/>'
                       for x in range(0, 640, 40))
    body = (f'<rect x="0" y="60" width="640" height="56" fill="#1e2433" opacity="0.85"/>'
            f'{stripes}<rect x="-6" y="8" width="652" height="64" fill="none" {stroke(7)}/>{scallops}'
            f'<rect x="-6" y="0" width="652" height="14" fill="#8a8f99" {stroke(5)}/>')
    write("Awning", 640, 120, body, "shop awning the junk falls through: striped canopy over a dark band (6.4 x 1.2)", "gimmick")


def make():
    awning()
    bath()
    park()
    rooftop()
    night()
    finale()
