#!/usr/bin/env python3
"""Shows that a rewrite of the stage scenes changed neither what they look like nor how they play.

  compare_stages.py record  BIN DIR   plays every built stage with BIN and keeps the results in DIR
  compare_stages.py compare BIN DIR   plays them again with BIN and compares with DIR

For each stage, seed 1: a screenshot and the object tree (--dump) at frame 90, and the frame at
which the built-in player's run ends (game_end) with the tree at the end of that run (where the
wig came to rest shows any change in the physics). Pictures may differ by TOLERANCE per channel
on a few pixels (software rasterising); positions in the tree must match to 1e-4; clear frames
must be equal. Run `record` with a build of the old content and `compare` with the new one; to
keep the code the same on both sides, record with the new build over the old versions of just the
files the change touched (the extra content folder is searched first, so older menus or UI
scenes in it would show up as differences):
  files=$(git diff --name-only --diff-filter=MD BEFORE AFTER -- content)  # the commits around the change
  git archive BEFORE $files | tar -x -C /tmp/old --strip-components=1
  WIGDROP_CONTENT=/tmp/old compare_stages.py record build/release/wigdrop /tmp/before
"""
import json
import os
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(__file__))
import stage_table  # noqa: E402

FRAMES = 90
SEED = 1
TOLERANCE = 8          # per channel, 0-255
MAX_DIFFERENT = 0.001  # share of pixels allowed past the tolerance


def run(binary, args, prefs):
    cmd = [binary, '--headless', '--screen', '540x960', '--seed', str(SEED), '--prefs', prefs] + args
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if done.returncode != 0:
        raise SystemExit(f'{" ".join(cmd)} failed ({done.returncode}):\n{done.stderr}')
    return done.stdout


def record(binary, out):
    os.makedirs(out, exist_ok=True)
    ends = {}
    for stage, scene in stage_table.built_stages():
        with tempfile.TemporaryDirectory() as prefs:
            run(binary, ['--stage', str(stage), '--frames', str(FRAMES),
                         '--screenshot', os.path.join(out, f'stage{stage}.png'),
                         '--dump', os.path.join(out, f'stage{stage}.json')], prefs)
        with tempfile.TemporaryDirectory() as prefs:
            events = run(binary, ['--stage', str(stage), '--autoplay', '--seconds', '60', '--events', '-',
                                  '--dump', os.path.join(out, f'stage{stage}-end.json')], prefs)
        end = [json.loads(line) for line in events.splitlines() if '"game_end"' in line]
        ends[str(stage)] = {'scene': scene, 'frame': end[0]['frame'] if end else None,
                            'cleared': end[0]['cleared'] if end else None}
        print(f'stage {stage:2} ({scene}): game_end {ends[str(stage)]}', flush=True)
    with open(os.path.join(out, 'clear_frames.json'), 'w') as f:
        json.dump(ends, f, indent=1, sort_keys=True)


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit, non-interlaced PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    w, h = int.from_bytes(header[0:4], 'big'), int.from_bytes(header[4:8], 'big')
    depth, colour, interlace = header[8], header[9], header[12]
    channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise SystemExit(f'{path}: only 8-bit non-interlaced grey/RGB/RGBA PNGs are read here')
    raw, stride, rows, prev = zlib.decompress(idat), w * channels, [], bytearray(w * channels)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prev[x], prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, channels, rows


def picture_difference(a, b):
    """Share of pixels differing past TOLERANCE, or None when the sizes differ."""
    wa, ha, ca, ra = read_png(a)
    wb, hb, cb, rb = read_png(b)
    if (wa, ha, ca) != (wb, hb, cb):
        return None
    different = 0
    for la, lb in zip(ra, rb):
        if la == lb:
            continue
        for x in range(0, wa * ca, ca):
            if any(abs(la[x + i] - lb[x + i]) > TOLERANCE for i in range(ca)):
                different += 1
    return different / (wa * ha)


def tree_difference(a, b, path='', out=None):
    """Paths where two dumps differ (numbers within 1e-4 are equal)."""
    out = [] if out is None else out
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        if abs(a - b) > 1e-4:
            out.append(f'{path}: {a} != {b}')
    elif isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                out.append(f'{path}/{k}: only on one side')
            else:
                tree_difference(a[k], b[k], f'{path}/{k}', out)
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            out.append(f'{path}: {len(a)} != {len(b)} items')
        for i, (x, y) in enumerate(zip(a, b)):
            name = x.get('name', i) if isinstance(x, dict) else i
            tree_difference(x, y, f'{path}/{name}', out)
    elif a != b:
        out.append(f'{path}: {a!r} != {b!r}')
    return out


def compare(binary, before):
    failures = 0
    with tempfile.TemporaryDirectory() as now:
        record(binary, now)
        with open(os.path.join(before, 'clear_frames.json')) as f:
            old_ends = json.load(f)
        with open(os.path.join(now, 'clear_frames.json')) as f:
            new_ends = json.load(f)
        for stage, scene in stage_table.built_stages():
            problems = []
            old_png = os.path.join(before, f'stage{stage}.png')
            if not os.path.exists(old_png):
                print(f'stage {stage:2}: no recording to compare with')
                continue
            share = picture_difference(old_png, os.path.join(now, f'stage{stage}.png'))
            if share is None or share > MAX_DIFFERENT:
                problems.append(f'picture differs ({"size" if share is None else f"{share:.2%} of pixels"})')
            for tree in (f'stage{stage}.json', f'stage{stage}-end.json'):
                with open(os.path.join(before, tree)) as f:
                    old_tree = json.load(f)
                with open(os.path.join(now, tree)) as f:
                    new_tree = json.load(f)
                problems += [f'{tree}{p}' for p in tree_difference(old_tree, new_tree)[:5]]
            if old_ends.get(str(stage)) != new_ends.get(str(stage)):
                problems.append(f'game_end {old_ends.get(str(stage))} -> {new_ends.get(str(stage))}')
            print(f'stage {stage:2} ({scene}): ' + ('same' if not problems else '; '.join(problems)))
            failures += bool(problems)
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 4 or sys.argv[1] not in ('record', 'compare'):
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    binary, folder = os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if sys.argv[1] == 'record':
        record(binary, folder)
    else:
        sys.exit(compare(binary, folder))
