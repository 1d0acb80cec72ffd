// The ad tester view: fetches and shows an interstitial or a rewarded video on demand, for testers
// of a developer build. Nothing in this build opens it.
#pragma once

#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace devtools {

// Its buttons send the handler names below. The presenters come from the manager repository; a
// test whose presenter is not registered does nothing.
class AdTesterView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "AdTesterView";
    // Seconds a fetch may wait for an ad.
    static constexpr int kFetchTimeout = 10;

    AdTesterView();

    void ButtonCloseClicked();
    void FatchInterstitialAndShowClicked();
    // When the video ends: a message box "Video completed" / "Completed: True" or "False" / "OK".
    void RequestAndShowRewardedVideoClicked();
    void ShowMediationDebugger() {}

protected:
    // Binds the template's buttons that have no receiver of their own.
    void Awake() override;
};

}  // namespace devtools
