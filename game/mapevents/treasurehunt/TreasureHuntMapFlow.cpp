/*
 * Drives the hunt's map from the manager's state: the playable dot, the avatar's place and the
 * step after an attempt are read from the manager anew on each call, so the map keeps no progress
 * of its own. After an attempt the avatar's walk runs first, then one decision is taken and
 * carried out. Claiming the chest and ending the hunt both close the map.
 */
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"

#include "game/levels/assets/LevelAsset.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "game/mapevents/treasurehunt/TreasureHuntPlayFlow.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

namespace {

// A level is the chest by the type of its asset, not by its place in the set; an invalid proxy is
// never the chest.
bool IsChest(const levels::LevelProxy& proxy) {
    if (!proxy.IsValid()) return false;
    return std::dynamic_pointer_cast<levels::RewardLevelAsset>(proxy.LevelAsset()) != nullptr;
}

}  // namespace

// The base is built before the members, so managerValue is still filled when its map identifier is
// read and is moved from only afterwards. It must not be null.
TreasureHuntMapFlow::TreasureHuntMapFlow(std::shared_ptr<TreasureHuntManager> managerValue, std::shared_ptr<SagaCore::IMapFacade> mapFacade,
                                         screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                                         std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> factory)
    : EventMapFlow(managerValue->GetFinalMapIdentifier(), std::move(mapFacade), fullScreenManager, flowStack),
      manager(std::move(managerValue)),
      playFlowFactory(std::move(factory)) {}

// Without an active instance the manager answers -1, which makes dot 0 the farthest. With level 4
// completed it is dot 5.
int TreasureHuntMapFlow::GetFarthestUnlockedDotIndex() { return manager->FarthestCompletedLevel() + 1; }

std::optional<SagaCore::SagaAvatarInfo> TreasureHuntMapFlow::CreateMeAvatarInfo() {
    return SagaCore::SagaAvatarInfo{nullptr, manager->FarthestCompletedLevel() + 1};
}

std::shared_ptr<TreasureHuntInstanceCustomData> TreasureHuntMapFlow::CustomData() const { return manager->CustomData(); }

std::shared_ptr<screens::IFlow> TreasureHuntMapFlow::CreateFlowForDot(int dotIndex) {
    if (dotIndex == manager->FarthestCompletedLevel() + 1)
        return std::make_shared<TreasureHuntPlayFlow>(manager, manager->GetNextLevel(), playFlowFactory);
    // An earlier dot takes the progress back to it; saved with the next save of the settings.
    if (const auto data = CustomData()) {
        // With level 5 completed, choosing dot 2 stores 2, and dot 3 becomes the playable one.
        data->farthestCompletedLevel = dotIndex;
        GetMapContentController().Refresh();
    }
    // Such a choice has no level to play; it changes just the progress and the map's content.
    return nullptr;
}

// The order of the checks matters. With 0 seconds left and the chest next, the result is
// ClaimChest, not EndHunt; with 0 seconds and a normal level it is EndHunt; with 30 seconds and an
// invalid level it is Nothing.
AfterAttempt TreasureHuntMapFlow::DecideAfterAttempt(int nextDotIndexToOpen) const {
    const levels::LevelProxy level = manager->GetLevel(nextDotIndexToOpen);
    const bool chest = IsChest(level);
    const int secondsLeft = manager->SecondsLeft();
    const auto data = CustomData();
    if (secondsLeft >= 1 && level.IsValid() && !chest) return AfterAttempt::StartNextLevel;
    // The chest is paid also when the time ran out during the level before it.
    if (chest && data && !data->rewardClaimed) return AfterAttempt::ClaimChest;
    // A hunt whose chest is already claimed, or whose data is gone, has nothing left to end here.
    if (secondsLeft <= 0 && data && !data->rewardClaimed) return AfterAttempt::EndHunt;
    return AfterAttempt::Nothing;
}

Fibers::Coroutine TreasureHuntMapFlow::PostPlayFlowSequence(int nextDotIndexToOpen) { return AfterAttemptSequence(this, nextDotIndexToOpen); }

// The routine holds self as a plain pointer and does not keep the map flow alive, so the flow must
// outlive it.
Fibers::Coroutine TreasureHuntMapFlow::AfterAttemptSequence(TreasureHuntMapFlow* self, int nextDotIndexToOpen) {
    Fibers::Coroutine walk = self->AnimateAvatarProgressIfAny();
    co_yield std::move(walk);
    // Decided after the walk, so time that ran out during it counts.
    switch (self->DecideAfterAttempt(nextDotIndexToOpen)) {
        case AfterAttempt::StartNextLevel:
            self->StartFlowForDot(nextDotIndexToOpen);
            break;
        case AfterAttempt::ClaimChest: {
            Fibers::Coroutine claim = self->manager->ClaimReward();
            co_yield std::move(claim);
            // The map closes only once the claim, with its gift, has run to its end.
            self->End();
            break;
        }
        case AfterAttempt::EndHunt: {
            // Deactivated before the view is shown, so the hunt's end does not wait for the player
            // to close it.
            self->manager->DeactivateFeature();
            Fibers::Coroutine ended = self->manager->ShowEventEndedView();
            co_yield std::move(ended);
            self->End();
            break;
        }
        case AfterAttempt::Nothing:
            break;
    }
}

// The views port is itself the overlay, so the reference is good as long as the manager's services
// hold it.
MapEvents::IEventMapOverlay& TreasureHuntMapFlow::Overlay() { return manager->Views(); }

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
