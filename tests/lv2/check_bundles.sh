#!/usr/bin/env bash
# The bundles as the LV2 tools read them: lv2ls lists exactly the four
# plug-ins, lv2info reads each without a word on stderr and shows every port
# and preset, and sord_validate finds every class and property we use in
# the LV2 schemas the system has installed.
#   check_bundles.sh BUNDLES_DIR SCHEMA_DIR
set -uo pipefail
bundles=$(cd "$1" && pwd)
schemas=$(cd "$2" && pwd)
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
base=urn:zov-audio:lv2:
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

listed=$(LV2_PATH=$bundles lv2ls 2>&1)
expected=$(printf '%s\n' ${base}Corvelan ${base}MiralteaVerb ${base}ZOVaGain ${base}ZOVaMono)
[ "$listed" = "$expected" ] || fail "lv2ls lists:"$'\n'"$listed"

# name, ports, presets, class as lv2info names it
while read -r name ports presets class; do
  info=$(LV2_PATH=$bundles:$schemas lv2info "$base$name" 2>"$errors")
  [ -s "$errors" ] && fail "lv2info $name says: $(cat "$errors")"
  shown=$(grep -c $'^\tPort [0-9]*:' <<<"$info")
  [ "$shown" = "$ports" ] || fail "$name: lv2info shows $shown ports, not $ports"
  listedPresets=$(sed -n '/Presets:/,/^$/p' <<<"$info" | grep -c $'^\t         ')
  [ "$listedPresets" = "$presets" ] || fail "$name: lv2info lists $listedPresets presets, not $presets"
  grep -q "Class: *${class//_/ }\$" <<<"$info" || fail "$name: not shown as $class"
  report=$(sord_validate "$schemas"/*.lv2/*.ttl "$bundles/$name.lv2"/*.ttl 2>&1)
  grep -q '^Found 0 errors' <<<"$report" && ! grep -qi 'warn' <<<"$report" ||
    fail "sord_validate $name:"$'\n'"$report"
done <<'TABLE'
ZOVaGain 6 0 Amplifier_Plugin
ZOVaMono 5 0 Mixer_Plugin
MiralteaVerb 22 25 Reverb_Plugin
Corvelan 22 16 Spatial_Plugin
TABLE

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the four bundles read cleanly"
