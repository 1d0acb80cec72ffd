// Fixture of the rewards tests: a fresh engine with the toolkit's and the rewards' components, an
// in-memory inventory with stored amounts, unlimited variants, and a UI controller that only
// raises its view events.
#pragma once

#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/flows/IUIController.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace rewards_test {

// The game's three unlimited boosters.
class StandInUnlimitedItems : public rewards::IUnlimitedItems {
public:
    bool HasUnlimitedTime(const rewards::InventoryItem&) const override { return false; }
    bool IsUnlimitedType(const rewards::InventoryItem& item) const override { return Ordinary(item) != item; }
    rewards::InventoryItem GetCorrespondingNonUnlimitedItem(const rewards::InventoryItem& item) const override {
        return Ordinary(item);
    }

private:
    static rewards::InventoryItem Ordinary(const rewards::InventoryItem& item) {
        for (const char* booster : {"BoosterShield", "BoosterSuperAim", "BoosterSuperQueue"})
            if (item == std::string(booster) + "_Unlimited") return booster;
        return item;
    }
};

// The stored per-item amounts, which tests set apart from the live ones.
class StoredAmounts : public rewards::IInventoryStoredState {
public:
    std::map<std::string, int> amounts;
    std::map<std::string, int> items() const override { return amounts; }
};

// Raises the view events on request; shows nothing.
class EventsOnlyUIController : public screens::IUIController {
public:
    engine::Event<OmbrelUI::IUIView*> created, destroyed, willDisappear;

    OmbrelUI::UIView* ShowViewFromTemplate(const OmbrelUI::UIView&) override { return nullptr; }
    OmbrelUI::UIView* ShowViewInstance(OmbrelUI::UIView&) override { return nullptr; }
    engine::EventView<OmbrelUI::IUIView*> ViewCreated() override { return created; }
    engine::EventView<OmbrelUI::IUIView*> ViewDestroyed() override { return destroyed; }
    engine::EventView<OmbrelUI::IUIView*> ViewWillDisappear() override { return willDisappear; }
    Fibers::Coroutine ShowAndWaitForViewTemplate(const OmbrelUI::UIView&, ViewShown, Result) override { return {}; }
    Fibers::Coroutine ShowAndWaitForViewObject(OmbrelUI::UIView&, ViewShown, Result) override { return {}; }
    Fibers::Coroutine FadeCameraFrontFill(float, float) override { return {}; }
    float FrontFill() const override { return 0.0f; }
    void SetFrontFill(float) override {}
    OmbrelUI::UICamera* GetCameraFromView(const OmbrelUI::IUIView&) const override { return nullptr; }
    OmbrelUI::IUIView* TopView() const override { return nullptr; }
    OmbrelUI::UICamera* TopLayerCamera() const override { return nullptr; }
    bool AnyViewsAnimating() const override { return false; }
};

class RewardsTest : public toolkit_test::ToolkitTest {
protected:
    RewardsTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    // Steps `coroutine` once per engine frame of dt seconds until it ends (at most `limit` frames).
    int RunToEnd(Fibers::Coroutine coroutine, float dt = 0.01f, int limit = 1000) {
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(std::move(coroutine));
        int frames = 0;
        while (fiber.Step() && frames < limit) {
            engine.Step(dt);
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<StandInUnlimitedItems> unlimited = std::make_shared<StandInUnlimitedItems>();
    std::shared_ptr<StoredAmounts> stored = std::make_shared<StoredAmounts>();
};

}  // namespace rewards_test
