#!/usr/bin/env bash
# Takes the reference pictures in tests/panel_pictures: each panel in each
# compared state, as the win64 DLL draws it under Wine. The win64 tests
# check the DLLs still draw them exactly; the native tests compare the Linux
# panels against them. Needs a display:
#   scripts/with-display.sh scripts/take-panel-references.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/win64
echo "== building the panels and panel_picture in $build"
[ -f "$build/CMakeCache.txt" ] || cmake --preset win64 >/dev/null
cmake --build "$build" --target MiralteaVerb Corvelan panel_picture >/dev/null

mkdir -p tests/panel_pictures
for plugin in MiralteaVerb Corvelan; do
  dll=$(find "$build/effects" -name "$plugin.dll" | head -1)
  for state in default program host-change; do
    echo "== tests/panel_pictures/$plugin-$state.png"
    WINE_PREFIX_DIR="$PWD/$build/wineprefix" tools/wine-run.sh \
      "$build/tests/gui_support/panel_picture.exe" "$dll" "tests/panel_pictures/$plugin-$state.png" "$state"
  done
done
WINEPREFIX="$PWD/$build/wineprefix" /usr/lib/wine/wineserver -w
