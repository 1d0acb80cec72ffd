/*
 * Plays the story one step a frame. A touch already under way goes on first; otherwise the intro
 * is skipped or its Play pressed, and once the kitten scene shows, Shoot aims and fires.
 * AfterFrame has to run every frame, since a shot's touch started in one frame is carried on by
 * the next ones. The shot count also dates the first kitten freed.
 */
#include "apps/player/StoryPlayer.h"

#include <cstdio>

#include "engine/scene/ObjectCast.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/TurnLogic.h"
#include "game/presentation/level/view/GameView.h"
#include "game/story/intro/StoryIntroView.h"
#include "game/story/intro/StoryIntroViewStates.h"

namespace apps::player {

namespace {

std::string Degrees(float angle) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(angle));
    return text;
}

// The intro's level scene runs (the reveal, the wait for the shot, the rescue).
bool KittenSceneShown(story::StoryIntroView& intro) {
    auto* machine = intro.gameObject()->GetComponent<story::StoryIntroViewStates>();
    engine::GameObject* pivot = machine ? machine->kittenInBubble.pivot.Get() : nullptr;
    return pivot && pivot->activeInHierarchy();
}

}  // namespace

StoryPlayer::StoryPlayer(const Fablewick::Flows::StoryScreens& screens, Mode mode, std::function<void(const std::string&)> say)
    : screens_(screens), mode_(mode), say_(std::move(say)) {}

void StoryPlayer::AfterFrame() {
    // While the finger is down the frame belongs to the touch, so no press or new shot can cut
    // into it.
    if (finger_.Touching()) {
        finger_.Step();
        return;
    }
    if (story::StoryIntroView* intro = screens_.Intro(); intro && !intro->IsClosing()) {
        if (mode_ == Mode::Skip) {
            say_("the story intro: skipped by its developer button");
            intro->DevButtonClicked();
            return;
        }
        if (!pressedPlay_ && intro->playClicked) {
            pressedPlay_ = true;
            say_("the story intro: Play pressed");
            intro->PlayClicked();
            return;
        }
        if (KittenSceneShown(*intro)) Shoot();
    }
}

void StoryPlayer::Shoot() {
    gameview::GameView* view = screens_.StoryGameView();
    // A new game view starts over: its start-up has to end before a shot, so started_ drops to
    // false and the subscriptions move to that view.
    if (view != watched_) {
        watched_ = view;
        started_ = false;
        if (view) startup_ = view->OnLevelObjectiveViewFinishedOverride().Subscribe([this] { started_ = true; });
        // A kitten freed by the shots so far; its falling time stays the scene's.
        if (view && view->Parts().savedKittens)
            kittens_ = view->Parts().savedKittens->SubscribeKittenSpawned([this](float&) {
                // Only the first kitten counts, as 0 stands for none yet: freed after shots 4 and
                // 6, the value stays 4.
                if (kittenSavedAtShot_ == 0) kittenSavedAtShot_ = shots_;
            });
    }
    if (!started_) return;
    board::LevelSession* session = view ? view->Session() : nullptr;
    auto* turn = session ? engine::ObjectCast<board::TurnLogic>(session->TurnLogic()) : nullptr;
    // The aim is worked out only on a settled board: level still playing, turn resolved, no
    // floaters animating.
    if (!turn || !view->Board() || !session->IsPlaying() || session->IsTurnResolving || turn->FloatersAreAnimating()) return;
    if (!finger_.Ready(*view) || shots_ >= kMaxShots) return;
    const float angle = board::AutoAimer(*session, *view->Board(), *turn).ChooseAngle(finger_.MuzzleOnBoard(*view));
    if (!finger_.Aim(*view, angle)) return;
    // Counted only once the aim was taken, so a refused aim uses up none of kMaxShots and the
    // first line says shot 1.
    ++shots_;
    say_("the story level: shot " + std::to_string(shots_) + " at " + Degrees(angle) + " degrees");
    finger_.Step();
}

}  // namespace apps::player
