/*
 * Plays the boot's screens one frame at a time: the consent step, then the story, then the title's
 * Play button. Consent is answered even before Watch has handed over the screens; the story and
 * the title wait for that call.
 */
#include "apps/player/BootScreensPlayer.h"

#include "engine/scene/ObjectCast.h"
#include "game/screens/menus/IntroView.h"
#include "game/story/intro/StoryIntroView.h"

namespace apps::player {

void BootScreensPlayer::Watch(const Fablewick::Flows::GameFlowScreens& screens) {
    screens_ = &screens;
    storyPlayer_ = std::make_unique<StoryPlayer>(screens.Story(), skipStory_ ? StoryPlayer::Mode::Skip : StoryPlayer::Mode::Watch,
                                                 [](const std::string&) {});
}

void BootScreensPlayer::Update(bool levelUnderWay) {
    if (!levelUnderWay) consent_.AfterFrame();
    if (!screens_) return;
    // Set once and then kept. The story is looked at before PlayTitle runs, so a frame that has
    // both counts as a story start.
    if (shown_ == Start::None && screens_->Story().Intro()) shown_ = Start::Story;
    storyPlayer_->AfterFrame();
    if (!levelUnderWay) PlayTitle();
}

// The title screen's Play, tapped through its own button once the band has dropped in and the
// button shows; once per title screen.
void BootScreensPlayer::PlayTitle() {
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    auto* intro = views ? engine::ObjectCast<menus::IntroView>(views->FindView(typeid(menus::IntroView))) : nullptr;
    if (!intro || intro->IsClosing()) return;
    if (shown_ == Start::None) shown_ = Start::Intro;
    engine::GameObject* play = intro->PlayButton();
    if (!play || !play->activeSelf() || gap_.Waiting(*intro)) return;
    // A click that fails leaves the gap and tapped_ unchanged.
    if (Click(*play)) {
        gap_.Tapped();
        tapped_ = true;
    }
}

}  // namespace apps::player
