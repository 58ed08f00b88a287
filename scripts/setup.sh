#!/usr/bin/env bash
# One entry point for a fresh machine: installs what is missing, configures, builds, and then
# plays the game, runs the tests or runs the sanitizer build of the tests.
#   scripts/setup.sh play [game options]   build and start the game
#   scripts/setup.sh test                  build (release) and run the test suite
#   scripts/setup.sh sanitize              build with ASan+UBSan and run the test suite
#   scripts/setup.sh build                 build only
#   scripts/setup.sh sanitize-configure    configure build/asan only (scripts/fuzz.sh builds there)
#   scripts/setup.sh package               build (release) and make the Debian package in build/package
#   scripts/setup.sh baked                 build the baked-art game (for ports: FreeType text, no
#                                          fontconfig) in build/baked and run the test suite there
#                                          (not in CI: a third full build)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev librsvg2-dev
  libvorbis-dev libogg-dev libfontconfig-dev libfreetype-dev
  desktop-file-utils appstream dpkg-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  mono-mcs mono-runtime
  locales
  python3 imagemagick
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

JOBS=$(nproc)
build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
}

# The one configuration of build/asan, shared with scripts/fuzz.sh.
sanitize_configure() {
  CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWIGDROP_SANITIZE=ON \
    -DWIGDROP_FUZZ=ON -DWIGDROP_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DWIGDROP_TEST_OPTIMIZE=-O0 >/dev/null
}

cmd=${1:-play}
[ $# -gt 0 ] && shift
install_missing
case "$cmd" in
  build) build build/release -DCMAKE_BUILD_TYPE=Release ;;
  play)
    build build/release -DCMAKE_BUILD_TYPE=Release
    exec build/release/wigdrop "$@" ;;
  test)
    build build/release -DCMAKE_BUILD_TYPE=Release
    ctest --test-dir build/release -j"$JOBS" --output-on-failure --timeout 300 ;;
  sanitize)
    # Light optimisation and line tables only: the sanitizer build is the slowest part of CI. It
    # is a clang build (so the tree is kept compiling with clang too) that also holds the fuzz
    # targets: scripts/fuzz.sh and scripts/soak.sh use it as it is.
    sanitize_configure
    cmake --build build/asan -j"$JOBS"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
      ctest --test-dir build/asan -j"$JOBS" --output-on-failure --timeout 600 ;;
  sanitize-configure) sanitize_configure ;;
  package)
    build build/release -DCMAKE_BUILD_TYPE=Release
    rm -f build/package/*.deb
    (cd build/release && cpack -B "$PWD/../package" >/dev/null)
    ls build/package/*.deb ;;
  baked)
    build build/baked -DCMAKE_BUILD_TYPE=Release -DWIGDROP_BAKED_ART=ON -DWIGDROP_FONTCONFIG=OFF
    ctest --test-dir build/baked -j"$JOBS" --output-on-failure --timeout 300 ;;
  *) echo "usage: scripts/setup.sh play|test|sanitize|sanitize-configure|build|package|baked" >&2; exit 2 ;;
esac
