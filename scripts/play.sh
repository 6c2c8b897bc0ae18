#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the game. Extra arguments go to `drakeward play`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target drakeward
game=build/release/app/drakeward
if "$game" play --help >/dev/null 2>&1; then
  exec "$game" play "$@"
fi
# Built without the desktop client: run the sample scene headless instead.
exec "$game" run --scene Sample --seconds 5
