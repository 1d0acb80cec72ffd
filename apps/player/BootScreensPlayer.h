// The scripted player at the boot's screens, which are the game's own views: the story player
// presses the story views' buttons (the intro's Play, the story level's shots, the outro's close);
// on a returning start the title screen's Play button is tapped once the title shows. The consent
// step before the boot flow is answered too (ConsentPlay).
#pragma once

#include <memory>

#include "apps/player/ViewTaps.h"
#include "apps/player/features/ConsentPlay.h"
#include "apps/player/StoryPlayer.h"
#include "game/boot/flows/GameFlowScreens.h"

namespace apps::player {

class BootScreensPlayer {
public:
    // What the boot showed first.
    enum class Start { None, Story, Intro };

    // `skipStory`: the story's intro is skipped with its developer button; otherwise watched.
    explicit BootScreensPlayer(bool skipStory = false) : skipStory_(skipStory) {}

    // The boot's screens, played from the boot's first frame on.
    void Watch(const Fablewick::Flows::GameFlowScreens& screens);
    // One frame of the player: a tap that is due goes now. While a level of the run's own player
    // is under way, neither the consent views nor the title can show, so they are not looked for.
    void Update(bool levelUnderWay);
    Start Shown() const { return shown_; }
    bool Tapped() const { return tapped_; }
    // The story's player (none before Watch).
    const StoryPlayer* Story() const { return storyPlayer_.get(); }
    const ConsentPlay& Consent() const { return consent_; }

private:
    void PlayTitle();

    bool skipStory_;
    const Fablewick::Flows::GameFlowScreens* screens_ = nullptr;
    Start shown_ = Start::None;
    bool tapped_ = false;
    ViewTapGap gap_;
    std::unique_ptr<StoryPlayer> storyPlayer_;
    ConsentPlay consent_;
};

}  // namespace apps::player
