#!/usr/bin/env python3
"""Writes the campaign's tower-defence levels, data/scenes/Level3.json and Level5.json, and the tougher
enemy variants their later waves send (data/templates/tower_defense/enemies/*_{brute,elder}.json and
their agent configurations).

The in-level interface (camera rig, HUD canvas, end screen, pause screen, range rings, event system)
and the home base's model are taken from data/scenes/TD_Sample.json, so a change to that HUD reaches the
campaign by running this script again. What makes each level its own is written here: the ground and
its landmarks, the spawn gates and the node graph, the build areas, the waves and the economy.

Run from the repository root: python3 tools/make_td_levels.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
DATA = os.path.join(ROOT, 'data')
HUD_ENTITIES = ('CameraZoomedAngle', 'CameraStartLookAt', 'EventSystem', 'Canvas', 'EndScreen',
                'PauseScreen', 'Rings')
AGENTS = 'assets/tower_defense/agents'
ENEMIES = 'templates/tower_defense/enemies'


def load(path):
    with open(os.path.join(DATA, path)) as f:
        return json.load(f)


def save(path, value, indent=1):
    with open(os.path.join(DATA, path), 'w') as f:
        json.dump(value, f, indent=indent)
        f.write('\n')


# --- enemy variants -----------------------------------------------------------------------------

# name, base kind, health multiplier, loot, body scale, body colour, speed multiplier, description
VARIANTS = [
    ('grunt_brute', 'grunt', 3.0, 12, 1.3, [0.35, 0.2, 0.16], 0.8, 'Brute',
     'An armoured raider, three times as hard to fell as a grunt and slower. It batters towers in its way.'),
    ('wyvern_elder', 'wyvern', 2.5, 9, 1.35, [0.45, 0.12, 0.5], 0.9, 'Elder Wyvern',
     'An old flying drake with a hide two and a half times as thick as a young one\'s.'),
]


def scale_colour(entity, colour):
    for child in entity.get('children', []):
        if child['name'] == 'Body':
            for c in child['components']:
                if c['type'] == 'MeshRenderer':
                    c['color'] = colour


def make_variant(name, kind, health, loot, scale, colour, speed, agent_name, description):
    template = load(f'{ENEMIES}/{kind}.json')
    template['name'] = agent_name.replace(' ', '')
    for c in template['components']:
        if 'configuration' in c and 'maxHealth' in c['configuration']:
            c['configuration']['maxHealth'] = round(c['configuration']['maxHealth'] * health)
            c['configuration']['startingHealth'] = c['configuration']['maxHealth']
        if c['type'] == 'TowerDefense.Economy.LootDrop':
            c['lootDropped'] = loot
        if c['type'] == 'NavMeshAgent':
            c['speed'] = round(c['speed'] * speed, 2)
        if c['type'] == 'Core.Utilities.Poolable':
            c['initialPoolCapacity'] = 8
    scale_colour(template, colour)
    for child in template.get('children', []):
        if child['name'] in ('Body', 'Head'):
            s = child['transform'].get('scale', [1, 1, 1])
            child['transform']['scale'] = [round(v * scale, 3) for v in s]
    save(f'{ENEMIES}/{name}.json', template, indent=2)
    save(f'{AGENTS}/{name}.json', {
        'type': 'TowerDefense.Agents.Data.AgentConfiguration',
        'agentName': agent_name,
        'agentDescription': description,
        'agentPrefab': {'template': f'{ENEMIES}/{name}.json'},
    }, indent=2)


KINDS = {'grunt': 'grunt', 'wyvern': 'wyvern', 'brute': 'grunt_brute', 'elder': 'wyvern_elder'}


# --- scene pieces -------------------------------------------------------------------------------

def box(name, pos, scale, colour, rotation=None, collider_id=None, layer=None, shadows=True, mesh='Box'):
    entity = {'name': name, 'transform': {'position': pos, 'scale': scale}, 'components': []}
    if rotation:
        entity['transform']['rotation'] = rotation
    if layer:
        entity['layer'] = layer
    if collider_id:
        entity['components'].append({'type': 'BoxCollider', 'id': collider_id, 'size': [1, 1, 1]})
    renderer = {'type': 'MeshRenderer', 'mesh': mesh, 'color': colour}
    if not shadows:
        renderer['castShadows'] = False
    entity['components'].append(renderer)
    return entity


def square(half):
    h = half
    corners = [[-h, 0, -h], [h, 0, -h], [h, 0, h], [-h, 0, h]]
    return {'triangles': [{'v0': [0, 0, 0], 'v1': corners[i], 'v2': corners[(i + 1) % 4]} for i in range(4)]}


def node(node_id, name, pos, links, selector='FixedNodeSelector', half=1.5, marker=None, extra=None):
    components = [
        {'type': 'TowerDefense.Nodes.Node', 'id': node_id, 'areaMesh': {'ref': node_id + 'Area'}},
        {'type': 'TowerDefense.MeshCreator.AreaMeshCreator', 'id': node_id + 'Area', 'meshObject': square(half)},
        {'type': 'SphereCollider', 'isTrigger': True, 'center': [0, 1, 0], 'radius': max(2.5, half + 1)},
        {'type': f'TowerDefense.Nodes.{selector}', 'linkedNodes': [{'ref': l} for l in links]},
    ]
    size = half * 2 + 1
    children = [box('Marker', [0, 0.004, 0], [size, 0.008, size], marker, shadows=False)]
    return {'name': name, 'transform': {'position': pos}, 'components': components,
            'children': children + (extra or [])}


def gate(colour_stone, colour_lintel, glow):
    """The spawn gate's arch and glow, facing +x."""
    return [
        box('GatePillarNorth', [-1.5, 2, 3.8], [1, 4, 1], colour_stone),
        box('GatePillarSouth', [-1.5, 2, -3.8], [1, 4, 1], colour_stone),
        box('GateLintel', [-1.5, 4.3, 0], [1.2, 0.6, 8.6], colour_lintel),
        {'name': 'GateGlow', 'transform': {'position': [-1.5, 0.2, 0], 'rotation': [-90, 0, 0]},
         'components': [{'type': 'ParticleSystem',
                         'main': {'duration': 1, 'loop': True, 'playOnAwake': True, 'startLifetime': 1.4,
                                  'startSpeed': 1.5, 'startSize': 0.5, 'startColor': glow + [0.9],
                                  'maxParticles': 120},
                         'emission': {'rateOverTime': 24},
                         'shape': {'shapeType': 'Cone', 'radius': 3, 'angle': 5},
                         'lifetime': {'endColor': [c * 0.6 for c in glow] + [0], 'endSize': 0.2, 'additive': True}}]},
    ]


