/*
 * Ties a dialog's use of the shared currency overlay to the click subscription on its coin
 * counter. Obtain comes first, since listening needs the overlay, and Release undoes both.
 */
#include "game/presentation/views/HeldCurrencyOverlay.h"

#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <typeinfo>

namespace leveldialogs {

void HeldCurrencyOverlay::Obtain(OmbrelUI::UIView& view) {
    overlay_ = view.ObtainOverlay<widgets::CurrencyOverlay>();
    if (auto* overlay = overlay_.Get()) overlay->UpdateSafeArea();
}

void HeldCurrencyOverlay::Release(const OmbrelUI::UIView& view) {
    coinButton_.Unsubscribe();
    if (overlay_.Get())
        if (auto* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay(typeid(widgets::CurrencyOverlay), &view);
    // Cleared even when no manager took the release, so a later ListenToCoinButton subscribes to
    // nothing.
    overlay_ = nullptr;
}

void HeldCurrencyOverlay::ListenToCoinButton(std::function<void()> onClick) {
    // Dropping the old subscription first keeps repeated calls from stacking callbacks.
    coinButton_.Unsubscribe();
    if (auto* overlay = overlay_.Get()) coinButton_ = overlay->OnCoinButtonClicked().Subscribe(std::move(onClick));
}

widgets::CurrencyOverlay* HeldCurrencyOverlay::Get() const { return overlay_.Get(); }

}  // namespace leveldialogs
