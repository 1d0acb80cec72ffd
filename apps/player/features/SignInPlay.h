// The scripted player's sign-in: once the main map is idle on a run where nobody is signed in, and
// before its first dot is tapped, it opens the settings page of the bottom menu, taps its sign-in
// button, closes the information screen a device's first login shows, taps "Google" on the login
// screen, reads and closes the result screen, and goes back to the home page. Everything goes
// through the views' own buttons; the OAuth plug-in and the game web service answer as they do.
#pragma once

#include <memory>
#include <string>

#include "apps/player/fwd.h"

namespace VantrelModules::AccountModule {
class IAccountFacade;
}

namespace apps::player {

// What the run saw of the sign-in.
struct SignInTally {
    // Signed in already when the map first showed (by an earlier run).
    bool signedInAtStart = false;
    // The sign-in was tapped through to the login screen's account button.
    bool attempted = false;
    // What the result screen said; empty when none showed.
    std::string result;
};

class SignInPlay {
public:
    static constexpr const char* kAccountType = "google";
    // Frames the player waits for the next screen of the sign-in before it gives the sign-in up.
    static constexpr int kPatience = 60 * 40;

    // `wanted` off: the player stays signed out.
    SignInPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, SignInTally& tally, bool wanted);
    ~SignInPlay();

    // On the idle main map, before its dot is tapped: true while the sign-in has the map.
    bool BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map);
    // Each frame: the sign-in's own screens on top; true when one had the frame.
    bool AfterFrame(OmbrelUI::IUIView* top);

private:
    bool GiveUp(const char* why);

    MapPlayerListener& listener_;
    const char* command_;
    SignInTally& tally_;
    std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account_;
    enum class Step { NotYet, SettingsPage, Screens, Home, Done };
    Step step_ = Step::NotYet;
    int wait_ = 0;
    int patience_ = 0;
    // The screen on top when last seen, and whether it was tapped.
    const void* seen_ = nullptr;
    bool tapped_ = false;
};

}  // namespace apps::player
