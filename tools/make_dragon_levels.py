#!/usr/bin/env python3
"""Writes the dragon levels' scenes (data/scenes/Level1.json, ..., HuntingLevel3.json) and the
fireball templates from one description per level, so every level shares the same dragon, enemy
kinds, checkpoint rings, stars, HUD and touch controls.

    python3 tools/make_dragon_levels.py        # from the repository root

Edit this file (not the generated scenes) and run it again.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
SOLID = ["Default", "Ground", "Environment"]
PLAYER_ALIGNMENT = {"asset": "assets/tower_defense/alignments/player.json"}
ENEMY_ALIGNMENT = {"asset": "assets/tower_defense/alignments/enemy.json"}
CHECKPOINT_SET = {"asset": "assets/dragon/checkpoints.json"}
STAR_SET = {"asset": "assets/dragon/stars.json"}


def mesh(name, mesh_kind, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), emission=None,
         children=None, id=None):
    component = {"type": "MeshRenderer", "mesh": mesh_kind, "color": list(color)}
    entity = {"name": name, "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)},
              "components": [component]}
    if emission:
        entity["components"][0] = {"type": "MeshRenderer", "mesh": mesh_kind,
                                   "material": {"asset": emission}}
    if id:
        entity["id"] = id
    if children:
        entity["children"] = children
    return entity


def pivot(name, position, children, rotation=(0, 0, 0), id=None):
    entity = {"name": name, "transform": {"position": list(position), "rotation": list(rotation)}, "children": children}
    if id:
        entity["id"] = id
    return entity


def ref(id):
    return {"ref": id}


def call(target, method, argument=None):
    c = {"target": ref(target), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


# --- sounds -----------------------------------------------------------------------------------------

def sound(id, clip, volume=0.8, spatial=1):
    return {"name": f"Sound_{id}", "components": [
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": spatial, "volume": volume,
         "outputAudioMixerGroup": "SFX"},
        {"type": "ActionGameFramework.Audio.RandomAudioSource", "id": id,
         "clips": {"weightedItems": [{"clip": clip, "weight": 1}]}}]}


def creature_sounds(prefix, attack_clip):
    """Attack, hurt and death sounds, and the controller's events that play them."""
    play = lambda id: [call(id, "PlayRandomClip")]
    children = [pivot("Sounds", (0, 1, 0), [sound(prefix + "AttackSound", attack_clip, 0.6),
                                             sound(prefix + "HurtSound", "hit", 0.7),
                                             sound(prefix + "DeathSound", "explosion", 0.9)])]
    events = {"onMelee": play(prefix + "AttackSound"), "onFire": play(prefix + "AttackSound"),
              "onHurt": play(prefix + "HurtSound"), "onDeath": play(prefix + "DeathSound")}
    return children, events


# --- creatures --------------------------------------------------------------------------------------

def health_bar(prefix, damageable, height, width=1.6):
    half = width / 2
    return {"name": "HealthBar", "transform": {"position": [0, height, 0]},
            "components": [{"type": "Core.Health.HealthVisualizer", "damageableBehaviour": ref(damageable),
                            "healthBar": ref(prefix + "Fill"), "backgroundBar": ref(prefix + "Back"),
                            "showWhenFull": True}],
            "children": [
                pivot("Fill", (-half, 0, 0), [mesh("FillBar", "Box", (0.9, 0.12, 0.08), (half, 0, 0), (width, 0.18, 0.09),
                                                   emission="assets/dragon/materials/health.json")],
                      id=prefix + "Fill"),
                pivot("Background", (half, 0, 0), [mesh("BackBar", "Box", (0.15, 0.12, 0.1), (-half, 0, 0), (width, 0.16, 0.05))],
                      id=prefix + "Back")]}


def dragon_model(prefix, body, belly, wing, horn, eye_material, scale=1.0, horns="swept", wings="membrane",
                 tail="spade", spikes=4, span=1.0, neck=1.0):
    """A dragon facing +z with its body centre at the origin: torso, belly, four legs, a neck that
    rises to a horned head, a tail and two wings on pivots the poser turns. The roster's dragons vary
    it: `horns` swept / long / ram / crown, `wings` membrane / swept / short / grand, `tail` spade /
    club / fin, the number of back `spikes`, the wing `span` and the `neck` length as factors."""
    s = scale

    def p(x, y, z):
        return (x * s, y * s, z * s)

    legs = []
    for i, (x, z) in enumerate([(-0.45, 0.55), (0.45, 0.55), (-0.45, -0.55), (0.45, -0.55)]):
        legs.append(pivot(f"Leg{i}", p(x, -0.3, z), [
            mesh("Thigh", "Capsule", body, p(0, -0.3, 0), p(0.32, 0.32, 0.32)),
            mesh("Foot", "Sphere", belly, p(0, -0.62, 0.12), p(0.3, 0.16, 0.4))], id=f"{prefix}Leg{i}"))

    def wing_children(side):
        w = span
        if wings == "swept":  # long and narrow, raked back to a sharp tip
            return [mesh("Arm", "Capsule", body, p(side * 1.0 * w, 0.1, -0.1), p(0.12, 1.0 * w, 0.12), (0, side * 15, 90)),
                    mesh("Membrane", "Box", wing, p(side * 1.3 * w, 0, -0.55), p(2.6 * w, 0.04, 0.8), (0, side * 18, 0)),
                    mesh("Tip", "Cone", wing, p(side * 2.75 * w, 0.05, -0.95), p(0.18, 0.9, 0.18), (0, side * 18, -side * 90)),
                    mesh("Trailing", "Box", wing, p(side * 0.9 * w, 0, -1.0), p(1.3 * w, 0.03, 0.35), (0, side * 18, 0))]
        if wings == "short":  # broad stubby wings of a heavy flier
            return [mesh("Arm", "Capsule", body, p(side * 0.7 * w, 0.1, 0), p(0.18, 0.7 * w, 0.18), (0, 0, 90)),
                    mesh("Membrane", "Box", wing, p(side * 0.85 * w, 0, -0.5), p(1.7 * w, 0.07, 1.3)),
                    mesh("Claw", "Cone", horn, p(side * 1.6 * w, 0.15, 0), p(0.2, 0.4, 0.2), (0, 0, -side * 90)),
                    mesh("Trailing", "Box", wing, p(side * 0.6 * w, 0, -1.25), p(1.1 * w, 0.05, 0.45))]
        out = [mesh("Arm", "Capsule", body, p(side * 0.9 * w, 0.1, 0), p(0.14, 0.9 * w, 0.14), (0, 0, 90)),
               mesh("Membrane", "Box", wing, p(side * 1.15 * w, 0, -0.45), p(2.3 * w, 0.05, 1.1)),
               mesh("Tip", "Cone", wing, p(side * 2.35 * w, 0.1, -0.3), p(0.25, 0.7, 0.25), (0, 0, -side * 90)),
               mesh("Trailing", "Box", wing, p(side * 0.8 * w, 0, -1.05), p(1.4 * w, 0.04, 0.5))]
        if wings == "grand":  # a great span with finger bones fanning out to the trailing edge
            out += [mesh(f"Finger{k}", "Capsule", horn, p(side * (0.9 + 0.55 * k) * w, 0.04, -0.75), p(0.06, 0.45, 0.06),
                         (90, 0, 0)) for k in range(3)]
            out.append(mesh("Outer", "Box", wing, p(side * 1.9 * w, 0, -0.95), p(1.2 * w, 0.04, 0.6)))
        return out

    if horns == "long":  # two long straight horns raked far back
        horn_meshes = [mesh(f"Horn{n}", "Cone", horn, p(x, 0.35, -0.3), p(0.1, 0.95, 0.1), (-70, 0, x * 30))
                       for n, x in (("L", -0.16), ("R", 0.16))]
    elif horns == "ram":  # heavy horns that sweep out and curl forward
        horn_meshes = []
        for n, side in (("L", -1), ("R", 1)):
            horn_meshes += [mesh(f"Horn{n}", "Capsule", horn, p(side * 0.32, 0.3, -0.12), p(0.16, 0.28, 0.16), (0, 0, side * 70)),
                            mesh(f"Horn{n}Curl", "Cone", horn, p(side * 0.52, 0.18, 0.05), p(0.14, 0.35, 0.14), (120, 0, side * 20))]
    elif horns == "crown":  # a ring of short spikes like a crown
        horn_meshes = [mesh(f"Crown{k}", "Cone", horn, p(0.3 * math.sin(a), 0.33, -0.1 + 0.18 * math.cos(a)), p(0.1, 0.38, 0.1),
                            (-25 * math.cos(a), 0, -25 * math.sin(a)))
                       for k, a in enumerate([math.radians(d) for d in (-110, -60, 0, 60, 110)])]
    else:
        horn_meshes = [mesh("HornL", "Cone", horn, p(-0.2, 0.32, -0.15), p(0.14, 0.5, 0.14), (-60, 0, 0)),
                       mesh("HornR", "Cone", horn, p(0.2, 0.32, -0.15), p(0.14, 0.5, 0.14), (-60, 0, 0))]
    head = pivot("Head", p(0, 0, 1.05 * neck), [
        mesh("Skull", "Sphere", body, p(0, 0.05, 0.1), p(0.62, 0.52, 0.8)),
        mesh("Snout", "Box", body, p(0, -0.05, 0.55), p(0.42, 0.3, 0.6)),
        mesh("Jaw", "Box", belly, p(0, -0.2, 0.45), p(0.36, 0.1, 0.55))] + horn_meshes + [
        mesh("EyeL", "Sphere", (1, 0.85, 0.1), p(-0.2, 0.15, 0.35), p(0.12, 0.12, 0.12), emission=eye_material),
        mesh("EyeR", "Sphere", (1, 0.85, 0.1), p(0.2, 0.15, 0.35), p(0.12, 0.12, 0.12), emission=eye_material)],
        rotation=(35, 0, 0), id=prefix + "Head")
    neck_pivot = pivot("Neck", p(0, 0.2, 0.85), [
        mesh("NeckLow", "Capsule", body, p(0, 0, 0.35 * neck), p(0.42, 0.45 * neck, 0.42), (90, 0, 0)),
        mesh("NeckHigh", "Capsule", body, p(0, 0, 0.8 * neck), p(0.36, 0.35 * neck, 0.36), (90, 0, 0)),
        head], rotation=(-35, 0, 0), id=prefix + "Neck")
    tail_meshes = [mesh("TailBase", "Capsule", body, p(0, 0, -0.45), p(0.38, 0.55, 0.38), (90, 0, 0)),
                   mesh("TailMid", "Capsule", body, p(0, -0.05, -1.2), p(0.26, 0.5, 0.26), (95, 0, 0))]
    if tail == "club":  # a bony club at the end
        tail_meshes += [mesh("TailClub", "Sphere", horn, p(0, -0.12, -1.8), p(0.5, 0.42, 0.55)),
                        mesh("ClubSpikeL", "Cone", horn, p(-0.28, -0.12, -1.8), p(0.14, 0.3, 0.14), (0, 0, 90)),
                        mesh("ClubSpikeR", "Cone", horn, p(0.28, -0.12, -1.8), p(0.14, 0.3, 0.14), (0, 0, -90))]
    elif tail == "fin":  # a long whip ending in a tall fin
        tail_meshes += [mesh("TailWhip", "Capsule", body, p(0, -0.1, -1.9), p(0.16, 0.45, 0.16), (95, 0, 0)),
                        mesh("TailFin", "Box", wing, p(0, 0.05, -2.35), p(0.05, 0.6, 0.7), (20, 0, 0))]
    else:
        tail_meshes.append(mesh("TailTip", "Cone", horn, p(0, -0.12, -1.85), p(0.3, 0.5, 0.12), (-90, 0, 0)))
    tail_pivot = pivot("Tail", p(0, 0, -0.9), tail_meshes, id=prefix + "Tail")
    spike_meshes = [mesh(f"Spike{i}", "Cone", horn, p(0, 0.5, 0.6 - i * 1.6 / max(spikes, 1)), p(0.14, 0.3, 0.14), (-20, 0, 0))
                    for i in range(spikes)]
    model = pivot("Body", (0, 0, 0), [
        mesh("Torso", "Sphere", body, p(0, 0, 0), p(1.15, 0.95, 2.0)),
        mesh("Belly", "Sphere", belly, p(0, -0.18, 0.1), p(0.9, 0.7, 1.6)),
        neck_pivot, tail_pivot,
        pivot("LeftWing", p(-0.45, 0.4, 0.25), wing_children(-1), id=prefix + "LeftWing"),
        pivot("RightWing", p(0.45, 0.4, 0.25), wing_children(1), id=prefix + "RightWing")] + legs + spike_meshes,
        id=prefix + "Body")
    poser = {"type": "CreaturePoser", "body": ref(prefix + "Body"), "neck": ref(prefix + "Neck"),
             "head": ref(prefix + "Head"), "tail": ref(prefix + "Tail"), "leftWing": ref(prefix + "LeftWing"),
             "rightWing": ref(prefix + "RightWing"), "legs": [ref(f"{prefix}Leg{i}") for i in range(4)],
             "strideSpeed": 4.0}
    return model, poser


