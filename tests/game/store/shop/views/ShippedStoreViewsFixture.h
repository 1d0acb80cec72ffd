// Fixture of the tests that show the store's screens from the shipped view table: a view manager
// over the shipped data, the game's widgets and the store's views registered, and the screens'
// services over an in-memory inventory and a stand-in shop.
#pragma once

#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/store/shop/views/ShopViews.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <string>

namespace storeviews_test {

class ShippedStoreViewsTest : public toolkit_test::ViewsTest {
protected:
    ShippedStoreViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        widgets::RegisterGameWidgetsComponents(engine.registry());
        storeviews::RegisterShopViews(engine.registry());
        storeviews::RegisterLivesViews(engine.registry());
        services->inventory = inventory;
        services->shop = shop;
        services->shopHelper = shop;
        storeviews::StoreViewServices::Set(services);
    }
    ~ShippedStoreViewsTest() override { storeviews::StoreViewServices::Set(nullptr); }

    // Taps the button at `path` under the view.
    static void Tap(OmbrelUI::UIView& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject()->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->OnClick();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.05f);
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(inventory);
    std::shared_ptr<storeviews::StoreViewServices> services = std::make_shared<storeviews::StoreViewServices>();
};

}  // namespace storeviews_test
