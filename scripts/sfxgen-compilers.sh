#!/usr/bin/env bash
# The sound generator must write the same bytes whatever builds it: builds it with GCC, with
# Clang and, where the processor has it, with fused multiply-add hardware enabled, and compares
# what each writes. Exits 1, naming the files, when any differ.
#   scripts/sfxgen-compilers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

builds=("g++" "clang++")
if grep -qw fma /proc/cpuinfo 2>/dev/null; then builds+=("g++ -march=haswell" "clang++ -march=haswell"); fi

sources=(tools/sfxgen/*.cpp)
i=0
for build in "${builds[@]}"; do
  out="$work/$i"
  mkdir -p "$out/obj"
  read -r -a cmd <<<"$build"
  # The flags the project's build uses that matter for the arithmetic.
  for src in "${sources[@]}"; do
    "${cmd[@]}" -std=c++20 -O2 -ffp-contract=off -I. -c "$src" -o "$out/obj/$(basename "$src" .cpp).o" &
  done
  wait
  "${cmd[0]}" "$out"/obj/*.o -o "$out/sfxgen" -pthread $(pkg-config --libs vorbisenc vorbis ogg)
  "$out/sfxgen" "$out/content"
  (cd "$out/content" && find . -name '*.wav' -print0 | sort -z | xargs -0 sha256sum) >"$out/sums"
  echo "sfxgen-compilers: $build: $(wc -l <"$out/sums") files"
  i=$((i + 1))
done

status=0
for ((j = 1; j < i; j++)); do
  if ! diff -q "$work/0/sums" "$work/$j/sums" >/dev/null; then
    echo "sfxgen-compilers: '${builds[0]}' and '${builds[$j]}' write different sounds:"
    diff "$work/0/sums" "$work/$j/sums" | grep '^>' | awk '{print "  " $3}'
    status=1
  fi
done
[ $status -eq 0 ] && echo "sfxgen-compilers: every build writes the same bytes"
exit $status
