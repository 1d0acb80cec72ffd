// The counters of a level attempt as JSON object members, for the play command's result line.
#pragma once

#include <string>

namespace board {

class LevelSession;

// `"sessionId":…,"seconds":…,"powerCombinationsUsed":{"none":…,"Red+Blue":…},…` without the enclosing braces, in a
// fixed order, so that a caller can append them to an object of its own. Empty for a session
// without statistics.
std::string LevelSessionStatsJsonMembers(const LevelSession& session);

}  // namespace board
