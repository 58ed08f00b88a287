#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each for a fixed time from a
# generated seed corpus. Exits non-zero on the first finding (the crashing input is left in
# build/fuzz/findings).
#   scripts/fuzz.sh [SECONDS]    seconds per target, default 20
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
dir=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWIGDROP_FUZZ=ON -DWIGDROP_BENCH=OFF >/dev/null
cmake --build "$dir" -j8 --target fuzz-nrbf fuzz-prefs-file fuzz-seeds

mkdir -p "$dir/findings"
for target in nrbf prefs-file; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  "$dir/tools/fuzz/fuzz-seeds" "$target" "$corpus"
  echo "fuzz: $target for ${seconds}s"
  "$dir/tools/fuzz/fuzz-$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/findings/$target-" -print_final_stats=1 "$corpus" 2>"$dir/fuzz-$target.log" || {
    tail -n 40 "$dir/fuzz-$target.log"
    echo "fuzz: $target found a failure, input in $dir/findings/" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$dir/fuzz-$target.log" || true
done
echo "fuzz: no findings"
