// The pipeline over a recording game items registry and a recording analytics, with coroutines
// stepped frame by frame on a manual fiber.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/store/purchasing/PurchasingSystemBuilder.h"
#include "services/analytics/events/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace purchasing_test {

namespace P = VantrelModules::Purchasing;
using VantrelModules::Analytics::RecordingAnalytics;
using VantrelModules::GameItems::GameItem;
using VantrelModules::GameItems::PurchaseInfoDto;

inline GameItem Item(std::string id, int amount) { return GameItem{"Inventory", std::move(id), amount}; }

// Keeps every delivery and how many events analytics had logged when it came.
struct RecordingGameItems final : VantrelModules::GameItems::ISupportedGameItemsRegistry {
    struct Delivery {
        std::vector<GameItem> items;
        PurchaseInfoDto info;
        std::size_t eventsBefore = 0;
    };
    explicit RecordingGameItems(std::shared_ptr<RecordingAnalytics> analytics) : analytics(std::move(analytics)) {}
    void RegisterSupportedGameItems(std::shared_ptr<VantrelModules::GameItems::ISupportedGameItems>) override {}
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) override {
        deliveries.push_back({items, info, analytics->events.size()});
    }
    std::shared_ptr<RecordingAnalytics> analytics;
    std::vector<Delivery> deliveries;
};

// Steps `routine` at most `frames` times; the number of steps it took, or -1 when still running.
inline int StepsToEnd(Fibers::Coroutine routine, int frames = 50) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    for (int step = 1; step <= frames; ++step) {
        fiber.Step();
        if (fiber.IsTerminated()) return step;
    }
    return -1;
}

// A freshly built pipeline.
struct Pipeline {
    Pipeline() : system(*std::dynamic_pointer_cast<P::PurchasingSystem>(P::PurchasingSystemBuilder(items, analytics).Build())) {}

    // Runs one purchase to its end; its outcome. `steps` receives the steps it took.
    bool Buy(std::shared_ptr<const P::Purchase> purchase, std::string tag = "ShopItemTest", int* steps = nullptr) {
        Fibers::EnumeratorResult<P::PurchaseResult> result;
        const int taken = StepsToEnd(system.shop->Purchase(std::move(purchase), std::move(tag), result));
        EXPECT_NE(taken, -1) << "the purchase never ended";
        if (steps) *steps = taken;
        return result.value().Success;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingGameItems> items = std::make_shared<RecordingGameItems>(analytics);
    P::PurchasingSystem system;
};

}  // namespace purchasing_test
