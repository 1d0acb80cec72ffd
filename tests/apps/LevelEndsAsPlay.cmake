# Runs `bubbles level MAP NUMBER` and `bubbles play ASSET` with the aimer and fails unless both exit
# 0 and the winning turn ends alike: the moves left on the turn that got the level ready for its
# aftermath, and the bonus round's line. (The two aim from different muzzles, so the turns before
# may differ; a level the aimer wins in both ends the same way.)
foreach(which LEVEL PLAY)
  separate_arguments(args UNIX_COMMAND "${${which}}")
  execute_process(COMMAND ${BUBBLES} ${args} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${${which}} exited ${rc}:\n${out}")
  endif()
  if(NOT out MATCHES "  moves (-?[0-9]+)  ReadyForAftermath  [^\n]*\n(bonus round  [^\n]*)\n")
    message(FATAL_ERROR "${${which}} printed no winning turn followed by its bonus round:\n${out}")
  endif()
  set(moves_${which} "${CMAKE_MATCH_1}")
  set(bonus_${which} "${CMAKE_MATCH_2}")
endforeach()
if(NOT moves_LEVEL STREQUAL moves_PLAY OR NOT bonus_LEVEL STREQUAL bonus_PLAY)
  message(FATAL_ERROR "the winning turns differ: level: moves ${moves_LEVEL}, ${bonus_LEVEL}; play: moves ${moves_PLAY}, ${bonus_PLAY}")
endif()
