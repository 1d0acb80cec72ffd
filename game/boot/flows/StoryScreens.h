// StoryScreens: what the story flow asks of the screens, answered with the real views through the
// view manager: the game view of the story level hidden behind the story, the front fill, the
// story's intro over that game view and its outro over the main map. A program's screens hand
// the story flow's calls to it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Object.h"

namespace board {
class LevelSession;
}
namespace gameview {
class GameView;
}
namespace screens {
class IFlow;
}
namespace story {
class StoryIntroView;
class StoryOutroView;
}  // namespace story

namespace Fablewick::Flows {

class StoryScreens {
public:
    // Without a view manager every call does nothing, and the story's callbacks are never called.
    void CloseAllViews();
    // Shows the game view with the session, holds its start-up sequence for the intro, pans it to
    // its target, unhooks its session listener and hides its object.
    void ShowGameViewBehindStory(std::shared_ptr<board::LevelSession> session);
    void SetFrontFill(float alpha);
    [[nodiscard]] Fibers::Coroutine FadeFrontFill(float alpha, float duration, int pauseFrames);
    // The intro over the game view shown for the session (none: the intro's reveal has no level).
    void ShowStoryIntro(std::function<void(bool didSkip)> done, std::shared_ptr<board::LevelSession> session);
    void ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow);
    bool MainMapButtonsViewExists() const;
    // Gives back the UI input the intro's rescue took, once the outro is over.
    void EnableCameraInput();
    // The map's music, which the outro's end starts.
    void PlayMapMusicLooping();
    // Shows the map's progress marker again, which the outro hid.
    void ActivateProgressMarker(const std::shared_ptr<screens::IFlow>& mainMapFlow);

    // The shown views while they live, for a scripted player.
    story::StoryIntroView* Intro() const { return intro_.Get(); }
    story::StoryOutroView* Outro() const { return outro_.Get(); }
    gameview::GameView* StoryGameView() const { return gameView_.Get(); }
    // The scenes the story's views entered, in order, by their pivots' names.
    const std::vector<std::string>& ScenesPlayed() const { return *scenes_; }

private:
    engine::Ref<gameview::GameView> gameView_;
    std::shared_ptr<board::LevelSession> gameViewSession_;
    engine::Ref<story::StoryIntroView> intro_;
    engine::Ref<story::StoryOutroView> outro_;
    std::shared_ptr<std::vector<std::string>> scenes_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace Fablewick::Flows
