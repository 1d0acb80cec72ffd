// The game's tournament messages: a ticket earned, a tournament completed, the submission of a
// score that could not be sent, and the game's extensions of the tutorial and unlocked views.
//
// Template parts, when not set by code: labels "Title", "Description", "RankName"; sprites
// "Ticket"; resource quad "RankIcon"; objects "RetryPivot", "WaitPivot", "Celebration"; the
// reward grid "Celebration/RewardGrid" (its cells under "ItemArea"); the speech bubble "Bubble" with its label "Bubble/Message"; buttons
// "DismissButton" and "RetryPivot/RetryButton".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/presentation/views/TutorialViews.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "ui/toolkit/views/UIView.h"

namespace rewards {
class SagaRewardGrid;
}

namespace Fablewick::Tournament {

using VantrelModules::Tournament::TournamentRank;

// Loaded with one TournamentRank: the ticket of that rank and the level that opens it.
class TicketEarnedView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TicketEarnedView";
    engine::Ref<OmbrelUI::UILabel> description;
    engine::Ref<OmbrelUI::UISprite> ticket;

protected:
    void Awake() override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Subscription dismiss_;
};

class TournamentCompletedView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TournamentCompletedView";
    engine::Ref<OmbrelUI::UILabel> title, description;
    engine::Ref<OmbrelUI::UISprite> ticket;

protected:
    void Awake() override;

private:
    engine::Subscription dismiss_;
};

// Sends the score the tournament kept unsent. Closes with 1 once it is sent, or at once when
// there is nothing to send; after a failure it offers retry. Dismiss closes with 0.
class TournamentSubmitScoreView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TournamentSubmitScoreView";
    engine::Ref<engine::GameObject> retryPivot, waitPivot;
    engine::Ref<OmbrelUI::UILabel> rankName;
    engine::Ref<OmbrelUI::UIResourceQuad> rankIcon;

    void RetryClicked();
    void DismissClicked() { Close(0); }
    bool Submitting() const { return !updateFiber.IsTerminated(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;

private:
    [[nodiscard]] Fibers::Coroutine Submit();
    void ShowOnly(const engine::Ref<engine::GameObject>& pivot);

    TournamentRank rank = TournamentRank::Bronze;
    Fibers::Fiber updateFiber{Fibers::FiberBucket::Update};
    std::vector<engine::Subscription> buttons_;
};

// The tutorial's messages in the game's speech bubble.
class TournamentTutorialViewExtension : public engine::Behaviour, public VantrelModules::Tournament::TournamentTutorialView::IExtension {
public:
    static constexpr std::string_view ClassName = "TournamentTutorialViewExtension";
    leveldialogs::TutorialSpeechBubble bubble;

    void SetTutorialText(const std::string& text) override { bubble.SetMessage(text); }
    [[nodiscard]] Fibers::Coroutine AnimateExit() override;

protected:
    void Awake() override { bubble.FillIn(*this); }
};

// The free tickets in the game's reward grid, flown into the counters on continue.
class TournamentUnlockedViewExtension : public engine::Behaviour, public VantrelModules::Tournament::TournamentUnlockedView::IExtension {
public:
    static constexpr std::string_view ClassName = "TournamentUnlockedViewExtension";
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    engine::Ref<engine::GameObject> celebrationState;

    void SetRewardVisuals(const std::vector<economy::ItemAmount>& rewards) override;
    [[nodiscard]] Fibers::Coroutine AnimateGivingRewards() override;

protected:
    void Awake() override;
};

void RegisterGameTournamentMessageViews(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Tournament