# --- the dragon roster --------------------------------------------------------------------------------
# The player's dragons, in roster order: the menu's roster shows them (tools/menus/make_roster.py) and
# every dragon level carries all of them, switching on the one chosen (SpawnPlayer) and giving the
# creature its stats (PlayerDragonStats). The stats are those of ObjectUpgrades; the level's creature
# is configured for the first dragon's (the reference values of PlayerDragonStats).

DRAGONS = [
    {"key": "ember", "name": "Ember", "price": 0, "upgradePrice": 60,
     "stats": {"health": 100, "attack": 55, "damage": 30, "defense": 60, "magicDefense": 10},
     "info": "A young red dragon of the volcano roosts, quick to anger and quicker to forgive.",
     "rule": "Balanced in everything: a good first dragon for breath and fireball alike.",
     "look": {"body": (0.72, 0.14, 0.1), "belly": (0.95, 0.72, 0.38), "wing": (0.55, 0.08, 0.08),
              "horn": (0.25, 0.2, 0.18), "scale": 1.0}},
    {"key": "frost", "name": "Frostwing", "price": 250, "upgradePrice": 80,
     "stats": {"health": 85, "attack": 70, "damage": 28, "defense": 50, "magicDefense": 16},
     "info": "A slender ice drake from the northern peaks that rides the winter gales.",
     "rule": "Fastest in the air with the deepest well of mana, but thin-scaled.",
     "look": {"body": (0.55, 0.75, 0.92), "belly": (0.88, 0.95, 1.0), "wing": (0.3, 0.55, 0.85),
              "horn": (0.92, 0.96, 1.0), "scale": 0.88, "horns": "long", "wings": "swept", "tail": "fin",
              "spikes": 6, "span": 1.15, "neck": 1.25}},
    {"key": "ironhide", "name": "Ironhide", "price": 500, "upgradePrice": 100,
     "stats": {"health": 140, "attack": 48, "damage": 34, "defense": 95, "magicDefense": 8},
     "info": "An old cave wyrm armoured in slate-grey scales that turn spears and arrows.",
     "rule": "Takes the hardest blows and hits back with a club tail; slow on the wing.",
     "look": {"body": (0.3, 0.33, 0.3), "belly": (0.55, 0.5, 0.4), "wing": (0.22, 0.28, 0.2),
              "horn": (0.75, 0.68, 0.52), "scale": 1.18, "horns": "ram", "wings": "short", "tail": "club",
              "spikes": 3, "span": 0.95, "neck": 0.8}},
    {"key": "aurum", "name": "Aurum", "price": 900, "upgradePrice": 120,
     "stats": {"health": 110, "attack": 60, "damage": 46, "defense": 65, "magicDefense": 13},
     "info": "The golden sun dragon of the old songs, crowned with horns and wreathed in fire.",
     "rule": "The fiercest fire of the roster: breath and fireballs burn hottest.",
     "look": {"body": (0.95, 0.68, 0.15), "belly": (1.0, 0.9, 0.6), "wing": (0.85, 0.35, 0.08),
              "horn": (0.98, 0.95, 0.8), "scale": 1.08, "horns": "crown", "wings": "grand", "tail": "spade",
              "spikes": 5, "span": 1.12, "neck": 1.1}},
]


def roster_dragon_model(dragon, prefix):
    look = dict(dragon["look"])
    colours = [look.pop(k) for k in ("body", "belly", "wing", "horn")]
    return dragon_model(prefix, *colours, "assets/dragon/materials/eye.json", **look)


def dragon_upgrades_path(dragon):
    return f"assets/dragons/{dragon['key']}_upgrades.json"


def dragon_upgrades_asset(dragon):
    return dict({"type": "ObjectUpgrades", "upgradePrice": dragon["upgradePrice"], "upgradeIndex": 0,
                 "maxUpgradeIndex": 5, "upgradeStep": 5}, **dragon["stats"])


def breath_effect(id, position):
    """A cone of flame: orange tongues that redden and fade as they spread, round a glowing core."""
    return {"name": "Breath", "id": id, "active": True, "transform": {"position": list(position)},
            "components": [{"type": "ParticleSystem",
                            "main": {"duration": 1, "loop": True, "playOnAwake": True, "startLifetime": 0.5,
                                     "startLifetimeRandomness": 0.3, "startSpeed": 12, "startSpeedRandomness": 0.3,
                                     "startSize": 0.35, "startSizeRandomness": 0.4, "startColor": [1, 0.5, 0.08],
                                     "maxParticles": 240, "simulationSpace": "World"},
                            "emission": {"rateOverTime": 110},
                            "shape": {"shapeType": "Cone", "radius": 0.15, "angle": 14},
                            "lifetime": {"endColor": [0.7, 0.08, 0.0, 0], "endSize": 1.4, "additive": True}}],
            "children": [mesh("Flame", "Cone", (1, 0.45, 0.05), (0, 0, 2.2), (1.0, 3.8, 1.0), (-90, 0, 0),
                              emission="assets/dragon/materials/flame.json"),
                         mesh("Core", "Cone", (1, 0.85, 0.3), (0, 0, 1.2), (0.45, 2.0, 0.45), (-90, 0, 0),
                              emission="assets/dragon/materials/fireball_core.json")]}


def player_dragon(position, yaw):
    """The player's dragon: one creature (controller, health, input, combat) that wears the model of
    the dragon chosen in the roster and flies with its stats."""
    models = []
    for i, dragon in enumerate(DRAGONS):
        model, poser = roster_dragon_model(dragon, "pd" + dragon["key"])
        models.append({"name": dragon["name"], "id": "dragonModel%d" % i, "active": i == 0,
                       "components": [poser], "children": [model]})
    sound_children, sounds_events = creature_sounds("dragon", "shot")
    return {"name": "Dragon", "id": "dragon", "tag": "Player", "layer": "Player",
            "transform": {"position": list(position), "rotation": [0, yaw, 0]},
            "components": [
                {"type": "PlayerDragonStats", "upgrades": [{"asset": dragon_upgrades_path(d)} for d in DRAGONS]},
                {"type": "SpawnPlayer", "player": [ref("dragonModel%d" % i) for i in range(len(DRAGONS))]},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "SphereCollider", "center": [0, 1, 0], "radius": 1.0},
                {"type": "PlayerCreatureInput", "id": "playerInput", "cameraRig": ref("cameraRig"),
                 "joystickKnob": ref("joystickKnob")},
                {"type": "CreatureController", "id": "dragonController", "bodyRadius": 1.0, "canFly": True,
                 "walkSpeed": 6, "sprintSpeed": 11, "flySpeed": 13, "flySprintSpeed": 22, "climbSpeed": 8,
                 "turnSpeed": 300, "jumpSpeed": 8, "meleeReach": 1.4, "meleeRadius": 1.5, "meleeDamage": 40,
                 "meleeDuration": 0.55, "breathRange": 8, "breathDamagePerSecond": 70, "breathManaPerSecond": 28,
                 "fireballDamage": 60, "fireballManaCost": 18, "fireballRadius": 0.5, "fireballSpeed": 35,
                 "collisionMask": SOLID, "hitMask": ["Enemies"],
                 "fireballTemplate": {"template": "templates/dragon/fireball.json"},
                 "breathEffect": ref("dragonBreath"), **sounds_events},
                {"type": "ActionGameFramework.Health.Targetable", "id": "dragonHealth",
                 "configuration": {"maxHealth": 400, "startingHealth": 400, "alignment": PLAYER_ALIGNMENT}},
                {"type": "CreatureCombat", "removeAfterDeath": 0, "onDied": [call("level", "Lose")]}],
            "children": [pivot("Model", (0, 1, 0), models + [pivot("Mouth", (0, 0.9, 1.9), [breath_effect("dragonBreath", (0, 0, 0))])])]
            + sound_children}


