// UncompletedLevelAttempts: remembers on the device that a level attempt began (its first move)
// and has not ended, reports such an attempt after the next start-up, and counts the attempts
// since the last completed level.
#pragma once

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/levels/attempts/UncompletedLevelAttemptData.h"
#include "runtime/prefs/ILocalStorageObject.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace VantrelModules::CrashReporting {
class ICrashReporter;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IUncompletedLevelAttemptsObserver {
public:
    virtual ~IUncompletedLevelAttemptsObserver() = default;
    virtual void HandleUncompletedLevelAttempt(const UncompletedLevelAttempt& uncompletedLevelAttempt) = 0;
};

class IUncompletedLevelAttempts {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.IUncompletedLevelAttempts";
    virtual ~IUncompletedLevelAttempts() = default;
    // Appends the observer unless it is registered already; observers are told in this order.
    virtual void Register(std::shared_ptr<IUncompletedLevelAttemptsObserver> observer) = 0;
    // Raised at the end of every attempt (and for a pending one reported at start-up) with the
    // attempts since the last completed level, this one included.
    virtual engine::EventView<std::int32_t> LevelAttemptEnded() = 0;
    // The live stored object; saved after each change the record makes.
    virtual const UncompletedLevelAttemptData& Data() const = 0;
};

using UncompletedLevelAttemptStorage = VantrelPrefs::ILocalStorageObject<UncompletedLevelAttemptData>;

// Lives for the whole run (the level-playing builder makes it); its subscriptions go with it, and
// the hooks it leaves on flows do nothing once it is gone. Main thread only.
class UncompletedLevelAttempts final : public IUncompletedLevelAttempts {
public:
    static constexpr std::string_view Section = "UncompletedLevelAttempts";
    static constexpr std::string_view Key = "UncompletedLevelAttempt";

    // Loads the stored object and subscribes to PlayFlowCreated and BootCompleted. The events
    // must outlive the record or its subscriptions.
    UncompletedLevelAttempts(std::shared_ptr<UncompletedLevelAttemptStorage> storage, IPlayFlowEvents& playFlowEvents,
                             ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents,
                             std::shared_ptr<CrashReporting::ICrashReporter> crashReporter);
    UncompletedLevelAttempts(const UncompletedLevelAttempts&) = delete;
    UncompletedLevelAttempts& operator=(const UncompletedLevelAttempts&) = delete;

    // A record never set up on this device (or read back as new) starts with no pending attempt.
    void Initialize();

    void Register(std::shared_ptr<IUncompletedLevelAttemptsObserver> observer) override;
    engine::EventView<std::int32_t> LevelAttemptEnded() override { return levelAttemptEnded_; }
    const UncompletedLevelAttemptData& Data() const override { return data_; }

private:
    void OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow);
    void OnLevelStarted(const std::weak_ptr<ICorePlayFlow>& flow, const AttemptPtr& attempt);
    void OnMovesUsed(std::int32_t moves);
    void EndAttempt(bool completed);
    void OnBootCompleted();
    void Save();

    std::shared_ptr<UncompletedLevelAttemptStorage> storage_;
    std::shared_ptr<CrashReporting::ICrashReporter> crashReporter_;
    std::vector<std::shared_ptr<IUncompletedLevelAttemptsObserver>> observers_;
    std::weak_ptr<ICorePlayFlow> currentFlow_;
    AttemptPtr currentAttempt_;
    std::int32_t movesUsed_ = 0;
    UncompletedLevelAttemptData data_;
    engine::Event<std::int32_t> levelAttemptEnded_;
    // The hooks on flows hold this weakly: a flow may outlive the record.
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
    engine::Subscription movesUsedSubscription_;
    engine::Subscription playFlowCreated_;
    engine::Subscription bootCompleted_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
