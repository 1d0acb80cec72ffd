// What the scripted player sees of the tournaments, for the summary: whether the ranked tournament
// is unlocked, joined and at which rank, with the Bronze tickets held, and whether a star
// tournament runs. It taps nothing of theirs yet.
#pragma once

#include <memory>
#include <string>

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
    // The star tournament's active instance, "" without one.
    std::string starInstance;
};

class TournamentsPlay {
public:
    TournamentsPlay(std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features, TournamentsTally& tally)
        : features_(std::move(features)), tally_(tally) {}

    // Each frame: reads the tournaments' state. Never takes the frame.
    void Watch();

private:
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    TournamentsTally& tally_;
};

}  // namespace apps::player
