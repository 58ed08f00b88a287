"""UI: panels, buttons, icons, stage-select buttons, title art, captions, result pictures."""
import math
from artlib import INK, stroke, write, highlight, star_points, text, darker, lighter, FONT
import heads

W = "#ffffff"


def round_button(color, icon, size=120):
    c = size / 2
    # The raised base sits lower than the face; with its outline it must stay inside the canvas,
    # or every round button is drawn with a flat bottom.
    r = c - 8
    return (f'<circle cx="{c}" cy="{c + 3}" r="{r}" fill="{darker(color, 0.7)}" {stroke(8)}/>'
            f'<circle cx="{c}" cy="{c - 3}" r="{r - 2}" fill="{color}"/>'
            f'<path d="M {c - r + 16} {c - 18} A {r - 16} {r - 16} 0 0 1 {c + 10} {c - r + 12}" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.45"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" {stroke(8)}/>'
            f'<g transform="translate(0 -2)">{icon}</g>')


def icon_fill(d, sw=6):
    return f'<path d="{d}" fill="{W}" {stroke(sw)}/>'


ICONS = {
    "Resume": icon_fill("M 46 34 L 84 58 L 46 82 Z"),
    "Next": icon_fill("M 30 38 L 58 58 L 30 78 Z") + icon_fill("M 60 38 L 88 58 L 60 78 Z"),
    "Retry": (f'<path d="M 84 60 A 24 24 0 1 1 72 38" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
              f'<path d="M 84 60 A 24 24 0 1 1 72 38" fill="none" stroke="{W}" stroke-width="8" stroke-linecap="round"/>'
              + icon_fill("M 62 24 L 86 34 L 68 52 Z", 5)),
    "Home": icon_fill("M 60 28 L 90 56 L 80 56 L 80 86 L 66 86 L 66 70 L 54 70 L 54 86 L 40 86 L 40 56 L 30 56 Z"),
    "StageSelect": "".join(icon_fill(f"M {x} {y} h 20 v 20 h -20 Z", 5) for x in (36, 64) for y in (34, 62)),
    "Pause": icon_fill("M 40 34 h 14 v 48 h -14 Z") + icon_fill("M 66 34 h 14 v 48 h -14 Z"),
    "Close": (f'<path d="M 40 38 L 80 78 M 80 38 L 40 78" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
              f'<path d="M 40 38 L 80 78 M 80 38 L 40 78" stroke="{W}" stroke-width="11" stroke-linecap="round"/>'),
    "Leaderboard": (icon_fill("M 24 62 h 24 v 24 h -24 Z", 5) + icon_fill("M 48 46 h 24 v 40 h -24 Z", 5)
                    + icon_fill("M 72 70 h 24 v 16 h -24 Z", 5)
                    + f'<path d="M 50 40 L 52 26 L 58 34 L 60 22 L 62 34 L 68 26 L 70 40 Z" fill="#ffe066" {stroke(4)}/>'),
    "Share": (f'<path d="M 44 58 L 76 40 M 44 58 L 76 76" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
              f'<path d="M 44 58 L 76 40 M 44 58 L 76 76" stroke="{W}" stroke-width="5" stroke-linecap="round"/>'
              + "".join(f'<circle cx="{x}" cy="{y}" r="11" fill="{W}" {stroke(6)}/>' for x, y in ((44, 58), (76, 38), (76, 78)))),
    "Settings": (f'<circle cx="60" cy="58" r="26" fill="{W}" stroke="{INK}" stroke-width="6" stroke-dasharray="10 6.3"/>'
                 f'<circle cx="60" cy="58" r="22" fill="{W}" {stroke(6)}/><circle cx="60" cy="58" r="9" fill="#8d99ae" {stroke(5)}/>'),
    "MoreApps": "".join(icon_fill(f"M {x} {y} h 20 v 20 h -20 Z", 5) for x, y in ((36, 34), (64, 34), (36, 62)))
                + icon_fill("M 70 62 h 8 v 6 h 6 v 8 h -6 v 6 h -8 v -6 h -6 v -8 h 6 Z", 4),
    "Ad": text(60, 72, "AD", 40),
    "Back": icon_fill("M 30 58 L 58 34 L 58 48 L 88 48 L 88 68 L 58 68 L 58 82 Z"),
    "PagePrev": icon_fill("M 72 32 L 40 58 L 72 84 Z"),
    "PageNext": icon_fill("M 48 32 L 80 58 L 48 84 Z"),
}