def spawn_gate(node_id, name, pos, links, yaw, look, selector='FixedNodeSelector'):
    n = node(node_id, name, pos, links, selector=selector, half=2.5, marker=look['gateFloor'],
             extra=gate(look['gateStone'], look['gateLintel'], look['gateGlow']))
    n['transform']['rotation'] = [0, yaw, 0]
    return n


def build_area(area_id, name, corner, dims):
    return {'name': name, 'layer': 'PlacementArea', 'transform': {'position': corner},
            'components': [
                {'type': 'TowerDefense.Towers.Placement.TowerPlacementGrid', 'id': area_id,
                 'placementTilePrefabMobile': {'template': 'templates/tower_defense/ui/placement_tile.json',
                                               'component': 'TowerDefense.UI.HUD.PlacementTile'},
                 'dimensions': dims, 'gridSize': 1},
                {'type': 'BoxCollider'}]}


def ember(name, pos, colour, rate=10, radius=1.0):
    """A glowing vent: rising sparks that mark a landmark."""
    return {'name': name, 'transform': {'position': pos, 'rotation': [-90, 0, 0]},
            'components': [{'type': 'ParticleSystem',
                            'main': {'duration': 1, 'loop': True, 'playOnAwake': True, 'startLifetime': 1.8,
                                     'startSpeed': 1.2, 'startSize': 0.35, 'startColor': colour + [0.85],
                                     'maxParticles': 60},
                            'emission': {'rateOverTime': rate},
                            'shape': {'shapeType': 'Cone', 'radius': radius, 'angle': 8},
                            'lifetime': {'endColor': [c * 0.5 for c in colour] + [0], 'endSize': 0.1,
                                         'additive': True}}]}


