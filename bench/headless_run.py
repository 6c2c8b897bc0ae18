#!/usr/bin/env python3
"""Times `drakeward run` as a player's machine runs it, whole process: a copy of the content whose
TD_Defended gets N towers (2 x 2 cells in rows, one-cell lanes between), W waves of A agents
(grunts and wyverns in turn) and optionally tougher agents and a sturdier home base, run headless
until its outcome. Prints the game time, the wall time of each run and the speed-up over real time.

  bench/headless_run.py                          # 30 towers, 10 waves of 10 agents
  bench/headless_run.py --agents 40 --delay 0.4 --health 15 --base-health 1000000
"""
import argparse, json, os, re, shutil, statistics, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
p.add_argument('--drakeward', default=os.path.join(ROOT, 'build/release/app/drakeward'))
p.add_argument('--data', default=os.path.join(ROOT, 'data'), help='the content folder to start from')
p.add_argument('--towers', type=int, default=30)
p.add_argument('--waves', type=int, default=10)
p.add_argument('--agents', type=int, default=10, help='agents per wave')
p.add_argument('--delay', type=float, default=1.0, help='seconds between spawns in a wave')
p.add_argument('--health', type=float, default=1.0, help='agent health multiplier')
p.add_argument('--base-health', type=float, default=100)
p.add_argument('--level', type=int, default=2, help='tower level index')
p.add_argument('--seconds', type=float, default=1800, help='longest game time a run may take')
p.add_argument('--runs', type=int, default=5)
a = p.parse_args()


def make_content(out):
    shutil.copytree(a.data, out)
    scene = json.load(open(os.path.join(a.data, 'scenes/TD_Defended.json')))
    kinds = ['laser', 'mortar', 'missile', 'frost']
    cells = [(x, y) for y in (0, 3, 6, 9, 12) for x in (0, 3, 6, 9, 12, 15)]
    if a.towers > len(cells):
        sys.exit(f'at most {len(cells)} towers fit the build area')
    towers = [{"tower": {"template": f"templates/towers/{kinds[i % len(kinds)]}/tower.json"},
               "placementArea": {"ref": "buildArea"}, "gridPosition": list(cells[i]), "level": a.level}
              for i in range(a.towers)]
    for e in scene['entities']:
        if e['name'] == 'Defences':
            e['components'][0]['towers'] = towers
        if e['name'] == 'HomeBase':
            for c in e['components']:
                if c['type'] == 'TowerDefense.Level.PlayerHomeBase':
                    c['configuration']['maxHealth'] = c['configuration']['startingHealth'] = a.base_health
        if e['name'] == 'Level':
            e['components'][0]['waves'] = [{"ref": f"wave{w + 1}"} for w in range(a.waves)]
            children = [c for c in e['children'] if c['name'] == 'Intro']
            for w in range(a.waves):
                spawns = [{"agentConfiguration": {"asset": "assets/tower_defense/agents/" +
                                                  ('grunt' if (k + w) % 2 == 0 else 'wyvern') + ".json"},
                           "delayToSpawn": a.delay, "startingNode": {"ref": "start"}} for k in range(a.agents)]
                children.append({"name": f"Wave {w + 1}", "components": [
                    {"type": "TowerDefense.Level.Wave", "id": f"wave{w + 1}", "spawnInstructions": spawns}]})
            e['children'] = children
    json.dump(scene, open(os.path.join(out, 'scenes/TD_Crowded.json'), 'w'))
    if a.health != 1.0:
        for kind in ('grunt', 'wyvern'):
            path = os.path.join(out, f'templates/tower_defense/enemies/{kind}.json')
            template = json.load(open(path))
            for c in template['components']:
                if 'maxHealth' in c.get('configuration', {}):
                    c['configuration']['maxHealth'] *= a.health
                    c['configuration']['startingHealth'] *= a.health
            json.dump(template, open(path, 'w'))


with tempfile.TemporaryDirectory(prefix='drakeward_bench_') as work:
    content = os.path.join(work, 'content')
    make_content(content)
    command = [a.drakeward, 'run', '--content', content, '--data-dir', os.path.join(work, 'data'),
               '--scene', 'TD_Crowded', '--seconds', str(a.seconds), '--start-waves', '--seed', '1']
    walls, game, outcome = [], None, None
    for _ in range(a.runs):
        start = time.perf_counter()
        run = subprocess.run(command, capture_output=True, text=True)
        walls.append(time.perf_counter() - start)
        if run.returncode != 0:
            sys.exit(run.stdout + run.stderr)
        game = float(re.search(r'Stopped after \d+ frames \(([\d.]+) s of game time\)', run.stdout).group(1))
        found = re.search(r'Outcome: (.*)', run.stdout)
        outcome = found.group(1) if found else 'none (' + run.stdout.strip().splitlines()[-1] + ')'
    print(f'{a.towers} towers, {a.waves} waves of {a.agents} agents: {game:.2f} s of game time, outcome {outcome}')
    print('wall time per run: ' + ', '.join(f'{w * 1000:.0f} ms' for w in walls))
    print(f'median {statistics.median(walls) * 1000:.0f} ms: {game / statistics.median(walls):.0f}x real time '
          f'(best {game / min(walls):.0f}x)')
