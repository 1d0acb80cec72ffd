// The scripted player's part in the tournaments. The star tournament: it closes the start view at
// its placement (the player takes part from then on, and the next change to the map joins), and
// once its levels are played it taps the star tournament's side button, reads its row from the
// live leaderboard and closes it. For the summary it also notes whether the ranked tournament is
// unlocked, joined and at which rank, with the Bronze tickets held.
#pragma once

#include <memory>
#include <string>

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

namespace apps::player {

struct TournamentsTally {
    // The ranked tournament composed; its Bronze unlock level, whether Bronze is unlocked, the rank
    // joined ("" while none) and the Bronze tickets held.
    bool ranked = false;
    int bronzeLevel = 0;
    bool bronzeUnlocked = false;
    std::string rankJoined;
    int bronzeTickets = 0;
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
};

class TournamentsPlay {
public:
    TournamentsPlay(engine::Engine& engine, std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features, MapPlayerListener& listener,
                    const char* command, TournamentsTally& tally)
        : engine_(engine), features_(std::move(features)), listener_(listener), command_(command), tally_(tally) {}

    // Each frame: reads the tournaments' state. Never takes the frame.
    void Watch();
    // True when one of the star tournament's views had the frame.
    bool AfterFrame(OmbrelUI::IUIView* top, IRunPlayer::State& state);
    // Once the player's levels are played: true while the star tournament's leaderboard is still to
    // be opened and read.
    bool BeforeEnd();

    // Frames the leaderboard may take to open after the side button's tap.
    static constexpr int kLeaderboardPatience = 600;

private:
    engine::Engine& engine_;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    MapPlayerListener& listener_;
    const char* command_;
    TournamentsTally& tally_;
    ViewTapGap gap_;
    enum class Board { NotYet, Opening, Read, Done };
    Board board_ = Board::NotYet;
    int opening_ = 0;
};

}  // namespace apps::player
