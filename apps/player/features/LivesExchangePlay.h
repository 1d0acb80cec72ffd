// The scripted player's part in the lives exchange, once a run: after its first completed level of
// the main map it has the next level quit through the pause menu after a shot (a life lost), then on
// the idle main map it taps the lives overlay, asks for lives on the exchange's main screen and the
// request screen, closes the result screen, claims one life in the inbox and closes the inbox and
// the main screen. A request the screen refuses (its cooldown running) is closed as it is.
#pragma once

#include <memory>
#include <string>

#include "apps/player/RunPlayer.h"
#include "apps/player/fwd.h"
#include "engine/scene/GameObject.h"

namespace economy {
class IInventoryManager;
}
namespace VantrelModules::LivesExchange {
class ILivesExchangeManager;
}

namespace apps::player {

// What the run saw of the lives exchange.
struct LivesExchangeTally {
    bool opened = false;
    // Lives the request put into the inbox; the cooldown left when the screen refused it.
    int requested = 0;
    std::string refused;
    int claimed = 0;
    // The inbox's lives and the player's once the player left the exchange.
    int inbox = 0;
    int lives = 0;
};

class LivesExchangePlay {
public:
    LivesExchangePlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, LivesExchangeTally& tally);
    ~LivesExchangePlay();

    // Each frame, before the level's quit is decided: whether the main map has a completed level
    // behind it (`mainLevels`) and a level has the screen.
    void Watch(int mainLevels, bool inLevel);
    // Whether Watch would start the exchange in such a frame: never once it has started (or cannot),
    // nor in a level or before the first main level is completed.
    bool Watches(int mainLevels, bool inLevel) const { return step_ == Step::NotYet && mainLevels >= 1 && !inLevel; }
    // True while the level under way is to be quit once, for the life it costs.
    bool QuitOnce() const { return step_ == Step::Quitting; }
    // True until the exchange has been played (or cannot be), from the moment it waits for its quit.
    bool Busy() const { return step_ != Step::NotYet && step_ != Step::Done; }
    // The exchange's screens; true when one had the frame.
    bool AfterFrame(OmbrelUI::IUIView* top, IRunPlayer::State& state);
    // On the idle main map, before its dot is tapped: true while the exchange has the map.
    bool BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map);

private:
    // True once `view` has been on top a tap gap with `button` chosen, and again a gap after each tap.
    bool Due(engine::Component& view, const std::string& button);
    bool Tap(engine::Component& view, const std::string& button, const std::string& line, IRunPlayer::State& state);
    void Leave();

    MapPlayerListener& listener_;
    const char* command_;
    LivesExchangeTally& tally_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<VantrelModules::LivesExchange::ILivesExchangeManager> manager_;
    engine::Subscription lifeLost_;
    enum class Step { NotYet, Quitting, Overlay, Screens, Done };
    Step step_ = Step::NotYet;
    int inboxBefore_ = 0;
    bool asked_ = false;
    bool claimTapped_ = false;
    engine::Ref<engine::Component> seen_;
    std::string seenButton_;
    int wait_ = 0;
    int patience_ = 0;
};

}  // namespace apps::player
