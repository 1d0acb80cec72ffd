// The scripted player's ads: it counts the main map's appearances and the interstitials they
// showed, and holds the player's taps while one is on screen, as a player waits for it to close.
#pragma once

#include <memory>

#include "engine/scene/Event.h"

namespace VantrelModules::Ads {
class IInterstitialPresenter;
}
namespace VantrelModules::SagaCore {
struct MainMapViewServices;
}

namespace apps::player {

struct AdsTally {
    // Videos that won a continue, and the moves the last one gave.
    int videosWatched = 0;
    int videoMoves = 0;
    // The main map's appearances, the first one included, and the interstitials this run showed.
    int mapAppearances = 0;
    int interstitialsShown = 0;
    // Interstitials shown across runs, as the presenter's record keeps them.
    int totalInterstitialsShown = 0;

    // Returns after the first appearance that showed none (the first never shows one).
    int HeldBack() const { return mapAppearances > 1 ? mapAppearances - 1 - interstitialsShown : 0; }
};

class AdsPlay {
public:
    // Nothing is counted when the ads were not composed.
    explicit AdsPlay(AdsTally& tally);
    ~AdsPlay();
    AdsPlay(const AdsPlay&) = delete;
    AdsPlay& operator=(const AdsPlay&) = delete;

    // An interstitial is on screen: the player's taps wait.
    bool Showing() const { return showing_; }
    // Reads the presenter's record into the tally.
    void Update();

private:
    AdsTally& tally_;
    std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> presenter_;
    std::shared_ptr<VantrelModules::SagaCore::MainMapViewServices> mapServices_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int totalBefore_ = 0;
    bool showing_ = false;
    engine::Subscriptions subscriptions_;
};

}  // namespace apps::player
