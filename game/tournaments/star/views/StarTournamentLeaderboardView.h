// The star tournament's leaderboard: a spinner and the countdown until the results come, then one
// row per participant in rank order, the player's row pinned to the view's edge while its cell is
// scrolled out of sight; the group variant carries the group goals' widget. Rows are passive: only
// the player's row takes a tap, which scrolls the list to it.
//
// Template parts, when not set on the template: the list "ItemList", the objects "LoadingSpinner"
// and "PinnedItemAnchor", the label "Timer", the widget "GroupRewardsWidget" (group variant only)
// and the button "CloseButton". A row's: "UserImage", "Position", "Name", "Score", "Level",
// "Background" and its own button; its game extension's "Prize", "PrizeLabel" and "LeaderIcon".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/tournaments/star/results/Results.h"
#include "game/tournaments/star/views/StarTournamentViews.h"

namespace OmbrelUI {
class UIListPanel;
class UIButton;
class UIElement;
}  // namespace OmbrelUI
namespace VantrelModules::PuzzleGame::MapStreaming {
class UserImageWidget;
}
namespace VantrelModules::PuzzleCloud {
class IRandomPortraitsAndNames;
}

namespace VantrelModules::StarTournament {

class IRewards;
class IGroupRewards;
class IStarTournamentViewFactory;
class StarTournamentGroupRewardsWidget;
using PuzzleCloud::IRandomPortraitsAndNames;

class IStarTournamentLeaderboardView : public virtual IStarTournamentView {
public:
    virtual void Initialize(std::shared_ptr<IRewards> rewards, std::shared_ptr<IGroupRewards> groupRewards, int farthestCompletedLevel,
                            IStarTournamentViewFactory* viewFactory, std::shared_ptr<IRandomPortraitsAndNames> randomPortraitsAndNames) = 0;
    // Rebuilds the rows from scratch; the group variant then claims what the group has reached.
    virtual void SetResults(std::shared_ptr<IResults> results) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual engine::EventView<> CloseClicked() = 0;
};

// The row colours: the player's own, then everyone else's.
struct TextLabelColors {
    engine::Color myNameLabelColor{1.0f, 0.95f, 0.6f, 1.0f};
    engine::Color myLevelLabelColor{1.0f, 0.95f, 0.6f, 1.0f};
    engine::Color myBackgroundColor{0.35f, 0.6f, 0.95f, 1.0f};
    engine::Color nameLabelColor = engine::Color::white();
    engine::Color levelLabelColor{0.8f, 0.8f, 0.9f, 1.0f};
    engine::Color backgroundColor{0.2f, 0.3f, 0.5f, 1.0f};
};

// The game's look of a row.
class IStarTournamentLeaderboardItemExtension {
public:
    virtual ~IStarTournamentLeaderboardItemExtension() = default;
    virtual void SetPortraitFrame(bool isPlayer) = 0;
    virtual void SetLeaderIcon(int rank, bool hasReward) = 0;
    virtual void SetPrize(int rank, IRewards& rewards) = 0;
};

class StarTournamentLeaderboardItem : public widgets::ExtensibleVisual<IStarTournamentLeaderboardItemExtension> {
public:
    static constexpr std::string_view ClassName = "StarTournamentLeaderboardItem";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    engine::Ref<PuzzleGame::MapStreaming::UserImageWidget> userImageWidget;
    engine::Ref<OmbrelUI::UILabel> positionLabel, nameLabel, scoreLabel, levelLabel;
    engine::Ref<OmbrelUI::UISprite> backgroundSprite;
    engine::Ref<OmbrelUI::UIButton> itemButton;
    TextLabelColors textLabelColors;

    void Initialize(std::shared_ptr<IRewards> rewards, int farthestCompletedLevel, int position, const Participant& participant, bool isPlayer,
                    std::shared_ptr<IRandomPortraitsAndNames> randomPortraitsAndNames);
    engine::EventView<> Clicked() { return clicked; }
    OmbrelUI::UIElement* Element() const;
    // Switches the row's button and collider off, so it takes no taps.
    void DisableTouch();

protected:
    void Awake() override { FillInParts(); }

private:
    void FillInParts();
    std::shared_ptr<IRewards> rewards;
    std::shared_ptr<IRandomPortraitsAndNames> randomPortraitsAndNames;
    engine::Subscription buttonClick;
    engine::Event<> clicked;
};

// The leader icon and the coins prize of the rewarded ranks.
class StarTournamentLeaderboardItemExtension : public engine::Behaviour, public IStarTournamentLeaderboardItemExtension {
public:
    static constexpr std::string_view ClassName = "StarTournamentLeaderboardItemExtension";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    std::vector<std::string> prizeSpriteNames, leaderSpriteNames;
    engine::Ref<OmbrelUI::UISprite> prizeSprite, leaderIconSprite;
    engine::Ref<OmbrelUI::UILabel> prizeLabel;

    void SetPortraitFrame(bool) override {}
    void SetLeaderIcon(int rank, bool hasReward) override;
    void SetPrize(int rank, IRewards& rewards) override;

protected:
    void Awake() override;
};

class StarTournamentLeaderboardView : public OmbrelUI::UIView, public IStarTournamentLeaderboardView {
public:
    static constexpr std::string_view ClassName = "StarTournamentLeaderboardView";
    static constexpr float kScrollToPlayerSeconds = 0.25f;
    engine::Ref<OmbrelUI::UIListPanel> itemList;
    engine::Ref<engine::GameObject> loadingSpinner, pinnedItemAnchor;
    engine::Ref<OmbrelUI::UILabel> timerLabel;
    engine::Ref<StarTournamentGroupRewardsWidget> groupRewardsWidget;

    OmbrelUI::UIView& View() override { return *this; }
    void Initialize(std::shared_ptr<IRewards> rewards, std::shared_ptr<IGroupRewards> groupRewards, int farthestCompletedLevel,
                    IStarTournamentViewFactory* viewFactory, std::shared_ptr<IRandomPortraitsAndNames> randomPortraitsAndNames) override;
    void SetResults(std::shared_ptr<IResults> results) override;
    void SetTimerText(const std::string& text) override;
    engine::EventView<> CloseClicked() override { return closeClicked; }
    void OnCloseClicked() { closeClicked.Invoke(); }

    // What the view shows, for tests and tools.
    StarTournamentLeaderboardItem* PlayerItem() const { return playerItem.Get(); }
    bool PlayerRowPinned() const;
    engine::Vector2 FocusPosition() const { return focusPosition; }
    engine::Vector2 FocusSize() const { return focusSize; }
    void ScrollToPlayer();

protected:
    void Awake() override;
    void ViewWillDisappear() override;

private:
    void FillInParts();
    void AddItem(int position, const Participant& participant);
    void AddPlayerItem(int position, const Participant& participant);
    void CellVisibilityChanged(OmbrelUI::UIElement* cell, bool visible);

    engine::Event<> closeClicked;
    engine::Subscription cellVisibility;
    engine::Vector2 focusPosition{}, focusSize{};
    OmbrelUI::UIElement* playerCellElement = nullptr;
    engine::Ref<engine::GameObject> dummyItemHolder;
    engine::Ref<StarTournamentLeaderboardItem> playerItem;
    engine::Subscription playerClicked;
    std::shared_ptr<IRandomPortraitsAndNames> randomPortraitsAndNames;
    IStarTournamentViewFactory* viewFactory = nullptr;
    std::shared_ptr<IRewards> rewards;
    std::shared_ptr<IGroupRewards> groupRewards;
    int farthestCompletedLevel = 0;
};

}  // namespace VantrelModules::StarTournament
