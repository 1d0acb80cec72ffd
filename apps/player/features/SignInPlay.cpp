/*
 * Walks a sign-in through step_, one tap at a time, with two entry points sharing the work.
 * BeforeDotTap makes the moves on the map's own buttons, and AfterFrame acts only during
 * Step::Screens, when the sign-in's screens are on top. AfterFrame hands control back by setting
 * Step::Home, which the next BeforeDotTap turns into Done. The steps only move forward, so an
 * object signs in once at most.
 */
#include "apps/player/features/SignInPlay.h"

#include <cstdio>

#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/ObjectCast.h"
#include "game/accounts/screens/AuthenticationViews.h"
#include "game/accounts/screens/PlatformButtons.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "services/accounts/Account.h"

namespace apps::player {

namespace {

namespace PAV = VantrelModules::PlatformAuthenticationViews;
namespace GameViews = Fablewick::PlatformAuthenticationViews;

// Path below the buttons view's transform, used both to look the button up and to click it.
constexpr const char* kSignInButton = "Views/Settings/SignInButton";

}  // namespace

SignInPlay::SignInPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, SignInTally& tally, bool wanted)
    : listener_(listener), command_(command), tally_(tally) {
    account_ = boot.GetBuildResult<VantrelModules::AccountModule::IAccountFacade>();
    // Starting at Done makes both entry points return false from the first call.
    if (!wanted) step_ = Step::Done;
}

SignInPlay::~SignInPlay() = default;

// Returns false so that BeforeDotTap can pass it straight on and free the map for the dot tap.
// AfterFrame sets Step::Home after calling it, because the settings page is still to be left.
bool SignInPlay::GiveUp(const char* why) {
    std::fprintf(stderr, "%s: %s; the player stays signed out\n", command_, why);
    step_ = Step::Done;
    return false;
}

bool SignInPlay::BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map) {
    auto* buttons = MapButtonsOf(map);
    switch (step_) {
        case Step::Done:
            return false;
        case Step::NotYet:
            if (!account_) return GiveUp("the game composed no account");
            if (account_->IsUserLoggedIn()) {
                tally_.signedInAtStart = true;
                step_ = Step::Done;
                return false;
            }
            if (!buttons || !Click(*buttons, "BottomMenu/Settings")) return GiveUp("the map's bottom menu has no Settings");
            listener_.Line("sign-in  bottom menu  Settings");
            step_ = Step::SettingsPage;
            return true;
        case Step::SettingsPage: {
            if (!buttons) return GiveUp("the map's buttons view has gone");
            if (buttons->IsSelecting()) return true;
            // Looked up before the click because a button that exists but is switched off also
            // counts as not offered.
            engine::Transform* signIn = buttons->transform()->Find(kSignInButton);
            if (!signIn || !signIn->gameObject()->activeSelf() || !Click(*buttons, kSignInButton))
                return GiveUp("the settings page offers no sign-in button");
            listener_.Line("sign-in  settings  SignInButton");
            step_ = Step::Screens;
            patience_ = kPatience;
            seen_ = nullptr;
            return true;
        }
        case Step::Screens:
            // The sign-in's screens have the frames (AfterFrame) until the result screen is closed.
            return true;
        case Step::Home:
            // Done is set whether or not the Home click succeeds, so a missing button cannot hold
            // the map.
            step_ = Step::Done;
            if (buttons) Click(*buttons, "BottomMenu/Home");
            listener_.Line("sign-in  bottom menu  Home");
            return true;
    }
    return false;
}

bool SignInPlay::AfterFrame(OmbrelUI::IUIView* top) {
    if (step_ != Step::Screens) return false;
    // Counts down on frames without a known screen too: from 2400 (60 * 40), the 2400th such call
    // in a row reaches 0 and gives up.
    if (--patience_ <= 0) {
        GiveUp("no sign-in screen came");
        // Must follow GiveUp, which has just set Done; the other way round the trip back to the
        // home page would be lost.
        step_ = Step::Home;
        return false;
    }
    auto* view = engine::ObjectCast<OmbrelUI::UIView>(top);
    if (!view || view->IsClosing()) return false;
    auto* info = engine::ObjectCast<PAV::InfoView>(top);
    auto* login = engine::ObjectCast<GameViews::LoginView>(top);
    auto* result = engine::ObjectCast<PAV::AuthenticationResultView>(top);
    if (!info && !login && !result) return false;
    if (seen_ != view) {
        seen_ = view;
        wait_ = MapPlayer::kTapGap;
        tapped_ = false;
    }
    // Renewed on each frame a known screen is open, so the limit covers only the waits between
    // screens.
    patience_ = kPatience;
    // A tap gap after it opened, and once only: the view has appeared when it is tapped.
    if (tapped_ || --wait_ > 0) return true;
    if (info) {
        // Its close button acts once the rows have animated in.
        if (!info->canCloseView) return true;
        listener_.Line("sign-in  information screen  closed");
        // A failed click leaves tapped_ off, and the next frame tries again.
        tapped_ = Click(*info, "CloseButton");
        return true;
    }
    if (login) {
        for (const auto& button : login->Buttons()) {
            if (!button || button->ExternalAccountType() != kAccountType) continue;
            auto* press = button->gameObject()->GetComponent<OmbrelUI::UIButton>();
            // A matching entry without a UIButton ends like no match at all, in the give-up below
            // the loop.
            if (!press) break;
            listener_.Line("sign-in  login screen  Google");
            tally_.attempted = true;
            // Set before the press, so the screen already counts as tapped whatever OnClick sets
            // off.
            tapped_ = true;
            press->OnClick();
            return true;
        }
        GiveUp("the login screen offers no Google button");
        step_ = Step::Home;
        Click(*login, "CloseButton");
        return true;
    }
    // Neither info nor login is set here, so the earlier check guarantees that result is not null.
    if (!result->canClose) return true;
    // The text is read before the click that closes its view.
    tally_.result = result->info ? result->info->Text() : std::string();
    listener_.Line("sign-in  result  " + tally_.result);
    tapped_ = Click(*result, "CloseButton");
    step_ = Step::Home;
    return true;
}

}  // namespace apps::player
