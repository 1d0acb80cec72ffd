/*
 * Holds the lives overlay of a feature map's view and passes taps on the lives and on the
 * information button to the installed services. ObtainOverlay has to come before
 * SetupOnLifeButtonClicked, which does nothing without a live overlay; ReleaseOverlay gives up the
 * click subscription together with the overlay.
 */
#include "game/map/streaming/dots/MapViewButtonUtility.h"

#include "game/map/streaming/dots/MapDotServices.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

void MapViewButtonUtility::ObtainOverlay(OmbrelUI::UIView& view) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return;
    livesOverlay = manager->ObtainOverlay<widgets::LivesOverlay>(view);
    if (auto* overlay = livesOverlay.Get()) overlay->UpdateSafeArea();
}

void MapViewButtonUtility::ReleaseOverlay() {
    // Without a held overlay nothing goes back to the manager, so a repeated release has no
    // effect.
    if (!livesOverlay) return;
    lifeButtonClicked = {};
    livesOverlay = nullptr;
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay<widgets::LivesOverlay>();
}

void MapViewButtonUtility::SetupOnLifeButtonClicked() {
    if (auto* overlay = livesOverlay.Get()) lifeButtonClicked = overlay->OnLifeButtonClicked().Subscribe([this] { HandleLifeButtonClicked(); });
}

void MapViewButtonUtility::ReleaseOnLifeButtonClicked() {
    if (livesOverlay) lifeButtonClicked = {};
}

void MapViewButtonUtility::HandleLifeButtonClicked() {
    const auto& buttons = MapDotServices::Current().featureMapButtons;
    // With 0 lives the view opens; with 1 or more, or without the service, the tap does nothing.
    if (buttons && buttons->LivesInInventory() < 1) buttons->ShowNoMoreLivesView();
}

void MapViewButtonUtility::InfoButtonClicked(const OmbrelUI::UIEvent&) {
    if (const auto& buttons = MapDotServices::Current().featureMapButtons) buttons->ShowSlidesAndLaddersInfoView();
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
