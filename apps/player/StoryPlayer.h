// The scripted player at the story: it presses the intro's Play once the alarm waits for it, takes
// the story level's shots while the intro hands the level over (until one saves a kitten or wins
// the level), and watches the outro on the map to its end; or it skips the story with the intro's
// developer button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/player/CannonTouches.h"
#include "engine/scene/Event.h"
#include "game/boot/flows/StoryScreens.h"

namespace apps::player {

class StoryPlayer {
public:
    // Shots at the story level before the player gives up (the intro then waits for ever).
    static constexpr int kMaxShots = 30;

    enum class Mode {
        // Play, the shots, and the outro watched to its end.
        Watch,
        // The intro's developer button, pressed once the intro shows: the rest of the story is skipped.
        Skip,
    };

    // `say` gets a line for each press and shot.
    StoryPlayer(const Fablewick::Flows::StoryScreens& screens, Mode mode, std::function<void(const std::string&)> say);

    // One frame of the player, between the engine's frames.
    void AfterFrame();

    int Shots() const { return shots_; }
    bool PressedPlay() const { return pressedPlay_; }
    // The shot after which the first kitten of the story level fell free; 0 while none has.
    int KittenSavedAtShot() const { return kittenSavedAtShot_; }

private:
    void Shoot();

    const Fablewick::Flows::StoryScreens& screens_;
    Mode mode_;
    std::function<void(const std::string&)> say_;
    CannonTouches finger_;
    bool pressedPlay_ = false;
    int shots_ = 0;
    // The story's game view once its start-up (the objective card) has ended, as a level's player waits for it.
    gameview::GameView* watched_ = nullptr;
    bool started_ = false;
    engine::Subscription startup_;
    engine::Subscription kittens_;
    int kittenSavedAtShot_ = 0;
};

}  // namespace apps::player