def enemy_base(name, id, position, yaw, controller, brain, health, model_children, poser, bar_height, radius=0.5,
               center=None, attack_clip="hit"):
    center = center if center is not None else [0, radius, 0]
    sound_children, sound_events = creature_sounds(id, attack_clip)
    controller = dict(controller, **sound_events)
    return {"name": name, "id": id, "layer": "Enemies",
            "transform": {"position": list(position), "rotation": [0, yaw, 0]},
            "components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "SphereCollider", "center": center, "radius": radius},
                dict({"type": "CreatureBrain"}, **brain),
                dict({"type": "CreatureController", "collisionMask": SOLID, "hitMask": ["Player"], "bodyRadius": radius},
                     **controller),
                {"type": "ActionGameFramework.Health.Targetable", "id": id + "Health",
                 "configuration": {"maxHealth": health, "startingHealth": health, "alignment": ENEMY_ALIGNMENT}},
                {"type": "CreatureCombat", "onSpawned": [call("level", "IncrementNumberOfEnemies")],
                 "onDied": [call("level", "DecrementNumberOfEnemies")]},
                poser],
            "children": model_children + [health_bar(id, id + "Health", bar_height)] + sound_children}


def soldier(id, position, yaw=180, patrol=4.0, color=(0.25, 0.3, 0.6)):
    """A foot soldier: helmet, shield and a sword arm that swings overhead."""
    steel, skin, leather = (0.7, 0.72, 0.78), (0.9, 0.72, 0.58), (0.4, 0.26, 0.14)
    legs = [pivot(f"Leg{i}", (x, 0.85, 0), [mesh("Shin", "Capsule", leather, (0, -0.42, 0), (0.22, 0.42, 0.22))],
                  id=f"{id}Leg{i}") for i, x in enumerate([-0.15, 0.15])]
    arm = pivot("SwordArm", (0.38, 1.45, 0), [
        mesh("Arm", "Capsule", color, (0, -0.3, 0), (0.16, 0.3, 0.16)),
        mesh("Blade", "Box", steel, (0, -0.55, 0.55), (0.07, 0.08, 1.0)),
        mesh("Guard", "Box", (0.8, 0.65, 0.2), (0, -0.55, 0.05), (0.3, 0.07, 0.07))], rotation=(-40, 0, 0),
        id=id + "Arm")
    body = pivot("Body", (0, 0, 0), [
        mesh("Torso", "Capsule", color, (0, 1.25, 0), (0.5, 0.42, 0.36)),
        mesh("Belt", "Box", leather, (0, 0.92, 0), (0.5, 0.1, 0.36)),
        mesh("Head", "Sphere", skin, (0, 1.85, 0), (0.32, 0.34, 0.32)),
        mesh("Helmet", "Sphere", steel, (0, 1.95, 0), (0.36, 0.24, 0.36)),
        mesh("Crest", "Box", (0.8, 0.1, 0.1), (0, 2.07, 0), (0.06, 0.12, 0.38)),
        mesh("Shield", "Cylinder", (0.65, 0.12, 0.1), (-0.36, 1.2, 0.3), (0.6, 0.04, 0.6), (90, -25, 0)),
        mesh("ShieldBoss", "Sphere", steel, (-0.38, 1.2, 0.34), (0.14, 0.14, 0.14)),
        arm] + legs, id=id + "Body")
    poser = {"type": "CreaturePoser", "body": ref(id + "Body"), "weaponArm": ref(id + "Arm"),
             "legs": [ref(f"{id}Leg{i}") for i in range(2)], "strideSpeed": 3.0, "strideAngle": 35}
    return enemy_base("Soldier", id, position, yaw,
                      {"walkSpeed": 3.2, "sprintSpeed": 5, "meleeReach": 0.6, "meleeRadius": 0.9, "meleeDamage": 12,
                       "meleeDuration": 0.8, "canFire": False, "turnSpeed": 360},
                      {"noticeRange": 14, "giveUpRange": 24, "attackRange": 2.4, "attackInterval": 1.4,
                       "attack": "Melee", "patrolRadius": patrol, "leash": 30},
                      90, [body], poser, 2.5, radius=0.5, center=[0, 0.9, 0])


def catapult(id, position, yaw=180):
    """A siege catapult: a wheeled frame whose throwing arm swings up when it fires a boulder."""
    wood, dark, stone = (0.5, 0.33, 0.17), (0.3, 0.2, 0.1), (0.5, 0.5, 0.5)
    wheels = [mesh(f"Wheel{i}", "Cylinder", dark, (x, 0.45, z), (0.9, 0.1, 0.9), (0, 0, 90))
              for i, (x, z) in enumerate([(-0.9, 0.8), (0.9, 0.8), (-0.9, -0.8), (0.9, -0.8)])]
    arm = pivot("ThrowArm", (0, 1.1, -0.3), [
        mesh("Beam", "Box", wood, (0, 0.9, 0), (0.2, 1.9, 0.2)),
        mesh("Bucket", "Box", dark, (0, 1.85, 0.15), (0.6, 0.2, 0.6)),
        mesh("Boulder", "Sphere", stone, (0, 2.05, 0.15), (0.45, 0.45, 0.45))], rotation=(-55, 0, 0), id=id + "Arm")
    body = pivot("Body", (0, 0, 0), wheels + [
        mesh("Frame", "Box", wood, (0, 0.75, 0), (1.6, 0.25, 2.2)),
        mesh("PostL", "Box", wood, (-0.55, 1.35, -0.1), (0.18, 1.2, 0.18)),
        mesh("PostR", "Box", wood, (0.55, 1.35, -0.1), (0.18, 1.2, 0.18)),
        mesh("Axle", "Cylinder", dark, (0, 1.1, -0.3), (0.15, 0.65, 0.15), (0, 0, 90)),
        mesh("Counterweight", "Box", stone, (0, 0.95, -0.9), (0.8, 0.55, 0.55)),
        arm], id=id + "Body")
    poser = {"type": "CreaturePoser", "body": ref(id + "Body"), "weaponArm": ref(id + "Arm"), "weaponSwingAngle": 95}
    return enemy_base("Catapult", id, position, yaw,
                      {"walkSpeed": 0, "sprintSpeed": 0, "turnSpeed": 60, "startingFireMode": "Fireball",
                       "fireballDamage": 25, "fireballManaCost": 10, "fireballSpeed": 22, "fireballRadius": 0.45,
                       "fireballRange": 40, "fireCooldown": 2.5, "manaRegen": 10,
                       "fireballTemplate": {"template": "templates/dragon/boulder.json"}},
                      {"noticeRange": 30, "giveUpRange": 36, "attackRange": 28, "attackInterval": 3.0,
                       "attack": "Fireball", "leash": 5, "aimLead": 0.4},
                      140, [body], poser, 3.4, radius=1.1, center=[0, 1.1, 0])


def archer(id, position, yaw=180):
    """An archer: a hooded bowman in a brown tunic, with a quiver and a tall bow he raises to shoot."""
    tunic, hood, skin, wood = (0.45, 0.3, 0.5), (0.3, 0.2, 0.35), (0.9, 0.72, 0.58), (0.45, 0.28, 0.12)
    arm = pivot("BowArm", (-0.36, 1.5, 0.05), [
        mesh("Arm", "Capsule", tunic, (0, -0.1, 0.25), (0.14, 0.28, 0.14), (70, 0, 0)),
        mesh("Bow", "Capsule", wood, (0, -0.05, 0.5), (0.07, 0.75, 0.07)),
        mesh("BowTipUp", "Cone", wood, (0, 0.72, 0.45), (0.1, 0.2, 0.1), (-30, 0, 0)),
        mesh("BowTipDown", "Cone", wood, (0, -0.82, 0.45), (0.1, 0.2, 0.1), (210, 0, 0)),
        mesh("String", "Box", (0.9, 0.9, 0.85), (0, -0.05, 0.38), (0.015, 1.4, 0.015))], id=id + "Arm")
    legs = [pivot(f"Leg{i}", (x, 0.85, 0), [mesh("Shin", "Capsule", (0.3, 0.22, 0.12), (0, -0.42, 0), (0.2, 0.42, 0.2))],
                  id=f"{id}Leg{i}") for i, x in enumerate([-0.14, 0.14])]
    body = pivot("Body", (0, 0, 0), [
        mesh("Tunic", "Capsule", tunic, (0, 1.25, 0), (0.46, 0.42, 0.34)),
        mesh("Belt", "Box", (0.3, 0.2, 0.1), (0, 0.95, 0), (0.48, 0.08, 0.36)),
        mesh("Head", "Sphere", skin, (0, 1.85, 0), (0.3, 0.32, 0.3)),
        mesh("Hood", "Sphere", hood, (0, 1.92, -0.05), (0.38, 0.36, 0.38)),
        mesh("HoodTip", "Cone", hood, (0, 2.05, -0.2), (0.2, 0.35, 0.2), (-50, 0, 0)),
        mesh("Quiver", "Cylinder", wood, (0.12, 1.45, -0.24), (0.16, 0.32, 0.16), (20, 0, -15)),
        mesh("Arrows", "Cone", (0.9, 0.9, 0.9), (0.16, 1.85, -0.3), (0.14, 0.2, 0.14), (20, 0, -15)),
        arm] + legs, id=id + "Body")
    poser = {"type": "CreaturePoser", "body": ref(id + "Body"), "weaponArm": ref(id + "Arm"), "weaponSwingAngle": -25,
             "legs": [ref(f"{id}Leg{i}") for i in range(2)], "strideSpeed": 3.0}
    return enemy_base("Archer", id, position, yaw,
                      {"walkSpeed": 2.5, "turnSpeed": 240, "startingFireMode": "Fireball", "fireballDamage": 10,
                       "fireballManaCost": 5, "fireballSpeed": 40, "fireballRadius": 0.2, "fireballRange": 35,
                       "fireCooldown": 1.6, "fireballTemplate": {"template": "templates/dragon/arrow.json"}},
                      {"noticeRange": 24, "giveUpRange": 30, "attackRange": 22, "attackInterval": 1.8,
                       "attack": "Fireball", "leash": 8, "aimLead": 0.3},
                      60, [body], poser, 2.5, radius=0.5, center=[0, 0.9, 0])