SPEAKER = "M 30 48 L 44 48 L 62 32 L 62 84 L 44 68 L 30 68 Z"
ICONS["SoundOn"] = (icon_fill(SPEAKER) + f'<path d="M 72 46 Q 80 58 72 70 M 80 38 Q 94 58 80 78" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                    f'<path d="M 72 46 Q 80 58 72 70 M 80 38 Q 94 58 80 78" fill="none" stroke="{W}" stroke-width="5" stroke-linecap="round"/>')
CROSS = (f'<path d="M 70 46 L 92 70 M 92 46 L 70 70" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
         f'<path d="M 70 46 L 92 70 M 92 46 L 70 70" stroke="#ff4d4d" stroke-width="6" stroke-linecap="round"/>')
ICONS["SoundOff"] = icon_fill(SPEAKER) + CROSS
PHONE = icon_fill("M 46 30 h 28 a 6 6 0 0 1 6 6 v 44 a 6 6 0 0 1 -6 6 h -28 a 6 6 0 0 1 -6 -6 v -44 a 6 6 0 0 1 6 -6 Z") + f'<circle cx="60" cy="76" r="3" fill="{INK}"/>'
BUZZ = (f'<path d="M 30 44 L 24 52 L 32 60 L 24 68 M 90 44 L 96 52 L 88 60 L 96 68" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M 30 44 L 24 52 L 32 60 L 24 68 M 90 44 L 96 52 L 88 60 L 96 68" fill="none" stroke="{W}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
ICONS["VibrationOn"] = PHONE + BUZZ
ICONS["VibrationOff"] = PHONE + (f'<path d="M 32 32 L 88 86" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
                                 f'<path d="M 32 32 L 88 86" stroke="#ff4d4d" stroke-width="6" stroke-linecap="round"/>')


def video_icon(x=0, y=0, s=1.0, color="#ffffff"):
    return (f'<g transform="translate({x} {y}) scale({s})"><rect x="4" y="12" width="38" height="32" rx="7" fill="{color}" {stroke(5)}/>'
            f'<path d="M 42 24 L 56 14 L 56 42 L 42 32 Z" fill="{color}" {stroke(5)}/>'
            f'<path d="M 17 20 L 31 28 L 17 36 Z" fill="#ff4d6d" {stroke(3)}/></g>')


ICONS["SkipVideo"] = video_icon(20, 22, 1.0) + icon_fill("M 72 52 L 88 64 L 72 76 Z", 4) + icon_fill("M 86 52 L 102 64 L 86 76 Z", 4)
# A screen with the play mark and a turning arrow: this attempt, once more.
ICONS["Watch"] = (icon_fill("M 28 36 h 64 a 8 8 0 0 1 8 8 v 36 a 8 8 0 0 1 -8 8 h -64 a 8 8 0 0 1 -8 -8 v -36 a 8 8 0 0 1 8 -8 Z")
                  + f'<path d="M 52 48 L 74 62 L 52 76 Z" fill="#ff4d6d" {stroke(5)}/>'
                  + f'<path d="M 44 96 h 32" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                  + f'<path d="M 44 96 h 32" stroke="{W}" stroke-width="4" stroke-linecap="round"/>')
ICONS["Skin"] = f'<g transform="translate(24 16) scale(0.28)">{heads.head_markup(0, "sk")}</g>'

BUTTONS = [
    ("Resume", "#2ec27e", "resume the paused game"),
    ("Retry", "#ff9f1c", "retry the stage"),
    ("Next", "#00b4d8", "go on to the next stage"),
    ("SkipVideo", "#a45cff", "skip the stage by watching a video"),
    ("Home", "#3a86ff", "back to the title"),
    ("StageSelect", "#2ec4b6", "to the stage select"),
    ("Pause", "#ffbe0b", "pause the game"),
    ("SoundOn", "#ff5d8f", "sound is on (press to mute)"),
    ("SoundOff", "#9aa5b1", "sound is off (press to unmute)"),
    ("VibrationOn", "#00b4d8", "vibration is on"),
    ("VibrationOff", "#9aa5b1", "vibration is off"),
    ("Close", "#ff4d4d", "close a panel"),
    ("Leaderboard", "#ffb703", "show the leaderboard"),
    ("Share", "#6c63ff", "share"),
    ("Watch", "#ef476f", "watch the last attempt again"),
    ("Settings", "#8d99ae", "open the settings"),
    ("MoreApps", "#ff5d8f", "the maker's other apps"),
    ("Ad", "#ffbe0b", "the title's advertisement"),
    ("Skin", "#ff9f1c", "open the head-skin panel"),
    ("Back", "#3a86ff", "back"),
    ("PagePrev", "#ffbe0b", "previous page of stages"),
    ("PageNext", "#ffbe0b", "next page of stages"),
]


def pill(w, h, color, label, size, icon=""):
    r = h / 2 - 4
    return (f'<rect x="4" y="10" width="{w - 8}" height="{h - 14}" rx="{r}" fill="{darker(color, 0.7)}" {stroke(8)}/>'
            f'<rect x="8" y="6" width="{w - 16}" height="{h - 20}" rx="{r - 4}" fill="{color}"/>'
            f'<path d="M {r + 4} 18 L {w - r - 4} 18" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.45"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="{r}" fill="none" {stroke(8)}/>'
            + icon + text(w / 2 + (18 if icon else 0), h / 2 + size * 0.32, label, size))


def panels():
    write("Panel", 160, 160, f'<rect x="6" y="6" width="148" height="148" rx="36" fill="#fff8e7" {stroke(8)}/>'
          f'<rect x="18" y="18" width="124" height="124" rx="26" fill="none" stroke="#ffe1a8" stroke-width="5"/>',
          "window background; 9-slice with 48 px borders", "ui")
    write("PanelInner", 120, 120, '<rect x="4" y="4" width="112" height="112" rx="24" fill="#ffe9c2" stroke="#f2c987" stroke-width="5"/>',
          "inset area inside a panel; 9-slice with 32 px borders", "ui")
    write("PanelDim", 40, 40, '<rect width="40" height="40" fill="#1b1b2f" opacity="0.6"/>',
          "dimming overlay behind the pause and result panels (stretch it)", "ui")
    body = (f'<path d="M 6 30 L 60 30 L 60 92 L 6 92 L 26 61 Z" fill="{darker("#ff4d6d", 0.75)}" {stroke(7)}/>'
            f'<path d="M 474 30 L 420 30 L 420 92 L 474 92 L 454 61 Z" fill="{darker("#ff4d6d", 0.75)}" {stroke(7)}/>'
            f'<rect x="40" y="10" width="400" height="72" rx="14" fill="#ff4d6d" {stroke(8)}/>'
            f'<path d="M 60 26 L 420 26" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.4"/>')
    write("Ribbon", 480, 100, body, "title ribbon on top of a panel (put the caption over it)", "ui")
    write("ButtonWide", 320, 120, pill(320, 120, "#2ec27e", "", 1), "plain wide button for a text label; 9-slice with 56 px borders", "ui")
    # White, so the toolkit's focus colour tints it; the dark rims keep it seen on light art.
    write("FocusFrame", 96, 96, '<rect x="8" y="8" width="80" height="80" rx="24" fill="none" stroke="#1b1b2f" stroke-width="16" opacity="0.75"/>'
          '<rect x="8" y="8" width="80" height="80" rx="24" fill="none" stroke="#ffffff" stroke-width="9"/>',
          "keyboard and pad focus frame around the focused button (tinted); 9-slice with 32 px borders", "ui")


def make():
    panels()
    for name, color, purpose in BUTTONS:
        write(f"Button{name}", 120, 120, round_button(color, ICONS[name]), purpose, "ui")
    write("ButtonPlay", 320, 120, pill(320, 120, "#2ec27e", "PLAY", 52, icon_fill("M 40 34 L 76 56 L 40 78 Z")),
          "start button of the title", "ui")
    write("ButtonSkipWide", 360, 120, pill(360, 120, "#a45cff", "SKIP", 48, video_icon(34, 24, 1.05)),
          "wide skip-with-video button of the miss panel", "ui")
    write("ButtonEnding", 320, 120, pill(320, 120, "#ff4d6d", "ENDING", 42,
                                         f'<polygon points="{star_points(46, 55, 22, 9)}" fill="#ffd23f" {stroke(5)}/>'),
          "button of the last stage's clear panel that leads to the ending", "ui")

    write("BadgeNew", 84, 44, f'<rect x="4" y="4" width="76" height="36" rx="18" fill="#ff4d4d" {stroke(5)}/>' + text(42, 31, "NEW", 24),
          "badge on a button whose content is new to the player", "ui")
    write("VideoIcon", 60, 60, video_icon(0, 2, 1.0), "rewarded-video mark", "ui")
    write("Lock", 60, 72, f'<path d="M 16 34 L 16 24 A 14 14 0 0 1 44 24 L 44 34" fill="none" stroke="{INK}" stroke-width="14"/>'
          f'<path d="M 16 34 L 16 24 A 14 14 0 0 1 44 24 L 44 34" fill="none" stroke="#c0c7d0" stroke-width="6"/>'
          f'<rect x="6" y="32" width="48" height="36" rx="8" fill="#ffbe0b" {stroke(6)}/>'
          f'<circle cx="30" cy="47" r="5" fill="{INK}"/><path d="M 30 50 L 30 58" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
          f'<path d="M 12 40 L 24 40" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>',
          "lock mark of locked stages and skins", "ui")
    write("Star", 80, 80, f'<polygon points="{star_points(40, 42, 36, 16)}" fill="#ffd23f" {stroke(6)}/>' + highlight(31, 32, 7, 4, -30, 0.8),
          "star marker (cleared)", "ui")
    write("StarEmpty", 80, 80, f'<polygon points="{star_points(40, 42, 36, 16)}" fill="#d6dbe1" {stroke(6)}/>',
          "empty star marker (not cleared)", "ui")
    write("ClearedMark", 100, 100, f'<circle cx="50" cy="50" r="44" fill="#2ec27e" {stroke(7)}/>'
          f'<path d="M 28 52 L 44 68 L 74 34" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>'
          f'<path d="M 28 52 L 44 68 L 74 34" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>',
          "cleared check mark", "ui")
    write("CountCircle", 160, 160, f'<circle cx="80" cy="80" r="72" fill="#ffffff" {stroke(8)}/>'
          f'<circle cx="80" cy="80" r="60" fill="none" stroke="#ff9f1c" stroke-width="12"/>'
          + "".join(f'<rect x="77" y="12" width="6" height="10" rx="3" fill="{INK}" transform="rotate({a} 80 80)"/>' for a in range(0, 360, 30))
          + highlight(54, 44, 16, 7, -40, 0.6), "count-down circle behind the riding counter's number", "ui")
    write("SkinSelect", 150, 150, f'<rect x="8" y="8" width="134" height="134" rx="28" fill="none" stroke="{INK}" stroke-width="18"/>'
          f'<rect x="8" y="8" width="134" height="134" rx="28" fill="none" stroke="#ffd23f" stroke-width="9"/>',
          "selection frame around the chosen skin icon", "ui")
    for i in range(4):
        write(f"SkinIcon{i}", 140, 140, f'<rect x="6" y="6" width="128" height="128" rx="24" fill="{lighter(heads.SKINS[i]["shirt"], 0.6)}" {stroke(7)}/>'
              f'<g transform="translate(17 12) scale(0.4)">{heads.head_markup(i, f"si{i}")}</g>', f"skin panel icon of head skin {i}", "ui")
    write("SkinIconLocked", 140, 140, f'<rect x="6" y="6" width="128" height="128" rx="24" fill="#c9d1d9" {stroke(7)}/>'
          f'<text x="70" y="92" font-family="{FONT}" font-size="64" font-weight="bold" fill="#9aa5b1" text-anchor="middle">?</text>',
          "skin panel icon of a skin not yet available", "ui")

    title_art()
    stage_select()
    result()
    extras()


def title_art():
    letters = ["w", "\u0131", "g", "d", "r", "o", "p"]  # dotless i: a hair tuft is its dot
    colors = ["#ff4d6d", "#ffbe0b", "#2ec27e", "#3a86ff", "#a45cff", "#ff9f1c", "#00b4d8"]
    xs = [66, 142, 208, 296, 372, 446, 530]
    body = ""
    for i, (ch, c, x) in enumerate(zip(letters, colors, xs)):
        rot = -6 if i % 2 else 5
        y = 140 if i % 2 else 148
        body += (f'<g transform="rotate({rot} {x} {y - 40})">'
                 + text(x, y, ch, 120, fill=c, ow=26) + text(x, y, ch, 120, fill="none", outline="#ffffff", ow=0.01)
                 + "</g>")
    # The dot of the i is a little wig tuft.
    body += f'<g transform="translate(121 10) scale(1.2)">{heads.tuft_markup(1)}</g>'
    body += f'<path d="M 24 184 Q 300 210 576 184" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" opacity="0.2"/>'
    write("TitleLogo", 600, 200, body, 'title logo reading "wigdrop"', "ui")

    for i in range(4):
        wig = f'<g transform="rotate(-8 220 80)">{heads.wig_markup(heads.SKIN_HAIR[i], 220, 100, 230)}</g>'
        body = (f'<circle cx="220" cy="290" r="180" fill="#ffffff" opacity="0.5"/>'
                + "".join(f'<path d="M {x} 20 L {x} 2" stroke="{INK}" stroke-width="6" stroke-linecap="round" opacity="0.5"/>' for x in (170, 230, 290))
                + "".join(f'<path d="M {x} 116 Q {x + 6} 124 {x} 132" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round" opacity="0.4"/>' for x in (120, 320))
                + wig
                + f'<g transform="translate(90 196) scale(1.0)">{heads.head_markup(i, f"tb{i}")}</g>'
                + f'<polygon points="{star_points(64, 250, 22, 9, 4)}" fill="#fff27a" {stroke(4)}/>'
                + f'<polygon points="{star_points(380, 220, 18, 7, 4)}" fill="#fff27a" {stroke(4)}/>')
        write(f"TitleBaldMan{i}", 440, 480, body, f"title picture: bald man of skin {i} with a wig coming down", "ui")

    hand = (f'<path d="M 0 0 C 0 -10 14 -10 14 0 L 14 40 L 34 36 C 48 34 54 44 52 58 L 48 86 C 46 96 38 102 28 102 '
            f'L 4 102 C -6 102 -12 96 -16 88 L -30 58 C -34 50 -26 42 -18 48 L 0 60 Z" fill="#ffd9b8" {stroke(6)}/>'
            f'<path d="M 3 -2 L 11 -2" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
    body = (f'<rect x="6" y="6" width="428" height="308" rx="30" fill="#e6f7ff" {stroke(8)}/>'
            + f'<g transform="rotate(10 215 70)">{heads.wig_markup(1, 215, 76, 110, 5)}</g>'
            + f'<path d="M 215 92 L 215 116" stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-dasharray="2 12"/>'
            + f'<g transform="translate(150 128) scale(0.5)">{heads.head_markup(0, "hp")}</g>'
            + f'<path d="M 60 300 L 380 300" stroke="{INK}" stroke-width="6" opacity="0.2"/>'
            + f'<path d="M 80 230 L 140 230 M 290 230 L 350 230" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            + f'<path d="M 80 230 L 140 230 M 290 230 L 350 230" stroke="#ffbe0b" stroke-width="8" stroke-linecap="round"/>'
            + f'<path d="M 62 230 L 88 212 L 88 248 Z" fill="#ffbe0b" {stroke(5)}/><path d="M 368 230 L 342 212 L 342 248 Z" fill="#ffbe0b" {stroke(5)}/>'
            + f'<g transform="translate(250 230) rotate(-12)">{hand}</g>')
    write("HelpDrag", 440, 320, body, "help picture: drag the head sideways to catch the wig", "ui")


def stage_button(color, size=130):
    return (f'<rect x="6" y="10" width="{size - 12}" height="{size - 14}" rx="26" fill="{darker(color, 0.7)}" {stroke(8)}/>'
            f'<rect x="10" y="6" width="{size - 20}" height="{size - 22}" rx="22" fill="{color}"/>'
            f'<path d="M 30 20 L {size - 30} 20" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.45"/>'
            f'<rect x="6" y="4" width="{size - 12}" height="{size - 12}" rx="26" fill="none" {stroke(8)}/>')


def stage_select():
    write("level_bg", 130, 130, stage_button("#4cc9f0"), "open stage button of the scrolling stage select (label on top)", "stage")
    write("level_bg_clear", 130, 130, stage_button("#2ec27e") + f'<g transform="translate(74 68) scale(0.52)"><polygon points="{star_points(40, 42, 36, 16)}" fill="#ffd23f" {stroke(8)}/></g>',
          "cleared stage button of the scrolling stage select", "stage")
    lock = f'<g transform="translate(35 28)">' + \
        (f'<path d="M 16 34 L 16 24 A 14 14 0 0 1 44 24 L 44 34" fill="none" stroke="{INK}" stroke-width="14"/>'
         f'<path d="M 16 34 L 16 24 A 14 14 0 0 1 44 24 L 44 34" fill="none" stroke="#c0c7d0" stroke-width="6"/>'
         f'<rect x="6" y="32" width="48" height="36" rx="8" fill="#ffbe0b" {stroke(6)}/><circle cx="30" cy="48" r="5" fill="{INK}"/>') + "</g>"
    write("level_bg_lock", 130, 130, stage_button("#9aa5b1") + lock, "locked stage button of the scrolling stage select", "stage")
    write("main_select_stage_bg", 130, 130, stage_button("#ff9f1c"), "open stage button of the paged stage select (number picture on top)", "stage")
    write("main_select_stage_clear", 130, 130, stage_button("#2ec27e"), "cleared stage button of the paged stage select", "stage")
    write("main_select_stage_lock", 130, 130, stage_button("#9aa5b1") + lock, "locked stage button of the paged stage select", "stage")
    for n in range(1, 37):
        write(f"main_select_stage_{n}", 100, 70, text(50, 58, str(n), 60, ow=12), f"number picture of stage {n} for the paged stage select", "stage")


def result():
    cap = lambda s, size, fill: text(0, 0, s, size, fill=fill, ow=size * 0.22)
    write("CaptionClear", 500, 140, f'<g transform="translate(250 108)">{cap("CLEAR!", 110, "#ffd23f")}</g>', 'caption "CLEAR!" of the clear panel', "result")
    write("CaptionFailed", 500, 140, f'<g transform="translate(250 108)">{cap("MISS...", 110, "#8ecae6")}</g>', 'caption "MISS..." of the miss panel', "result")
    write("CaptionComingSoon", 500, 90, f'<g transform="translate(250 66)">{cap("COMING SOON!", 56, "#ff9f1c")}</g>', 'caption "COMING SOON!" after the last stage', "result")
    write("CaptionNewRecord", 360, 90, f'<g transform="rotate(-8 180 45)"><rect x="14" y="12" width="332" height="66" rx="33" fill="#ff4d6d" {stroke(7)}/>'
          f'<g transform="translate(180 62)">{text(0, 0, "NEW RECORD!", 44, fill="#ffffff", ow=9)}</g></g>',
          'badge "NEW RECORD!" of the result screen', "result")
    write("CaptionPause", 400, 110, f'<g transform="translate(200 84)">{cap("PAUSE", 84, "#ffffff")}</g>', 'caption "PAUSE" of the pause panel', "result")

    wig = lambda hair, x, y, w=180: heads.wig_markup(hair, x, y, w)
    frame = lambda c: f'<rect x="6" y="6" width="548" height="428" rx="36" fill="{c}" {stroke(8)}/>'
    crown = f'<path d="M 246 24 L 256 62 L 304 62 L 314 24 L 296 40 L 280 16 L 264 40 Z" fill="#ffd23f" {stroke(6)}/>'
    hd = lambda i, uid: f'<g transform="translate(182 130) scale(0.75)">{heads.head_markup(i, uid)}</g>'
    body = (frame("#fff3c4") + hd(0, "ea") + wig(1, 280, 150) + crown
            + text(280, 416, "ALL CLEAR!", 64, fill="#ff4d6d", ow=14)
            + f'<polygon points="{star_points(70, 120, 30, 12)}" fill="#ffd23f" {stroke(5)}/><polygon points="{star_points(490, 130, 30, 12)}" fill="#ffd23f" {stroke(5)}/>')
    write("ending_allclear", 560, 440, body, "result picture after clearing the last stage", "result")
    body = (frame("#e6f7ff") + hd(1, "ec") + wig(0, 280, 150)
            + text(280, 416, "CLEAR!", 72, fill="#ffd23f", ow=15)
            + f'<polygon points="{star_points(80, 110, 26, 11, 4)}" fill="#fff27a" {stroke(5)}/><polygon points="{star_points(480, 120, 26, 11, 4)}" fill="#fff27a" {stroke(5)}/>')
    write("ending_clear", 560, 440, body, "result picture after clearing a stage", "result")
    body = (frame("#dfe3ea") + hd(2, "eg")
            + f'<path d="M 370 150 C 380 168 382 180 372 186 C 362 180 364 168 370 150 Z" fill="#8fd3ff" {stroke(4)}/>'
            + f'<g transform="rotate(160 440 320)">{wig(1, 440, 320, 100)}</g>'
            + f'<path d="M 60 352 L 500 352" stroke="{INK}" stroke-width="6" opacity="0.2" stroke-linecap="round"/>'
            + text(280, 416, "GAME OVER", 64, fill="#8ecae6", ow=14))
    write("ending_gameover", 560, 440, body, "result picture after a miss", "result")


def extras():
    write("ProgressBarBack", 200, 40, f'<rect x="4" y="4" width="192" height="32" rx="16" fill="#ffffff" {stroke(6)}/>',
          "progress bar frame of the loading screen; 9-slice with 20 px borders", "ui")
    write("ProgressBarFill", 200, 40, '<rect x="8" y="8" width="184" height="24" rx="12" fill="#2ec27e"/>'
          '<path d="M 18 15 L 182 15" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.5"/>',
          "progress bar fill (drawn inside ProgressBarBack); 9-slice with 20 px borders", "ui")
    write("SliderTrack", 200, 24, f'<rect x="4" y="4" width="192" height="16" rx="8" fill="#c9d1d9" {stroke(5)}/>',
          "track of a value slider; 9-slice with 12 px borders", "ui")
    write("SliderThumb", 48, 48, f'<circle cx="24" cy="24" r="19" fill="#ffbe0b" {stroke(6)}/>' + highlight(18, 17, 6, 3, -40, 0.8),
          "thumb of a value slider", "ui")
    dots = "".join(f'<circle cx="{40 + 28 * math.cos(math.radians(a)):.1f}" cy="{40 + 28 * math.sin(math.radians(a)):.1f}" r="{4 + k * 0.8:.1f}" '
                   f'fill="#ffffff" stroke="{INK}" stroke-width="3" opacity="{0.3 + k * 0.09:.2f}"/>' for k, a in enumerate(range(-90, 270, 45)))
    write("Spinner", 80, 80, dots, "busy spinner (turn it)", "ui")
    write("LabelPlate", 240, 70, f'<rect x="4" y="4" width="232" height="62" rx="31" fill="#2b2b2b" opacity="0.55"/>',
          "dark plate behind the stage label and the best record; 9-slice with 32 px borders", "ui")
    write("CaptionLoading", 520, 90, f'<g transform="translate(260 64)">{text(0, 0, "NOW LOADING", 56, fill="#ffffff", ow=12)}</g>',
          'caption "NOW LOADING" of the loading screen', "result")
