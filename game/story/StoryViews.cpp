// Showing the story views.
#include "game/story/StoryViews.h"

#include "ui/toolkit/views/UIViewManager.h"

namespace story {

// Without a view manager this returns null and drops the done callback uncalled, so a caller
// waiting on it has to check the result.
StoryIntroView* StoryViews::ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession> session) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return nullptr;
    // The stage is built while session still holds its pointer; the next line moves session into
    // the record and leaves it null. Without a levelStage source the record carries a null stage.
    std::shared_ptr<IStoryLevelStage> stage = sources_.levelStage ? sources_.levelStage(session) : nullptr;
    StoryIntroView::StoryIntroViewParameters record{std::move(done), std::move(stage), std::move(session)};
    auto state = manager->ShowView<StoryIntroView>(OmbrelUI::ViewParameters{std::any(std::move(record))});
    StoryIntroView* view = state ? state->View() : nullptr;
    // The scenes read their services when the view starts, a frame after the show.
    if (view && sources_.introServices) view->services = sources_.introServices();
    return view;
}

// Unlike the intro's stage, the map doesn't travel in the record: it is made first, while
// mainMapFlow is still set, and handed to the view once ShowView has returned it.
StoryOutroView* StoryViews::ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return nullptr;
    std::shared_ptr<IStoryMapStage> map = sources_.mapStage ? sources_.mapStage(mainMapFlow) : nullptr;
    StoryOutroView::StoryOutroViewParameters record{std::move(done), std::move(mainMapFlow)};
    auto state = manager->ShowView<StoryOutroView>(OmbrelUI::ViewParameters{std::any(std::move(record))});
    StoryOutroView* view = state ? state->View() : nullptr;
    if (view) view->map = std::move(map);
    return view;
}

}  // namespace story
