// The scripted player's part in the season: on the season's main view it taps the claim of the
// first stage's free reward while the view offers it, and leaves the rest to the map player (the
// reward's present, then the view's close button), and on an ended season's view it claims what
// the season left unclaimed. It keeps the season's state for the summary.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/player/FlowOnTop.h"
#include "apps/player/RunPlayer.h"
#include "apps/player/ViewTaps.h"
#include "apps/player/fwd.h"
#include "engine/scene/GameObject.h"

namespace VantrelModules::FeatureManager {
class IFeatureManager;
}

namespace apps::player {

// The active season as the run left it; `active` off without one.
struct SeasonTally {
    bool active = false;
    std::string name;
    int points = 0;
    // The stages reached (the first is reached at its points, 0 for the first), of all stages.
    int stage = 0;
    int stages = 0;
    // The free rewards collected, by their stage's place (1 for the first), in order.
    std::vector<int> claimedFree;
    bool passBought = false;
    // The free claims this run tapped.
    int claimsTapped = 0;
    // An ended season's unclaimed rewards were claimed on its ended view this run.
    bool endedClaimed = false;
};

class SeasonPassPlay {
public:
    SeasonPassPlay(std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features, const screens::IFlowStack& flows,
                   MapPlayerListener& listener, const char* command, SeasonTally& tally);

    // True when the season's main view had the frame. `noSeasonView`: the top view is known to be
    // none of the season's views (a level's game view, say; SeasonView). Inline for those frames
    // off the main map, most of them, where nothing is read.
    bool AfterFrame(OmbrelUI::IUIView* top, bool noSeasonView, IRunPlayer::State& state) {
        return !(noSeasonView && mainMapOnTop_.KnownOff(flows_)) && AnswerViews(top, noSeasonView, state);
    }
    // Whether `top` is of a class of the season's views that AfterFrame answers.
    static bool SeasonView(OmbrelUI::IUIView* top);

private:
    void ReadSeason();
    // AfterFrame maybe over the main map, or with one of the season's views maybe on top.
    bool AnswerViews(OmbrelUI::IUIView* top, bool noSeasonView, IRunPlayer::State& state);
    // The ended season's view; true when it had the frame.
    bool AnswerEnded(OmbrelUI::IUIView* top, IRunPlayer::State& state);

    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    const screens::IFlowStack& flows_;
    FlowOnTopWatch<VantrelModules::SagaCore::MainMapFlow> mainMapOnTop_;
    MapPlayerListener& listener_;
    const char* command_;
    SeasonTally& tally_;
    ViewTapGap gap_;
    bool claimed_ = false;
    // The active season's first stage; -1 without a season.
    int firstStage_ = -1;
};

}  // namespace apps::player
