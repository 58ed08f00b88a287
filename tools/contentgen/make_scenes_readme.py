#!/usr/bin/env python3
"""Writes the stage map in content/scenes/README.md (between its two marker lines) from the
stage table in src/core/ValueData.h and the scene files themselves.

  make_scenes_readme.py           rewrite the map
  make_scenes_readme.py --check   exit 1, saying so, if the map is stale (the test suite runs this)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import stage_table  # noqa: E402

README = os.path.join(stage_table.SCENES, 'README.md')
SRC = os.path.join(stage_table.ROOT, 'src')
BEGIN = '<!-- stage map: written by tools/contentgen/make_scenes_readme.py, do not edit by hand -->'
END = '<!-- end of stage map -->'


def game_headers():
    """Component type name to its header below src/, for the game's own types."""
    found = {}
    for folder, _, files in os.walk(SRC):
        for name in files:
            if name.endswith('.h'):
                found[name[:-2]] = os.path.relpath(os.path.join(folder, name), stage_table.SCENES)
    return found


def contents(scene):
    """(component types, template paths) named anywhere in a scene file."""
    with open(os.path.join(stage_table.SCENES, scene + '.json'), encoding='utf-8') as f:
        doc = json.load(f)
    types, templates = set(), set()

    def walk(value):
        if isinstance(value, dict):
            if isinstance(value.get('type'), str):
                types.add(value['type'])
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, str) and value.startswith('Prefab/'):
            templates.add(value)

    walk(doc)
    return types, templates


def stage_map():
    order = stage_table.stage_order()
    headers = game_headers()
    built = dict(stage_table.built_stages())
    # What every stage has (stage 1's parts) would only repeat itself down the table, so after
    # stage 1 each row lists what the stage adds.
    common_types, common_templates = contents(built[1]) if 1 in built else (set(), set())
    lines = [BEGIN, '',
             '| Stage | Scene | Game components | Templates |',
             '|---:|---|---|---|']
    for stage in range(1, len(order) + 1):
        scene = f'Stage{order[stage - 1]}'
        if stage not in built:
            lines.append(f'| {stage} | {scene} (not built yet) | | |')
            continue
        types, templates = contents(scene)
        own = sorted(t for t in types if t in headers and (stage == 1 or t not in common_types))
        templates = sorted(t for t in templates if stage == 1 or t not in common_templates)
        parts = ', '.join(f'[{t}]({headers[t]})' for t in own)
        used = ', '.join(f'[{t.split("/")[-1]}](../templates/{t}.json)' for t in templates)
        lines.append(f'| {stage} | [{scene}]({scene}.json) | {parts} | {used} |')
    lines += ['', END]
    return '\n'.join(lines)


def main():
    with open(README, encoding='utf-8') as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit(f'{README}: the stage map markers are missing')
    head, rest = text.split(BEGIN, 1)
    tail = rest.split(END, 1)[1]
    fresh = head + stage_map() + tail
    if '--check' in sys.argv[1:]:
        if fresh != text:
            sys.exit(f'{README} is stale: run tools/contentgen/make_scenes_readme.py')
        return
    with open(README, 'w', encoding='utf-8') as f:
        f.write(fresh)


if __name__ == '__main__':
    main()
