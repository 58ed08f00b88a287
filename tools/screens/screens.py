#!/usr/bin/env python3
"""Writes headless screenshots of every screen at every screen size into one contact sheet.

    tools/screens/screens.py [--game build/release/wigdrop] [--stage 3] [--out screens.png]
                             [--sizes 1080x2340,768x1024] [--jobs 6] [--shots DIR]

Rows are sizes, columns the screens: the title, the stage select, a stage, the pause panel,
the settings window over it, the clear and miss panels and the result screen. Every run starts
from the default settings (English unless --language says otherwise). Needs ImageMagick's
`montage`. --shots DIR keeps every screenshot, full size, as DIR/SIZE-SCREEN.png.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SIZES = ["1080x2340", "1080x2400", "1080x1920", "720x1280", "640x960", "1536x2048", "768x1024",
         "1920x1080", "1200x675", "1280x800"]
# The game keeps to these shapes (width / height); wider or taller frames show it centred.
TALLEST, WIDEST = 9 / 21, 3 / 4
UI_WIDTH = 640.0
# The pause button's place in UI units below the top of the view, and how many more pixels it
# sits lower on tall screens (see the top bar in content/scenes/Game.json).
PAUSE = (250, -140)
TALL_DROP_PX = 40
# The pause panel's settings button, from the middle of the screen.
PAUSE_SETTINGS = (190, 160)


def view(w, h):
    r = w / h
    if r > WIDEST:
        return round(h * WIDEST), h
    if r < TALLEST:
        return w, round(w / TALLEST)
    return w, h


def tap(frame, x, y):
    return (f'{{"frame": {frame}, "finger": 0, "phase": "down", "x": {x}, "y": {y}}}\n'
            f'{{"frame": {frame + 2}, "finger": 0, "phase": "up", "x": {x}, "y": {y}}}\n')


def shots(size, stage):
    w, h = (int(v) for v in size.split("x"))
    vw, vh = view(w, h)
    r = vw / vh
    cls = "tall" if r <= 0.5 else "standard" if r <= 0.7 else "wide"
    unit = vw / UI_WIDTH
    px, py = PAUSE
    drop = TALL_DROP_PX if cls == "tall" else 0
    pause = tap(60, round(w / 2 + px * unit), round(h / 2 + vh / 2 + py * unit - drop))
    sx, sy = PAUSE_SETTINGS
    settings = pause + tap(90, round(w / 2 + sx * unit), round(h / 2 + sy * unit))
    game = f"--stage {stage} --seed 1"
    return [
        ("Title", "--scene Title --frames 60", tap(30, w // 2, h // 2)),
        ("StageSelect", "--scene StageSelect --frames 40", ""),
        ("Game", f"{game} --frames 90", ""),
        ("Pause", f"{game} --frames 90", pause),
        ("Settings", f"{game} --frames 120", settings),
        ("Clear", f"{game} --autoplay --seconds 20", ""),
        ("Miss", f"{game} --seconds 20", ""),  # nobody moves the head
        ("Result", "--scene Result --frames 60", ""),
    ]


def label_font():
    """A font file for the labels: ImageMagick's default (Helvetica) needs Ghostscript's fonts,
    which a machine with only fontconfig's fonts lacks."""
    try:
        done = subprocess.run(["fc-match", "-f", "%{file}", "sans"], capture_output=True, text=True)
        if done.returncode == 0 and os.path.exists(done.stdout.strip()):
            return done.stdout.strip()
    except OSError:
        pass
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(here, "..", "..", "build", "release", "wigdrop"))
    ap.add_argument("--stage", type=int, default=3)
    ap.add_argument("--out", default="screens.png")
    ap.add_argument("--sizes", default=",".join(SIZES))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--language", choices=["en", "zh_CN"], default="en")
    ap.add_argument("--shots", help="keep the screenshots in this folder")
    a = ap.parse_args()
    sizes = [s for s in a.sizes.split(",") if s]
    for s in sizes:
        parts = s.split("x")
        if len(parts) != 2 or not all(p.isdigit() and int(p) > 0 for p in parts):
            sys.exit(f"screens: bad size '{s}' (WxH, for example 1080x2340)")
    if not os.access(a.game, os.X_OK):
        sys.exit(f"screens: no game at {a.game} (build it, or give --game)")
    tmp = tempfile.mkdtemp(prefix="screens-")
    pictures = a.shots or tmp
    os.makedirs(pictures, exist_ok=True)
    runs = []
    for size in sizes:
        for name, args, script in shots(size, a.stage):
            runs.append((size, name, args, script))

    def run(item):
        size, name, args, script = item
        png = os.path.join(pictures, f"{size}-{name}.png")
        config = os.path.join(tmp, f"config-{size}-{name}")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "settings.json"), "w") as f:
            f.write(f'{{"language": "{a.language}"}}\n')
        cmd = [a.game, "--headless", "--screen", size, "--prefs", os.path.join(tmp, f"prefs-{size}-{name}"),
               "--config", config, "--screenshot", png] + args.split()
        if script:
            path = os.path.join(tmp, f"{size}-{name}.jsonl")
            with open(path, "w") as f:
                f.write(script)
            cmd += ["--input", path]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0 or not os.path.exists(png):
            print(f"screens: {size} {name} failed: {done.stderr.strip()[-300:]}", file=sys.stderr)
            return None
        return png

    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        pngs = list(pool.map(run, runs))
    tiles = []
    for (size, name, _, _), png in zip(runs, pngs):
        tiles += ["-label", f"{size} {name}", png if png else "xc:gray"]
    columns = len(shots(sizes[0], a.stage))
    cmd = ["montage"] + tiles + ["-tile", f"{columns}x", "-geometry", "240x480>+6+6", "-background", "#303040",
                                 "-fill", "white"]
    font = label_font()
    if font:
        cmd += ["-font", font]
    cmd.append(a.out)
    montage = subprocess.run(cmd).returncode
    shutil.rmtree(tmp, ignore_errors=True)
    if montage != 0:
        sys.exit("screens: montage failed (is ImageMagick installed?)")
    print(a.out)
    return 0 if all(pngs) else 1


if __name__ == "__main__":
    sys.exit(main())
