# plughost bench on two plug-ins in one run (PLUGIN, then SECOND or PLUGIN
# again): a numbered line per plug-in, then its rows, each with its median
# time against plug-in 1's for the same entry.
include(${CMAKE_CURRENT_LIST_DIR}/../plughost_check.cmake)

if(NOT SECOND)
  set(SECOND "${PLUGIN}")
endif()
set(number "[0-9]+\\.[0-9]")
set(figures "${number} / ${number} / ${number} +${number}x / ${number}x / ${number}x")
check_plughost(ARGS bench "${PLUGIN}" "${SECOND}" --block 64 --seconds 0.05 --runs 3 EXIT 0
  STDOUT
    "bench 2 plug-ins taking turns run by run, 44100 Hz, blocks of 64, 0.050 s of noise per run, 3 runs per entry"
    "  1: ${PLUGIN}, 2 in, 2 out"
    "  2: ${SECOND}, 2 in, 2 out"
  STDOUT_MATCHES
    "  plug-in +entry +ns per frame \\(min / median / max\\) +realtime factor \\(best / median / worst\\) +time vs 1"
    "  1 +overwriting +${figures} +1\\.00x"
    "  2 +overwriting +${figures} +[0-9]+\\.[0-9][0-9]x"
    "  1 +adding +${figures} +1\\.00x"
    "  2 +adding +${figures} +[0-9]+\\.[0-9][0-9]x")
check_plughost(ARGS bench "${PLUGIN}" missing.so EXIT 1 STDERR "plughost: cannot load 'missing.so': no such file")