def beast(id, position, kind="wolf", yaw=180):
    """A four-legged beast of the hunting grounds: a grey wolf with pointed ears and a bushy tail, or a
    bristling boar with tusks. Both bite and charge in melee."""
    wolf = kind == "wolf"
    fur, dark = ((0.5, 0.5, 0.52), (0.3, 0.3, 0.32)) if wolf else ((0.42, 0.28, 0.18), (0.25, 0.16, 0.1))
    length, height = (1.3, 0.75) if wolf else (1.5, 0.8)
    legs = [pivot(f"Leg{i}", (x, height - 0.1, z), [mesh("Leg", "Capsule", dark, (0, -0.3, 0), (0.16, 0.32, 0.16))],
                  id=f"{id}Leg{i}")
            for i, (x, z) in enumerate([(-0.22, length * 0.35), (0.22, length * 0.35), (-0.22, -length * 0.35),
                                        (0.22, -length * 0.35)])]
    if wolf:
        head_parts = [mesh("Skull", "Sphere", fur, (0, 0, 0.1), (0.36, 0.34, 0.4)),
                      mesh("Muzzle", "Box", fur, (0, -0.06, 0.38), (0.18, 0.16, 0.32)),
                      mesh("Nose", "Sphere", (0.05, 0.05, 0.05), (0, -0.02, 0.55), (0.07, 0.07, 0.07)),
                      mesh("EarL", "Cone", dark, (-0.1, 0.22, 0.0), (0.1, 0.2, 0.08)),
                      mesh("EarR", "Cone", dark, (0.1, 0.22, 0.0), (0.1, 0.2, 0.08)),
                      mesh("EyeL", "Sphere", (1, 0.8, 0.2), (-0.1, 0.06, 0.26), (0.06, 0.06, 0.06),
                           emission="assets/dragon/materials/eye.json"),
                      mesh("EyeR", "Sphere", (1, 0.8, 0.2), (0.1, 0.06, 0.26), (0.06, 0.06, 0.06),
                           emission="assets/dragon/materials/eye.json")]
        tail_parts = [mesh("Brush", "Capsule", fur, (0, -0.1, -0.35), (0.16, 0.35, 0.16), (-60, 0, 0))]
        body_parts = [mesh("Chest", "Sphere", fur, (0, height + 0.08, length * 0.25), (0.48, 0.5, 0.7)),
                      mesh("Flank", "Capsule", fur, (0, height, -0.1), (0.4, 0.55, 0.4), (90, 0, 0))]
    else:
        head_parts = [mesh("Skull", "Sphere", fur, (0, -0.05, 0.1), (0.46, 0.42, 0.5)),
                      mesh("Snout", "Cylinder", (0.6, 0.42, 0.38), (0, -0.1, 0.42), (0.2, 0.12, 0.2), (90, 0, 0)),
                      mesh("TuskL", "Cone", (0.95, 0.92, 0.85), (-0.12, -0.12, 0.42), (0.06, 0.22, 0.06), (-30, 0, 0)),
                      mesh("TuskR", "Cone", (0.95, 0.92, 0.85), (0.12, -0.12, 0.42), (0.06, 0.22, 0.06), (-30, 0, 0)),
                      mesh("EarL", "Cone", dark, (-0.15, 0.18, -0.05), (0.1, 0.16, 0.06), (0, 0, 30)),
                      mesh("EarR", "Cone", dark, (0.15, 0.18, -0.05), (0.1, 0.16, 0.06), (0, 0, -30))]
        tail_parts = [mesh("Tail", "Capsule", dark, (0, -0.1, -0.12), (0.05, 0.14, 0.05), (-30, 0, 0))]
        body_parts = [mesh("Barrel", "Sphere", fur, (0, height + 0.05, 0), (0.75, 0.75, 1.55)),
                      mesh("Bristles", "Box", dark, (0, height + 0.42, 0.15), (0.12, 0.1, 1.0))]
    head = pivot("Head", (0, height + 0.22, length * 0.55), head_parts, id=id + "Head")
    neck = pivot("Neck", (0, 0, 0), [head], id=id + "Neck")
    tail = pivot("Tail", (0, height + 0.1, -length * 0.5), tail_parts, id=id + "Tail")
    body = pivot("Body", (0, 0, 0), body_parts + [neck, tail] + legs, id=id + "Body")
    poser = {"type": "CreaturePoser", "body": ref(id + "Body"), "neck": ref(id + "Neck"), "head": ref(id + "Head"),
             "tail": ref(id + "Tail"), "legs": [ref(f"{id}Leg{i}") for i in range(4)],
             "strideSpeed": 4.0, "strideRate": 2.2, "strideAngle": 38}
    stats = ({"walkSpeed": 6.5, "sprintSpeed": 9, "meleeDamage": 9, "meleeReach": 0.5, "meleeRadius": 0.8}
             if wolf else {"walkSpeed": 4.5, "sprintSpeed": 7, "meleeDamage": 16, "meleeReach": 0.6, "meleeRadius": 0.9})
    return enemy_base("Wolf" if wolf else "Boar", id, position, yaw,
                      dict(stats, canFire=False, turnSpeed=420, meleeDuration=0.6),
                      {"noticeRange": 18, "giveUpRange": 28, "attackRange": 2.2, "attackInterval": 1.1,
                       "attack": "Melee", "patrolRadius": 5, "leash": 35},
                      50 if wolf else 110, [body], poser, 1.9, radius=0.5, center=[0, 0.75, 0])


def nest(x, z):
    """The dragon's nest: a ring of twigs round three speckled eggs."""
    twigs = [mesh(f"Twig{k}", "Capsule", (0.45, 0.32, 0.18), (math.cos(2 * math.pi * k / 10) * 2.2, 0.35,
                                                               math.sin(2 * math.pi * k / 10) * 2.2),
                  (0.3, 1.0, 0.3), (90, -math.degrees(2 * math.pi * k / 10), 0)) for k in range(10)]
    eggs = [mesh(f"Egg{k}", "Sphere", c, p, (0.7, 0.95, 0.7)) for k, (c, p) in enumerate(
        [((0.95, 0.85, 0.6), (-0.5, 0.5, 0.2)), ((0.85, 0.4, 0.3), (0.5, 0.5, 0.1)), ((0.95, 0.7, 0.4), (0, 0.5, -0.5))])]
    return {"name": "Nest", "transform": {"position": [x, 0, z]}, "children": twigs + eggs}


def enemy_dragon(id, position, yaw=180, fire="Fireball"):
    model, poser = dragon_model(id, (0.2, 0.32, 0.2), (0.55, 0.6, 0.35), (0.12, 0.22, 0.14), (0.1, 0.1, 0.1),
                                "assets/dragon/materials/enemy_eye.json", scale=0.85)
    poser["wingBeatRate"] = 2.6
    return enemy_base("EnemyDragon", id, position, yaw,
                      {"canFly": True, "walkSpeed": 4, "flySpeed": 9, "climbSpeed": 6, "turnSpeed": 200,
                       "startingFireMode": fire, "fireballDamage": 18, "fireballManaCost": 20, "fireballSpeed": 26,
                       "fireCooldown": 1.5, "breathDamagePerSecond": 25, "breathRange": 6, "meleeDamage": 15,
                       "fireballTemplate": {"template": "templates/dragon/enemy_fireball.json"},
                       "breathEffect": ref(id + "Breath")},
                      {"noticeRange": 30, "giveUpRange": 45, "attackRange": 18 if fire == "Fireball" else 6,
                       "attackInterval": 2.0, "attack": fire, "flyer": True, "cruiseHeight": 8, "patrolRadius": 10,
                       "leash": 60, "aimLead": 0.3},
                      220, [pivot("Model", (0, 0.85, 0), [model, pivot("Mouth", (0, 0.8, 1.6), [breath_effect(id + "Breath", (0, 0, 0))])])],
                      poser, 2.6, radius=0.85)


# --- pickups ----------------------------------------------------------------------------------------

def checkpoint(index, position, yaw=0):
    ring = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        ring.append(mesh(f"Segment{k}", "Capsule", (0.2, 0.9, 1.0), (math.cos(a) * 2.6, math.sin(a) * 2.6, 0),
                         (0.28, 0.56, 0.28), (0, 0, math.degrees(a)), emission="assets/dragon/materials/energy.json"))
    ring.append(mesh("Glow", "Cylinder", (0.4, 0.9, 1), (0, 0, 0), (4.6, 0.02, 4.6), (90, 0, 0),
                     emission="assets/dragon/materials/energy_veil.json"))
    return {"name": f"Checkpoint{index}", "layer": "Checkpoints",
            "transform": {"position": list(position), "rotation": [0, yaw, 0]},
            "components": [{"type": "Thing", "RuntimeSet": CHECKPOINT_SET},
                           {"type": "SphereCollider", "isTrigger": True, "radius": 2.8},
                           {"type": "TriggerPickup", "onPickedUp": [call("pickupSound", "PlayRandomClip")]}],
            "children": ring}


def star(index, position):
    points = [mesh(f"Point{k}", "Cone", (1, 0.8, 0.1), (math.sin(2 * math.pi * k / 5) * 0.45, math.cos(2 * math.pi * k / 5) * 0.45, 0),
                   (0.4, 0.6, 0.2), (0, 0, -72 * k), emission="assets/dragon/materials/gold.json") for k in range(5)]
    points.append(mesh("Heart", "Sphere", (1, 0.85, 0.2), (0, 0, 0), (0.6, 0.6, 0.3), emission="assets/dragon/materials/gold.json"))
    return {"name": f"Star{index}", "layer": "Pickups", "transform": {"position": list(position), "scale": [1.6, 1.6, 1.6]},
            "components": [{"type": "Star", "RuntimeSet": STAR_SET},
                           {"type": "SphereCollider", "isTrigger": True, "radius": 1.4},
                           {"type": "TriggerPickup", "spinSpeed": 90,
                            "onPickedUp": [call("pickupSound", "PlayRandomClip")]}],
            "children": points}


# --- HUD --------------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pivot_, position, size):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot_),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def label(name, text, r, size=24, color=(1, 1, 1, 1), id=None, alignment="MiddleLeft"):
    e = {"name": name, "components": [r, {"type": "Text", "text": text, "fontSize": size, "fontStyle": "Bold",
                                          "alignment": alignment, "color": list(color), "raycastTarget": False}]}
    if id:
        e["id"] = id
    return e


def image(name, r, color, sprite="Rounded", children=None, id=None, extra=None):
    c = {"type": "Image", "sprite": sprite, "color": list(color)}
    if extra:
        c.update(extra)
    e = {"name": name, "components": [r, c]}
    if id:
        e["id"] = id
    if children:
        e["children"] = children
    return e


