/*
 * Relays signals along a chain of events: a trigger invokes its own event, the registry re-raises
 * it as its own, and the provider raises its event in turn. Each link is a handler that captures
 * this, so the object must stay at its address while its subscription is held. No signal is
 * recorded here, so this code has nothing to replay to a later subscriber.
 */
#include "game/progression/liveops/levelrelease/LevelReleaseSync.h"

#include <stdexcept>

#include <algorithm>

namespace Fablewick::LevelRelease {

// Duplicates are found by pointer identity, so two separate triggers of the same type are both
// accepted. Without that check a trigger added twice would raise the registry's event twice per
// signal. The stored pointer keeps the trigger alive as long as the registry.
void SyncEventTriggerRegistry::Register(std::shared_ptr<ILevelReleaseSyncEventTrigger> levelReleaseSyncEventTrigger) {
    if (!levelReleaseSyncEventTrigger) return;
    if (std::find(registry.begin(), registry.end(), levelReleaseSyncEventTrigger) != registry.end()) return;
    registry.push_back(levelReleaseSyncEventTrigger);
    subscriptions += levelReleaseSyncEventTrigger->TriggerSync().Subscribe([this] { triggerSync.Invoke(); });
}

LevelReleaseSyncEventProvider::LevelReleaseSyncEventProvider(ILevelReleaseSyncEventTrigger& registry) {
    triggered = registry.TriggerSync().Subscribe([this] { safeToSync.Invoke(); });
}

ScreenChangedToMainMapLevelReleaseSyncEventTrigger::ScreenChangedToMainMapLevelReleaseSyncEventTrigger(
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager, OwnerTest isMainMapFlow)
    : fullScreenManager(fullScreenManager), isMainMapFlow(std::move(isMainMapFlow)) {
    // Inside the constructor the name means the shared_ptr parameter, which hides the weak member
    // of the same name.
    if (!fullScreenManager) throw std::invalid_argument("ScreenChangedToMainMapLevelReleaseSyncEventTrigger needs the full-screen manager");
    fullScreenManager->PreChange().Register(this, &ScreenChangedToMainMapLevelReleaseSyncEventTrigger::PreChange);
}

// The key is built from the same object and method that were registered, which is how the manager
// finds the hook to drop.
ScreenChangedToMainMapLevelReleaseSyncEventTrigger::~ScreenChangedToMainMapLevelReleaseSyncEventTrigger() {
    if (const auto manager = fullScreenManager.lock())
        manager->PreChange().Unregister(screens::HookKey::Of(this, &ScreenChangedToMainMapLevelReleaseSyncEventTrigger::PreChange));
}

// Without change details, a next owner or a test, the hook finishes without raising anything.
Fibers::Coroutine ScreenChangedToMainMapLevelReleaseSyncEventTrigger::PreChange(std::shared_ptr<screens::ChangeInfo> changeInfo) {
    if (changeInfo && changeInfo->NextOwner && isMainMapFlow && isMainMapFlow(*changeInfo->NextOwner)) triggerSync.Invoke();
    co_return;
}

FadeToBlackLevelReleaseSyncEventTrigger::FadeToBlackLevelReleaseSyncEventTrigger(engine::EventView<> fadedToBlack) {
    faded = fadedToBlack.Subscribe([this] { triggerSync.Invoke(); });
}

LevelEndLevelReleaseSyncEventTrigger::LevelEndLevelReleaseSyncEventTrigger(
    VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents) {
    // weak_from_this is called when a flow arrives, not in the constructor, where it would still
    // be empty.
    created = playFlowEvents.PlayFlowCreated().Subscribe([this](const auto& flow) {
        if (!flow) return;
        // The flow may outlive this trigger: the hook reaches it through a weak handle.
        std::weak_ptr<LevelEndLevelReleaseSyncEventTrigger> self = weak_from_this();
        flow->LevelEndedHook().Register({screens::HookKey::NewToken(), [self](auto) -> Fibers::Coroutine {
                                             if (auto trigger = self.lock()) trigger->triggerSync.Invoke();
                                             co_return;
                                         }});
    });
}

}  // namespace Fablewick::LevelRelease
