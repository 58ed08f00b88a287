#!/usr/bin/env bash
# Checks the baked-art game (the one a phone or browser port would use) without a second full
# build: `wigdrop-baked` in the release build recompiles only the files that choose the art path
# and the text backend, and reads the art baked into build/release/baked-content. It must not
# link librsvg, cairo, SDL2_ttf, harfbuzz or glib, and its headless pictures of the title, the
# stage select and a stage must match the desktop game's.
#   scripts/check-baked-art.sh        (after scripts/setup.sh build)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release -j"$(nproc)" --target wigdrop-baked
baked=build/release/wigdrop-baked
# Nothing of the SVG renderer anywhere below the game, and no SDL2_ttf or harfbuzz: its text
# is drawn with FreeType alone. Sound is mixed by the engine on SDL's audio device, so nothing
# the game loads needs glib either.
if ldd "$baked" | grep -E 'librsvg|libcairo'; then
  echo "check-baked-art: the baked-art game still links an SVG renderer" >&2
  exit 1
fi
if ldd "$baked" | grep -E 'libSDL2_ttf|libharfbuzz'; then
  echo "check-baked-art: the baked-art game still links SDL2_ttf or harfbuzz" >&2
  exit 1
fi
if ldd "$baked" | grep -E 'libglib|libgobject|libgio|libgmodule'; then
  echo "check-baked-art: the baked-art game still loads glib" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # kind name args...
  local kind=$1 name=$2; shift 2
  local binary=build/release/wigdrop extra=()
  [ "$kind" = baked ] && binary=$baked extra=(--content build/release/baked-content)
  "$binary" --headless --screen 540x960 --seed 7 --prefs "$work/prefs-$kind-$name" "${extra[@]}" \
    --screenshot "$work/$name-$kind.png" "$@" >/dev/null
}
status=0
for shot in "Title --scene Title --frames 90" "StageSelect --scene StageSelect --frames 90" \
            "Stage1 --stage 1 --frames 150"; do
  read -r name args <<<"$shot"
  # shellcheck disable=SC2086
  shoot svg "$name" $args
  # shellcheck disable=SC2086
  shoot baked "$name" $args
  build/release/wigdrop-artbake compare "$work/$name-svg.png" "$work/$name-baked.png" || status=1
done
exit $status
