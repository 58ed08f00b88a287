#!/usr/bin/env bash
# Kills headless games at random moments while the built-in player plays random stages on one
# shared store, and checks the store after every kill: it always reads, the best stage never goes
# backwards, and a clear the game reported (a "result" event with cleared true) is in it.
#   scripts/kill-test.sh [KILLS [BUILD_DIR]]    default 300 kills against build/release
# CI runs a short form (a few dozen kills). Exits non-zero on the first bad store.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-300}
build=${2:-build/release}
game=$build/wigdrop
prefs_tool=$build/wigdrop-prefs
[ -x "$game" ] && [ -x "$prefs_tool" ] || { echo "kill-test: build $build first" >&2; exit 2; }

work=$(mktemp -d)
# The games played here keep their desktop settings there too, never in the user's own folder.
export WIGDROP_CONFIG="$work/config"
trap 'rm -rf "$work"' EXIT
store=$work/store

# The stages that have a scene: the game refuses the others at start.
stages=()
for n in $(seq 1 36); do
  "$game" --headless --stage "$n" --frames 1 --prefs "$work/probe" >/dev/null 2>&1 && stages+=("$n")
done
[ ${#stages[@]} -gt 0 ] || { echo "kill-test: no stage starts" >&2; exit 1; }

# Kill anywhere from the start to well past the usual result: twice the time one game takes to
# reach its result on this machine now (the first stage's clear comes about 9 game seconds in).
start=$(date +%s%N)
"$game" --headless --stage 1 --autoplay --seed 1 --seconds 12 --prefs "$work/probe" >/dev/null 2>&1 || true
window_ms=$(( ($(date +%s%N) - start) / 500000 ))
[ "$window_ms" -lt 200 ] && window_ms=200

best=0
clears=0
for i in $(seq 1 "$kills"); do
  # A fresh store now and then, so the best stage keeps having somewhere to rise to.
  if [ $((i % 50)) -eq 1 ]; then
    rm -rf "$store"
    best=0
  fi
  stage=${stages[RANDOM % ${#stages[@]}]}
  events=$work/events-$i.jsonl
  "$game" --headless --stage "$stage" --autoplay --seed "$RANDOM" --prefs "$store" --seconds 120 \
    --events "$events" >/dev/null 2>&1 &
  pid=$!
  delay_ms=$(( (RANDOM * 32768 + RANDOM) % window_ms ))
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if ! "$prefs_tool" --prefs "$store" list >"$work/list" 2>"$work/list.err"; then
    # A store that was never flushed is no store yet; anything else must read.
    if [ -e "$store/prefs.bin" ]; then
      echo "kill-test: kill $i (stage $stage): the store does not read: $(cat "$work/list.err")" >&2
      exit 1
    fi
  fi
  now=$(awk -F'\t' '$1 == "HIGH_SCORE_KEY" { print $3 }' "$work/list")
  now=${now:-0}
  if [ "$now" -lt "$best" ]; then
    echo "kill-test: kill $i (stage $stage): the best stage went back from $best to $now" >&2
    exit 1
  fi
  if grep -q '"cleared":true,"event":"result"' "$events" 2>/dev/null; then
    clears=$((clears + 1))
    if [ "$now" -lt "$stage" ]; then
      echo "kill-test: kill $i: stage $stage was cleared on screen but the store holds best $now" >&2
      exit 1
    fi
  fi
  if compgen -G "$store/prefs.bin.damaged-*" >/dev/null; then
    echo "kill-test: kill $i: the store was found damaged" >&2
    exit 1
  fi
  best=$now
  rm -f "$events"
done
echo "kill-test: $kills kills within ${window_ms} ms of each start over stages ${stages[*]} (a fresh store every 50);" \
  "$clears clears seen before the kill, each found in the store; 0 damaged or backward stores"
