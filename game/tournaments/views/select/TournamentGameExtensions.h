// The game's extensions of the tournament map's overlay and of a prize row: the tournament lives
// bar over the overlay with its out-of-lives view, the rank on the rewards button, and the prize's
// items in the game's reward grid.
#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/tournaments/views/select/TournamentSelectViews.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIElement;
class UILabel;
}  // namespace OmbrelUI
namespace rewards {
class SagaRewardGrid;
}
namespace widgets {
class LivesOverlay;
}

namespace Fablewick::Tournament {

// Parts, when unset: "LifeButtonAnchor" (an element) and "TournamentRankLabel".
class TournamentMapButtonsExtension : public engine::Behaviour,
                                      public engine::MessageReceiver,
                                      public VantrelModules::Tournament::TournamentViewButtons::IExtension {
public:
    static constexpr std::string_view ClassName = "TournamentMapButtonsExtension";
    engine::Ref<OmbrelUI::UIElement> lifeButtonAnchor;
    engine::Ref<OmbrelUI::UILabel> tournamentRankLabel;

    TournamentMapButtonsExtension();
    // The rewards button's badge icon takes the rank's icon; the label its name, untranslated, in
    // the rank's font style.
    void UpdateRewardButtonIcon(engine::GameObject* button, const VantrelModules::Tournament::TournamentSetup::RankSetup& rankSetup) override;
    // With no tournament life left, the out-of-lives view for tournament lives; otherwise nothing.
    void LifeButtonClicked();
    widgets::LivesOverlay* LivesOverlay() const { return livesOverlay.Get(); }

protected:
    void Awake() override;

private:
    void ViewWillAppear();
    void ViewGotFocus();

    engine::Ref<VantrelModules::Tournament::TournamentViewButtons> buttons;
    engine::Ref<widgets::LivesOverlay> livesOverlay;
    engine::Subscription lifeTapped;
};

// Part, when unset: "RewardGrid" (its item area "RewardGrid/ItemArea").
class TournamentRewardItemExtension : public engine::Behaviour, public VantrelModules::Tournament::TournamentRewardItem::IExtension {
public:
    static constexpr std::string_view ClassName = "TournamentRewardItemExtension";
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;

    // Clears the grid and fills it with the prize's items, keeping the grid's own columns.
    void InitializeRewardVisuals(const VantrelModules::Tournament::TournamentPrizeConfig& prizeTier) override;
    // The grid's animation, detached, over a dimmed background.
    [[nodiscard]] Fibers::Coroutine AnimateGivingReward() override;

protected:
    void Awake() override;
};

void RegisterTournamentGameExtensions(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Tournament
