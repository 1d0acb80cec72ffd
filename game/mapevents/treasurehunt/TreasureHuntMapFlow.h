// The hunt's own map, an event map over the hunt's map identifier: the playable dot is the one
// after the farthest completed level; after each attempt the next level's start view opens by
// itself while time is left, the chest is claimed when reached, and a hunt whose time ran out ends
// with the ended view and closes the map.
#pragma once

#include <memory>

#include "game/mapevents/base/EventMapFlow.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowFactory;
}

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntManager;
class TreasureHuntInstanceCustomData;

// What PostPlayFlowSequence does after an attempt.
enum class AfterAttempt { Nothing, StartNextLevel, ClaimChest, EndHunt };

class TreasureHuntMapFlow final : public MapEvents::EventMapFlow {
public:
    TreasureHuntMapFlow(std::shared_ptr<TreasureHuntManager> manager, std::shared_ptr<SagaCore::IMapFacade> mapFacade,
                        screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                        std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory);

    int GetFarthestUnlockedDotIndex() override;
    std::optional<SagaCore::SagaAvatarInfo> CreateMeAvatarInfo() override;
    std::shared_ptr<TreasureHuntInstanceCustomData> CustomData() const;
    // The decision for the dot the attempt named, on the hunt's state now.
    AfterAttempt DecideAfterAttempt(int nextDotIndexToOpen) const;

    // The saga map's steps, open so the hunt's steps can be driven one by one.
    Fibers::Coroutine PostPlayFlowSequence(int nextDotIndexToOpen) override;
    std::shared_ptr<screens::IFlow> CreateFlowForDot(int dotIndex) override;

protected:
    MapEvents::IEventMapOverlay& Overlay() override;

private:
    static Fibers::Coroutine AfterAttemptSequence(TreasureHuntMapFlow* self, int nextDotIndexToOpen);

    std::shared_ptr<TreasureHuntManager> manager;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
};

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
