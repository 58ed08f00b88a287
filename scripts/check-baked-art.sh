#!/usr/bin/env bash
# Checks the baked-art configuration (the one a phone or browser port would use) without a third
# full build: only the game binary is built in build/baked, and most of it comes from ccache, as
# it compiles as the release build does. The binary must not link librsvg, glib or cairo, and its
# headless pictures of the title, the stage select and a stage must match the release build's.
#   scripts/check-baked-art.sh        (after scripts/setup.sh build)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/baked -G Ninja -DCMAKE_BUILD_TYPE=Release -DWIGDROP_BAKED_ART=ON -DWIGDROP_BENCH=OFF >/dev/null
cmake --build build/baked -j"$(nproc)" --target wigdrop wigdrop-artbake
# Debian's SDL2_ttf reaches glib through its harfbuzz, which a port builds without; what the
# game itself links, and anything of the SVG renderer anywhere below it, must be gone.
if ldd build/baked/wigdrop | grep -E 'librsvg|libcairo' ||
   readelf -d build/baked/wigdrop | grep NEEDED | grep -E 'librsvg|libglib|libgobject|libgio|libcairo'; then
  echo "check-baked-art: the baked-art game still links an SVG renderer" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # build name args...
  local build=$1 name=$2; shift 2
  "$build/wigdrop" --headless --screen 540x960 --seed 7 --prefs "$work/prefs-$(basename "$build")-$name" \
    --screenshot "$work/$name-$(basename "$build").png" "$@" >/dev/null
}
status=0
for shot in "Title --scene Title --frames 90" "StageSelect --scene StageSelect --frames 90" \
            "Stage1 --stage 1 --frames 150"; do
  read -r name args <<<"$shot"
  # shellcheck disable=SC2086
  shoot build/release "$name" $args
  # shellcheck disable=SC2086
  shoot build/baked "$name" $args
  build/release/wigdrop-artbake compare "$work/$name-release.png" "$work/$name-baked.png" || status=1
done
exit $status
