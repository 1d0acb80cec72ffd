# The helpers of the scripts that run `bubbles map` over a folder and read its lines. A script may set
# MAP_SEED before including this file; the runs take seed 1 otherwise.
if(NOT DEFINED MAP_SEED)
  set(MAP_SEED 1)
endif()
function(run_map folder levels out)
  execute_process(COMMAND ${BUBBLES} map --levels ${levels} --prefs ${folder} --seed ${MAP_SEED}
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "map --levels ${levels} exited ${rc}: ${errors}\n${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(expect text pattern why)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${why}: no line matching '${pattern}' in\n${text}")
  endif()
endfunction()

function(expect_none text pattern why)
  if(text MATCHES "${pattern}")
    message(FATAL_ERROR "${why}: a line matches '${pattern}' in\n${text}")
  endif()
endfunction()
