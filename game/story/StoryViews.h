// StoryViews: shows the story's two views through the view manager, with the record the story
// flow gives and what their scenes call; the boot's story screens (game/boot/flows/StoryScreens.h)
// answer the story flow's requests for the intro and the outro with it.
#pragma once

#include "game/story/intro/StoryIntroView.h"
#include "game/story/outro/StoryOutroView.h"

#include <functional>
#include <memory>

namespace board {
class LevelSession;
}
namespace screens {
class IFlow;
}

namespace story {

class StoryViews {
public:
    struct Sources {
        std::function<StoryIntroServices()> introServices;
        // The game view that hosts the story level under the intro.
        std::function<std::shared_ptr<IStoryLevelStage>(const std::shared_ptr<board::LevelSession>&)> levelStage;
        // The map of the main-map flow under the outro.
        std::function<std::shared_ptr<IStoryMapStage>(const std::shared_ptr<screens::IFlow>&)> mapStage;
    };

    explicit StoryViews(Sources sources) : sources_(std::move(sources)) {}

    // The shown view, or null without a view manager or the view's template.
    StoryIntroView* ShowStoryIntro(std::function<void(bool didSkip)> done, std::shared_ptr<board::LevelSession> session);
    StoryOutroView* ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow);

private:
    Sources sources_;
};

}  // namespace story
