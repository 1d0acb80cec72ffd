// The scripted player's part in a treasure hunt: Continue at the hunt's start popup (Dismiss at
// any later offer), the farthest dot of the hunt's map once that map is idle, and a watch over the
// hunt's instance, its levels and its chest for the summary. The levels themselves, their views and
// the chest's gift are the map player's, as on the main map.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/player/FlowOnTop.h"
#include "apps/player/RunPlayer.h"
#include "apps/player/fwd.h"
#include "engine/scene/GameObject.h"

namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace VantrelModules::PuzzleGames::TreasureHunt {
class TreasureHuntMapFlow;
class TreasureHuntManager;
}

namespace apps::player {

// What the run saw of the hunt.
struct HuntTally {
    std::string instanceId;
    int levelsCompleted = 0;
    int levels = 0;
    // "300xCoin" for each item the chest paid, in order.
    std::vector<std::string> chest;
    bool mapShown = false;
    bool ended = false;
    // A hunt of the service's schedule that an earlier run had already ended.
    std::string endedEarlier;
    // Whether the service's schedule came in this run (a failed request leaves the features as stored).
    bool scheduleReceived = false;
    // The feature types activated this run, a client-made instance's marked "(local)", in order.
    std::vector<std::string> featuresActivated;
};

class TreasureHuntPlay {
public:
    TreasureHuntPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, HuntTally& tally);
    ~TreasureHuntPlay();

    // True when the hunt had the frame; `state` then says how the run goes on. `noInfoView`: the top
    // view is known not to be the hunt's information view (a level's game view, say; InfoView).
    // Inline for the frames off the maps with no information view on top, most of them, where
    // only the end of a hunt's map seen and still alive is watched.
    bool AfterFrame(OmbrelUI::IUIView* top, bool noInfoView, IRunPlayer::State& state) {
        if (!noInfoView || !flows_ || !mapOnTop_.KnownOff(*flows_)) return AnswerViews(top, noInfoView, state);
        if (!tally_.ended && !map_.expired()) WatchEnd();
        idle_ = 0;
        return false;
    }
    // Whether `top` is the hunt's information view, which AfterFrame answers.
    static bool InfoView(OmbrelUI::IUIView* top);
    // Whether the level under way is played on the hunt's map.
    bool InHunt() const;

private:
    // AfterFrame maybe over a map, or with the information view maybe on top.
    bool AnswerViews(OmbrelUI::IUIView* top, bool noInfoView, IRunPlayer::State& state);
    // Reads the hunt's state; the hunt's map when it is the flow on top.
    VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntMapFlow* Watch();
    // Tells the end of the hunt's map once it has ended.
    void WatchEnd();
    void ReadHunt();
    std::shared_ptr<VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntManager> Hunt() const;
    VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntMapFlow* MapOnTop() const;

    MapPlayerListener& listener_;
    const char* command_;
    HuntTally& tally_;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    int sinceEndedCheck_ = 0;
    std::shared_ptr<screens::IFlowStack> flows_;
    FlowOnTopWatch<VantrelModules::SagaCore::MainMapFlow, VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntMapFlow> mapOnTop_;
    engine::Subscription granted_;
    engine::Subscription activated_;
    engine::Subscription listUpdated_;
    std::weak_ptr<VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntMapFlow> map_;
    engine::Ref<engine::Component> seenInfo_;
    int infoShown_ = 0;
    bool tappedInfo_ = false;
    int wait_ = 0;
    int idle_ = 0;
};

}  // namespace apps::player
