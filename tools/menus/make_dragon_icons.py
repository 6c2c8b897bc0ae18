#!/usr/bin/env python3
"""Draws each roster dragon's icon (data/sprites/dragon_<key>.png) with the game's own renderer: a
scene of the dragon's model alone, written to a scratch copy of the content folder and drawn by
`drakeward render`. Run it after changing a dragon's look in tools/make_dragon_levels.py:

    python3 tools/menus/make_dragon_icons.py build/release/app/drakeward
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import make_dragon_levels as dragons  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIZE = 128
BACKGROUND = [0.13, 0.15, 0.24, 1]


def icon_scene(dragon):
    model, _ = dragons.roster_dragon_model(dragon, "icon")
    return {"entities": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [2.5, 1.9, 4.3], "rotation": [18, 210, 0]},
         "components": [{"type": "Camera", "fieldOfView": 45, "clearFlags": "SolidColor",
                         "backgroundColor": BACKGROUND}]},
        {"name": "Light", "transform": {"rotation": [40, 160, 0]},
         "components": [{"type": "Light", "intensity": 1.3, "color": [1, 0.96, 0.9]}]},
        {"name": "RenderSettings", "components": [{"type": "SceneRenderSettings", "ambientSkyColor": [0.6, 0.6, 0.72]}]},
        {"name": "Dragon", "transform": {"position": [0, 0.3, 0], "rotation": [0, 0, 0]}, "children": [model]}]}


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/app/drakeward"))
    data = os.path.abspath(os.path.join(ROOT, "data"))
    with tempfile.TemporaryDirectory() as scratch:
        content = os.path.join(scratch, "content")
        os.makedirs(os.path.join(content, "scenes"))
        for entry in os.listdir(data):
            if entry != "scenes":
                os.symlink(os.path.join(data, entry), os.path.join(content, entry))
        env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
        for dragon in dragons.DRAGONS:
            with open(os.path.join(content, "scenes", "Icon.json"), "w") as f:
                json.dump(icon_scene(dragon), f)
            out = os.path.join(scratch, dragon["key"] + ".png")
            subprocess.run([binary, "render", "--content", content, "--data-dir", os.path.join(scratch, "prefs"),
                            "--scene", "Icon", "--seconds", "0.1", "--width", str(SIZE), "--height", str(SIZE),
                            "--out", out], check=True, env=env)
            shutil.copyfile(out, os.path.join(data, "sprites", "dragon_%s.png" % dragon["key"]))
            print("wrote data/sprites/dragon_%s.png" % dragon["key"])


if __name__ == "__main__":
    main()