def wave(index, spawns, timed=None):
    """spawns: (kind, start node id, delay before it) in order."""
    component = {'type': 'TowerDefense.Level.TimedWave' if timed else 'TowerDefense.Level.Wave',
                 'id': f'wave{index}',
                 'spawnInstructions': [{'agentConfiguration': {'asset': f'{AGENTS}/{KINDS[kind]}.json'},
                                        'delayToSpawn': delay, 'startingNode': {'ref': start}}
                                       for kind, start, delay in spawns]}
    if timed:
        component['timeToNextWave'] = timed
    name = f'Wave {index}' + (' (timed)' if timed else '')
    return {'name': name, 'components': [component]}


def stream(kind, starts, count, delay, first=None):
    """count agents of a kind, taking the start nodes in turn, delay seconds apart."""
    return [(kind, starts[i % len(starts)], (first if first is not None and i == 0 else delay)) for i in range(count)]


def make_level(spec):
    base = load('scenes/TD_Sample.json')
    by_name = {e['name']: e for e in base['entities']}
    look = spec['look']
    half_w, half_d = spec['mapSize'][0] / 2, spec['mapSize'][1] / 2

    camera = copy.deepcopy(by_name['Main Camera'])
    camera['transform']['position'] = [0, spec['cameraHeight'], -spec['cameraHeight'] * 0.72]
    for c in camera['components']:
        if c['type'] == 'Camera':
            c['backgroundColor'] = look['sky']
        if c['type'] == 'Core.Camera.CameraRig':
            margin = 2
            c['mapSize'] = {'x': -half_w - margin, 'y': -half_d - margin,
                            'width': spec['mapSize'][0] + 2 * margin, 'height': spec['mapSize'][1] + 2 * margin}
            c['furthestZoom'] = spec['furthestZoom']
            c['maxZoom'] = spec['furthestZoom'] + 20

    sun = copy.deepcopy(by_name['Sun'])
    sun['transform']['rotation'] = look['sunRotation']
    for c in sun['components']:
        if c['type'] == 'Light':
            c['intensity'] = look['sunIntensity']
            if 'sunColour' in look:
                c['color'] = look['sunColour']

    pools = {'name': 'Pools', 'components': [{'type': 'Core.Utilities.PoolManager', 'poolables': [
        {'template': f'{ENEMIES}/{t}.json', 'component': 'Core.Utilities.Poolable'}
        for t in ('grunt', 'wyvern', 'grunt_brute', 'wyvern_elder')]}]}

    obstacles = spec['obstacles']
    ground = {'name': 'Ground', 'layer': 'Ground', 'components': [
        {'type': 'NavMeshSurface', 'agentRadius': 0.5, 'agentHeight': 2, 'maxClimb': 0.4, 'cellSize': 0.25,
         'collectObjects': 'Children'},
        {'type': 'BoxCollider', 'center': [0, -0.5, 0], 'size': [spec['mapSize'][0], 1, spec['mapSize'][1]]}],
        'children': [box('Floor', [0, -0.5, 0], [spec['mapSize'][0], 1, spec['mapSize'][1]], look['ground'])] +
        [box(name, pos, scale, colour, rotation=rot, collider_id=name, layer='Environment')
         for name, pos, scale, colour, rot in obstacles]}

    home = copy.deepcopy(by_name['HomeBase'])
    home['transform']['position'] = spec['base']
    for c in home['components']:
        if c['type'] == 'TowerDefense.Level.PlayerHomeBase':
            c['configuration']['maxHealth'] = c['configuration']['startingHealth'] = spec['baseHealth']

    road = {'name': 'Road', 'components': [{'type': 'TowerDefense.Nodes.PathRoad',
                                            'startNodes': [{'ref': s} for s in spec['spawns']]}]}
    if 'roadColour' in look:
        road['components'][0]['color'] = look['roadColour']

    waves = spec['waves']
    level = {'name': 'Level', 'components': [
        {'type': 'TowerDefense.Level.WaveManager', 'waves': [{'ref': f'wave{i + 1}'} for i in range(len(waves))]},
        {'type': 'TowerDefense.Level.LevelManager', 'id': 'levelManager', 'intro': {'ref': 'intro'},
         'towerLibrary': {'asset': 'assets/towers/tower_library.json'},
         'startingCurrency': spec['startingCurrency'],
         'currencyGainer': {'constantCurrencyAddition': spec['income'][0], 'constantCurrencyGainRate': spec['income'][1]},
         'alwaysGainCurrency': False, 'earlyWaveBonus': spec['earlyWaveBonus'],
         'homeBases': [{'ref': 'homeBase'}],
         'environmentColliders': [{'ref': o[0]} for o in obstacles]}],
        'children': [{'name': 'Intro', 'components': [{'type': 'TowerDefense.Level.TimedLevelIntro', 'id': 'intro',
                                                       'time': 3}]}] +
        [wave(i + 1, spawns, timed) for i, (spawns, timed) in enumerate(waves)]}

    game = {'name': 'Game', 'components': [{'type': 'TowerDefense.Game.GameManager',
                                            'levelList': {'asset': 'assets/levels/story_levels.json'},
                                            'levelList1': {'asset': 'assets/levels/hunting_levels.json'}}]}

    entities = [camera, by_name['CameraZoomedAngle'], by_name['CameraStartLookAt'], sun, pools, ground,
                {'name': 'Landmarks', 'children': spec['landmarks']}] + spec['buildAreas'] + [
        road, {'name': 'Path', 'children': spec['nodes']}, home, level] + \
        [copy.deepcopy(by_name[n]) for n in ('EventSystem', 'Canvas', 'EndScreen', 'PauseScreen', 'Rings')] + [game]
    scene = {'description': spec['description'], 'entities': entities}
    save(f"scenes/{spec['name']}.json", scene)
    count = sum(len(s) for s, _ in waves)
    print(f"wrote scenes/{spec['name']}.json: {len(waves)} waves, {count} enemies")


