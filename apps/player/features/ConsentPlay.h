// The scripted player at the consent step, which runs before the boot flow: it confirms the consent
// view, and on the age view taps the increase button until the age reaches the country's threshold,
// then confirms. Each tap goes through the engine's pointer, on the views' own buttons.
#pragma once

#include <string>

namespace apps::player {

class ConsentPlay {
public:
    // The frames the player waits after a view shows, and between two taps of the age button.
    static constexpr int kTapDelayFrames = 10;
    static constexpr int kAgeTapGap = 2;

    // One frame of the player, between the engine's frames.
    void AfterFrame();

    // "UserConsentView confirmed" or "AgeInfoView confirmed, age N"; empty while no consent view was answered.
    const std::string& Outcome() const { return outcome_; }

private:
    const void* view_ = nullptr;
    int wait_ = 0;
    bool lift_ = false;
    std::string outcome_;
};

}  // namespace apps::player
