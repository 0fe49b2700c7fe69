#!/usr/bin/env bash
# Takes docs/miraltea-verb-panel-linux.png and docs/corvelan-panel-linux.png:
# the Linux panels as the .so files draw them in X11 windows, opened by the
# native plughost in the states of the Windows pictures beside them in the
# README (the reverb on "Snare !  (Insert)", Corvelan's inputs spread at
# different gains). Needs a display:
#   scripts/with-display.sh scripts/screenshot-linux-panels.sh
set -euo pipefail
cd "$(dirname "$0")/.."

host=build/native/tools/plughost/plughost
mkdir -p docs
echo "== taking docs/miraltea-verb-panel-linux.png"
"$host" editor dist/linux64/MiralteaVerb.so --screenshot docs/miraltea-verb-panel-linux.png --program 13 --after 1200
echo "== taking docs/corvelan-panel-linux.png"
"$host" editor dist/linux64/Corvelan.so --screenshot docs/corvelan-panel-linux.png \
  --param 0=0.15 --param 1=0.45 --param 2=0.75 --param 3=1 --param 4=0.9 --param 5=0.55 --param 6=0.75 --param 7=0.3
