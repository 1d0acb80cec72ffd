// What the treasure hunt asks of the game: the level results its database hands out and the
// notification text, the chest's grant, and the views it shows and waits for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "game/levels/LevelDatabase.h"
#include "game/mapevents/base/EventMapFlow.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

// Port: filled by TreasureHuntManagerProvider (TreasureHuntProvider.h); stand-in: the same class in tests.
class ITreasureHuntProvider {
public:
    virtual ~ITreasureHuntProvider() = default;
    virtual std::shared_ptr<levels::ILevelAccomplishment> NewLevelAccomplishment() = 0;
    virtual std::string GetNotificationText(const runtime::util::TimeSpan& timeLeft,
                                            const std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData>& instance) = 0;
};

// Grants the chest's content and presents it; ends when the presentation closed.
// Port: filled by game/boot/liveevents/TreasureHuntAdapters.h (the game's gift flow); stand-in:
// tests/game/mapevents/treasurehunt/TreasureHuntFakes.h (RecordingRewardFlow).
class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    virtual Fibers::Coroutine Run(std::vector<game::ItemAmount> rewards) = 0;
};

// The hunt's views, each shown by its type and waited for until it closes, and the overlay of its
// map.
// Port: filled by game/boot/liveevents/TreasureHuntAdapters.h (over the view manager); stand-in:
// tests/game/mapevents/treasurehunt/TreasureHuntFakes.h (RecordingViews).
class ITreasureHuntViews : public MapEvents::IEventMapOverlay {
public:
    virtual Fibers::Coroutine ShowRewardInfoView() = 0;
    virtual Fibers::Coroutine ShowEndedView() = 0;
};

using ClientErrorReporter = std::function<void(const std::string& errorName, const std::string& detail)>;
// Writes them to the engine log.
ClientErrorReporter LogClientErrors();

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