def gauge(name, y, color, fill_id, caption):
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-6, -6))
    return image(name, rect((0, 1), (0, 1), (0, 1), (20, y), (260, 26)), (0.05, 0.05, 0.08, 0.7), children=[
        image("Fill", full, color, sprite="White", id=fill_id,
              extra={"imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0}),
        label("Caption", caption, rect((0, 0), (1, 1), (0.5, 0.5), (10, 0), (-10, 0)), 16)])


def touch_button(name, text, position, method, size=96, color=(0.15, 0.15, 0.2, 0.55)):
    return {"name": name, "components": [rect((1, 0), (1, 0), (0.5, 0.5), position, (size, size)),
                                         {"type": "Image", "sprite": "Circle", "color": list(color)},
                                         {"type": "Button", "onClick": [call("playerInput", method)]}],
            "children": [label("Label", text, rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), 17,
                               alignment="MiddleCenter")]}


def button(name, text, position, calls, color=(0.86, 0.45, 0.16, 1), size=(230, 58), extra=None):
    components = [rect((0.5, 0), (0.5, 0), (0.5, 0), position, size),
                  {"type": "Image", "sprite": "RoundedShaded", "imageType": "Sliced", "color": list(color)},
                  {"type": "Button", "onClick": calls}]
    if extra:
        components.append(extra)
    return {"name": name, "components": components,
            "children": [label("Label", text, rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), 24,
                               alignment="MiddleCenter")]}


def end_screen():
    stars = [image(f"Star{i}", rect((0.5, 1), (0.5, 1), (0.5, 1), (x, -100), (86, 86)), (1, 0.82, 0.2, 1), sprite="Ring",
                   id=f"endStar{i}") for i, x in enumerate((-110, 0, 110))]
    panel = image("Panel", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (640, 470)), (0.08, 0.08, 0.12, 0.92),
                  sprite="RoundedShaded", children=[
                      label("Title", "LEVEL COMPLETE!", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 60)), 38,
                            alignment="MiddleCenter", id="endTitle"),
                      {"name": "Score", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                                       {"type": "TowerDefense.UI.ScorePanel", "id": "scorePanel",
                                                        "starImages": [ref(f"endStar{i}") for i in range(3)],
                                                        "achievedStarSprite": "Star"}],
                       "children": stars},
                      label("RewardCaption", "Reward", rect((0.5, 1), (0.5, 1), (1, 1), (-10, -215), (200, 40)), 24,
                            alignment="MiddleRight"),
                      label("Reward", "0", rect((0.5, 1), (0.5, 1), (0, 1), (10, -215), (200, 40)), 28, (1, 0.85, 0.25, 1),
                            id="rewardCoins"),
                      button("Claim", "Collect gold", (0, 150), [call("endScreen", "GiveReward")], (0.2, 0.6, 0.25, 1)),
                      button("Restart", "Restart", (-195, 40), [call("endScreen", "RestartLevel")], (0.35, 0.35, 0.45, 1), (190, 58)),
                      button("Menu", "Main menu", (195, 40), [call("endScreen", "GoToMainMenu")], (0.35, 0.35, 0.45, 1), (190, 58)),
                      button("Next", "Next level", (0, 40), [call("endScreen", "GoToNextLevel")], size=(180, 58),
                             extra={"type": "Canvas", "id": "nextLevel"})])
    return {"name": "EndScreen", "id": "endScreenRoot", "active": False,
            "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                           {"type": "Image", "id": "endBackground", "sprite": "White", "color": [0, 0, 0, 0.45]}],
            "children": [panel]}


def hud(level_time):
    top_right = lambda y: rect((1, 1), (1, 1), (1, 1), (-20, y), (280, 34))
    return {"name": "Canvas", "components": [{"type": "RectTransform"},
                                             {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize",
                                              "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
            "children": [
                {"name": "HUD", "id": "hudRoot", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                                                {"type": "CreatureHud", "id": "hud", "pausePanel": ref("pausePanel"),
                                                                 "creature": ref("dragonController"),
                                                                 "health": ref("dragonHealth"), "healthFill": ref("healthFill"),
                                                                 "manaFill": ref("manaFill"), "fireModeText": ref("fireModeText")}],
                 "children": [
                     gauge("Health", -20, (0.85, 0.15, 0.12, 1), "healthFill", "Health"),
                     gauge("Mana", -54, (0.2, 0.45, 0.95, 1), "manaFill", "Mana"),
                     label("FireMode", "Breath", rect((0, 1), (0, 1), (0, 1), (24, -86), (260, 28)), 18,
                           (1, 0.75, 0.3, 1), id="fireModeText"),
                     image("Panel", rect((1, 1), (1, 1), (1, 1), (-12, -12), (300, 128)), (0.05, 0.05, 0.08, 0.55)),
                     label("CheckpointsCaption", "Checkpoints", top_right(-20), 20),
                     label("Checkpoints", "0", top_right(-20), 22, (0.4, 0.95, 1, 1), id="checkpointsText",
                           alignment="MiddleRight"),
                     label("StarsCaption", "Stars", top_right(-58), 20),
                     label("Stars", "0", top_right(-58), 22, (1, 0.85, 0.2, 1), id="starsText", alignment="MiddleRight"),
                     label("TimeCaption", "Time", top_right(-96), 20),
                     label("Time", f"{level_time // 60}m {level_time % 60}s ", top_right(-96), 22, id="timeText",
                           alignment="MiddleRight"),
                     {"name": "Pause", "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -14), (64, 64)),
                                                      {"type": "Image", "sprite": "Pause", "color": [1, 1, 1, 0.9]},
                                                      {"type": "Button", "onClick": [call("monitor", "Pause"),
                                                                                     call("hud", "TogglePause")]}]},
                     image("PausePanel", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (420, 150)), (0.05, 0.05, 0.1, 0.8),
                           id="pausePanel", children=[
                               label("Title", "Paused", rect((0, 0), (1, 1), (0.5, 0.5), (0, 20), (0, -40)), 44,
                                     alignment="MiddleCenter"),
                               label("Hint", "Press the pause button to play on",
                                     rect((0, 0), (1, 0), (0.5, 0), (0, 18), (0, 30)), 18, (0.8, 0.8, 0.85, 1),
                                     alignment="MiddleCenter")]) | {"active": False},
                     # Touch controls: the joystick's knob follows the thumb; the six buttons sit bottom right.
                     image("JoystickBase", rect((0, 0), (0, 0), (0.5, 0.5), (150, 150), (180, 180)), (1, 1, 1, 0.18),
                           sprite="Ring", children=[
                               image("Knob", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (80, 80)), (1, 1, 1, 0.35),
                                     sprite="Circle", id="joystickKnob")]),
                     touch_button("Jump", "Jump", (-90, 90), "PressJump"),
                     touch_button("Fly", "Fly", (-90, 200), "PressFly"),
                     touch_button("Sprint", "Sprint", (-200, 60), "ToggleSprint", 84),
                     touch_button("Melee", "Bite", (-310, 60), "PressMelee", 84),
                     touch_button("Fire", "Fire", (-200, 170), "PressFire", 96, (0.6, 0.2, 0.05, 0.6)),
                     touch_button("FireMode", "Mode", (-310, 170), "PressSwitchFireMode", 72),
                 ]},
                end_screen()]}


# --- controls tutorial ------------------------------------------------------------------------------

TUTORIAL_ORDER = ["Joystick", "DodgeR", "DodgeL", "Waiting", "Jump", "Fly", "Waiting", "Sprint", "Melee", "FireBtn",
                  "FireMode"]
# The creature controller's events that complete each step (onFly: moving in flight is using the joystick).
TUTORIAL_EVENTS = {"onWalk": "OnCompleteJoystickTutorial", "onFly": "OnCompleteJoystickTutorial",
                   "onDodgeRight": "OnCompleteDodgeRTutorial", "onDodgeLeft": "OnCompleteDodgeLTutorial",
                   "onJump": "OnCompleteJumpTutorial", "onTakeOff": "OnCompleteFlyTutorial",
                   "onSprint": "OnCompleteSprintTutorial", "onMelee": "OnCompleteMeleeTutorial",
                   "onFire": "OnCompleteFireBtnTutorial", "onFireModeChanged": "OnCompleteFireModeTutorial"}
# The HUD's touch controls, which the tutorial reveals one by one: (entity name, the tutorial's field).
TUTORIAL_BUTTONS = [("Jump", "JumpBtn"), ("Fly", "FlyBtn"), ("Sprint", "SprintBtn"), ("Melee", "MeleeBtn"),
                    ("Fire", "FireBtn"), ("FireMode", "FireModeBtn")]
TUTORIAL_KEYS = ["W A S D", "E", "Q", "Space", "F", "Shift", "J", "K", "Tab"]
DEMO_STATES = [("Joystick", 2.4), ("DodgeR", 1.6), ("DodgeL", 1.6), ("Jump", 1.2), ("Fly", 1.2), ("Sprint", 1.2),
               ("Melee", 1.2), ("FireBtn", 1.2), ("FireMode", 1.2)]


def walk(entity):
    yield entity
    for child in entity.get("children", []):
        yield from walk(child)


def tutorial_demonstration():
    """The demonstration: an animator whose "AniIndex" picks a looping state per control, and the
    widgets that show it — a joystick over the real one, a ring over the control's button, a key cap."""
    states = [{"name": "Idle", "length": 1, "loop": True}] + [{"name": n, "length": l, "loop": True} for n, l in DEMO_STATES]
    transitions = [{"to": n, "parameter": "AniIndex", "mode": "Equals", "value": i + 1} for i, (n, _) in enumerate(DEMO_STATES)]
    transitions.append({"to": "Idle", "parameter": "AniIndex", "mode": "Equals", "value": 0})
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    centred = lambda size: rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), size)
    pad = image("Pad", rect((0, 0), (0, 0), (0.5, 0.5), (150, 150), (190, 190)), (1, 0.8, 0.3, 0.85), sprite="Ring",
                id="tutorialPad", children=[
                    image("Knob", centred((80, 80)), (1, 0.85, 0.4, 0.8), sprite="Circle", id="tutorialKnob"),
                    image("Finger", centred((44, 44)), (1, 1, 1, 0.9), sprite="Circle", id="tutorialFinger")])
    pointer = image("Pointer", rect((0, 0), (0, 0), (0.5, 0.5), (0, 0), (120, 120)), (1, 0.8, 0.3, 0.95), sprite="Ring",
                    id="tutorialPointer")
    key_cap = image("KeyCap", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 40), (190, 64)), (0.92, 0.92, 0.95, 1),
                    sprite="RoundedShaded", id="tutorialKeyCap", extra={"imageType": "Sliced"}, children=[
                        label("Key", "", full, 28, (0.1, 0.1, 0.15, 1), id="tutorialKeyText", alignment="MiddleCenter")])
    return {"name": "Demonstration", "id": "tutorialAnimation", "active": False, "components": [
        full,
        {"type": "Animator", "id": "tutorialAnimator", "defaultState": "Idle", "states": states, "transitions": transitions},
        {"type": "_Mirelok.TutorialDemonstration", "animator": ref("tutorialAnimator"), "joystickPad": ref("tutorialPad"),
         "knob": ref("tutorialKnob"), "finger": ref("tutorialFinger"), "pointer": ref("tutorialPointer"),
         "buttonTargets": [ref(f"tutorial{name}Button") for name, _ in TUTORIAL_BUTTONS],
         "keyCap": ref("tutorialKeyCap"), "keyCapText": ref("tutorialKeyText"), "keyCapImage": ref("tutorialKeyCap"),
         "keyNames": TUTORIAL_KEYS}],
        "children": [pad, pointer, key_cap]}