# --- Level 3: Cinder Keep -----------------------------------------------------------------------

def cinder_keep():
    look = {'sky': [0.55, 0.42, 0.38], 'ground': [0.3, 0.27, 0.25], 'sunRotation': [50, -30, 0],
            'sunIntensity': 1.05, 'sunColour': [1.0, 0.85, 0.7],
            'gateFloor': [0.45, 0.12, 0.08], 'gateStone': [0.28, 0.25, 0.25], 'gateLintel': [0.6, 0.2, 0.1],
            'gateGlow': [1.0, 0.35, 0.1], 'roadColour': [0.55, 0.45, 0.36]}
    rock, basalt = [0.38, 0.34, 0.32], [0.22, 0.2, 0.21]
    marker = [0.5, 0.42, 0.33]
    # Two gates in the west; the west road forks round the long northern ridge or through the ford,
    # the south road climbs past the mill and meets the ford road at the chokepoint before the keep.
    obstacles = [
        ('NorthRidge', [-4, 1.5, 9.5], [16, 3, 4], rock, None),
        ('MillRidge', [-4, 1.5, -8], [12, 3, 3], rock, None),
        ('KeepWallNorth', [16, 1.5, 6], [3, 3, 6], basalt, None),
        ('KeepWallSouth', [16, 1.5, -7], [3, 3, 8], basalt, None),
        ('NorthCliff', [0, 0.75, 23], [68, 1.5, 2], basalt, None),
        ('SouthCliff', [0, 0.75, -23], [68, 1.5, 2], basalt, None),
    ]
    nodes = [
        spawn_gate('westGate', 'WestGate', [-30, 0, 2], ['fork'], 0, look),
        spawn_gate('southGate', 'SouthGate', [-26, 0, -17], ['mill'], 0, look),
        node('fork', 'Fork', [-18, 0, 2], ['northRoad', 'ford'], selector='RandomNodeSelector', half=2, marker=marker),
        node('northRoad', 'NorthRoad', [-10, 0, 16], ['bridge'], marker=marker),
        node('bridge', 'Bridge', [6, 0, 16], ['choke'], marker=marker),
        node('ford', 'Ford', [-4, 0, 2], ['choke'], half=2, marker=marker),
        node('mill', 'Mill', [-10, 0, -15], ['millRoad'], marker=marker),
        node('millRoad', 'MillRoad', [4, 0, -13], ['choke'], marker=marker),
        node('choke', 'Chokepoint', [12, 0, 0], ['base'], half=2, marker=marker),
    ]
    landmarks = [
        # lava cracks across the ash (drawn only: they are not on the navigation mesh)
        box('LavaCrack1', [-22, 0.01, 12], [9, 0.02, 0.8], [1.0, 0.38, 0.08], rotation=[0, 25, 0], shadows=False),
        box('LavaCrack2', [-16, 0.01, -6], [7, 0.02, 0.7], [1.0, 0.42, 0.1], rotation=[0, -35, 0], shadows=False),
        box('LavaCrack3', [22, 0.01, -16], [8, 0.02, 0.8], [1.0, 0.38, 0.08], rotation=[0, 60, 0], shadows=False),
        box('CinderSpire1', [-28, 3, 16], [3, 6, 3], basalt, mesh='Cone'),
        box('CinderSpire2', [-22, 2, 19], [2, 4, 2], basalt, mesh='Cone'),
        box('CinderSpire3', [26, 2.5, -18], [2.5, 5, 2.5], basalt, mesh='Cone'),
        ember('SpireEmbers', [-28, 5.5, 16], [1.0, 0.45, 0.1], rate=8, radius=0.6),
        box('Watchtower', [24, 3, 10], [2.2, 6, 2.2], [0.55, 0.5, 0.46], mesh='Cylinder'),
        box('WatchtowerRoof', [24, 6.8, 10], [3, 1.6, 3], [0.6, 0.15, 0.12], mesh='Cone'),
        box('MillHouse', [-12, 1.2, -20], [4, 2.4, 3], [0.5, 0.4, 0.3]),
        box('MillRoof', [-12, 2.9, -20], [4.4, 1.0, 3.4], [0.35, 0.2, 0.15], mesh='Cone'),
        box('BurntTree1', [-20, 1.8, -11], [0.5, 3.6, 0.5], [0.15, 0.12, 0.1], mesh='Cylinder'),
        box('BurntTree2', [10, 1.6, 20], [0.5, 3.2, 0.5], [0.15, 0.12, 0.1], mesh='Cylinder'),
        box('BridgeRail', [6, 0.4, 18.2], [6, 0.8, 0.4], [0.4, 0.3, 0.2]),
    ]
    build = [
        build_area('buildFord', 'BuildFord', [-12, 0, -4], [14, 10]),      # between the ridges: ford and fork
        build_area('buildChoke', 'BuildChoke', [4, 0, -9], [10, 18]),     # where the three roads meet
        build_area('buildNorth', 'BuildNorth', [-14, 0, 12], [16, 4]),    # beside the long northern road
    ]
    W, S = 'westGate', 'southGate'
    waves = [
        (stream('grunt', [W], 6, 1.4, first=1.0), None),
        (stream('grunt', [W, S], 8, 1.2, first=1.0), None),
        (stream('wyvern', [W], 6, 1.3, first=1.5) + stream('grunt', [S], 4, 1.0), None),
        (stream('grunt', [W, S], 10, 0.9, first=1.0) + stream('brute', [W], 1, 1.5), 22),
        (stream('wyvern', [W, S], 8, 1.0, first=1.0) + stream('grunt', [W, S], 6, 0.8), None),
        (stream('brute', [S, W], 3, 2.0, first=1.0) + stream('grunt', [W, S], 8, 0.7), None),
        (stream('elder', [W], 2, 2.0, first=1.0) + stream('wyvern', [S, W], 8, 0.8) +
         stream('brute', [W, S], 3, 1.5), None),
        (stream('grunt', [W, S], 10, 0.7, first=1.0) + stream('brute', [W, S], 3, 1.4) +
         stream('elder', [S, W], 2, 1.4) + stream('wyvern', [W, S], 5, 0.7), None),
    ]
    return {
        'name': 'Level3',
        'description': 'Cinder Keep, story level 3: two gates in the west, a road that forks round the '
                       'northern ridge or through the ford, a south road past the mill, all meeting at the '
                       'chokepoint before the keep. Eight waves of grunts, wyverns, brutes and elder wyverns.',
        'look': look, 'mapSize': [68, 48], 'cameraHeight': 40, 'furthestZoom': 50,
        'base': [28, 0, 0], 'baseHealth': 100,
        'spawns': [W, S], 'nodes': nodes, 'obstacles': obstacles, 'landmarks': landmarks, 'buildAreas': build,
        'startingCurrency': 550, 'income': [5, 0.5], 'earlyWaveBonus': 25, 'waves': waves,
    }


