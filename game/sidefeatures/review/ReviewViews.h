// The review prompt's three views, from the templates under data/Templates/Review/: the ask view
// with its don't-ask-again box and two layouts, the reward view that flies the coins, and the
// keyboard view that takes the written feedback.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/review/ReviewManagerBase.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace economy {
class IInventoryManager;
}
namespace OmbrelUI {
class KeyboardHandler;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::Review {

// [0] the configured layout (an int; 0 when absent). "CheckBoxButton" flips the box,
// "FiveStarsButton", "FourOrLessButton" and "DismissButton" close with their answer and the box.
class AskForReviewView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "AskForReviewView";
    static constexpr std::string_view TemplatePath = "Review/AskForReviewView";
    struct Result {
        ReviewManagerBase::AskForReviewViewResult askForReviewViewResult = ReviewManagerBase::AskForReviewViewResult::EXIT;
        bool dontAskAgain = false;
    };

    AskForReviewView();

    engine::Ref<engine::GameObject> checkBoxOn;
    engine::Ref<engine::GameObject> layoutAcceptanceReview;
    engine::Ref<engine::GameObject> layoutAskForReview;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void FlipCheckBox();
    bool CheckBox() const;
    void Answer(ReviewManagerBase::AskForReviewViewResult result) { Close(Result{result, CheckBox()}); }
};

// [0] the inventory the coins go to (a std::shared_ptr<economy::IInventoryManager>; none grants
// nothing). "RateNowButton" flies the coins, grants them and closes with ReviewNow;
// "RateLaterButton" closes with ReviewLater.
class ReviewRewardView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "ReviewRewardView";
    static constexpr std::string_view TemplatePath = "Review/ReviewRewardView";
    static constexpr int NUM_COINS = 5;
    static constexpr std::string_view kInventoryReason = "review";
    enum class Result { ReviewNow = 0, ReviewLater = 1 };

    ReviewRewardView();

    engine::Ref<engine::GameObject> coinStartPivot;
    engine::Ref<OmbrelUI::UILabel> coinText;
    std::shared_ptr<economy::IInventoryManager> inventory;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void RateNow();
    void RateLater() { Close(Result::ReviewLater); }

private:
    // Holds the view by handle: a view destroyed mid-flight ends it.
    static Fibers::Coroutine RewardAnimation(engine::Ref<ReviewRewardView> view);
    bool granting = false;
};

// Opens the keyboard once shown; done with a text raises MessageEntered and closes with ENTERED,
// a cancel (or done with nothing typed) closes with CANCELLED.
class FeedbackKeyboardView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "FeedbackKeyboardView";
    static constexpr std::string_view TemplatePath = "Review/FeedbackKeyboardView";

    FeedbackKeyboardView();

    engine::Ref<OmbrelUI::KeyboardHandler> keyboardHandler;
    engine::EventView<const std::string&> MessageEntered() { return messageEntered; }

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;

private:
    void Finish(ReviewManagerBase::FeedbackKeyboardResult result, const std::string& text);

    engine::Event<const std::string&> messageEntered;
    engine::Subscriptions keyboard;
    bool finished = false;
};

// "{0}" in a translated text, filled.
std::string FillCount(const std::string& text, int count);

void RegisterReviewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Review
