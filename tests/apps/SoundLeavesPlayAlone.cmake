# Plays with sound on and with --no-sound: both runs must exit 0 and print the same bytes, since
# the sounds draw from a stream of their own.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${BUBBLES} ${args} OUTPUT_VARIABLE heard RESULT_VARIABLE rc1)
execute_process(COMMAND ${BUBBLES} ${args} --no-sound OUTPUT_VARIABLE silent RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "exit ${rc1} and ${rc2}")
endif()
if(NOT heard STREQUAL silent)
  message(FATAL_ERROR "the output differs with --no-sound:\n${heard}\n----\n${silent}")
endif()
if(heard STREQUAL "")
  message(FATAL_ERROR "nothing printed")
endif()
