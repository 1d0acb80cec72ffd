// The shop views over the real purchase pipeline: the catalogue the test holds, real money that
// waits for the test's answer, scripted videos, a recorded gift, and the views' services set.
#pragma once

#include "game/store/shop/ShopConfig.h"
#include "game/store/shop/views/ShopViews.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "core/game/LivesConfig.h"
#include "engine/scene/GameObject.h"
#include "tests/game/store/shop/ShopFixture.h"

#include <gtest/gtest.h>

namespace storeviews_test {

namespace P = VantrelModules::Purchasing;
using shop_test::Item;

// Puts the store views on top of the shop fixture's purchase pipeline and scripts what lies
// outside it: payments, videos, the gift and the purchase sound. The constructor fills one
// services object and publishes it through a static setter, from which the views work, and the
// destructor clears it again. A test loads a view, presses something, steps frames and reads the
// vectors and counters that the fakes have filled. Outcomes such as paid, ready or giftFrames are
// plain fields that a test may change between steps.
template <class T>
struct Held final : VantrelModules::PuzzleGames::Configuration::IConfigGetter<T> {
    std::shared_ptr<T> config = std::make_shared<T>();
    std::shared_ptr<T> Get() override { return config; }
};

// Real money that waits until the test has answered as many payments as were started.
struct ScriptedBilling final : P::IPurchaseHandler {
    std::type_index PurchaseType() const override { return typeid(P::IAPPurchase); }
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase>, std::string, Fibers::EnumeratorResult<P::CompletedPurchaseResult> result) override {
        // Each payment takes its own number and waits until answered reaches it. With answered at
        // 0 the first payment gets 1 and waits until the test raises answered to 1.
        const int mine = ++started;
        while (answered < mine) co_yield nullptr;
        // Read after the wait, so a test can still choose the outcome while the payment is
        // pending.
        result.Set(paid ? P::CompletedPurchaseResult::SuccessfulPurchaseResult() : P::CompletedPurchaseResult::FailedPurchaseResult());
    }
    int started = 0;
    // High enough that payments go through without waiting unless a test lowers it.
    int answered = 1000;
    bool paid = true;
};

struct ScriptedVideos final : storeviews::IRewardedVideos {
    void RequestVideo(const std::string& placement) override { requested.push_back(placement); }
    bool IsRequestingVideo(const std::string&) const override { return requesting; }
    bool CanShowRewardedVideo(const std::string&) const override { return ready; }
    bool IsPlacementEnabled(const std::string&) const override { return enabled; }
    bool IsInCooldown(const std::string&) const override { return cooldownFrames > 0; }
    std::string CooldownTimeLeftText(const std::string&) const override { return "00:42"; }
    Fibers::Coroutine ShowRewardedVideo(storeviews::VideoParameters parameters, std::function<void(bool)> completed) override {
        shown.push_back(parameters);
        // One frame passes before the callback, so the caller has to cope with a result that does
        // not come at once.
        co_yield nullptr;
        completed(watchedToEnd);
    }
    void LogPlacementDisplayed(const storeviews::VideoParameters& parameters) override { displayed.push_back(parameters); }

    bool requesting = false, ready = true, enabled = true, watchedToEnd = true;
    // Nothing here counts this down; the cooldown lasts until the test sets it back to 0.
    int cooldownFrames = 0;
    std::vector<std::string> requested;
    std::vector<storeviews::VideoParameters> shown, displayed;
};

class ShopViewsTest : public shop_test::ShopTest {
protected:
    ShopViewsTest() {
        // With this handler registered, items with an iap can be sold here, which the base fixture
        // alone cannot do.
        pipeline.purchaseHandlersRegistry->RegisterPurchaseHandler(billing);
        // One day and 2 hours, so a text showing the hours part (2) differs from one showing all
        // the hours (26).
        livesConfig->config->InfiniteLivesDurationInSeconds = 26 * 3600;
        services->inventory = inventory;
        services->shop = manager;
        services->shopHelper = helper;
        services->shopConfig = config;
        services->livesConfig = livesConfig;
        services->videos = videos;
        services->gameEvents = events;
        services->presentPackGift = [this](std::vector<economy::ItemAmount> rewards) { return Gift(std::move(rewards)); };
        services->playPurchaseSound = [this] { ++sounds; };
        storeviews::StoreViewServices::Set(services);
        heard = events->Subscribe([this](const board::GameEvent& e) { emitted.push_back(e.type); });
    }
    // The services hold lambdas that capture this fixture, so they are withdrawn before its
    // members are destroyed.
    ~ShopViewsTest() override { storeviews::StoreViewServices::Set(nullptr); }

    Fibers::Coroutine Gift(std::vector<economy::ItemAmount> rewards) {
        // Recorded before the wait, so a gift counts from its first frame and not from its end.
        gifts.push_back(std::move(rewards));
        for (int i = 0; i < giftFrames; ++i) co_yield nullptr;
    }

    template <class T>
    T& Load(OmbrelUI::ViewParameters parameters) {
        // The engine holds the object and the caller gets a reference. ViewWillAppear is not
        // called here, so a test that needs it calls it itself.
        engine::GameObject* object = engine.CreateGameObject(T::ClassName);
        T* view = object->AddComponent<T>();
        view->LoadedFromPool(std::move(parameters));
        return *view;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(shop_test::kFrame);
    }
    // The added half rounds to the nearest frame, since a quotient just under 40 for 2 s would
    // otherwise be cut to 39.
    void Seconds(float s) { Frames(static_cast<int>(s / shop_test::kFrame + 0.5f)); }

    std::shared_ptr<ScriptedBilling> billing = std::make_shared<ScriptedBilling>();
    std::shared_ptr<ScriptedVideos> videos = std::make_shared<ScriptedVideos>();
    std::shared_ptr<Held<game::LivesConfig>> livesConfig = std::make_shared<Held<game::LivesConfig>>();
    std::shared_ptr<board::GameEventBus> events = std::make_shared<board::GameEventBus>();
    std::shared_ptr<storeviews::StoreViewServices> services = std::make_shared<storeviews::StoreViewServices>();
    std::vector<std::vector<economy::ItemAmount>> gifts;
    std::vector<board::GameEventType> emitted;
    // Declared after events and emitted, so it is destroyed before the bus and the vector its
    // callback writes to.
    board::GameEventSubscription heard;
    // Half a second at 0.05 s a frame.
    int giftFrames = 10;
    int sounds = 0;
};

}  // namespace storeviews_test
