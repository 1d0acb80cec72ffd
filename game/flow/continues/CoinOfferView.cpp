#include "game/flow/continues/CoinOfferView.h"

#include "game/flow/continues/ContinueServices.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void CoinOfferView::ViewWillAppear() {
    currencyOverlay = ObtainOverlay<widgets::CurrencyOverlay>();
    if (currencyOverlay) currencyOverlay->UpdateSafeArea();
}

void CoinOfferView::ViewGotFocus() {
    if (!currencyOverlay) return;
    // The overlay outlives this subscription: it is dropped on losing focus and on disappearing.
    coinButton_ = currencyOverlay->OnCoinButtonClicked().Subscribe([this] {
        if (shopViews_) shopViews_->OpenShopView(0);
    });
}

void CoinOfferView::ViewLostFocus() { coinButton_ = {}; }

void CoinOfferView::ViewDidDisappear() {
    coinButton_ = {};
    if (!currencyOverlay) return;
    widgets::CurrencyOverlay* overlay = currencyOverlay;
    currencyOverlay = nullptr;
    // Before the release, which may take the overlay away.
    overlay->UpdateSafeArea();
    ReleaseOverlay<widgets::CurrencyOverlay>();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
