#!/usr/bin/env bash
# Checks a built .deb as a user would meet it: unpacks it into a throwaway root (no dpkg -i, so
# nothing of the machine changes), moves the unpacked tree elsewhere to show that the game finds
# its data relative to itself, plays stage 1 with the built-in player, checks that the content's
# index lists the installed files, and validates the desktop entry and the AppStream metadata.
#   scripts/check-package.sh build/package/wigdrop_*.deb
set -euo pipefail
deb=${1:?usage: scripts/check-package.sh PACKAGE.deb}
[ -f "$deb" ] || { echo "check-package: no such file: $deb" >&2; exit 2; }
work=$(mktemp -d)
# The games played here keep their desktop settings there too, never in the user's own folder.
export WIGDROP_CONFIG="$work/config"
trap 'rm -rf "$work"' EXIT

dpkg -x "$deb" "$work/root"
mv "$work/root/usr" "$work/moved"
dir="$work/moved"

# A clean environment: no content folder given, none compiled in that matters.
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  "$dir/bin/wigdrop" --headless --stage 1 --autoplay --seconds 45 --prefs "$work/prefs" \
  --events "$work/events.jsonl" >"$work/out.txt" 2>&1 || {
    echo "check-package: the installed game failed:" >&2; cat "$work/out.txt" >&2; exit 1; }
if ! grep -q '"event":"game_end".*"cleared":true\|"cleared":true.*"event":"game_end"' "$work/events.jsonl"; then
  echo "check-package: the installed game did not clear stage 1" >&2
  grep -E 'game_end|error' "$work/events.jsonl" >&2 || true
  exit 1
fi
if grep -q '"event":"error"' "$work/events.jsonl"; then
  echo "check-package: the installed game reported errors:" >&2
  grep '"event":"error"' "$work/events.jsonl" >&2
  exit 1
fi

# The game finds content through the installed index only where it can: it must list exactly the
# installed files.
data="$dir/share/wigdrop"
if ! diff <(grep -v '^#' "$data/index.txt" | LC_ALL=C sort) \
          <(cd "$data" && find . -type f ! -name index.txt | sed 's|^\./||' | LC_ALL=C sort) >"$work/index.diff"; then
  echo "check-package: the installed index.txt and the installed content differ (< index only, > tree only):" >&2
  cat "$work/index.diff" >&2
  exit 1
fi
if grep -q "has no index.txt" "$work/out.txt"; then
  echo "check-package: the installed game looked for content without an index:" >&2
  grep "has no index.txt" "$work/out.txt" >&2
  exit 1
fi

desktop-file-validate "$dir"/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$dir"/share/metainfo/*.metainfo.xml
for size in 48 256; do
  [ -s "$dir/share/icons/hicolor/${size}x${size}/apps/$(basename "$dir"/share/applications/*.desktop .desktop).png" ] ||
    { echo "check-package: no ${size}px icon" >&2; exit 1; }
done
echo "check-package: $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB packed," \
     "$(du -sk "$dir/share/wigdrop" | cut -f1) KiB of content installed; stage 1 cleared"
