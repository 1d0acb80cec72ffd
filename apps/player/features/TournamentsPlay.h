// The scripted player's part in the tournaments. The star tournament: it closes the start view at
// its placement (the player takes part from then on, and the next change to the map joins), and
// once its levels are played it taps the star tournament's side button, reads its row from the
// live leaderboard and closes it. For the summary it also notes whether the ranked tournament is
// unlocked, joined and at which rank, with the Bronze tickets held. The ranked tournament: when
// Bronze's unlock opens the tournament map, it joins Bronze from the select view, continues the
// tutorial, taps dot 0 (the map player plays it with the aimer), closes the next dot's start view
// that opens after the win, reads its position from the standings and leaves by the back button.
#pragma once

#include <memory>
#include <string>

#include "apps/player/FlowOnTop.h"
#include "apps/player/RunPlayer.h"
#include "apps/player/ViewTaps.h"
#include "apps/player/fwd.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Engine;
}
namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace VantrelModules::Tournament {
class TournamentMapFlow;
}
namespace screens {
class IFlowStack;
}

namespace apps::player {

struct TournamentsTally {
    // The ranked tournament composed; its Bronze unlock level, whether Bronze is unlocked, the rank
    // joined ("" while none) and the Bronze tickets held.
    bool ranked = false;
    int bronzeLevel = 0;
    bool bronzeUnlocked = false;
    std::string rankJoined;
    int bronzeTickets = 0;
    // The tournament map told the player it could not be played (its data error's box, answered
    // "Quit"): the tournament is unavailable this run.
    bool rankedUnavailable = false;
    // Dot 0's points as the service keeps them, 0 while it has none; the player's position among
    // the standings' rows (0 while it has none): read from the standings when they showed this run,
    // else from the tournament's own last state.
    int dotPoints = 0;
    int position = 0;
    int standings = 0;
    // The star tournament's active instance, "" without one, and whether the player takes part.
    std::string starInstance;
    bool starJoined = false;
    // What its live leaderboard showed: the player's stars and rank among the rows, and the stars of
    // the whole group; `starRead` off when it was not read.
    bool starRead = false;
    int stars = 0;
    int rank = 0;
    int rows = 0;
    int groupStars = 0;
    // The player's stars of the active instance the service has not taken yet, as the device keeps
    // them; read once the levels are played.
    int starsQueued = 0;
    // The rank whose prize an ended star tournament presented this run, 0 while none.
    int starPrizeRank = 0;
};

class TournamentsPlay {
public:
    TournamentsPlay(engine::Engine& engine, screens::IFlowStack& flows, std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features,
                    MapPlayerListener& listener, const char* command, TournamentsTally& tally)
        : engine_(engine), flows_(flows), features_(std::move(features)), listener_(listener), command_(command), tally_(tally) {}

    // Each frame: reads the tournaments' state over a map. Never takes the frame. Inline for the
    // frames off the maps, most of them, where nothing is read.
    void Watch() {
        if (!mapOnTop_.KnownOff(flows_)) ReadState();
    }
    // True when one of the star tournament's views had the frame. `noStarView`: the top view is
    // known to be none of them (a level's game view, say; the ranked tournament's flows and views
    // are still watched). Inline for the frames off the tournament map with no star view on top,
    // where nothing is answered.
    bool AfterFrame(OmbrelUI::IUIView* top, bool noStarView, IRunPlayer::State& state) {
        const bool rankedOff = ranked_ == Ranked::Left || (ranked_ == Ranked::Away && tournamentMapOnTop_.KnownOff(flows_));
        if (!rankedOff && AnswerRanked(top, state)) return true;
        return !noStarView && AnswerStar(top, state);
    }
    // Whether `top` is of a class of the star tournament's views that AfterFrame answers.
    static bool StarView(OmbrelUI::IUIView* top);
    // From the unlock's opening of the tournament map until the player is back on the main map:
    // its levels are the tournament's, not the run's.
    bool OnTournamentMap() const { return ranked_ != Ranked::Away && ranked_ != Ranked::Left; }
    // Once the player's levels are played: true while the star tournament's leaderboard is still to
    // be opened and read.
    bool BeforeEnd();

    // Frames the leaderboard may take to open after the side button's tap.
    static constexpr int kLeaderboardPatience = 600;
    // Frames the tournament map stays idle before the player taps on it.
    static constexpr int kIdleBeforeTap = 30;

private:
    // Watch, maybe over a map.
    void ReadState();
    // The ranked tournament's views and its map; true when they had the frame.
    bool AnswerRanked(OmbrelUI::IUIView* top, IRunPlayer::State& state);
    // The star tournament's views, which may be on top; true when they had the frame.
    bool AnswerStar(OmbrelUI::IUIView* top, IRunPlayer::State& state);
    // The star tournament's ended view and reward view, when its prize is due; true when they had the frame.
    bool AnswerStarPrize(OmbrelUI::IUIView* top, IRunPlayer::State& state);
    bool TapOnTournamentMap(VantrelModules::Tournament::TournamentMapFlow& map, OmbrelUI::IUIView* top, IRunPlayer::State& state);
    // Taps `button` of `view` a tap gap after it showed, and again every few gaps while it stays
    // (the tutorial goes on step by step).
    bool TapWhileShown(engine::Component& view, const char* button, const std::string& line, IRunPlayer::State& state);
    int DotPoints(int dot) const;
    void ReadQueuedStars();

    engine::Engine& engine_;
    screens::IFlowStack& flows_;
    FlowOnTopWatch<VantrelModules::SagaCore::MainMapFlow, VantrelModules::Tournament::TournamentMapFlow> mapOnTop_;
    FlowOnTopWatch<VantrelModules::Tournament::TournamentMapFlow> tournamentMapOnTop_;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    MapPlayerListener& listener_;
    const char* command_;
    TournamentsTally& tally_;
    ViewTapGap gap_;
    enum class Board { NotYet, Opening, Read, Done };
    Board board_ = Board::NotYet;
    int opening_ = 0;
    // Away: on the main map; Joining to Standings on the tournament map; Left: back on the main map.
    enum class Ranked { Away, Joining, DotTapped, Won, Standings, Leaving, Left };
    Ranked ranked_ = Ranked::Away;
    bool joinTapped_ = false;
    bool dismissing_ = false;
    int joinWait_ = 0;
    // Idle rounds of the tournament map a join's answer may take.
    static constexpr int kJoinPatience = 20;
    int idle_ = 0;
    // The ranked views' taps: a tap gap after a view shows, then every three gaps while it stays,
    // at most kMostTaps times before the run counts as stuck.
    ViewTapGap rankedGap_{kTapGapFrames, 3 * kTapGapFrames};
    static constexpr int kMostTaps = 100;
};

}  // namespace apps::player
