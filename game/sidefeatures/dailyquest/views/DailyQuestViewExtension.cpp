/*
 * Holds the coin counter for as long as the map is on screen. The view's appear and disappear
 * messages drive it: the first takes the currency overlay in the map's name, the second gives it
 * back, and AnimateCoinsForFriend has an effect only between the two. Awake must find the map on
 * the same object first, since both steps use it.
 */
#include "game/sidefeatures/dailyquest/views/DailyQuestViewExtension.h"

#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <typeinfo>

namespace VantrelModules::DailyQuest {

DailyQuestViewExtension::DailyQuestViewExtension() {
    OnMessage(OmbrelUI::UIView::kViewWillAppear, [this] { ObtainOverlay(); });
    OnMessage(OmbrelUI::UIView::kViewDidDisappear, [this] { ReleaseOverlay(); });
}

void DailyQuestViewExtension::Awake() { view = GetComponent<DailyQuestSagaView>(); }

void DailyQuestViewExtension::ObtainOverlay() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    DailyQuestSagaView* map = view.Get();
    if (!manager || !map) return;
    currencyOverlay = manager->ObtainOverlay<widgets::CurrencyOverlay>(*map);
    if (widgets::CurrencyOverlay* overlay = currencyOverlay.Get()) overlay->UpdateSafeArea();
}

// The held reference doubles as the flag for having an overlay; it is cleared first, so a second
// call gives nothing back.
void DailyQuestViewExtension::ReleaseOverlay() {
    if (!currencyOverlay) return;
    currencyOverlay = nullptr;
    // Given back as this map's use only: releasing the top user could take it from another view.
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance(); manager && view)
        manager->ReleaseOverlay(typeid(widgets::CurrencyOverlay), view.Get());
}

void DailyQuestViewExtension::UpdateCloseButtonVisibility(bool) {}

void DailyQuestViewExtension::AnimateCoinsForFriend(engine::Vector3 fromWorldPos, int) {
    widgets::CurrencyOverlay* overlay = currencyOverlay.Get();
    if (widgets::CoinsAnimator* animator = overlay ? overlay->coinAnimator.Get() : nullptr)
        animator->GiveCoins(fromWorldPos, kVisibleFriendCoins, kFriendCoinsSeconds);
}

}  // namespace VantrelModules::DailyQuest
