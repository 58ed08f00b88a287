#!/usr/bin/env python3
"""Start-up, frame-time and memory figures of the real game, side by side with a bare SDL2 window.

Runs, in one go and in alternation so that a busy machine weighs on both alike:
  - start: exec to the first presented frame, the game's title (--frames 1 --frame-stats) against
    wigdrop-bare-window (same hints, window and renderer flags), at each --sizes size;
  - windowed: a 60 s run Title -> stage select -> stage 6 (built-in player) -> clear -> result at
    the largest size with --frame-stats: its frame times, the frames over budget after the first,
    and its peak RSS against the bare window's;
  - headless: the exit after the last frame, the peak RSS and how many times faster than real
    time a 60 s autoplay of --stage runs as a whole process.
The windowed parts need a display: run it under xvfb-run with a screen larger than the sizes, e.g.
    xvfb-run -a -s "-screen 0 1200x2600x24" bench/startup.py
Medians of --runs runs. --json FILE writes every figure for a later comparison.
"""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
UI_WIDTH = 640.0  # the UI's units across the screen


def spawn(cmd):
    """Runs cmd: (monotonic clock just before the exec, at its end, its own peak RSS in MB, stdout)."""
    start = time.monotonic()
    pid = os.posix_spawn(cmd[0], cmd, os.environ, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, "/tmp/wigdrop-startup-out.txt", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    end = time.monotonic()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"startup: {' '.join(cmd)} failed with status {os.waitstatus_to_exitcode(status)}")
    with open("/tmp/wigdrop-startup-out.txt") as f:
        out = f.read()
    return start, end, usage.ru_maxrss / 1024.0, out


def median(values):
    return statistics.median(values) if values else float("nan")


def tap(frame, x, y):
    return [{"frame": frame, "finger": 0, "phase": "down", "x": x, "y": y},
            {"frame": frame + 2, "finger": 0, "phase": "up", "x": x, "y": y}]


