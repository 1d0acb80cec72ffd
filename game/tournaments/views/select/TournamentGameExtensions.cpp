/*
 * Ties a borrowed lives overlay to the life cycle of the tournament map's view, and shows ranks
 * and prizes with the game's own widgets. The overlay is obtained when the view is about to
 * appear, placed and listened to while the view has focus, and released once the view has
 * disappeared. The livesOverlay reference links these steps: while it is null, the focus step does
 * nothing. The prize row extension is separate and passes its rewards and animation on to a reward
 * grid.
 */
#include "game/tournaments/views/select/TournamentGameExtensions.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/buttons/ButtonWithIcon.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/tournaments/map/ShowTournamentView.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick::Tournament {

namespace tp = widgets::template_parts;
namespace T = VantrelModules::Tournament;

// The handlers are set up in the constructor, so they are in place before Awake and before any
// view message can arrive.
TournamentMapButtonsExtension::TournamentMapButtonsExtension() {
    OnMessage(OmbrelUI::UIView::kViewWillAppear, [this] { ViewWillAppear(); });
    OnMessage(OmbrelUI::UIView::kViewGotFocus, [this] { ViewGotFocus(); });
    // Only the tap subscription ends here; the overlay itself is kept until the view has
    // disappeared, so regaining focus just subscribes again.
    OnMessage(OmbrelUI::UIView::kViewLostFocus, [this] { lifeTapped = {}; });
    OnMessage(OmbrelUI::UIView::kViewDidDisappear, [this] {
        // Dropped here as well, so the release does not rely on a lost focus message having come
        // first.
        lifeTapped = {};
        // ViewWillAppear can return without an overlay, so a release is made only for one that was
        // obtained.
        if (livesOverlay)
            if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay<widgets::LivesOverlay>();
        livesOverlay = nullptr;
    });
}

void TournamentMapButtonsExtension::Awake() {
    buttons = GetComponent<T::TournamentViewButtons>();
    tp::FillIn(lifeButtonAnchor, tp::ChildComponent<OmbrelUI::UIElement>(*this, "LifeButtonAnchor"));
    tp::FillIn(tournamentRankLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "TournamentRankLabel"));
}

void TournamentMapButtonsExtension::ViewWillAppear() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    auto* view = GetComponent<OmbrelUI::UIView>();
    // Without a manager, or a UIView on this same object, no overlay is requested.
    if (!manager || !view) return;
    livesOverlay = manager->ObtainOverlay<widgets::LivesOverlay>(*view);
    if (widgets::LivesOverlay* lives = livesOverlay.Get()) {
        lives->UpdateSafeArea();
        lives->ChangeLivesType(economy::kTournamentLife);
    }
}

void TournamentMapButtonsExtension::ViewGotFocus() {
    widgets::LivesOverlay* lives = livesOverlay.Get();
    if (!lives) return;
    // Assigning replaces any earlier subscription, so gaining focus twice does not handle one tap
    // twice. This comes before the anchor check: without an anchor the bar keeps its place and
    // size but still reacts to taps.
    lifeTapped = lives->OnLifeButtonClicked().Subscribe([this] { LifeButtonClicked(); });
    OmbrelUI::UIElement* anchor = lifeButtonAnchor.Get();
    if (!anchor) return;
    lives->transform()->SetPosition(anchor->transform()->position());
    if (auto* element = lives->GetComponent<OmbrelUI::UIElement>()) element->SetSizeAndDoLayout(anchor->Size());
}

void TournamentMapButtonsExtension::LifeButtonClicked() {
    const auto& tournament = TournamentScreenServices::Current().tournament;
    // Lives are read at the moment of the tap: with 1 left nothing opens, with 0 the view does.
    // Without a tournament the tap is ignored.
    if (tournament && tournament->Lives() <= 0) ShowTournamentView<storeviews::NoMoreLivesView>(OmbrelUI::ViewParameters{true});
}

void TournamentMapButtonsExtension::UpdateRewardButtonIcon(engine::GameObject* button, const T::TournamentSetup::RankSetup& rankSetup) {
    // Badge and label are updated independently, so a null button, or one without a
    // ButtonWithBadge, still lets the label change.
    if (button)
        if (auto* badge = button->GetComponent<widgets::ButtonWithBadge>()) badge->SetIconSpriteName(rankSetup.iconSpriteName);
    if (OmbrelUI::UILabel* label = tournamentRankLabel.Get()) {
        label->SetText(rankSetup.displayName);
        TournamentScreenServices::Current().ApplyFontStyle(label, rankSetup.fontStyle);
    }
}

void TournamentRewardItemExtension::Awake() {
    tp::FillIn(rewardGrid, tp::ChildComponent<rewards::SagaRewardGrid>(*this, "RewardGrid"));
    // The item area belongs to the grid, so it is searched for below the grid and not below this
    // object, and only once a grid is there.
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get())
        tp::FillIn(grid->itemArea, tp::ChildComponent<OmbrelUI::UIGridLayout>(*grid, "ItemArea"));
}

void TournamentRewardItemExtension::InitializeRewardVisuals(const T::TournamentPrizeConfig& prizeTier) {
    rewards::SagaRewardGrid* grid = rewardGrid.Get();
    if (!grid) return;
    // Cleared first, so that calling this again for another prize replaces the items instead of
    // adding to them.
    grid->Clear();
    grid->Initialize(prizeTier.Rewards, false);
}

Fibers::Coroutine TournamentRewardItemExtension::AnimateGivingReward() {
    // Without a grid the coroutine ends at once, so a caller waiting on it is not held up.
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) {
        auto animation = grid->Animate(true, true);
        co_yield std::move(animation);
    }
}

void RegisterTournamentGameExtensions(engine::ComponentRegistry& registry) {
    registry.Register<TournamentMapButtonsExtension>(std::string(TournamentMapButtonsExtension::ClassName));
    registry.Register<TournamentRewardItemExtension>(std::string(TournamentRewardItemExtension::ClassName));
}

}  // namespace Fablewick::Tournament