# --- Level 5: Obsidian Throne -------------------------------------------------------------------

def obsidian_throne():
    look = {'sky': [0.2, 0.17, 0.28], 'ground': [0.16, 0.14, 0.19], 'sunRotation': [58, 40, 0],
            'sunIntensity': 1.15, 'sunColour': [0.85, 0.8, 1.0],
            'gateFloor': [0.3, 0.08, 0.35], 'gateStone': [0.1, 0.09, 0.12], 'gateLintel': [0.45, 0.1, 0.55],
            'gateGlow': [0.7, 0.25, 1.0], 'roadColour': [0.42, 0.38, 0.48]}
    obsidian, crystal = [0.09, 0.08, 0.11], [0.6, 0.3, 0.9]
    marker = [0.38, 0.34, 0.44]
    # Three gates: north-west, west and south-west. The north road bends round the obsidian wall,
    # the west road splits at the crossroads, the south road runs the long way round the lava lake;
    # all of them end in the throne's forecourt.
    obstacles = [
        ('ObsidianWall', [-6, 2, 8], [18, 4, 3], obsidian, None),
        ('LavaLake', [-4, 0.6, -10], [14, 1.2, 8], [0.95, 0.35, 0.1], None),
        ('ThroneWallNorth', [18, 2, 9], [3, 4, 8], obsidian, None),
        ('ThroneWallSouth', [18, 2, -9], [3, 4, 8], obsidian, None),
        ('NorthCliff', [0, 1, 27], [76, 2, 2], obsidian, None),
        ('SouthCliff', [0, 1, -27], [76, 2, 2], obsidian, None),
    ]
    NW, W, SW = 'northGate', 'westGate', 'southGate'
    nodes = [
        spawn_gate(NW, 'NorthGate', [-33, 0, 19], ['northBend'], 0, look),
        spawn_gate(W, 'WestGate', [-33, 0, 0], ['crossroads'], 0, look),
        spawn_gate(SW, 'SouthGate', [-33, 0, -19], ['southShore'], 0, look),
        node('northBend', 'NorthBend', [-8, 0, 17], ['forecourtNorth'], marker=marker),
        node('crossroads', 'Crossroads', [-20, 0, 0], ['northBend', 'causeway'], selector='RandomNodeSelector',
             half=2, marker=marker),
        node('causeway', 'Causeway', [6, 0, 1], ['forecourt'], half=2, marker=marker),
        node('southShore', 'SouthShore', [-16, 0, -20], ['lakeEnd'], marker=marker),
        node('lakeEnd', 'LakeEnd', [8, 0, -19], ['forecourt'], marker=marker),
        node('forecourtNorth', 'ForecourtNorth', [10, 0, 17], ['forecourt'], marker=marker),
        node('forecourt', 'Forecourt', [20, 0, 0], ['base'], half=2, marker=marker),
    ]
    landmarks = [
        box('Throne', [34, 2.5, 0], [3, 5, 6], obsidian),
        box('ThroneBack', [35.2, 6, 0], [0.8, 5, 5], [0.14, 0.1, 0.18]),
        box('ThroneCrown', [35.2, 9, 0], [1, 1.5, 1.5], crystal, mesh='Cone'),
        ember('ThroneGlow', [34, 5.5, 0], [0.75, 0.3, 1.0], rate=12, radius=1.2),
        box('Crystal1', [-26, 2.5, 10], [1.5, 5, 1.5], crystal, mesh='Cone'),
        box('Crystal2', [-24, 1.5, 12], [1, 3, 1], crystal, mesh='Cone'),
        box('Crystal3', [2, 2, 23], [1.4, 4, 1.4], crystal, mesh='Cone'),
        box('Crystal4', [26, 2, -22], [1.4, 4, 1.4], crystal, mesh='Cone'),
        box('Crystal5', [-30, 2, -10], [1.2, 4, 1.2], crystal, mesh='Cone'),
        ember('LakeFumes', [-4, 1.3, -10], [1.0, 0.45, 0.1], rate=18, radius=4),
        box('SlayerBanner1', [14, 3, 14], [0.3, 6, 0.3], [0.2, 0.18, 0.2], mesh='Cylinder'),
        box('SlayerBanner1Cloth', [14, 4.8, 14.8], [0.1, 2, 1.4], [0.6, 0.1, 0.12]),
        box('SlayerBanner2', [14, 3, -14], [0.3, 6, 0.3], [0.2, 0.18, 0.2], mesh='Cylinder'),
        box('SlayerBanner2Cloth', [14, 4.8, -13.2], [0.1, 2, 1.4], [0.6, 0.1, 0.12]),
    ]
    build = [
        build_area('buildCross', 'BuildCrossroads', [-18, 0, -4], [10, 10]),  # the west road's fork
        build_area('buildCauseway', 'BuildCauseway', [-4, 0, -4], [14, 8]),  # between the wall and the lake
        build_area('buildForecourt', 'BuildForecourt', [8, 0, -14], [8, 28]),  # every road's last stretch
        build_area('buildNorth', 'BuildNorth', [-20, 0, 12], [22, 3]),         # beside the north road
        build_area('buildShore', 'BuildShore', [-20, 0, -16], [24, 2]),        # beside the south road
    ]
    waves = [
        (stream('grunt', [W], 8, 1.2, first=1.0), None),
        (stream('grunt', [W, NW], 10, 1.0, first=1.0), None),
        (stream('wyvern', [NW, SW], 8, 1.1, first=1.0) + stream('grunt', [W], 4, 0.9), None),
        (stream('grunt', [W, SW, NW], 12, 0.8, first=1.0) + stream('brute', [W], 2, 1.5), None),
        (stream('wyvern', [W, SW], 10, 0.8, first=1.0) + stream('elder', [NW], 1, 1.0), 25),
        (stream('brute', [SW, NW], 4, 1.8, first=1.0) + stream('grunt', [W, SW, NW], 12, 0.6), None),
        (stream('elder', [NW, SW], 3, 1.5, first=1.0) + stream('wyvern', [W, NW, SW], 10, 0.6), None),
        (stream('grunt', [W, NW, SW], 14, 0.6, first=1.0) + stream('brute', [W, SW, NW], 4, 1.4), 30),
        (stream('elder', [W, NW, SW], 4, 1.4, first=1.0) + stream('brute', [SW, W], 3, 1.4) +
         stream('wyvern', [NW, SW], 9, 0.6), None),
        (stream('brute', [W, NW, SW], 5, 1.2, first=1.0) + stream('grunt', [W, NW, SW], 12, 0.5) +
         stream('elder', [NW, SW, W], 4, 1.0) + stream('wyvern', [W, NW, SW], 10, 0.5), None),
    ]
    return {
        'name': 'Level5',
        'description': 'Obsidian Throne, story level 5: three gates, a north road round the obsidian wall, a '
                       'west road that splits at the crossroads and a long south road round the lava lake, all '
                       'ending in the throne\'s forecourt. Ten waves of grunts, wyverns, brutes and elder wyverns.',
        'look': look, 'mapSize': [76, 56], 'cameraHeight': 46, 'furthestZoom': 58,
        'base': [30, 0, 0], 'baseHealth': 100,
        'spawns': [NW, W, SW], 'nodes': nodes, 'obstacles': obstacles, 'landmarks': landmarks, 'buildAreas': build,
        'startingCurrency': 800, 'income': [5, 0.5], 'earlyWaveBonus': 30, 'waves': waves,
    }


if __name__ == '__main__':
    for variant in VARIANTS:
        make_variant(*variant)
    make_level(cinder_keep())
    make_level(obsidian_throne())
