# The win32 build's tests that run its DLLs: this machine cannot execute
# i386 code, so the native build's emulation host runs them (see
# CMakeLists.txt here). The native build must be built first; its folder
# and its plug-ins' folder are cache settings.
set(NATIVE_BUILD_DIR ${CMAKE_SOURCE_DIR}/build/native CACHE PATH "The native build, which holds the emulation host")
set(NATIVE_DIST_DIR ${CMAKE_SOURCE_DIR}/dist/linux64 CACHE PATH "The native build's plug-ins")
set(EMULATION_HOST_DIR ${NATIVE_BUILD_DIR}/tests/emulation)

add_test(NAME emulated_win32_dlls COMMAND ${EMULATION_HOST_DIR}/win32_dll_test)
set_tests_properties(emulated_win32_dlls PROPERTIES
  ENVIRONMENT "WIN32_PLUGIN_DIR=${DIST_DIR};NATIVE_PLUGIN_DIR=${NATIVE_DIST_DIR}")

# The plughost scenarios, with plughost_i386 as the host.
set(EMULATED_WORK ${CMAKE_CURRENT_BINARY_DIR}/emulated_work)
file(MAKE_DIRECTORY ${EMULATED_WORK})
add_test(NAME emulated_test_files COMMAND ${NATIVE_BUILD_DIR}/tests/integration/make_test_files
  WORKING_DIRECTORY ${EMULATED_WORK})
set_tests_properties(emulated_test_files PROPERTIES FIXTURES_SETUP emulated_files)

function(add_emulated_scenario script plugin)
  add_test(NAME emulated_${script}
    COMMAND ${CMAKE_COMMAND}
      -DPLUGHOST=${EMULATION_HOST_DIR}/plughost_i386
      -DEMULATOR=
      -DWORK=${EMULATED_WORK}
      -DTARGET_WINDOWS=1
      -DPLUGIN=${DIST_DIR}/${plugin}.dll
      -P ${CMAKE_SOURCE_DIR}/tests/integration/scenarios/${script}.cmake)
  set_tests_properties(emulated_${script} PROPERTIES FIXTURES_REQUIRED emulated_files)
endfunction()

add_emulated_scenario(gain_info ZOVaGain)
add_emulated_scenario(gain_process ZOVaGain)
add_emulated_scenario(bad_wavs ZOVaGain)
add_emulated_scenario(bad_arguments ZOVaGain)
add_emulated_scenario(bench ZOVaGain)
add_emulated_scenario(bench_several ZOVaGain)
add_emulated_scenario(mono_info ZOVaMono)
add_emulated_scenario(mono_process ZOVaMono)
add_emulated_scenario(reverb_smoke MiralteaVerb)
add_emulated_scenario(reverb_presets MiralteaVerb)
add_emulated_scenario(reverb_tail MiralteaVerb)
add_emulated_scenario(presets_command MiralteaVerb)
add_emulated_scenario(reverb_json MiralteaVerb)
add_emulated_scenario(panner_smoke Corvelan)
add_emulated_scenario(panner_by_name Corvelan)
