// What the two continue offers share on screen: they hold the currency overlay while they show,
// and its coin button opens the shop while the offer has the focus.
#pragma once

#include "engine/scene/Event.h"
#include "game/progression/quit/ViewWithConsequencesBase.h"

#include <memory>

namespace widgets {
class CurrencyOverlay;
}  // namespace widgets

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IShopViews;

class CoinOfferView : public PlayLevel::ViewWithConsequencesBase {
public:
    // Set while the view is on screen and the overlay could be had.
    widgets::CurrencyOverlay* currencyOverlay = nullptr;

    void ViewWillAppear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void ViewDidDisappear() override;

protected:
    std::shared_ptr<IShopViews> shopViews_;

private:
    engine::Subscription coinButton_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
