# cmake -DEMULATOR=... -DPROGRAM=panel_picture.exe -DPLUGIN=X.dll -DSTATE=... -DREFERENCE=X.png -DOUTPUT=out.png -P
# The Windows panel in one compared state must still be, byte for byte, the
# committed reference picture the Linux panels are compared against.
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" "${PLUGIN}" "${OUTPUT}" "${STATE}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "panel_picture failed (${failed})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}" "${REFERENCE}" RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the panel now draws ${OUTPUT}, not ${REFERENCE}: if the change is meant, "
    "take the references again (scripts/take-panel-references.sh)")
endif()
