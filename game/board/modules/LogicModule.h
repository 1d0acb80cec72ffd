// The per-session turn rules the turn logic owns and drives: begun with the level, told of every turn's end, ended with the session.
#pragma once

namespace board {

class LevelSession;

// Owned by the turn logic; the session outlives every call. Each operation is empty here, so a
// module overrides only the moments it cares about.
class LogicModule {
public:
    virtual ~LogicModule() = default;
    virtual void Begin(LevelSession& session) { (void)session; }
    virtual void TurnCompleted(LevelSession& session) { (void)session; }
    virtual void End(LevelSession& session) { (void)session; }
};

}  // namespace board
