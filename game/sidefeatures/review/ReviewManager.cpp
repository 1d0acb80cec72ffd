/*
 * Turns the review steps the base class asks for into views and message boxes. The settings are
 * read at construction and after each configuration update: two numbers go to the base, the layout
 * stays here for the ask view. The steps are coroutines that show something, yield until it closes
 * and then hand any answer to a callback. Where a view cannot be shown, the callback still runs
 * with a fallback answer, so the caller is not left waiting.
 */
#include "game/sidefeatures/review/ReviewManager.h"

#include "core/reflection/Constants.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"
#include "game/sidefeatures/review/ReviewViews.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <stdexcept>

namespace VantrelModules::Review {

namespace {

// Returns a copy, so later changes to the section do not reach the caller. A missing section gives
// the defaults, whose -1 keeps the prompt off.
ReviewConfig CurrentConfig(PuzzleGames::Configuration::IConfigurationManager* configurationManager) {
    if (!configurationManager) throw std::invalid_argument("ReviewManager needs a configuration manager");
    const std::shared_ptr<ReviewConfig> section = configurationManager->GetConfig<ReviewConfig>();
    return section ? *section : ReviewConfig{};
}

}  // namespace

// Delegates so that one read of the section feeds both the base class and the layout. The
// configuration manager is copied, not moved, because argument order is unspecified and a move
// could empty it before get() runs. A null one throws before any part of the object is built.
ReviewManager::ReviewManager(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                             std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<UserSupport::IUser> user,
                             std::shared_ptr<UserSupport::ICloudRequestFactory> cloudRequestFactory, Extras extras)
    : ReviewManager(CurrentConfig(configurationManager.get()), configurationManager, std::move(viewManager), std::move(user),
                    std::move(cloudRequestFactory), std::move(extras)) {}

ReviewManager::ReviewManager(ReviewConfig config, std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                             std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<UserSupport::IUser> user,
                             std::shared_ptr<UserSupport::ICloudRequestFactory> cloudRequestFactory, Extras extras)
    : ReviewManagerBase(::Constants::ITUNES_ID, config.AskForReviewEveryNthRun, config.AskForReviewMinInterval, std::move(user),
                        std::move(cloudRequestFactory), extras.device),
      configurationManager(std::move(configurationManager)), viewManager(std::move(viewManager)), extras(std::move(extras)),
      layout(config.Layout) {
    // The parameter of the same name has been moved from by now, so the defaults must go through
    // this->extras.
    if (!this->extras.messageBox) this->extras.messageBox = std::make_shared<LiveVersion::MessageBoxOnScreen>();
    if (!this->extras.localize)
        this->extras.localize = [](const std::string& text) { return Localization::L::HasRuntime() ? Localization::L::Get(text) : text; };
    // The callback holds a bare this. The subscription is the last member declared and therefore
    // the first destroyed, while the fields ReadConfig uses still exist.
    configurationUpdated = this->configurationManager->ConfigurationUpdated().Subscribe([this] { ReadConfig(); });
}

// An update with 5, 3600 and 1 passes 5 and 3600 to the base and keeps 1 as the layout. An ask
// view already open keeps the layout it was given. If the section has vanished, the defaults
// return and the prompt goes off.
void ReviewManager::ReadConfig() {
    const ReviewConfig config = CurrentConfig(configurationManager.get());
    UpdateConfig(config.AskForReviewEveryNthRun, config.AskForReviewMinInterval);
    layout = config.Layout;
}

// Only the concrete view manager can load templates; for another implementation the cast gives
// null and nothing is added. Must run before ShowView for the same class.
void ReviewManager::EnsureInPool(std::string_view templatePath) {
    if (auto* manager = dynamic_cast<OmbrelUI::UIViewManager*>(viewManager.get())) manager->AddViewFromResources(std::string(templatePath), false);
}

Fibers::Coroutine ReviewManager::ShowAskForReviewView(std::function<void(AskForReviewViewResult, bool)> callback) {
    AskForReviewView::Result result;
    bool shown = false;
    if (viewManager) {
        EnsureInPool(AskForReviewView::TemplatePath);
        auto state = viewManager->ShowView<AskForReviewView>(OmbrelUI::ViewParameters{std::any(layout)});
        if (state) {
            shown = true;
            auto wait = state->WaitForClose();
            co_yield std::move(wait);
            result = state->ResultOr<AskForReviewView::Result>(result);
        }
    }
    // A view that never showed was not an interaction.
    if (shown && extras.logReviewViewInteraction)
        extras.logReviewViewInteraction(result.askForReviewViewResult != AskForReviewViewResult::EXIT, result.dontAskAgain);
    // Runs even if no view was shown, with the default result.
    callback(result.askForReviewViewResult, result.dontAskAgain);
}

// The reward counts as used only after the view has closed. If it could not be shown, the
// preference stays unset and a later call can offer it again.
Fibers::Coroutine ReviewManager::ShowRewardForReviewView() {
    if (::VantrelPrefStore::GetBool(PREFS_GOT_REWARD, false) || !viewManager) co_return;
    EnsureInPool(ReviewRewardView::TemplatePath);
    auto state = viewManager->ShowView<ReviewRewardView>(OmbrelUI::ViewParameters{std::any(extras.inventory)});
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
    // Either button uses the reward up.
    ::VantrelPrefStore::SetBool(PREFS_GOT_REWARD, true);
    ::VantrelPrefStore::Save();
}

// Not a coroutine itself: the texts are localized at the call and the box's own coroutine is
// returned. An empty second label is passed on without a lookup.
Fibers::Coroutine ReviewManager::MessageBox(std::string title, std::string message, std::string button0, std::string button1,
                                            Fibers::EnumeratorResult<int> closingResult) {
    const auto& localize = extras.localize;
    return extras.messageBox->ShowAndWait(localize(title), localize(message), localize(button0), button1.empty() ? "" : localize(button1),
                                          closingResult);
}

Fibers::Coroutine ReviewManager::ShowAskForFeedbackView(std::function<void(FeedbackResult)> callback) {
    Fibers::EnumeratorResult<int> closed(-1);
    auto box = MessageBox("Feedback", "We want to hear from you. What would it take to make Fablewick a 5 Star game?", "Tell Us", "Not Now", closed);
    co_yield std::move(box);
    // Only 0, the first button, means NOW; the initial -1 and any other value count as NOT_NOW.
    callback(closed.value() == 0 ? FeedbackResult::NOW : FeedbackResult::NOT_NOW);
}

Fibers::Coroutine ReviewManager::ShowThankYouView() {
    Fibers::EnumeratorResult<int> closed(-1);
    auto box = MessageBox("Thank you!", "Thank you for your feedback!", "Ok", "", closed);
    co_yield std::move(box);
}

Fibers::Coroutine ReviewManager::ShowFeedbackFailedView() {
    Fibers::EnumeratorResult<int> closed(-1);
    auto box = MessageBox("Feedback", "Your feedback could not be sent. Please try again later.", "Ok", "", closed);
    co_yield std::move(box);
}

Fibers::Coroutine ReviewManager::ShowFeedbackKeyboardView(std::function<void(FeedbackKeyboardResult, std::string)> callback) {
    // Shared with the subscription's callback, so the string lives as long as either side needs
    // it.
    auto entered = std::make_shared<std::string>();
    FeedbackKeyboardResult result = FeedbackKeyboardResult::CANCELLED;
    if (viewManager) {
        EnsureInPool(FeedbackKeyboardView::TemplatePath);
        auto state = viewManager->ShowView<FeedbackKeyboardView>();
        if (state && state->View()) {
            // Held in this scope so that it lasts through the wait below. Each message replaces
            // the previous one: "good" followed by "great" leaves "great".
            engine::Subscription message = state->View()->MessageEntered().Subscribe([entered](const std::string& text) { *entered = text; });
            auto wait = state->WaitForClose();
            co_yield std::move(wait);
            result = state->ResultOr<FeedbackKeyboardResult>(FeedbackKeyboardResult::CANCELLED);
        }
    }
    // The text is passed on even with CANCELLED, so the receiver must check the result before
    // using it.
    callback(result, *entered);
}

}  // namespace VantrelModules::Review