def tutorial_ui():
    """The tutorial's interface: the instruction board with a skip button, the demonstration, and the
    popup of the welcome and closing messages."""
    board = image("InstructionBoard", rect((0.16, 1), (0.84, 1), (0.5, 1), (0, -12), (0, 250)), (0.06, 0.06, 0.1, 0.85),
                  sprite="RoundedShaded", id="tutorialBoard", extra={"imageType": "Sliced"}, children=[
                      {"name": "Instruction", "id": "tutorialInstruction",
                       "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 22), (-36, -64)),
                                      {"type": "Text", "text": "", "fontSize": 18, "alignment": "UpperLeft",
                                       "color": [1, 1, 1, 1], "raycastTarget": False}]},
                      {"name": "Skip", "components": [rect((1, 0), (1, 0), (1, 0), (-12, 10), (150, 44)),
                                                      {"type": "Image", "sprite": "RoundedShaded", "imageType": "Sliced",
                                                       "color": [0.35, 0.35, 0.45, 1]},
                                                      {"type": "Button", "onClick": [call("tutorial", "Skip")]}],
                       "children": [label("Label", "Skip", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), 20,
                                          alignment="MiddleCenter")]}])
    popup = image("Popup", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 20), (640, 330)), (0.06, 0.06, 0.1, 0.92),
                  sprite="RoundedShaded", id="tutorialPopup", extra={"imageType": "Sliced"}, children=[
                      {"name": "Message", "id": "tutorialNotification",
                       "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 40), (-60, -120)),
                                      {"type": "Text", "text": "", "fontSize": 22, "alignment": "MiddleCenter",
                                       "color": [1, 1, 1, 1], "raycastTarget": False}]},
                      {"name": "StartButtons", "id": "tutorialStartButtons",
                       "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))],
                       "children": [button("Start", "Start", (-120, 26), [call("tutorial", "StartTutorial")],
                                           (0.2, 0.6, 0.25, 1), (210, 58)),
                                    button("Skip", "Skip tutorial", (120, 26), [call("tutorial", "Skip")],
                                           (0.35, 0.35, 0.45, 1), (210, 58))]},
                      button("Finish", "Let's go!", (0, 26), [call("tutorial", "EndTutorial")], (0.2, 0.6, 0.25, 1),
                             (230, 58)) | {"id": "tutorialFinish"}])
    return {"name": "Tutorial", "id": "tutorialContainer",
            "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))],
            "children": [tutorial_demonstration(), board, popup]}


def add_tutorial(scene):
    """Adds the controls tutorial to a dragon level: its manager and interface, the touch controls moved
    out of the HUD (which the tutorial hides while it runs) into a layer of their own, and the player
    dragon's controller events wired to the steps. The level's countdown holds while the tutorial runs."""
    entities = scene["entities"]
    canvas = next(e for e in entities if e["name"] == "Canvas")
    hud_entity = next(e for e in canvas["children"] if e.get("id") == "hudRoot")
    control_names = {"JoystickBase"} | {name for name, _ in TUTORIAL_BUTTONS}
    is_control = lambda c: c["name"] in control_names and (c["name"] == "JoystickBase" or any(
        k["type"] == "Button" for k in c["components"]))
    controls = [c for c in hud_entity["children"] if is_control(c)]
    hud_entity["children"] = [c for c in hud_entity["children"] if not is_control(c)]
    for c in controls:
        if c["name"] != "JoystickBase":
            c["id"] = f"tutorial{c['name']}Button"
    controls_layer = {"name": "Controls", "id": "controlsRoot",
                      "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))], "children": controls}
    at = canvas["children"].index(hud_entity) + 1
    canvas["children"][at:at] = [controls_layer, tutorial_ui()]

    for entity in walk({"children": entities}):
        for component in entity.get("components", []):
            if component["type"] == "MyEndGameScreen":
                component.setdefault("OnEndGameScreenOpen", []).append(call("controlsRoot", "SetActive", False))
        types = {c["type"] for c in entity.get("components", [])}
        if "PlayerCreatureInput" not in types:
            continue
        controller = next(c for c in entity["components"] if c["type"] == "CreatureController")
        for event, method in TUTORIAL_EVENTS.items():
            controller.setdefault(event, []).append(call("tutorial", method))

    manager = {"type": "_Mirelok.TutorialManager", "id": "tutorial",
               "container": ref("tutorialContainer"), "notificationPopup": ref("tutorialPopup"),
               "gameplayUI": ref("hudRoot"), "instructionBoard": ref("tutorialBoard"),
               "startTutorialBtn": ref("tutorialStartButtons"), "finishTutorialBtn": ref("tutorialFinish"),
               "instructionText": ref("tutorialInstruction"), "notificationText": ref("tutorialNotification"),
               "animator": ref("tutorialAnimator"), "animationContainer": ref("tutorialAnimation"),
               "tutorialOrderList": TUTORIAL_ORDER,
               "onTutorialShown": [call("monitor", "Pause")], "onTutorialClosed": [call("monitor", "Pause")]}
    manager.update({field: ref(f"tutorial{name}Button") for name, field in TUTORIAL_BUTTONS})
    entities.insert(entities.index(canvas), {"name": "TutorialManager", "components": [manager]})
    return scene


# --- levels -----------------------------------------------------------------------------------------

def landmark_tree(i, x, z, trunk=(0.4, 0.26, 0.13), leaves=(0.15, 0.45, 0.18), h=1.0):
    return {"name": f"Tree{i}", "layer": "Environment", "transform": {"position": [x, 0, z]},
            "components": [{"type": "CapsuleCollider", "center": [0, 2 * h, 0], "radius": 0.5, "height": 4 * h}],
            "children": [mesh("Trunk", "Cylinder", trunk, (0, 1.2 * h, 0), (0.5, 1.2 * h, 0.5)),
                         mesh("Crown", "Cone", leaves, (0, 3.2 * h, 0), (2.6 * h, 3.2 * h, 2.6 * h)),
                         mesh("CrownTop", "Cone", leaves, (0, 4.6 * h, 0), (1.8 * h, 2.2 * h, 1.8 * h))]}


def block(name, position, scale, color, rotation=(0, 0, 0), mesh_kind="Box"):
    collider = {"type": "BoxCollider", "size": [1, 1, 1]} if mesh_kind == "Box" else {"type": "SphereCollider", "radius": 0.5}
    return {"name": name, "layer": "Environment",
            "transform": {"position": list(position), "rotation": list(rotation), "scale": list(scale)},
            "components": [collider, {"type": "MeshRenderer", "mesh": mesh_kind, "color": list(color)}]}


def wall(name, position, scale):
    """An invisible wall at the level's edge; the horizon hills show where the world ends."""
    return {"name": name, "layer": "Environment", "transform": {"position": list(position), "scale": list(scale)},
            "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}


def horizon_hills(size, color):
    hills = []
    count = 28
    for k in range(count):
        a = 2 * math.pi * k / count
        r = size * 0.62
        h = 26 + 14 * math.sin(k * 2.7) ** 2
        shade = 0.85 + 0.15 * math.sin(k * 1.3)
        hills.append(mesh(f"Hill{k}", "Sphere", [c * shade for c in color],
                          (round(math.cos(a) * r, 1), 0, round(math.sin(a) * r, 1)), (size * 0.3, h * 2, size * 0.3)))
    return hills


def scenery_mesh(name, kind, color, position, scale, rotation=(0, 0, 0), emission=None):
    return mesh(name, kind, color, position, scale, rotation, emission)


def level_scene(spec):
    size = spec["size"]
    entities = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 8, -20]},
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 400,
                         "backgroundColor": list(spec["sky"])},
                        {"type": "CreatureFollowCamera", "id": "cameraRig", "target": ref("dragon"),
                         "distance": 11, "height": 2.5, "collisionMask": SOLID}]},
        {"name": "Sun", "transform": {"rotation": list(spec.get("sun", (50, -30, 0)))},
         "components": [{"type": "Light", "intensity": spec.get("sunIntensity", 1.15), "color": list(spec.get("sunColor", (1, 0.96, 0.88)))}]},
        {"name": "RenderSettings", "components": [{"type": "SceneRenderSettings", "fog": True, "fogColor": list(spec["sky"]),
                                                   "fogStartDistance": 90, "fogEndDistance": 320,
                                                   "ambientSkyColor": list(spec.get("ambient", (0.6, 0.65, 0.75)))}]},
        {"name": "PlayState", "components": [{"type": "_Kestrane.GameManager", "targetFrameRate": 60}]},
        # The game mixer too, so a level opened on its own (--scene) hears the stored volumes.
        {"name": "GameData", "components": [{"type": "TowerDefense.Game.GameManager",
                                             "gameMixer": {"asset": "assets/audio/game_mixer.json"},
                                             "masterVolumeParameter": "MasterVolume",
                                             "sfxVolumeParameter": "SFXVolume",
                                             "musicVolumeParameter": "MusicVolume",
                                             "levelList": {"asset": "assets/levels/story_levels.json"},
                                             "levelList1": {"asset": "assets/levels/hunting_levels.json"}}]},
        {"name": "EndGame", "components": [{"type": "MyEndGameScreen", "id": "endScreen",
                                            "EndGameScreen": ref("endScreenRoot"), "StarSet": STAR_SET,
                                            "endGameMessageText": ref("endTitle"), "scorePanel": ref("scorePanel"),
                                            "background": ref("endBackground"), "audioSource": ref("endAudio"),
                                            "victorySound": "win", "defeatSound": "lose",
                                            "winBackgroundColor": [0.1, 0.3, 0.1, 0.5],
                                            "loseBackgroundColor": [0.35, 0.05, 0.05, 0.55],
                                            "nextLevelButton": ref("nextLevel"), "RewardedCoins": ref("rewardCoins"),
                                            "OnEndGameScreenOpen": [call("hudRoot", "SetActive", False),
                                                                    call("playerInput", "SetControlsEnabled", False)]}]},
        {"name": "Level", "id": "levelRoot",
         "components": [{"type": "LevelManagerNew", "id": "level"},
                        {"type": "ThingMonitor", "id": "monitor", "Set": CHECKPOINT_SET, "StarSet": STAR_SET,
                         "levelTime": spec["time"], "CheckpointsText": ref("checkpointsText"),
                         "StarsText": ref("starsText"), "TimeText": ref("timeText"),
                         "AllDead": [call("level", "DecrementNumberOfEnemies")],
                         "timeCompleted": [call("level", "Lose")]}]},
        {"name": "Ground", "layer": "Ground",
         "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [size, 1, size]}],
         "children": [mesh("Floor", "Box", spec["ground"], (0, -0.5, 0), (size, 1, size))] + spec.get("groundDetail", [])},
        {"name": "Bounds", "children": [
            wall("NorthEdge", (0, 30, size / 2 + 1), (size, 60, 2)),
            wall("SouthEdge", (0, 30, -size / 2 - 1), (size, 60, 2)),
            wall("EastEdge", (size / 2 + 1, 30, 0), (2, 60, size)),
            wall("WestEdge", (-size / 2 - 1, 30, 0), (2, 60, size)),
            {"name": "Ceiling", "layer": "Environment", "transform": {"position": [0, 61, 0]},
             "components": [{"type": "BoxCollider", "size": [size, 2, size]}]}]},
        {"name": "Landmarks", "children": spec["landmarks"]},
        {"name": "Horizon", "children": horizon_hills(size, spec["edge"])},
        player_dragon(spec["start"], spec.get("startYaw", 0)),
        {"name": "Enemies", "children": spec["enemies"]},
        {"name": "Checkpoints", "children": [checkpoint(i + 1, p, y) for i, (p, y) in enumerate(spec["checkpoints"])]},
        {"name": "Stars", "children": [star(i + 1, p) for i, p in enumerate(spec["stars"])]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "PointerInputModule"}]},
        {"name": "Audio", "children": [
            sound("pickupSound", "coin", 0.8, 0),
            {"name": "EndScreenAudio", "components": [{"type": "AudioSource", "id": "endAudio", "playOnAwake": False,
                                                       "spatialBlend": 0, "outputAudioMixerGroup": "SFX"}]},
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "music_loop", "loop": True,
                                              "playOnAwake": True, "spatialBlend": 0, "volume": 0.35,
                                              "outputAudioMixerGroup": "Music"}]}]},
        hud(spec["time"]),
    ]
    return {"description": spec["description"], "entities": entities}


