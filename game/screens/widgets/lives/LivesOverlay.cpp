// The lives overlay's hearts, counter, safe area and wobble.
#include "game/screens/widgets/lives/LivesOverlay.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <algorithm>
#include <string>

namespace widgets {

// Shows the player's lives on a bar and flies hearts into it when lives are given. ViewLoad finds
// the animator and the bar, and ViewDidAppear fits the safe area and binds the tap. The bar's
// LivesType decides the heart picture, while GiveLife's own flag decides which service supplies
// the count. GiveLife lowers the counter, starts the flight and restores the full count on
// arrival. The wobble runs on a fiber that is stopped when the view disappears or is destroyed.
LivesOverlay::~LivesOverlay() { animFiber.Terminate(); }

void LivesOverlay::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterCurveField(registry, className, "scaleCurve", &LivesOverlay::scaleCurve);
}

void LivesOverlay::UpdateHeartSprite() {
    const economy::InventoryItem type = lifeBar ? lifeBar->LivesType : economy::InventoryItem{};
    if (type == economy::kTournamentLife) heartSprite = kTournamentHeartSprite;
    else if (type == economy::kLife) heartSprite = kHeartSprite;
    else return;
    if (heartAnimator && heartAnimator->sprite) heartAnimator->sprite->SetSpriteName(heartSprite);
}

void LivesOverlay::ChangeLivesType(const economy::InventoryItem& type) {
    // The type is stored first because UpdateHeartSprite reads it back from the bar.
    if (lifeBar) lifeBar->LivesType = type;
    UpdateHeartSprite();
}

void LivesOverlay::Refresh() {
    if (lifeBar) ChangeLivesType(lifeBar->LivesType);
}

int LivesOverlay::CurrentLives(bool isTournament) const {
    const WidgetServices& services = WidgetServices::Current();
    // A service that is not set counts as zero lives.
    if (isTournament) return services.tournament ? services.tournament->Lives() : 0;
    return services.inventory ? services.inventory->Lives() : 0;
}

void LivesOverlay::ShowLives(int lives) {
    if (lifeBar && lifeBar->lifeCounterLabel) lifeBar->lifeCounterLabel->SetText(std::to_string(std::max(lives, 0)));
}

void LivesOverlay::GiveLife(engine::Vector3 position, int visibleLives, bool isTournament, float duration,
                            std::function<void()> callback) {
    // Chooses the sprite before the flight, which is handed heartSprite below.
    UpdateHeartSprite();
    // The hearts in flight are not counted yet; a caller that gives more hearts than the player
    // has lives sees 0, never a negative count.
    ShowLives(CurrentLives(isTournament) - visibleLives);
    // The overlay may be destroyed while hearts are still flying, so the callback checks this
    // reference instead of capturing this. The caller's callback runs either way.
    engine::Ref<LivesOverlay> self = this;
    auto arrived = [self, isTournament, callback = std::move(callback)] {
        // Reads the count again on arrival. With 5 lives and 3 hearts in flight, the label shows 2
        // at first and then 5, or whatever the count has become meanwhile.
        if (self) self->ShowLives(self->CurrentLives(isTournament));
        if (callback) callback();
    };
    // A flight that cannot start would leave the counter short for good.
    if (!heartAnimator || !heartAnimator->destination) {
        arrived();
        return;
    }
    heartAnimator->GiveCoins(position, visibleLives, duration, heartSprite, std::move(arrived));
}

void LivesOverlay::OffsetLivesButton(engine::Vector2 offset) {
    if (!lifeBar) return;
    // Moves the bar from where it stands, so offsets add up: (10, 0) given twice shifts it by 20.
    // Depth is kept.
    engine::Vector3 p = lifeBar->transform()->localPosition();
    p.x += offset.x;
    p.y += offset.y;
    lifeBar->transform()->SetLocalPosition(p);
}

void LivesOverlay::UpdateSafeArea() {
    if (safeAreaElement) FitOverlayToSafeArea(*safeAreaElement);
}

void LivesOverlay::WobbleCoinBar(float /*soundPitch*/) {
    if (!lifeBar) return;
    // Starts from scale one each time, so a repeated wobble does not build on a scale left by the
    // one before.
    animFiber.Start(Fibers::FiberAnimation::ScaleTransform(lifeBar->transform(), {1.0f, 1.0f, 1.0f}, kWobbleScale, scaleCurve,
                                                           kWobbleSeconds));
}

void LivesOverlay::ViewLoad(const OmbrelUI::ViewParameters& /*parameters*/) {
    if (!heartAnimator) heartAnimator = GetComponentInChildren<CoinsAnimator>(true);
    if (!lifeBar) lifeBar = GetComponentInChildren<LifeBar>(true);
    if (lifeBar) lifeBar->ResolveParts();
    // Needs the bar found above. A destination already set is kept; otherwise the hearts fly to
    // the bar.
    if (heartAnimator && !heartAnimator->destination && lifeBar) heartAnimator->destination = lifeBar->transform();
}

void LivesOverlay::ViewDidAppear() {
    safeAreaElement = GetComponentInChildren<OmbrelUI::UISafeAreaElement>(true);
    UpdateSafeArea();
    // The bar may be set after the overlay was made: bind its tap each time it shows.
    OmbrelUI::UIButton* button = lifeBar ? lifeBar->GetComponent<OmbrelUI::UIButton>() : nullptr;
    // Skips the binding while the button is the same. A different button replaces the stored
    // subscription, and a missing one leaves it empty.
    if (button != subscribedButton.Get()) {
        subscribedButton = button;
        buttonClicked = button ? button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { onLifeButtonClicked.Invoke(); })
                               : engine::Subscription();
    }
}

void LivesOverlay::ViewWillDisappear() { animFiber.Terminate(); }

}  // namespace widgets
