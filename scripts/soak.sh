#!/usr/bin/env bash
# Plays every stage that has a scene, over and over, with the built-in player and random scripted
# touches and keys, in a sanitizer build (ASan with leak checks, UBSan), until the time is up.
# Any sanitizer report or a non-zero exit stops the soak. Prints runs, game minutes and the peak
# resident memory of the first and the last runs, to show that memory stays flat.
#   scripts/soak.sh [MINUTES [BUILD_DIR]]    default 60 minutes against build/asan
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
build=${2:-build/asan}
game=$build/wigdrop
[ -x "$game" ] || { echo "soak: build $game first (scripts/setup.sh sanitize)" >&2; exit 2; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp

work=$(mktemp -d)
# The games played here keep their desktop settings there too, never in the user's own folder.
export WIGDROP_CONFIG="$work/config"
trap 'rm -rf "$work"' EXIT
seconds_per_run=60

stages=()
for n in $(seq 1 36); do
  "$game" --headless --stage "$n" --frames 1 --prefs "$work/probe" >/dev/null 2>&1 && stages+=("$n")
done
[ ${#stages[@]} -gt 0 ] || { echo "soak: no stage starts" >&2; exit 1; }

# Random taps, drags and keys over the whole screen, fingers 0-2, in frame order.
touches() {
  local frame=1 finger x y moves
  for _ in $(seq 1 $((5 + RANDOM % 20))); do
    frame=$((frame + 1 + RANDOM % 120))
    finger=$((RANDOM % 3))
    x=$((RANDOM % 600 - 30)); y=$((RANDOM % 1000 - 20))
    echo "{\"frame\": $frame, \"finger\": $finger, \"phase\": \"down\", \"x\": $x, \"y\": $y}"
    for moves in $(seq 1 $((RANDOM % 8))); do
      frame=$((frame + 1 + RANDOM % 4))
      x=$((x + RANDOM % 81 - 40)); y=$((y + RANDOM % 81 - 40))
      echo "{\"frame\": $frame, \"finger\": $finger, \"phase\": \"move\", \"x\": $x, \"y\": $y}"
    done
    frame=$((frame + 1 + RANDOM % 10))
    echo "{\"frame\": $frame, \"finger\": $finger, \"phase\": \"up\", \"x\": $x, \"y\": $y}"
    if [ $((RANDOM % 6)) -eq 0 ]; then
      echo "{\"frame\": $frame, \"key\": \"Escape\", \"phase\": \"down\"}"
      echo "{\"frame\": $((frame + 1)), \"key\": \"Escape\", \"phase\": \"up\"}"
    fi
  done
}

# Peak resident memory (kB) of a process, sampled while it runs.
watch_rss() {
  local pid=$1 peak=0 rss
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && [ "$rss" -gt "$peak" ] && peak=$rss
    sleep 0.2
  done
  echo "$peak"
}

end=$((SECONDS + minutes * 60))
runs=0
first_rss=""
last_rss=""
while [ $SECONDS -lt $end ]; do
  stage=${stages[runs % ${#stages[@]}]}
  seed=$RANDOM
  touches >"$work/input.jsonl"
  "$game" --headless --stage "$stage" --autoplay --seed "$seed" --prefs "$work/store" --input "$work/input.jsonl" \
    --seconds "$seconds_per_run" >"$work/out" 2>"$work/err" &
  pid=$!
  rss=$(watch_rss "$pid")
  status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err"; then
    cp "$work/input.jsonl" "$work/../soak-failed-input.jsonl" 2>/dev/null || true
    tail -n 40 "$work/err" >&2
    echo "soak: stage $stage seed $seed failed (status $status); its input is in $(dirname "$work")/soak-failed-input.jsonl" >&2
    exit 1
  fi
  runs=$((runs + 1))
  [ -z "$first_rss" ] && first_rss=$rss
  last_rss=$rss
done
echo "soak: $runs runs over stages ${stages[*]} in $minutes min ($((runs * seconds_per_run / 60)) game minutes);" \
  "peak RSS first run ${first_rss} kB, last run ${last_rss} kB; no sanitizer reports"
