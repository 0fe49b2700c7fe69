#!/usr/bin/env bash
# Runs the tests of each build. win32 checks its files and runs its DLLs in
# the native build's i386 emulation host (this machine cannot run 32-bit
# code otherwise), so the native build must be built first. engine-i686
# runs the reverb engine's tests as 32-bit code under QEMU, which, unlike
# the i386 emulation host, has AVX2: the 32-bit AVX2 kernels. native-asan
# runs every native test under AddressSanitizer and UndefinedBehaviorSanitizer,
# native-tsan the thread stress tests under ThreadSanitizer; any report
# fails. Stops at the first target that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in win32 win64 native engine-i686 native-asan native-tsan; do
  echo "== testing $preset"
  ctest --preset "$preset" --timeout 600
done
