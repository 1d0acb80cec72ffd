// The game's safe moments for the level release: triggers raise TriggerSync, the registry gathers
// them, and the provider turns every one into SafeToSync. This game registers only the change of
// the full screen to the main map.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

namespace Fablewick::LevelRelease {

using VantrelModules::LevelRelease::ILevelReleaseSyncEventProvider;

class ILevelReleaseSyncEventTrigger {
public:
    virtual ~ILevelReleaseSyncEventTrigger() = default;
    virtual engine::EventView<> TriggerSync() = 0;
};

class ILevelReleaseSyncEventTriggerRegistry : public ILevelReleaseSyncEventTrigger {
public:
    // A trigger already registered is ignored.
    virtual void Register(std::shared_ptr<ILevelReleaseSyncEventTrigger> levelReleaseSyncEventTrigger) = 0;
};

class SyncEventTriggerRegistry final : public ILevelReleaseSyncEventTriggerRegistry {
public:
    engine::EventView<> TriggerSync() override { return triggerSync; }
    void Register(std::shared_ptr<ILevelReleaseSyncEventTrigger> levelReleaseSyncEventTrigger) override;

private:
    engine::Event<> triggerSync;
    std::vector<std::shared_ptr<ILevelReleaseSyncEventTrigger>> registry;
    engine::Subscriptions subscriptions;
};

class LevelReleaseSyncEventProvider final : public ILevelReleaseSyncEventProvider {
public:
    explicit LevelReleaseSyncEventProvider(ILevelReleaseSyncEventTrigger& registry);
    engine::EventView<> SafeToSync() override { return safeToSync; }

private:
    engine::Event<> safeToSync;
    engine::Subscription triggered;
};

// Raised in the pre-change hook of every full-screen change whose next owner is the main map flow.
class ScreenChangedToMainMapLevelReleaseSyncEventTrigger final : public ILevelReleaseSyncEventTrigger {
public:
    using OwnerTest = std::function<bool(const screens::IFullScreenOwner&)>;
    // `isMainMapFlow` tells the main map flow among the owners. The manager may go first at the end
    // of a run; the trigger then has nothing to leave.
    ScreenChangedToMainMapLevelReleaseSyncEventTrigger(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, OwnerTest isMainMapFlow);
    ~ScreenChangedToMainMapLevelReleaseSyncEventTrigger() override;
    engine::EventView<> TriggerSync() override { return triggerSync; }

private:
    Fibers::Coroutine PreChange(std::shared_ptr<screens::ChangeInfo> changeInfo);

    std::weak_ptr<screens::IFullScreenManager> fullScreenManager;
    OwnerTest isMainMapFlow;
    engine::Event<> triggerSync;
};

// Raised whenever the view manager has faded to black.
class FadeToBlackLevelReleaseSyncEventTrigger final : public ILevelReleaseSyncEventTrigger {
public:
    explicit FadeToBlackLevelReleaseSyncEventTrigger(engine::EventView<> fadedToBlack);
    engine::EventView<> TriggerSync() override { return triggerSync; }

private:
    engine::Event<> triggerSync;
    engine::Subscription faded;
};

// Raised in the level-ended hook of every play flow created. Made with make_shared: the hooks reach
// it through a weak handle, as a flow may outlive it.
class LevelEndLevelReleaseSyncEventTrigger final : public ILevelReleaseSyncEventTrigger,
                                                   public std::enable_shared_from_this<LevelEndLevelReleaseSyncEventTrigger> {
public:
    explicit LevelEndLevelReleaseSyncEventTrigger(VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents);
    engine::EventView<> TriggerSync() override { return triggerSync; }

private:
    engine::Event<> triggerSync;
    engine::Subscription created;
};

}  // namespace Fablewick::LevelRelease
