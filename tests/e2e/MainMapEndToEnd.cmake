# The main map end to end through `bubbles map`, which boots the whole game: a new player's first
# boot plays the story (level 1) and hands the screen to the map, which streams and places its dots
# with the avatar at the farthest one; the scripted player plays level after level through the play
# flow, each result is stored, the avatar walks and the next level opens by itself; at the gate the
# gate flow grants its rewards and the level behind it opens. A second run over the same folder
# continues where the first stopped and grants nothing twice; the same arguments print the same
# bytes. The game synchronises with the in-process game web service before every change to the map,
# so the change back to the map after a level patches that level's new stars to the service. After
# each win the signed-in player's best goes to the service and the level's leaderboard shows: the
# player alone, or among the rivals the service keeps for that level.
set(prefs "${WORK}/prefs")
set(other "${WORK}/other")
set(rivals "${WORK}/rivals")
file(REMOVE_RECURSE "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/MapRuns.cmake)

run_map("${prefs}" 6 first)
expect("${first}" "^map Main  dots 12  gates 1  farthest dot 0  inventory 5 Life, 5 TournamentLife  seed 1\n" "a new player starts before the story")
expect("${first}" "buttons view shown\nmap shown" "the buttons view shows over the map")
expect("${first}" "map shown  segments [1-9][0-9]*  dots placed [1-9][0-9]*  avatar at dot 1\n" "after the story the map streams its segments and dots")
expect("${first}" "tap  dot 1  level 2\nstart view  level 2\n" "the first dot after the story is tapped and opens its level")
foreach(level 2 3 4 5)
  math(EXPR dot "${level} - 1")
  expect("${first}" "attempt Completed  level ${level}  points [0-9]+\nleaderboard  level ${level}  rows 1  place 1\nresult view  level ${level}  closed NextLevel\nstored le  dot ${dot}  stars [123]\nfinal action NextLevel\n(gift Booster Unlocked![^\n]*\n)?walk  to dot ${level}\n"
         "level ${level} is completed, stored and walked past")
endforeach()
foreach(level 3 4 5 7 8)
  expect("${first}" "start view  level ${level}  opened by itself" "level ${level} opens without a tap")
endforeach()
# The paintbrush is unlocked from the start: its unlock gift comes once, after the first level won.
expect("${first}" "final action NextLevel\ngift Booster Unlocked!  3 BoosterPaintbrush  inventory 3 BoosterPaintbrush, 5 Life, 5 TournamentLife\nwalk  to dot 2\n"
       "the paintbrush's unlock gift follows the first level won")
string(REGEX MATCHALL "gift Booster Unlocked!" unlockGifts "${first}")
list(LENGTH unlockGifts unlockGiftCount)
if(NOT unlockGiftCount EQUAL 1)
  message(FATAL_ERROR "the paintbrush's unlock gift comes once, not ${unlockGiftCount} times:\n${first}")
endif()
# The first map visit that opens no level by itself, the one after the gate, shows the tournament's
# unlock: its free tickets, the tournament map, whose select view the player dismisses, and back on
# the main map the level behind the gate is tapped.
expect("${first}" "walk  to dot 5\ngift Gate Rewards!  1 BoosterSuperAim, 50 Coin  inventory [1-3] BonusDrop, 3 BoosterPaintbrush, 1 BoosterSuperAim, 50 Coin, 5 Life, 5 TournamentLife\ntournament  unlocked view  continued\ntournament  select view dismissed\ntap  dot 6  level 6\n"
       "the gate flow grants the first gate's rewards, the tournament's unlock shows once and the level behind the gate is played")
string(REGEX MATCHALL "tournament  unlocked view" unlockViews "${first}")
list(LENGTH unlockViews unlockViewCount)
if(NOT unlockViewCount EQUAL 1)
  message(FATAL_ERROR "the tournament's unlock shows once, not ${unlockViewCount} times:\n${first}")
endif()
expect("${first}" "inventory [^\n]*3 TicketBronze" "the unlock gives the 3 free Bronze tickets")
expect("${first}" "stored le  dot 6  stars [123]\nfinal action NextLevel\nwalk  to dot 7\n" "the level behind the gate is stored and walked past")
# Ten completed moves since the last bonus piece (the story level's shot among them) let a level
# start with one; each cleared is a drop, held below the level that opens the Fortune Cat.
expect("${first}" "final  levels played 6  farthest dot 8  inventory 3 BonusDrop, 3 BoosterPaintbrush, 1 BoosterSuperAim, 50 Coin, 5 Life, 3 TicketBronze, 5 TournamentLife  lives 5"
       "the run stops after its six levels")
expect_none("${first}" "tap  dot [2-57-9]" "only the first dot and the one after the tournament's unlock are tapped")
# Nothing else synchronises after the sixth level: its stars reached the service by the change
# back to the map that followed it. The story level is the service's first, with the stars of the
# points its one shot made.
string(REGEX MATCHALL "stored le  dot [0-9]+  stars [0-9]" stored "${first}")
expect("${first}" "\ncloud le  0_0 stars [0-3]  0_1 stars [123]  0_2 stars [123]  0_3 stars [123]  0_4 stars [123]  0_5 stars [123]  0_6 stars [123]\n?$"
       "the service holds the stars of the story and all six levels")
list(GET stored -1 last)
string(REGEX REPLACE ".*stars " "" lastStars "${last}")
expect("${first}" "0_6 stars ${lastStars}\n?$" "the sixth level's stars were patched as stored")

run_map("${prefs}" 1 second)
expect("${second}" "^map Main  dots 12  gates 1  farthest dot 8  inventory 3 BonusDrop, 3 BoosterPaintbrush, 1 BoosterSuperAim, 50 Coin, 5 Life, 3 TicketBronze, 5 TournamentLife" "the second run reads the stored progress")
expect("${second}" "avatar at dot 8\ntap  dot 8  level 8\n" "it continues at the farthest dot")
expect("${second}" "stored le  dot 8  stars [123]" "the new result is stored")
# The player is signed in, so its lives regenerate up to the signed-in maximum of 8: the hour
# between the runs brought two.
expect("${second}" "final  levels played 1  farthest dot 9  inventory 3 BonusDrop, 3 BoosterPaintbrush, 1 BoosterSuperAim, 50 Coin, 7 Life, 3 TicketBronze, 5 TournamentLife" "the gate's rewards were granted once")
expect_none("${second}" "gift" "the open gate grants nothing again")
expect("${second}" "0_6 stars [123]  0_7 stars [123]\n?$" "the second run patches its level onto the kept record")

run_map("${other}" 6 again)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same arguments over a new folder printed other bytes:\n${first}\n----\n${again}")
endif()

# Three rivals on level 2 (leaderboard 1), kept in the in-process service's folder: the player's
# best is placed among them, between the two above and the one below.
file(WRITE "${rivals}/game-web-service/leaderboards.json"
     [=[{"bests": {}, "rivals": {"1": {"ana": 99000, "bo": 98000, "cy": 10}}}]=])
run_map("${rivals}" 1 among)
expect("${among}" "attempt Completed  level 2  points [0-9]+\nleaderboard  level 2  rows 4  place 3\n" "the player's row is placed among the three rivals")
file(READ "${rivals}/game-web-service/leaderboards.json" kept)
expect("${kept}" "\"map-player\":[1-9][0-9]*" "the service keeps the player's best")

execute_process(COMMAND ${BUBBLES} map --levels 0 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--levels wants")
  message(FATAL_ERROR "a bad --levels gave ${rc}: ${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
