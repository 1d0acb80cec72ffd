# Runs `bubbles level MAP NUMBER` and `bubbles play ASSET` with the aimer and fails unless both exit
# 0 and each ends its win as `play` does: the turn that got the level ready for its aftermath tells
# the moves left then, and the bonus round that follows plays exactly those balls. (The booted
# game's level draws its pieces from the game's own stream and aims from the cannon's muzzle, so
# the two play different turns; the way a win ends is the same.)
foreach(which LEVEL PLAY)
  separate_arguments(args UNIX_COMMAND "${${which}}")
  execute_process(COMMAND ${BUBBLES} ${args} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${${which}} exited ${rc}:\n${out}")
  endif()
  if(NOT out MATCHES "  moves (-?[0-9]+)  ReadyForAftermath  [^\n]*\nbonus round  balls ([0-9]+)  [^\n]*\n")
    message(FATAL_ERROR "${${which}} printed no winning turn followed by its bonus round:\n${out}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "${${which}}: the winning turn left ${CMAKE_MATCH_1} moves, but the bonus round played ${CMAKE_MATCH_2} balls:\n${out}")
  endif()
endforeach()
