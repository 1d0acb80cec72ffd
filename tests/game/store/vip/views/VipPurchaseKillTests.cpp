// The subscription bought through the shop: a run killed after the payment leaves a pending
// purchase, and the next start delivers its "vip" item once, which starts the subscription with
// its start reward owed.
#include "game/store/vip/views/VipViews.h"
#include "tests/game/store/purchasing/iap/BillingRun.h"

namespace vip_kill_test {

using namespace billing_test;
using namespace Fablewick::Vip;

// The full product id under which the payment is listed as pending. The shop item and the product
// list hold just its last part, "VipSubscription".
constexpr const char* kVipProduct = "x.y.game.iap.VipSubscription";

std::shared_ptr<economy::ShopItem> VipItem() {
    auto item = std::make_shared<economy::ShopItem>();
    item->Type = economy::ShopItemIdentifier::Vip;
    item->IAPIdentifier = "VipSubscription";
    return item;
}

// With completeBoot false the boot stays open, so a test can connect its registry first and then
// call BootWasCompleted itself.
RunOptions VipRun(const Folder& folder, bool completeBoot) {
    RunOptions options(folder.Path(), completeBoot);
    options.moreProducts = {Product("VipSubscription", 9.99, 1, "Consumable")};
    return options;
}

// A manager over its own in-memory "vi", on day 300.
struct Subscriber {
    // The default member initialisers below run before this body, so settings, config and registry
    // already exist here even though they are declared after it. The lambda copies the shared
    // pointer, so the start reward set two lines later is seen by the manager.
    Subscriber() {
        VipServices services;
        services.userSettings = settings;
        services.config = [config = config] { return config; };
        services.today = [] { return 300; };
        config->StartReward.Rewards = {{"Coin", 500}};
        manager = std::make_shared<VipManager>(std::move(services));
        registry->RegisterSupportedGameItems(std::make_shared<VipDeliveryHandler>(manager));
    }
    std::shared_ptr<settings_test::OneObjectUserSettings<VipPersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<VipPersistableState>>("the subscriber");
    std::shared_ptr<VipProgramConfig> config = std::make_shared<VipProgramConfig>();
    std::shared_ptr<VipManager> manager;
    std::shared_ptr<VantrelModules::GameItems::SupportedGameItemsRegistry> registry =
        std::make_shared<VantrelModules::GameItems::SupportedGameItemsRegistry>(nullptr);
};

TEST(VipPurchase, APaymentTakenByARunThatDiedStartsTheSubscriptionOnceAtTheNextStart) {
    Folder folder("vip-kill");
    // Declared outside the inner scope so that it outlives both runs, and the state left by the
    // first can be checked after the second.
    Subscriber subscriber;
    {
        BillingRun run(VipRun(folder, true));
        run.items->forwardTo = subscriber.registry;
        bool paid = false;
        run.Billing().onPaymentTaken = [&](const platform::billing::BillingPurchase&) { paid = true; };
        Fibers::EnumeratorResult<VantrelModules::Purchasing::PurchaseResult> result;
        // A manual fiber moves only when the loop steps it, so the purchase can be abandoned right
        // after the payment.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(run.pipeline->shop->Purchase(VipSubscriptionPurchase(*VipItem()), "ShopItemVip", result));
        // Gives the payment at most 50 frames. Since paid is tested at the loop head, a payment
        // taken during Frames is still followed by one step of the fiber.
        for (int i = 0; i < 50 && !paid; ++i) {
            run.Frames(1);
            if (!fiber.IsTerminated()) fiber.Step();
        }
        ASSERT_TRUE(paid);
        // Each pending entry reads as the product id, a space and the purchase tag.
        EXPECT_EQ(run.Pending(), (std::vector<std::string>{std::string(kVipProduct) + " ShopItemVip"}));
        EXPECT_FALSE(subscriber.manager->UserIsVip()) << "killed before the delivery";
    }

    // The first run was destroyed with its scope. This one starts with its boot unfinished,
    // because the delivery needs forwardTo to be set before BootWasCompleted.
    BillingRun next(VipRun(folder, false));
    next.items->forwardTo = subscriber.registry;
    next.life->BootWasCompleted();
    ASSERT_EQ(next.items->deliveries.size(), 1u);
    EXPECT_EQ(next.items->deliveries[0].items, (std::vector<VantrelModules::GameItems::GameItem>{{"vip", "ShopItemVip", 1}}));
    EXPECT_TRUE(subscriber.manager->UserIsVip());
    EXPECT_EQ(subscriber.settings->state->StartDayId, 300);
    EXPECT_EQ(subscriber.manager->PendingBonus(), (std::vector<economy::ItemAmount>{{"Coin", 500}}));
    // A few more frames show that the purchase is used up and not delivered a second time.
    next.Frames(5);
    EXPECT_TRUE(next.Billing().Owned().empty()) << "consumed after the delivery";
    EXPECT_EQ(next.items->deliveries.size(), 1u);
}

}  // namespace vip_kill_test
