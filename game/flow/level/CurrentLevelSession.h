// The holder of the current level session, one for the whole run: the session factory writes it,
// the queue-relevancy services and the in-level consequences read it.
#pragma once

#include <memory>
#include <utility>

namespace board {
class LevelSession;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ILevelSessionGetter {
public:
    virtual ~ILevelSessionGetter() = default;
    // None before the first level; the last session after a level ended.
    virtual std::shared_ptr<board::LevelSession> GetCurrentLevelSession() const = 0;
};

class ILevelSessionSetter {
public:
    virtual ~ILevelSessionSetter() = default;
    virtual void SetCurrentLevelSession(std::shared_ptr<board::LevelSession> session) = 0;
};

class ICurrentLevelSession : public ILevelSessionGetter, public ILevelSessionSetter {};

// Shares the session with its readers, so the last one stays readable after its level.
class CurrentLevelSession final : public ICurrentLevelSession {
public:
    std::shared_ptr<board::LevelSession> GetCurrentLevelSession() const override { return levelSession_; }
    void SetCurrentLevelSession(std::shared_ptr<board::LevelSession> session) override { levelSession_ = std::move(session); }

private:
    std::shared_ptr<board::LevelSession> levelSession_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
