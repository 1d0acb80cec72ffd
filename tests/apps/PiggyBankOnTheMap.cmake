# The piggy bank through `bubbles map`: a first run takes a new player past the level that starts
# it; the next run over the same folder shows its tutorial, prints its state and coins after each
# level, and when the free-open level is reached opens it for free, printing the coins given, then
# closes the offer that follows.
set(folder "${WORK}/piggy-bank-map")
file(REMOVE_RECURSE "${folder}")
# A seed under which each of the levels played is won at its first attempt: the jar then holds
# 20 coins a level.
set(MAP_SEED 2)
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/MapRuns.cmake)

run_map(${folder} 7 first)
expect("${first}" "\npiggy bank  Tutorial  coins 0 / 500  next free opening at level 11\n" "reaching level 9 starts the piggy bank")
run_map(${folder} 3 second)
# The hot streak, running since the first run, shows its progress view at the session's start.
expect("${second}" "buttons view shown\n(hot streak  progress view closed\n)?piggy bank tutorial  closed OkButton\n" "the tutorial pops up on the map")
expect("${second}" "\npiggy bank  Locked  coins 20 / 500  next free opening at level 11\n" "a level won adds its coins")
expect("${second}" "\npiggy bank  FreeOpening  coins 40 / 500  next free opening at level 11\n" "the free-open level is reached")
expect("${second}" "\npiggy bank view  opened for free\ngift piggy bank  60 Coin  inventory [^\n]*110 Coin[^\n]*\npiggy bank offer  closed CloseButton\n"
       "the free opening gives the coins, then the offer shows")
file(REMOVE_RECURSE "${folder}")
