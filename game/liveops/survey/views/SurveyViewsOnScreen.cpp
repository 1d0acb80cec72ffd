/*
 * Shows the survey's screens and waits for them to close. The public methods are plain functions
 * that forward to free coroutines, giving them copies of the manager lookup and the sounds, so a
 * running coroutine does not refer back to the SurveyViewsOnScreen object. The coroutines look up
 * the view manager, show the view, pass it its data and wait; the intro and the questionnaire then
 * write the closing result.
 */
#include "game/liveops/survey/views/SurveyViewsOnScreen.h"

#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "game/liveops/survey/SurveyLocalizationData.h"
#include "game/liveops/survey/views/SurveyButton.h"
#include "game/liveops/survey/views/SurveyIntroView.h"
#include "game/liveops/survey/views/SurveyMultiOptionsView.h"
#include "game/liveops/survey/views/SurveyQuestionnaireView.h"
#include "game/liveops/survey/views/SurveyRewardView.h"
#include "game/liveops/survey/views/SurveyStateHandlers.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::Survey {

namespace {
using ViewManagerLookup = std::function<OmbrelUI::IUIViewManager*()>;

// Parameters are taken by value so that the coroutine frame owns them across the wait. The manager
// is only a pointer, so the caller must keep it alive while the intro is shown.
Fibers::Coroutine Intro(ViewManagerLookup viewManager, std::string text, std::vector<SurveyButtonData> buttons, SurveyManager* manager,
                        Fibers::EnumeratorResult<int> result) {
    // Written before any exit, so a coroutine dropped during the wait also leaves 0 behind.
    result.Set(0);
    OmbrelUI::IUIViewManager* views = viewManager();
    auto state = views ? views->ShowView<SurveyIntroView>() : nullptr;
    if (!state || !state->View()) co_return;
    // The data goes in before the wait starts, since nothing after the yield runs until the view
    // has closed.
    state->View()->Initialize(text, buttons, *manager);
    Fibers::Coroutine closed = state->WaitForClose();
    co_yield std::move(closed);
    result.Set(state->ResultOr<int>(0));
}

// Takes the same steps as Intro. The groups and localizations are moved into the view because the
// coroutine does not need them again.
Fibers::Coroutine Questionnaire(ViewManagerLookup viewManager, std::vector<SurveyGroupData> groups, SurveyManager* manager,
                                std::shared_ptr<SurveyLocalizationData> localizations, Fibers::EnumeratorResult<int> result) {
    result.Set(0);
    OmbrelUI::IUIViewManager* views = viewManager();
    auto state = views ? views->ShowView<SurveyQuestionnaireView>() : nullptr;
    if (!state || !state->View()) co_return;
    state->View()->Initialize(std::move(groups), *manager, std::move(localizations));
    Fibers::Coroutine closed = state->WaitForClose();
    co_yield std::move(closed);
    result.Set(state->ResultOr<int>(0));
}

// Has no result to report: the view runs the claim function itself, and the caller only learns
// that the screen has closed.
Fibers::Coroutine Reward(ViewManagerLookup viewManager, std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim,
                         std::shared_ptr<ISurveySounds> sounds) {
    OmbrelUI::IUIViewManager* views = viewManager();
    // Order and types must match what SurveyRewardView::ViewLoad reads: index 0 the shared reward,
    // 1 the std::function<void()>, 2 the shared sounds. The view casts to these exact types, so a
    // changed type here would read as missing rather than fail to compile.
    auto state = views ? views->ShowView<SurveyRewardView>(OmbrelUI::ViewParameters{reward, claim, sounds}) : nullptr;
    if (!state) co_return;
    Fibers::Coroutine closed = state->WaitForClose();
    co_yield std::move(closed);
}
}  // namespace

SurveyViewsOnScreen::SurveyViewsOnScreen(std::shared_ptr<ISurveySounds> sounds_, std::function<OmbrelUI::IUIViewManager*()> viewManager_)
    : sounds(std::move(sounds_)), viewManager(std::move(viewManager_)) {
    // The default calls Instance() at each show rather than keeping a pointer from construction,
    // so the manager may be created later than this object.
    if (!viewManager) viewManager = []() -> OmbrelUI::IUIViewManager* { return OmbrelUI::UIViewManager::Instance(); };
}

Fibers::Coroutine SurveyViewsOnScreen::ShowIntro(std::string questionText, std::vector<SurveyButtonData> answerButtons,
                                                 SurveyManager& surveyManager, Fibers::EnumeratorResult<int> closingResult) {
    // The reference becomes a pointer here, which keeps the coroutine's borrowing of the manager
    // visible in its signature.
    return Intro(viewManager, std::move(questionText), std::move(answerButtons), &surveyManager, closingResult);
}

Fibers::Coroutine SurveyViewsOnScreen::ShowQuestionnaire(std::vector<SurveyGroupData> surveyGroups, SurveyManager& surveyManager,
                                                         std::shared_ptr<SurveyLocalizationData> localizations,
                                                         Fibers::EnumeratorResult<int> closingResult) {
    return Questionnaire(viewManager, std::move(surveyGroups), &surveyManager, std::move(localizations), closingResult);
}

Fibers::Coroutine SurveyViewsOnScreen::ShowReward(std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim) {
    return Reward(viewManager, std::move(reward), std::move(claim), sounds);
}

// Registers the small parts as well as the views, because the views' templates use them.
// SurveyButton is also described in the override table.
void RegisterSurveyViewComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SpriteStateHandler>();
    registry.Describe<FontStyleStateHandler>();
    registry.Describe<SurveyButton>();
    OmbrelUI::OverridePropertyTable::Of(registry).Describe<SurveyButton>();
    registry.Describe<SurveyMultiOptionsView>();
    OmbrelUI::RegisterView<SurveyIntroView>(registry, std::string(SurveyIntroView::ClassName), std::string(SurveyIntroView::FullTypeName));
    OmbrelUI::RegisterView<SurveyQuestionnaireView>(registry, std::string(SurveyQuestionnaireView::ClassName),
                                                    std::string(SurveyQuestionnaireView::FullTypeName));
    // Adds the fields under the same class name the view was registered with; the reward view does
    // likewise.
    SurveyQuestionnaireView::DescribeFields(registry, SurveyQuestionnaireView::ClassName);
    OmbrelUI::RegisterView<SurveyRewardView>(registry, std::string(SurveyRewardView::ClassName), std::string(SurveyRewardView::FullTypeName));
    SurveyRewardView::DescribeFields(registry, SurveyRewardView::ClassName);
}

}  // namespace VantrelModules::Survey
