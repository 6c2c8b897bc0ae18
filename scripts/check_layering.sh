#!/usr/bin/env bash
# Checks the architecture's layering rules and prints every breach:
#   1. the host (src/host) includes no game code;
#   2. Bullet, Recast/Detour, SDL, OpenGL and ImGui headers stay in the folders that wrap them;
#   3. the project's libraries form no dependency cycle.
# Usage: scripts/check_layering.sh [BUILD_DIR]   (BUILD_DIR is a configured build, default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build/release}"
failures=0

fail() {
  echo "layering: $*" >&2
  failures=$((failures + 1))
}

# Lists "file:line:text" of every #include in the given folders whose target matches a pattern.
includes_matching() {
  local pattern="$1"
  shift
  grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$@" --include='*.h' --include='*.cpp' || true
}

# 1. Host code knows nothing of the game.
game_folders='core/|tower_defense/|action_game_framework/|game/|play_state/|tutorial/|ads/|samples/'
while IFS= read -r hit; do
  [ -n "$hit" ] && fail "the host includes game code: $hit"
done < <(includes_matching "$game_folders" src/host)

# 2. Each platform library is seen only by the folders that wrap it. A folder may be listed with a
# trailing slash to cover everything below it.
check_confined() {
  local library="$1" pattern="$2"
  shift 2
  local allowed=("$@")
  while IFS= read -r hit; do
    [ -z "$hit" ] && continue
    local file="${hit%%:*}" ok=0
    for folder in "${allowed[@]}"; do
      [[ "$file" == "$folder"* ]] && ok=1
    done
    [ "$ok" -eq 1 ] || fail "$library header outside its folders: $hit"
  done < <(includes_matching "$pattern" src app tests bench)
}
check_confined Bullet 'bt[A-Z]|BulletCollision/|BulletDynamics/|LinearMath/|bullet/' \
  src/host/physics/world/ tests/host/physics/ bench/physics/
check_confined Recast/Detour 'Recast|Detour|recast/' \
  src/host/navigation/ tests/host/navigation/ bench/navigation/
check_confined SDL 'SDL2?/|SDL\.h' app/client/ tests/client/ bench/client/
check_confined OpenGL 'epoxy/|GL/' app/client/ tests/client/ bench/client/
check_confined ImGui 'imgui|backends/imgui' app/client/inspector/ tests/client/
check_confined libnotify 'libnotify/' app/client/platform/desktop_notifications.cpp

# 3. No cycles among the project's libraries (CMake's own dependency graph, sorted topologically).
if [ -f "$build_dir/CMakeCache.txt" ]; then
  graph_dir="$(mktemp -d)"
  trap 'rm -rf "$graph_dir"' EXIT
  cmake --graphviz="$graph_dir/deps.dot" "$build_dir" > /dev/null
  # Edges look like:  "node2" -> "node3" [ style = dashed ] // drakeward_a -> drakeward_b
  sed -nE 's|.*// (drakeward_[A-Za-z0-9_]+) -> (drakeward_[A-Za-z0-9_]+)$|\1 \2|p' "$graph_dir/deps.dot" |
    sort -u > "$graph_dir/edges"
  if ! tsort "$graph_dir/edges" > /dev/null 2> "$graph_dir/loops"; then
    fail "libraries depend on each other in a cycle:"
    sed -nE 's|^tsort: (drakeward_.*)|    \1|p' "$graph_dir/loops" >&2
  fi
else
  fail "no configured build at $build_dir (run cmake --preset release first)"
fi

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures breach(es)" >&2
  exit 1
fi
echo "layering: host, platform libraries and library graph are clean"
