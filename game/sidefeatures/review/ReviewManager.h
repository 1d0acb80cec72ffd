// ReviewManager: the game's review prompt: ReviewManagerBase with the "ReviewConfig" section (read
// at construction and on every configuration update), the three views through the view manager,
// the game's message box for the feedback question and its answers, and the reward kept once per
// device.
#pragma once

#include "core/lifecycle/EventView.h"
#include "game/sidefeatures/review/ReviewConfig.h"
#include "game/sidefeatures/review/ReviewManagerBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleGames::Configuration {
class IConfigurationManager;
}
namespace VantrelModules::LiveVersion {
class IMessageBoxPrompt;
}
namespace OmbrelUI {
class IUIViewManager;
}
namespace economy {
class IInventoryManager;
}

namespace VantrelModules::Review {

class ReviewManager final : public ReviewManagerBase {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Review.ReviewManager";
    static constexpr const char* PREFS_GOT_REWARD = "ReviewManagerGotReward";

    // What the game adds beyond the four services; each unset member has its default: the device
    // and engine, the message box of the shared view manager, L::Get, and no analytics.
    struct Extras {
        ReviewDevice device;
        std::shared_ptr<LiveVersion::IMessageBoxPrompt> messageBox;
        std::function<std::string(const std::string&)> localize;
        // "userReviewInteraction": whether the player reviewed, and the don't-ask-again box.
        std::function<void(bool didReview, bool askAgain)> logReviewViewInteraction;
        // Where the reward's coins go; none grants nothing.
        std::shared_ptr<economy::IInventoryManager> inventory;
    };

    // Without a configuration manager: std::invalid_argument. Without the "ReviewConfig" section
    // the prompt is off.
    ReviewManager(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                  std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<UserSupport::IUser> user,
                  std::shared_ptr<UserSupport::ICloudRequestFactory> cloudRequestFactory, Extras extras = {});

    int Layout() const { return layout; }

protected:
    Fibers::Coroutine ShowAskForReviewView(std::function<void(AskForReviewViewResult, bool)> callback) override;
    Fibers::Coroutine ShowRewardForReviewView() override;
    Fibers::Coroutine ShowAskForFeedbackView(std::function<void(FeedbackResult)> callback) override;
    Fibers::Coroutine ShowThankYouView() override;
    Fibers::Coroutine ShowFeedbackKeyboardView(std::function<void(FeedbackKeyboardResult, std::string)> callback) override;
    Fibers::Coroutine ShowFeedbackFailedView() override;

private:
    ReviewManager(ReviewConfig config, std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                  std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<UserSupport::IUser> user,
                  std::shared_ptr<UserSupport::ICloudRequestFactory> cloudRequestFactory, Extras extras);
    void ReadConfig();
    // The view's template joins the pool of its class on first use.
    void EnsureInPool(std::string_view templatePath);
    Fibers::Coroutine MessageBox(std::string title, std::string message, std::string button0, std::string button1,
                                 Fibers::EnumeratorResult<int> closingResult);

    std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    Extras extras;
    int layout = 0;
    engine::Subscription configurationUpdated;
};

}  // namespace VantrelModules::Review
