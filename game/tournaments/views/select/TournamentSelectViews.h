// The screens with which the player picks and inspects a ranked tournament, and the overlay of the
// tournament map: the select view (rank, join, countdown while none is open), the info view (a
// rank's prize tiers, and the avatar the default reward flow moves to the tier won), one prize
// row, the map's buttons and the player to beat.
//
// Template parts, when not set on the template:
// - select: label "RankName"; resource quad "RankIcon"; objects "RankGrid", "JoinablePivot",
//   "UnjoinablePivot"; rank buttons "RankGrid/Bronze", "RankGrid/Silver", "RankGrid/Gold"; the
//   TicketPanel below "TicketPanel" (also its button); below "JoinablePivot" the sprite
//   "RankCostIcon" and the buttons "JoinButton" and "InfoButton"; below "UnjoinablePivot" the label
//   "Timer", the objects "NotifyPivot" and "DontNotifyPivot" and, in the latter, the button
//   "NotifyButton"; the button "DismissButton".
// - info: labels "Title", "Participants"; objects "Grid", "Selection", "Avatar"; rank buttons
//   "RankButtons/Bronze", "RankButtons/Silver", "RankButtons/Gold" (each a button with a sprite);
//   button "DismissButton"; rowTemplate names the prize row's template.
// - prize row: label "Position".
// - map buttons: labels "TotalScore", "Countdown"; object "RewardsButton"; the avatar to beat
//   "NextPlayerToBeat" (label "Score", widget "UserImage"); buttons "RewardsButton",
//   "LeaderboardButton", "BackButton".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/tournaments/ranked/rewards/TournamentRewardFlows.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UIResourceQuad;
class UISprite;
struct UIEvent;
}  // namespace OmbrelUI
namespace VantrelModules::PuzzleGame::MapStreaming {
class UserImageWidget;
}
namespace Fablewick::Tournament {
class TicketPanel;
}

namespace VantrelModules::Tournament {

class ITournament;
class ITournamentAccount;
class ITournamentCloud;
class ITournamentRankSelectButton;

// A rank button's host: the object whose button and sprite the screens use.
struct RankButtonHost {
    engine::Ref<engine::GameObject> object;
    ITournamentRankSelectButton* Button() const;
    OmbrelUI::UISprite* Sprite() const;
};

class TournamentSelectView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TournamentSelectView";
    static constexpr float kUpdateSeconds = 0.5f;
    enum class CloseResult { Joined = 0, Dimissed = 1 };

    engine::Ref<OmbrelUI::UIResourceQuad> rankIcon;
    engine::Ref<OmbrelUI::UILabel> rankName, timerCountdown;
    engine::Ref<OmbrelUI::UISprite> rankCostIcon;
    engine::Ref<engine::GameObject> rankGrid, unjoinablePivot, notifyPivot, dontNotifyPivot, joinablePivot;
    std::vector<RankButtonHost> rankButtons;
    engine::Ref<Fablewick::Tournament::TicketPanel> ticketPanel;
    // Raised after every switch of rank.
    std::function<void(TournamentRank)> RankChanged = [](TournamentRank) {};

    void Initialize(std::shared_ptr<ITournament> tournament, std::shared_ptr<ITournamentCloud> cloud);
    TournamentRank Rank() const { return rank; }

    void TournamentButtonClicked(TournamentRank buttonRank);
    void TournamentInfoButtonClicked();
    void JoinButtonClicked();
    void TicketPanelClicked();
    void NotifyMeWhenTournamentIsJoinable();
    void DismissClicked() { Close(static_cast<int>(CloseResult::Dimissed)); }
    bool Joining() const { return !joinFiber.IsTerminated(); }

protected:
    void Awake() override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void OnDestroy() override;

private:
    void FillInParts();
    void SwitchToRank(TournamentRank newRank);
    void UpdateUI();
    void ShowPivot(engine::GameObject* shown);
    [[nodiscard]] static Fibers::Coroutine UpdateLoop(engine::Ref<TournamentSelectView> self);
    [[nodiscard]] static Fibers::Coroutine JoinSequence(engine::Ref<TournamentSelectView> self);
    [[nodiscard]] static Fibers::Coroutine ShowTicketShop(engine::Ref<TournamentSelectView> self, bool withRankParameter);

    TournamentRank rank = TournamentRank::Bronze;
    Fibers::Fiber joinFiber{Fibers::FiberBucket::Update}, updateFiber{Fibers::FiberBucket::Update}, shopFiber{Fibers::FiberBucket::Update};
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentCloud> tournamentCloud;
    std::vector<engine::Subscription> clicks;
};

class TournamentRewardItemExtensionInterface {
public:
    virtual ~TournamentRewardItemExtensionInterface() = default;
    virtual void InitializeRewardVisuals(const TournamentPrizeConfig& prizeTier) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateGivingReward() = 0;
};