def ring_of(count, radius, height, phase=0.0):
    out = []
    for k in range(count):
        a = phase + 2 * math.pi * k / count
        out.append(((round(math.cos(a) * radius, 2), height, round(math.sin(a) * radius, 2)),
                    round(-math.degrees(a), 1)))
    return out


def mountains(color, snow, positions):
    out = []
    for i, (x, z, h) in enumerate(positions):
        out.append({"name": f"Mountain{i}", "layer": "Environment", "transform": {"position": [x, 0, z]},
                    "components": [{"type": "SphereCollider", "center": [0, h * 0.3, 0], "radius": h * 0.45}],
                    "children": [mesh("Rock", "Cone", color, (0, h / 2, 0), (h * 1.3, h, h * 1.3)),
                                 mesh("Snow", "Cone", snow, (0, h * 0.8, 0), (h * 0.58, h * 0.42, h * 0.58))]})
    return out


def volcano(x, z, h):
    return {"name": "Volcano", "layer": "Environment", "transform": {"position": [x, 0, z]},
            "components": [{"type": "SphereCollider", "center": [0, h * 0.3, 0], "radius": h * 0.5}],
            "children": [mesh("Cone", "Cone", (0.32, 0.2, 0.16), (0, h / 2, 0), (h * 1.6, h, h * 1.6)),
                         mesh("Crater", "Cylinder", (1, 0.4, 0.05), (0, h * 0.93, 0), (h * 0.35, 0.3, h * 0.35),
                              emission="assets/dragon/materials/lava.json"),
                         mesh("LavaFlow", "Box", (1, 0.4, 0.05), (0, h * 0.55, -h * 0.35), (1.2, 0.3, h * 0.8), (-38, 0, 0),
                              emission="assets/dragon/materials/lava.json")]}


def castle(x, z, stone=(0.55, 0.53, 0.5), roof=(0.55, 0.15, 0.12)):
    parts = [block("Keep", (x, 5, z), (8, 10, 8), stone)]
    for i, (dx, dz) in enumerate([(-7, -7), (7, -7), (-7, 7), (7, 7)]):
        parts.append(block(f"Tower{i}", (x + dx, 6, z + dz), (3, 12, 3), stone))
        parts.append(scenery_mesh(f"Roof{i}", "Cone", roof, (x + dx, 13.5, z + dz), (4, 3, 4)))
    parts += [block("WallN", (x, 2.5, z + 7), (11, 5, 1.2), stone), block("WallS", (x - 4.5, 2.5, z - 7), (2.5, 5, 1.2), stone),
              block("WallS2", (x + 4.5, 2.5, z - 7), (2.5, 5, 1.2), stone),
              block("WallE", (x + 7, 2.5, z), (1.2, 5, 11), stone), block("WallW", (x - 7, 2.5, z), (1.2, 5, 11), stone),
              scenery_mesh("KeepRoof", "Cone", roof, (x, 12, z), (9, 4, 9)),
              scenery_mesh("Banner", "Box", (0.8, 0.1, 0.1), (x, 15, z), (0.1, 2, 1.2))]
    return parts


