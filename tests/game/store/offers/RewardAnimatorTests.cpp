// The game's presentation of a bought offer through the run's reward flows: a bronze gift titled
// with the translation of "Special Offer!", showing rewards the purchase already granted.
#include <gtest/gtest.h>

#include "game/store/offers/flow/SpecialOfferRewardAnimator.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "tests/game/rewards/RewardFlowsFixture.h"

namespace rewardflows_test {
namespace {

namespace Loc = VantrelModules::Localization;

// Marks every text as translated.
class BracketTexts final : public Loc::ILocalizationRuntime {
public:
    Loc::LanguageCode CurrentLanguageCode() const override { return {}; }
    Loc::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const Loc::IAssetBundleReader&) override {}
    // The brackets prove that a text went through localisation: "Special Offer!" comes back as
    // "[Special Offer!]", while a text shown raw would lack them.
    std::string Get(const std::string& sourceText, const std::string&) override { return "[" + sourceText + "]"; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<Loc::ILanguageFormatter>) override {}
    Loc::StringFormatter formatter;
};

class OfferGiftTest : public RewardFlowsTest {
public:
    OfferGiftTest() { Loc::L::SetRuntime(std::make_shared<BracketTexts>()); }
    // The runtime is static, so it is withdrawn here to keep the brackets out of later tests.
    ~OfferGiftTest() override { Loc::L::SetRuntime(nullptr); }
};

TEST_F(OfferGiftTest, ABoughtOffersRewardsArePresentedAsATranslatedBronzeGiftWithoutBeingGrantedAgain) {
    inventory->AddCoins(1000, "SpecialOffer");  // as the purchase delivered them
    VantrelModules::SpecialOffers::SpecialOffersRewardAnimator animator;
    RunToEnd(animator.AnimateClaimingRewards({{"Coin", 1000}}));
    const auto view = LastView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->record->Title, "[Special Offer!]");
    EXPECT_EQ(view->record->RewardText, "[Use your paw-er for good!]");
    EXPECT_EQ(view->record->RewardTier, rewards::GiftRewardTier::BRONZE);
    EXPECT_EQ(view->record->RewardContainerType, rewards::RewardContainerType::GIFT);
    // The 1000 coins added above plus the 500 that the inventory must have held before them. If
    // the animator granted the reward again, this would read 2500.
    EXPECT_EQ(inventory->Coins(), 1500) << "presenting grants nothing";
}

TEST(OfferGift, WithoutTheRunsRewardFlowsNothingIsPresented) {
    // The manager is a singleton that an earlier test in the same process may have left behind, so
    // it is cleared explicitly; this test uses no fixture.
    VantrelModules::Rewards::SagaRewardFlowsManager::ResetInstance();
    VantrelModules::SpecialOffers::SpecialOffersRewardAnimator animator;
    Fibers::Coroutine gift = animator.AnimateClaimingRewards({{"Coin", 5}});
    // False on the very first step means that the coroutine ends at once without waiting for
    // anything.
    EXPECT_FALSE(gift.MoveNext());
}

}  // namespace
}  // namespace rewardflows_test