def flow_input(width, height):
    """Taps through the title (its help card, then the start button) and stage 6 on stage select."""
    unit = width / UI_WIDTH
    events = tap(60, width // 2, height // 2)                                   # the help card
    events += tap(120, width // 2, round(height / 2 - 300 * unit))              # start
    events += tap(200, round(width / 2 - 75 * unit), round(height / 2 + 328.33 * unit))  # stage 6
    return "".join(json.dumps(e) + "\n" for e in events)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build", "release"))
    ap.add_argument("--sizes", default="540x960,1080x2340")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--stage", type=int, default=6, help="the stage of the headless autoplay runs")
    ap.add_argument("--json", help="also write the figures here")
    a = ap.parse_args()
    game = os.path.join(a.build, "wigdrop")
    bare = os.path.join(a.build, "wigdrop-bare-window")
    for exe in (game, bare):
        if not os.access(exe, os.X_OK):
            sys.exit(f"startup: no {exe} (build it first)")
    sizes = a.sizes.split(",")
    windowed = bool(os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"))
    tmp = tempfile.mkdtemp(prefix="wigdrop-startup-")
    stats = os.path.join(tmp, "frames.json")
    figures = {}
    try:
        # Stages 1-5 cleared, so that stage 6 can be chosen on stage select.
        cleared = os.path.join(tmp, "cleared")
        for stage in range(1, 6):
            spawn([game, "--headless", "--stage", str(stage), "--autoplay", "--seconds", "40", "--seed", "1",
                   "--prefs", cleared])

        if windowed:
            for size in sizes:
                bare_ms, game_ms, bare_rss = [], [], []
                for _ in range(a.runs):
                    start, _, rss, out = spawn([bare, size])
                    bare_ms.append((float(out.split()[0]) - start) * 1000.0)
                    bare_rss.append(rss)
                    prefs = os.path.join(tmp, "prefs-start")
                    shutil.rmtree(prefs, ignore_errors=True)
                    start, _, _, _ = spawn([game, "--screen", size, "--frames", "1", "--prefs", prefs, "--frame-stats", stats])
                    with open(stats) as f:
                        game_ms.append((json.load(f)["firstPresentClock"] - start) * 1000.0)
                b, g = median(bare_ms), median(game_ms)
                figures[f"start {size}"] = {"bare_ms": b, "game_ms": g, "ratio": g / b, "bare_rss_mb": median(bare_rss)}
                print(f"start to first frame {size:>9}: game {g:6.1f} ms, bare window {b:6.1f} ms: {g / b:.2f}x")

            size = sizes[-1]
            w, h = (int(v) for v in size.split("x"))
            script = os.path.join(tmp, "flow.jsonl")
            with open(script, "w") as f:
                f.write(flow_input(w, h))
            prefs = os.path.join(tmp, "prefs-flow")
            shutil.copytree(cleared, prefs)
            events = os.path.join(tmp, "events.jsonl")
            _, _, rss, _ = spawn([game, "--screen", size, "--seconds", "60", "--autoplay", "--seed", "1", "--input", script,
                                  "--prefs", prefs, "--frame-stats", stats, "--events", events, "--vsync", "off"])
            with open(stats) as f:
                s = json.load(f)
            with open(events) as f:
                seen = [json.loads(line) for line in f if line.strip()]
            scenes = [e["name"] for e in seen if e.get("event") == "scene_loaded"]
            cleared_stage = any(e.get("event") == "result" and e.get("cleared") for e in seen)
            late = [o for o in s["overBudget"] if o["frame"] > 1]
            bare_rss = figures[f"start {size}"]["bare_rss_mb"]
            figures[f"windowed {size}"] = {"frames": s["count"], "wall_ms": s["wallMs"], "cpu_ms": s["cpuMs"],
                                           "over_budget_after_first": len(late), "slowest": sorted(late, key=lambda o: -o["wallMs"])[:5],
                                           "scenes": scenes, "cleared": cleared_stage, "peak_rss_mb": rss, "bare_rss_mb": bare_rss}
            print(f"windowed 60 s {size}: scenes {' -> '.join(scenes)}{' -> clear' if cleared_stage else ' (not cleared)'}")
            print(f"  {s['count']} frames, wall ms median {s['wallMs'].get('median', 0):.2f} p99 {s['wallMs'].get('p99', 0):.2f} "
                  f"max {s['wallMs'].get('max', 0):.2f}; {len(late)} over {s['budgetMs']:.1f} ms after the first")
            for o in sorted(late, key=lambda o: -o["wallMs"])[:5]:
                print(f"    frame {o['frame']}: {o['wallMs']:.1f} ms {', '.join(o['work'][:6])}")
            print(f"  peak RSS {rss:.1f} MB, bare window {bare_rss:.1f} MB: +{rss - bare_rss:.1f} MB")
        else:
            print("startup: no display; the windowed figures are left out (run under xvfb-run)")

        exits, speeds, rsses = [], [], []
        for _ in range(a.runs):
            start, end, rss, _ = spawn([game, "--headless", "--stage", str(a.stage), "--autoplay", "--seconds", "60",
                                        "--seed", "1", "--prefs", os.path.join(tmp, "prefs-headless"), "--frame-stats", stats])
            with open(stats) as f:
                last = json.load(f)["lastFrameClock"]
            exits.append((end - last) * 1000.0)
            start, end, rss, _ = spawn([game, "--headless", "--stage", str(a.stage), "--autoplay", "--seconds", "60",
                                        "--seed", "1", "--prefs", os.path.join(tmp, "prefs-headless")])
            speeds.append(60.0 / (end - start))
            rsses.append(rss)
        figures["headless"] = {"exit_ms": median(exits), "realtime_x": median(speeds), "peak_rss_mb": median(rsses)}
        print(f"headless stage {a.stage}, 60 s autoplay: {median(speeds):.0f}x real time as a whole process, "
              f"exit {median(exits):.1f} ms after the last frame, peak RSS {median(rsses):.1f} MB")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(figures, f, indent=2)


if __name__ == "__main__":
    main()
