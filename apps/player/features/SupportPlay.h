// The scripted player's support visit: once the run's levels are played, before the next dot is
// tapped, it opens the settings page of the bottom menu and its help button, taps reply in the
// inbox, types its message on the on-screen keyboard and presses done, gives the name form its
// name, waits for the answer (the push reloads the inbox), claims the gift the answer carries
// (tapping the reward icon if the claim does not offer itself), lets the gift presentation end,
// closes the inbox and goes back to the home page. On a later run it opens the inbox only while a
// message of an earlier run is unsent (the kept text is in the reply box, and is sent) or an
// answer is unclaimed. Everything goes through the views' own buttons and the engine's keyboard.
// A message whose submit fails (the inbox's alert) stays kept by the game for a later run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "apps/player/ViewTaps.h"
#include "apps/player/fwd.h"

namespace economy {
class IInventoryManager;
}
namespace VantrelModules::UserSupport {
class IConversations;
class IUser;
}  // namespace VantrelModules::UserSupport

namespace apps::player {

// What the run saw of the support visit.
struct SupportTally {
    // The inbox was opened.
    bool opened = false;
    // The text the reply box sent (typed, or kept from an earlier run); empty when none went.
    std::string sentText;
    // The error text the inbox's alert showed, if one did, and how often one showed.
    std::string alert;
    int alerts = 0;
    // The coins the claim brought: the inventory's coins as the claim was tapped and once the gift
    // presentation ended; both -1 without a claim.
    int coinsBefore = -1;
    int coinsAfter = -1;
    // Why the player did not open the inbox, when it did not.
    std::string skipped;
};

class SupportPlay {
public:
    static constexpr const char* kMessage = "Hello support";
    static constexpr const char* kName = "Player";
    // Frames the player waits for the next thing of the inbox (a view, the answer) before it leaves.
    static constexpr int kPatience = 60 * 20;

    // `answered` off: no agent answers at the run's service; the player leaves once its message went.
    SupportPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, int levels, SupportTally& tally, bool answered);
    ~SupportPlay();

    // On the idle main map, before its dot is tapped, with the levels the run completed: true while
    // the visit has the map.
    bool BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map, int levelsCompleted);
    // Asked once the levels are played: true for a player new this run, who writes to support.
    void NewPlayerIs(std::function<bool()> newPlayer) { newPlayer_ = std::move(newPlayer); }
    // Not visited yet, nor given up.
    bool Pending() const { return step_ != Step::Done; }
    // Each frame: the inbox's own screens on top; true when one had the frame.
    bool AfterFrame(OmbrelUI::IUIView* top);

private:
    bool Leave(const char* why);

    MapPlayerListener& listener_;
    const char* command_;
    int levels_;
    SupportTally& tally_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<VantrelModules::UserSupport::IConversations> conversations_;
    std::shared_ptr<VantrelModules::UserSupport::IUser> user_;
    std::function<bool()> newPlayer_;
    enum class Step { NotYet, SettingsPage, Inbox, Home, Done };
    Step step_ = Step::NotYet;
    bool answered_ = true;
    bool replied_ = false;
    bool claimed_ = false;
    int patience_ = 0;
    ViewTapGap gap_;
};

}  // namespace apps::player
