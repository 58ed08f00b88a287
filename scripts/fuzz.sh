#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/asan and runs each for a fixed time from a
# generated seed corpus (the content loader's from the real content). Exits non-zero on the first
# finding (the crashing input is left in build/asan/findings).
#   scripts/fuzz.sh [SECONDS [TARGET...]]    seconds per target (default 20), all targets by default
# FUZZ_JOBS=N runs N fuzzing processes per target (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(nrbf prefs-file content input-script po-file)
jobs=${FUZZ_JOBS:-1}
# The targets live in the sanitizer build, which CI has built by the time it fuzzes.
dir=build/asan

scripts/setup.sh sanitize-configure
cmake --build "$dir" -j"${BUILD_JOBS:-$(nproc)}" --target fuzz-seeds $(printf 'fuzz-%s ' "${targets[@]}")

mkdir -p "$dir/findings"
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  "$dir/tools/fuzz/fuzz-seeds" "$target" "$corpus" content
  echo "fuzz: $target for ${seconds}s"
  extra=()
  [ "$jobs" -gt 1 ] && extra+=(-fork="$jobs")
  # Real scenes are tens of kilobytes; the stored-data readers take small inputs.
  max_len=8192
  [ "$target" = content ] && max_len=131072
  "$dir/tools/fuzz/fuzz-$target" -max_total_time="$seconds" -max_len=$max_len -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/findings/$target-" -print_final_stats=1 "${extra[@]}" "$corpus" 2>"$dir/fuzz-$target.log" || {
    tail -n 40 "$dir/fuzz-$target.log"
    echo "fuzz: $target found a failure, input in $dir/findings/" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$dir/fuzz-$target.log" || true
done
echo "fuzz: no findings"
