"""The stage table as the game has it: stage number to scene number, read from
src/core/ValueData.h so the tools never keep a second copy of it."""
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
VALUE_DATA = os.path.join(ROOT, 'src', 'core', 'ValueData.h')
SCENES = os.path.join(ROOT, 'content', 'scenes')


def stage_order(path=VALUE_DATA):
    """Scene numbers of stages 1, 2, ... in order."""
    with open(path, encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'StageOrder\s*\{([^}]*)\}', text)
    if not m:
        raise SystemExit(f'{path}: no StageOrder table')
    return [int(n) for n in re.findall(r'\d+', m.group(1))]


def built_stages(scenes=SCENES):
    """(stage, scene name) of every stage whose scene is in the content."""
    order = stage_order()
    return [(i + 1, f'Stage{n}') for i, n in enumerate(order)
            if os.path.exists(os.path.join(scenes, f'Stage{n}.json'))]
