// The in-app store behind the continue offers' products and the live-operations targeting's paying
// flag: what each answers before the store is there and once it is.
#include "game/boot/economy/PurchaseAdapters.h"
#include "game/store/iap/catalogue/IAPConfig.h"
#include "game/store/iap/catalogue/Products.h"

#include <gtest/gtest.h>

namespace {

namespace Economy = Fablewick::Economy;
namespace IAP = VantrelModules::InAppPurchase;

// Checks two adapters that are given a getter instead of an object, so each can be built before
// the store or its user exists and finds it on a later call. The first test takes the products
// through three stages: no list, a list from the config alone, and a list the store has answered
// for. The second replaces a null user with FlagUser, a bare switchable flag, and reads the
// adapter after each change.
class FlagUser final : public IAP::IUser {
public:
    bool IsPayingUser() override { return paying; }
    void MarkAsPayingUser() override { paying = true; }
    bool paying = false;
};

TEST(PurchaseAdaptersTest, TheContinuesSeeStoreReadyProductsWithTheStoresPriceText) {
    std::shared_ptr<IAP::Products> products;
    // The lambda captures products by reference, so the list assigned further down reaches the
    // adapter without building it again.
    Economy::ContinueProducts continues([&] { return products; });
    EXPECT_EQ(continues.GetProductFromIdentifier("x.y.game.iap.QuickRefill"), nullptr);

    // The config uses short names; with this prefix QuickRefill is looked up as
    // x.y.game.iap.QuickRefill.
    IAP::InAppProductVantrelInfo::SetIdentifierPrefix("x.y.game.iap.");
    products = std::make_shared<IAP::Products>();
    IAP::IAPConfig config;
    IAP::InAppProductVantrelInfo refill, coins;
    refill.Identifier = "QuickRefill";
    refill.FormattedPrice = "$0.99";
    coins.Identifier = "CoinPack1";
    config.InAppProducts = {refill, coins};
    products->UpdateFromConfig(config);
    EXPECT_EQ(continues.GetProductFromIdentifier("x.y.game.iap.QuickRefill"), nullptr) << "listed, but the store has not returned it";

    products->UpdateFromStoreInfo({std::make_shared<IAP::ProductStoreInfo>("x.y.game.iap.QuickRefill", "", "", "0.89", "€", "EUR", "0,89 €"),
                                   std::make_shared<IAP::ProductStoreInfo>("x.y.game.iap.CoinPack1", "", "", "1.99", "$", "USD", "")});
    const auto listed = continues.GetProductFromIdentifier("x.y.game.iap.QuickRefill");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->Identifier, "x.y.game.iap.QuickRefill");
    // The store's text wins over the config's: $0.99 was listed, 0,89 € is shown.
    EXPECT_EQ(listed->FormattedPrice, "0,89 €");
    const auto withoutText = continues.GetProductFromIdentifier("x.y.game.iap.CoinPack1");
    ASSERT_NE(withoutText, nullptr);
    // A product without a price text is still returned, so a caller must check the optional before
    // showing it.
    EXPECT_EQ(withoutText->FormattedPrice, std::nullopt);
}

TEST(PurchaseAdaptersTest, TheTargetingReadsTheStoreUsersFlag) {
    std::shared_ptr<FlagUser> user;
    Economy::PayingUserSettings settings([&] { return user; });
    EXPECT_FALSE(settings.IsPayingUser());
    user = std::make_shared<FlagUser>();
    EXPECT_FALSE(settings.IsPayingUser());
    user->MarkAsPayingUser();
    EXPECT_TRUE(settings.IsPayingUser());
    // A missing getter is refused at construction, while a getter that returns null is accepted
    // and reads as not paying.
    EXPECT_THROW(Economy::PayingUserSettings(nullptr), std::invalid_argument);
}

}  // namespace
