#!/usr/bin/env bash
# Configures and builds what a user gets: the plug-ins of the native, win32
# and win64 builds (copied into dist/), plughost, the test signal maker and
# the two panel screenshot programs. No tests: test.sh builds those.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in native win32 win64; do
  echo "== building the $preset plug-ins"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset-deliverables"
done