class TournamentRewardItem : public widgets::ExtensibleVisual<TournamentRewardItemExtensionInterface> {
public:
    static constexpr std::string_view ClassName = "TournamentRewardItem";
    using IExtension = TournamentRewardItemExtensionInterface;
    engine::Ref<OmbrelUI::UILabel> positionNumber;

    void Init(const TournamentPrizeConfig& prize);
    [[nodiscard]] Fibers::Coroutine AnimateGivingReward();
    // "1" for one place, "4-10" for a range.
    static std::string PositionText(const TournamentPrizeConfig& prize);

protected:
    void Awake() override;
};

class TournamentInfoView : public OmbrelUI::UIView, public ITournamentInfoView {
public:
    static constexpr const char* ClassName = "TournamentInfoView";
    static constexpr float kWaitBeforeAvatar = 0.75f;
    static constexpr float kJumpSeconds = 1.0f;
    static constexpr float kJumpSideways = 50.0f;
    static constexpr float kWaitBeforeReward = 0.35f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string rowTemplate = "Tournament/TournamentRewardItem";
    engine::Ref<OmbrelUI::UILabel> title, numberOfParticipants;
    engine::Ref<engine::GameObject> grid, selectionSprite, avatarPivot;
    std::vector<RankButtonHost> rankButtons;
    engine::AnimationCurve avatarAttentionCurve = engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1);

    void Initialize(std::shared_ptr<ITournament> tournament, TournamentRank rank) override;
    [[nodiscard]] Fibers::Coroutine AnimateAvatar(int targetPrizeTier) override;
    void Close(int result) override { UIView::Close(result); }
    void TournamentButtonClicked(const OmbrelUI::UIEvent& event);
    void SelectRank(TournamentRank newRank, OmbrelUI::UISprite* sprite);
    void DismissClicked() { UIView::Close(0); }

    TournamentRank Rank() const { return rank; }
    // The prize rows in order (the shown ones first).
    std::vector<TournamentRewardItem*> Rows() const;

protected:
    void Awake() override;

private:
    void FillInParts();
    // Makes or hides rows so that exactly the rank's prizes show, each row filled by index.
    void FillPrizes(const std::vector<TournamentPrizeConfig>& prizes);
    std::vector<TournamentPrizeConfig> PrizesOf(TournamentRank of) const;
    static engine::Vector3 AvatarPointOf(const TournamentRewardItem& row);

    TournamentRank rank = TournamentRank::Bronze;
    std::shared_ptr<ITournament> tournament;
};

// The next player to beat over the tournament map; with nobody left, the player.
class TournamentMapAvatarToBeat : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TournamentMapAvatarToBeat";
    engine::Ref<OmbrelUI::UILabel> playerScore;
    engine::Ref<PuzzleGame::MapStreaming::UserImageWidget> userImageWidget;

    void Initialize(std::shared_ptr<ITournament> tournament, std::shared_ptr<ITournamentAccount> account);
    void UpdateUI(const std::optional<TournamentScore>& score);
    const std::optional<TournamentScore>& ScoreInfo() const { return scoreInfo; }

protected:
    void Awake() override { FillInParts(); }

private:
    void FillInParts();
    std::optional<TournamentScore> scoreInfo;
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentAccount> account;
};

class TournamentViewButtonsExtensionInterface {
public:
    virtual ~TournamentViewButtonsExtensionInterface() = default;
    virtual void UpdateRewardButtonIcon(engine::GameObject* button, const TournamentSetup::RankSetup& rankSetup) = 0;
};

class TournamentViewButtons : public widgets::ExtensibleView<TournamentViewButtonsExtensionInterface> {
public:
    static constexpr const char* ClassName = "TournamentViewButtons";
    using IExtension = TournamentViewButtonsExtensionInterface;

    engine::Ref<OmbrelUI::UILabel> totalScore, countdown;
    engine::Ref<engine::GameObject> rewardsButton;
    engine::Ref<TournamentMapAvatarToBeat> nextPlayerToBeat;

    engine::EventView<> DidExit() { return didExit; }
    void Initialize(std::shared_ptr<ITournament> tournament, std::shared_ptr<ITournamentAccount> account);
    void Exit() { didExit.Invoke(); }
    void ShowRankRewardsClicked();
    void TournamentLeaderboardButtonClicked();
    void BackToMapViewClicked() { Exit(); }

protected:
    void Awake() override;
    void Update() override;
    void ViewWillDisappear() override;

private:
    void FillInParts();
    void UpdateUI();

    engine::Event<> didExit;
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentAccount> account;
    engine::Subscription stateUpdated;
    std::vector<engine::Subscription> clicks;
};

void RegisterTournamentSelectViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Tournament
