// The small passive views through which the ranked tournament talks to the player: the tutorial,
// the locked, ended and unlocked views, and a reward icon. Each closes with an int.
//
// Template parts, when not set by code, are found by child name: labels "Title", "Description",
// "RankName", "UnlockLabel"; resource quads "Trophy", "RankIcon"; buttons "ContinueButton",
// "ClaimButton", "DismissButton" (the button may sit on the child or below it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "services/economy/ports/IInventoryManager.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIButton;
class UILabel;
class UIResourceQuad;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::Tournament {

class ITournament;

namespace message_parts {
// The button on the named child or the first below it; none without the child.
OmbrelUI::UIButton* ButtonAt(const engine::Component& view, const std::string& path);
}  // namespace message_parts

class TournamentTutorialViewExtensionInterface {
public:
    virtual ~TournamentTutorialViewExtensionInterface() = default;
    virtual void SetTutorialText(const std::string& text) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateExit() = 0;
};

// Shows one message after another, each until continue is tapped, then closes with 0.
class TournamentTutorialView : public widgets::ExtensibleView<TournamentTutorialViewExtensionInterface> {
public:
    static constexpr const char* ClassName = "TournamentTutorialView";
    using IExtension = TournamentTutorialViewExtensionInterface;

    engine::Ref<OmbrelUI::UIButton> continueButton;

    void StartShowingSteps(std::vector<TournamentSetup::TutorialStep> steps);
    void ContinueClicked() { buttonHasBeenClicked = true; }
    bool ShowingSteps() const { return !fiber.IsTerminated(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Fibers::Coroutine ShowSteps(std::vector<TournamentSetup::TutorialStep> steps);

    bool buttonHasBeenClicked = false;
    engine::Subscription continueClick_;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// Tells when a rank opens. Closes with 0 on dismiss.
class TournamentLockedView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TournamentLockedView";
    engine::Ref<OmbrelUI::UILabel> rankName, description, unlockLabel;
    engine::Ref<OmbrelUI::UIResourceQuad> trophy;

    void Initialize(std::shared_ptr<ITournament> tournament, TournamentRank rankToUnlockNext);
    void DismissClicked() { Close(0); }

protected:
    void Awake() override;

private:
    engine::Subscription dismiss_;
};

// The tournament the player took part in has ended. Closes with 0 on claim.
class TournamentEndedView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TournamentEndedView";
    engine::Ref<OmbrelUI::UILabel> rankName;
    engine::Ref<OmbrelUI::UIResourceQuad> rankIcon;
    engine::Ref<OmbrelUI::UIButton> claimButton;

    void Initialize(std::shared_ptr<ITournament> tournament);
    TournamentRank Rank() const { return rank; }

protected:
    void Awake() override;

private:
    TournamentRank rank = TournamentRank::Bronze;
    engine::Subscription claim_;
};

class TournamentUnlockedViewExtensionInterface {
public:
    virtual ~TournamentUnlockedViewExtensionInterface() = default;
    virtual void SetRewardVisuals(const std::vector<economy::ItemAmount>& rewards) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateGivingRewards() = 0;
};

// The tournament has opened and the first tickets are given. Continue closes with 0, lets the
// extension animate the rewards and then calls the completed callback, once.
class TournamentUnlockedView : public widgets::ExtensibleView<TournamentUnlockedViewExtensionInterface> {
public:
    static constexpr const char* ClassName = "TournamentUnlockedView";
    static constexpr int kFreeTickets = 3;
    using IExtension = TournamentUnlockedViewExtensionInterface;

    engine::Ref<OmbrelUI::UILabel> title, description;
    std::string titleFormattedText = "You just received {0} FREE Bronze Tickets!";
    std::string descriptionText = "Prove you are the chambeeon by joining a tournament!";

    void Initialize(std::vector<economy::ItemAmount> rewards, std::function<void()> completed);
    void ContinueClicked();

protected:
    void Awake() override;

private:
    bool continueIsClicked = false;
    std::function<void()> completedCallback;
    engine::Subscription continue_;
};

// A reward's icon and amount.
class TournamentReward : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TournamentReward";
    engine::Ref<OmbrelUI::UILabel> amount;
    engine::Ref<OmbrelUI::UISprite> icon;

    void Init(const economy::ItemAmount& reward);
    // No text below 2, "x5" for 5.
    static std::string AmountText(int amount);

protected:
    void Awake() override;
};

void RegisterTournamentMessageViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Tournament
