#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (the "fuzz" preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a fixed time from its seed corpus: the shipped
# content under data/ and the seeds under fuzz/seeds/. Targets run side by side, one per core (at
# most six). New inputs collect in build/fuzz/corpus/TARGET (kept between runs), each target's
# output in build/fuzz/logs/TARGET.log and crashing inputs in build/fuzz/crashes/TARGET/.
#
#   scripts/fuzz.sh                      every target for 30 s (CI runs this with 20 s)
#   scripts/fuzz.sh 3600                 every target for an hour
#   scripts/fuzz.sh 600 scene template   some targets
#
# Targets: scene template asset save_decoder save_loader prefs input_script. DRAKEWARD_FUZZ_JOBS sets how
# many run (and build) at once.
# Exits 1 when a target crashed (the summary names the input to replay: build/fuzz/fuzz/TARGET_fuzzer FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene template asset save_decoder save_loader prefs input_script)
jobs="${DRAKEWARD_FUZZ_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

out=build/fuzz
# The targets write every input to a file; memory-backed files keep that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

seeds_of() {
  case "$1" in
    scene) echo data/scenes fuzz/seeds/scene ;;
    template) echo data/templates fuzz/seeds/template ;;
    asset) echo data/assets fuzz/seeds/asset ;;
    *) echo "fuzz/seeds/$1" ;;
  esac
}

run_target() {
  local target="$1"
  mkdir -p "$out/corpus/$target" "$out/crashes/$target" "$out/logs"
  # The shipped input script is a seed too (libFuzzer takes folders only).
  [ "$target" = input_script ] && cp tests/host/ui/ui_demo_script.json "$out/corpus/$target/"
  local dict=()
  [ "$target" != save_decoder ] && dict=(-dict=fuzz/json.dict)
  local status=0
  # shellcheck disable=SC2046
  "$out/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="$out/crashes/$target/" "$out/corpus/$target" $(seeds_of "$target") \
    >"$out/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$out/logs/$target.status"
}

echo "fuzz: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
running=0
for target in "${targets[@]}"; do
  rm -f "$out/logs/$target.status"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=()
for target in "${targets[@]}"; do
  [ "$(cat "$out/logs/$target.status" 2>/dev/null || echo 1)" = 0 ] || failed+=("$target")
done

for target in "${targets[@]}"; do
  log="$out/logs/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  corpus=$(find "$out/corpus/$target" -type f | wc -l)
  printf 'fuzz: %-13s %10s inputs run, corpus %5s files' "$target" "${runs:-?}" "$corpus"
  if [ ${#failed[@]} -gt 0 ] && printf '%s\n' "${failed[@]}" | grep -qx "$target"; then
    printf ', FAILED: %s\n' "$(grep -o "Test unit written to .*" "$log" | head -1)"
  else
    printf ', no crash\n'
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashed: ${failed[*]} (see $out/logs)" >&2
  exit 1
fi
