// Hands each in-level bubble the level screen creates to the run's offer, and takes it back when
// the screen's object goes.
#pragma once

#include "game/ads/InLevelAds.h"
#include "game/ads/views/InLevelAdsViewComponent.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

namespace Fablewick::Ads {

// Lifetime: owned by the offer it feeds, so the offer outlives it.
class InLevelAdsViewComponentController final : public widgets::ComponentLifecycleHandler<InLevelAdsViewComponent> {
public:
    explicit InLevelAdsViewComponentController(InLevelAdsOffer& offer)
        : ComponentLifecycleHandler(widgets::InitializationTiming::Created), offer(offer) {}

protected:
    void InitializeComponent(InLevelAdsViewComponent* component) override { offer.Attach(component); }
    void TeardownComponent(InLevelAdsViewComponent* component) override { offer.Detach(component); }

private:
    InLevelAdsOffer& offer;
};

}  // namespace Fablewick::Ads