LEVELS = {
    "Level1": dict(
        description="Ember Vale: a green valley under a smoking volcano; raiders camp by the river.",
        size=200, time=150, sky=(0.55, 0.72, 0.92), ground=(0.33, 0.55, 0.27), edge=(0.3, 0.42, 0.25),
        start=(0, 0.05, -60),
        groundDetail=[mesh("River", "Box", (0.2, 0.45, 0.75), (0, 0.02, 10), (200, 0.05, 7)),
                      mesh("Field", "Box", (0.6, 0.55, 0.25), (-40, 0.01, -35), (30, 0.03, 20))],
        landmarks=[volcano(0, 80, 45), nest(8, -62)] + [landmark_tree(i, x, z) for i, (x, z) in enumerate(
            [(-30, -50), (-36, -44), (30, -40), (38, -48), (-55, 20), (-60, 30), (55, 25), (62, 35), (-20, 45), (25, 50)])] +
        [block(f"RedRock{i}", (x, 1.5, z), (4, 3, 3), (0.55, 0.25, 0.18), (0, r, 0)) for i, (x, z, r) in enumerate(
            [(-12, -25, 20), (15, -20, -30), (-45, -5, 10), (45, -10, 45)])],
        enemies=[soldier("soldier1", (-8, 0.05, -20)), soldier("soldier2", (10, 0.05, -15)),
                 soldier("soldier3", (0, 0.05, 30), patrol=6), archer("archer1", (-20, 0.05, 25)),
                 enemy_dragon("wyrm1", (20, 0.05, 50))],
        checkpoints=[((0, 6, -35), 0), ((-25, 10, 0), 30), ((20, 14, 25), -20), ((0, 18, 50), 0)],
        stars=[(-30, 4, -20), (32, 8, 10), (0, 30, 48)]),
    "Level2": dict(
        description="Ashen Peaks: grey ridges and ash fields where catapults guard the passes.",
        size=220, time=180, sky=(0.55, 0.55, 0.6), ground=(0.36, 0.35, 0.36), edge=(0.3, 0.3, 0.32),
        ambient=(0.55, 0.55, 0.6), sunColor=(1, 0.85, 0.7), start=(0, 0.05, -80),
        groundDetail=[mesh("AshField", "Box", (0.22, 0.2, 0.2), (20, 0.01, 0), (60, 0.03, 40))],
        landmarks=mountains((0.4, 0.38, 0.38), (0.85, 0.85, 0.88),
                            [(-60, 40, 40), (60, 50, 46), (-70, -30, 30), (70, -40, 34), (0, 95, 55), (-25, 70, 28)]) +
        [block(f"Ridge{i}", (x, 3, z), (26, 6, 4), (0.42, 0.4, 0.4), (0, r, 0)) for i, (x, z, r) in enumerate(
            [(-20, -30, 15), (25, -10, -20), (-10, 30, 5)])],
        enemies=[catapult("catapult1", (-15, 0.05, -5)), catapult("catapult2", (30, 0.05, 20)),
                 soldier("soldier1", (-10, 0.05, -45)), soldier("soldier2", (12, 0.05, -40)),
                 archer("archer1", (0, 0.05, 40)), enemy_dragon("wyrm1", (-30, 0.05, 55), fire="Breath")],
        checkpoints=[((0, 8, -55), 0), ((-35, 12, -15), 40), ((40, 15, 0), -40), ((10, 20, 45), 0), ((-30, 16, 50), 30)],
        stars=[(-50, 6, -50), (40, 20, 30), (0, 28, 58)]),
    "Level4": dict(
        description="Frostfang Pass: a snowbound pass below ice spires and a frozen keep.",
        size=220, time=200, sky=(0.7, 0.8, 0.9), ground=(0.88, 0.9, 0.94), edge=(0.75, 0.8, 0.88),
        ambient=(0.7, 0.75, 0.85), start=(0, 0.05, -85),
        groundDetail=[mesh("FrozenLake", "Box", (0.55, 0.75, 0.9), (-40, 0.02, -20), (40, 0.05, 30))],
        landmarks=mountains((0.6, 0.65, 0.75), (1, 1, 1), [(-70, 30, 45), (70, 30, 45), (-65, -50, 35), (65, -55, 35)]) +
        castle(0, 60, (0.7, 0.72, 0.78), (0.3, 0.4, 0.6)) +
        [scenery_mesh(f"IceSpire{i}", "Cone", (0.6, 0.85, 1), (x, 6, z), (2.5, 12, 2.5)) for i, (x, z) in enumerate(
            [(-30, 10), (30, 5), (-15, -40), (25, -45), (40, 40)])],
        enemies=[soldier("soldier1", (-6, 0.05, 40), color=(0.3, 0.35, 0.5)), soldier("soldier2", (6, 0.05, 40), color=(0.3, 0.35, 0.5)),
                 archer("archer1", (-20, 0.05, 30)), archer("archer2", (20, 0.05, 30)), catapult("catapult1", (0, 0.05, 20)),
                 enemy_dragon("wyrm1", (-35, 0.05, 0)), enemy_dragon("wyrm2", (35, 0.05, -10), fire="Breath")],
        checkpoints=[((0, 8, -60), 0), ((-40, 12, -30), 45), ((40, 14, -15), -45), ((-30, 18, 25), 20),
                     ((30, 22, 40), -20), ((0, 26, 75), 0)],
        stars=[(-45, 5, -20), (48, 20, 25), (0, 22, 60)]),
    "HuntingLevel1": dict(
        description="Wolf Hollow: a pine forest around a shepherds' meadow where the hunters gather.",
        size=180, time=120, sky=(0.6, 0.75, 0.85), ground=(0.28, 0.45, 0.22), edge=(0.2, 0.35, 0.18),
        start=(0, 0.05, -55),
        groundDetail=[mesh("Meadow", "Box", (0.45, 0.62, 0.3), (0, 0.01, 10), (40, 0.03, 40))],
        landmarks=[landmark_tree(i, x, z, leaves=(0.1, 0.32, 0.15), h=1.3) for i, (x, z) in enumerate(
            [(-35, -40), (-45, -20), (-50, 10), (-40, 40), (35, -35), (48, -10), (45, 20), (30, 45), (-10, 55), (15, 60),
             (-25, -10), (28, 5)])] + [block("Barn", (0, 3, 25), (10, 6, 8), (0.6, 0.2, 0.15)),
                                       scenery_mesh("BarnRoof", "Cone", (0.35, 0.2, 0.15), (0, 8, 25), (11, 4, 10))],
        enemies=[beast("wolf1", (-10, 0.05, -10)), beast("wolf2", (-7, 0.05, -13)), beast("wolf3", (10, 0.05, -5)),
                 beast("wolf4", (13, 0.05, -2)), beast("wolf5", (-5, 0.05, 35)), beast("wolf6", (0, 0.05, 38)),
                 archer("poacher1", (0, 0.05, 10))],
        checkpoints=[((0, 6, -35), 0), ((-20, 10, 0), 30), ((20, 12, 30), -30)],
        stars=[(-30, 3, -30), (30, 10, -15), (0, 16, 45)]),
    "HuntingLevel2": dict(
        description="Boar Thicket: thorn woods and a hunting lodge on a brown heath at dusk.",
        size=190, time=140, sky=(0.85, 0.6, 0.45), ground=(0.45, 0.36, 0.22), edge=(0.35, 0.28, 0.18),
        sun=(20, 60, 0), sunColor=(1, 0.75, 0.55), ambient=(0.65, 0.5, 0.45), start=(0, 0.05, -60),
        landmarks=[landmark_tree(i, x, z, trunk=(0.3, 0.2, 0.12), leaves=(0.35, 0.3, 0.12), h=1.1) for i, (x, z) in enumerate(
            [(-30, -30), (-40, 0), (-35, 30), (30, -30), (40, 5), (35, 35), (0, 50), (-15, 15), (15, -10)])] +
        [block(f"Thorns{i}", (x, 1, z), (6, 2, 6), (0.3, 0.2, 0.1), mesh_kind="Sphere") for i, (x, z) in enumerate(
            [(-15, -20), (20, 15), (-25, 45), (5, 25)])] + [block("Lodge", (25, 2.5, 50), (8, 5, 6), (0.5, 0.35, 0.2))],
        enemies=[beast("boar1", (-10, 0.05, -15), "boar"), beast("boar2", (15, 0.05, 0), "boar"),
                 beast("boar3", (20, 0.05, 35), "boar"), beast("boar4", (-20, 0.05, 30), "boar"),
                 archer("archer1", (25, 0.05, 45)), soldier("hunter1", (-5, 0.05, 50), color=(0.4, 0.15, 0.1))],
        checkpoints=[((0, 7, -35), 0), ((30, 12, -5), -40), ((-25, 14, 20), 30), ((5, 18, 55), 0)],
        stars=[(-40, 4, -40), (40, 15, 20), (-10, 20, 65)]),
    "HuntingLevel3": dict(
        description="Wyrm Marsh: a foggy marsh of black pools and sunken stones where the wyrms hunt.",
        size=200, time=160, sky=(0.5, 0.58, 0.6), ground=(0.3, 0.36, 0.24), edge=(0.26, 0.3, 0.24),
        ambient=(0.5, 0.55, 0.6), start=(0, 0.05, -70),
        groundDetail=[mesh(f"Pool{i}", "Cylinder", (0.15, 0.25, 0.25), (x, 0.02, z), (r, 0.03, r)) for i, (x, z, r) in
                      enumerate([(-40, -20, 22), (35, -35, 18), (-30, 45, 26), (45, 30, 20), (0, -40, 14)])] +
                     [mesh(f"Reeds{i}", "Cone", (0.45, 0.5, 0.25), (x, 0.8, z), (1.2, 1.6, 1.2)) for i, (x, z) in
                      enumerate([(-28, -12), (-50, -28), (24, -30), (42, -42), (-18, 40), (-40, 55), (34, 22), (55, 36)])],
        landmarks=[block(f"Stone{i}", (math.cos(a) * 22, 4, 20 + math.sin(a) * 22), (2.2, 8, 1.4), (0.5, 0.5, 0.52),
                         (0, -math.degrees(a), 0)) for i, a in enumerate([2 * math.pi * k / 9 for k in range(9)])] +
        [scenery_mesh("Altar", "Cylinder", (0.45, 0.45, 0.47), (0, 0.5, 20), (6, 0.5, 6))] +
        mountains((0.38, 0.4, 0.36), (0.7, 0.72, 0.7), [(-70, 60, 38), (70, 60, 40), (0, 95, 50)]),
        enemies=[enemy_dragon("wyrm1", (-30, 0.05, 20)), enemy_dragon("wyrm2", (30, 0.05, 20), fire="Breath"),
                 enemy_dragon("wyrm3", (0, 0.05, 60)), archer("archer1", (0, 0.05, 0)),
                 soldier("hunter1", (-8, 0.05, -30), color=(0.3, 0.3, 0.3))],
        checkpoints=[((0, 8, -45), 0), ((-35, 14, 0), 45), ((35, 16, 30), -45), ((0, 22, 60), 0)],
        stars=[(0, 3, 20), (-45, 18, 50), (45, 25, -20)]),
}


def projectile_template(name, parts):
    return {"name": name, "layer": "Projectiles", "active": False, "children": parts}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(color, emission, transparent=False):
    m = {"type": "Material", "color": list(color), "colors": [{"name": "_EmissionColor", "value": list(emission)}]}
    if transparent:
        m["transparent"] = True
    return m


def main():
    write("assets/dragon/checkpoints.json", {"type": "ThingRuntimeSet"})
    write("assets/dragon/stars.json", {"type": "StarsRuntimeSet"})
    write("assets/dragon/materials/flame.json", material((1, 0.55, 0.1, 0.55), (1, 0.45, 0.05), True))
    write("assets/dragon/materials/fireball.json", material((1, 0.6, 0.15), (1, 0.5, 0.1)))
    write("assets/dragon/materials/fireball_core.json", material((1, 0.95, 0.6), (1, 0.9, 0.5)))
    write("assets/dragon/materials/enemy_fire.json", material((0.5, 1, 0.3), (0.4, 1, 0.2)))
    write("assets/dragon/materials/eye.json", material((1, 0.85, 0.1), (1, 0.8, 0.1)))
    write("assets/dragon/materials/enemy_eye.json", material((1, 0.2, 0.1), (1, 0.15, 0.05)))
    write("assets/dragon/materials/energy.json", material((0.3, 0.9, 1), (0.2, 0.8, 1)))
    write("assets/dragon/materials/energy_veil.json", material((0.4, 0.9, 1, 0.18), (0.1, 0.4, 0.5), True))
    write("assets/dragon/materials/gold.json", material((1, 0.8, 0.15), (0.9, 0.6, 0.05)))
    write("assets/dragon/materials/lava.json", material((1, 0.4, 0.05), (1, 0.35, 0.02)))
    write("assets/dragon/materials/health.json", material((0.9, 0.12, 0.08), (0.85, 0.1, 0.05)))
    write("templates/dragon/fireball.json", projectile_template("Fireball", [
        mesh("Core", "Sphere", (1, 0.9, 0.5), (0, 0, 0), (0.7, 0.7, 0.7), emission="assets/dragon/materials/fireball_core.json"),
        mesh("Flame", "Sphere", (1, 0.5, 0.1), (0, 0, 0), (1.1, 1.1, 1.1), emission="assets/dragon/materials/flame.json"),
        {"name": "Sparks", "components": [{"type": "ParticleSystem",
                                           "main": {"duration": 1, "loop": True, "playOnAwake": True, "startLifetime": 0.35,
                                                    "startSpeed": 1.5, "startSize": 0.5, "startColor": [1, 0.7, 0.2],
                                                    "maxParticles": 80, "simulationSpace": "World"},
                                           "emission": {"rateOverTime": 60}, "shape": {"shapeType": "Sphere", "radius": 0.3},
                                           "lifetime": {"endColor": [0.8, 0.1, 0, 0], "endSize": 0.1, "additive": True}}]}]))
    write("templates/dragon/enemy_fireball.json", projectile_template("EnemyFireball", [
        mesh("Core", "Sphere", (0.5, 1, 0.3), (0, 0, 0), (0.8, 0.8, 0.8), emission="assets/dragon/materials/enemy_fire.json")]))
    write("templates/dragon/boulder.json", projectile_template("Boulder", [
        mesh("Rock", "Sphere", (0.45, 0.43, 0.4), (0, 0, 0), (0.9, 0.8, 0.85))]))
    write("templates/dragon/arrow.json", projectile_template("Arrow", [
        mesh("Shaft", "Capsule", (0.5, 0.35, 0.2), (0, 0, 0), (0.06, 0.4, 0.06), (90, 0, 0)),
        mesh("Head", "Cone", (0.7, 0.7, 0.75), (0, 0, 0.45), (0.12, 0.2, 0.12), (90, 0, 0))]))
    for dragon in DRAGONS:
        write(dragon_upgrades_path(dragon), dragon_upgrades_asset(dragon))
    for name, spec in LEVELS.items():
        write(f"scenes/{name}.json", add_tutorial(level_scene(spec)))


if __name__ == "__main__":
    main()
