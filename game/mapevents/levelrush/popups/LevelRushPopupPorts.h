// What the level rush's popups and reward flows call on: the presents on the main map, the views
// they show, the look of a present by its place, and the flow that hands reached presents out.
#pragma once

#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "game/map/core/MapFacade.h"
#include "game/mapevents/levelrush/model/LevelRushProgression.h"

namespace VantrelModules::PuzzleGames::LevelRush {

// The presents on the main map while its views exist.
class IMainMapPlugin : public SagaCore::IMapPlugin {
public:
    // Rebuilds the presents and lets them fall one by one; nothing while the main map is not shown.
    virtual Fibers::Coroutine DropPresents() = 0;
    virtual void RebuildPresents() = 0;
};

// The start, ended and reward views; each routine ends when its view has closed.
// Port: filled by LevelRushViewsOnScreen (popups/views/); stand-in: tests/game/mapevents/levelrush/popups/PopupFakes.h.
class ILevelRushViews {
public:
    virtual ~ILevelRushViews() = default;
    // `reminder`: the texts that remind of a running rush replace the editor's.
    virtual Fibers::Coroutine ShowStartView(bool reminder) = 0;
    virtual Fibers::Coroutine ShowEndedView() = 0;
    // The present's contents, to be claimed with the view's button or dismissed.
    virtual Fibers::Coroutine ShowRewardView(Reward reward, int rewardIndex) = 0;
};

class ILevelRushViewHelper {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.ILevelRushViewHelper";
    virtual ~ILevelRushViewHelper() = default;
    // "Regular", "Silver" or "Gold".
    virtual std::string GetSkinNameForReward(int rewardIndex) = 0;
};

class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    // Hands out the reached presents in order; ends the run after the last one.
    virtual Fibers::Coroutine Run(std::shared_ptr<ILevelRushActivation> activation, std::shared_ptr<ILevelRushProgression> progression,
                                  std::shared_ptr<IMainMapPlugin> mainMapPlugin, std::shared_ptr<ILevelRushViews> views) = 0;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
