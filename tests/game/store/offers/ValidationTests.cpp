// An offer's validation text: its rewards, its prices for its way of payment, the old price, and
// several failures joined; an invalid offer is left out of the valid offers and never activated.
#include <gtest/gtest.h>

#include "tests/game/store/offers/OfferFakes.h"

namespace offers_test {
namespace {

class ValidationTest : public OffersTest {
public:
    ValidationTest() { Build(); }
};

TEST_F(ValidationTest, TheValidationTextNamesEachFailingCheck) {
    struct Case {
        const char* what;
        OfferMeta meta;
        // The exact text, with an empty string for a valid offer. The loop derives the expected
        // IsValid from it, so a row cannot state a text and a validity that contradict each other.
        const char* expected;
    };
    // Applies one edit to a default OfferMeta, which the first row shows to be valid. Any failure
    // in a row therefore comes from the fields that its edit touches.
    auto meta = [](auto edit) {
        OfferMeta s;
        edit(s);
        return s;
    };
    const Case cases[] = {
        {"a sound IAP offer", {}, ""},
        {"one id twice", meta([](OfferMeta& s) { s.rewards = R"([{"Type":"Coin","Amount":100},{"Type":"Coin","Amount":50}])"; }),
         "Only one entry pr reward type is allowed"},
        {"a zero amount", meta([](OfferMeta& s) { s.rewards = R"([{"Type":"Coin","Amount":0}])"; }), "Amount should be greater than zero"},
        {"no rewards", meta([](OfferMeta& s) { s.rewards = "[]"; }), "No rewards"},
        {"lives are not sold in offers", meta([](OfferMeta& s) { s.rewards = R"([{"Type":"Life","Amount":1}])"; }),
         "Not supported reward itemType=(Life)"},
        {"a product the catalogue lacks", meta([](OfferMeta& s) { s.iapNow = "gone"; }), "Invalid iapIdentifier"},
        {"no product at all", meta([](OfferMeta& s) { s.iapNow = ""; }), "Price is null"},
        {"an old price the catalogue lacks", meta([](OfferMeta& s) { s.extraOldPrice = R"("IapPriceBefore":"gone")"; }),
         "Invalid iapIdentifier for old price"},
        {"a negative coin price", meta([](OfferMeta& s) {
             // The type decides which price is checked. With "Coins" the empty product id does not
             // give "Price is null", as it does for the default type above.
             s.type = "Coins";
             s.iapNow = "";
             s.coinNow = "-5";
         }),
         "Coin price should not be negative"},
        {"a coin price that is not a number is not sold for nothing", meta([](OfferMeta& s) {
             s.type = "Coins";
             s.iapNow = "";
             // The text starts with digits, so a lenient parse would yield 12 and accept it. The
             // whole string has to be a number.
             s.coinNow = "12a";
         }),
         "Invalid coin price"},
        {"a coin price of plain digits", meta([](OfferMeta& s) {
             s.type = "Coins";
             s.iapNow = "";
             s.coinNow = "250";
         }),
         ""},
        {"a free offer's prices are not checked", meta([](OfferMeta& s) {
             // Both product ids are missing from the catalogue, and each would fail under the
             // default type. "Free" skips the current price and the old one alike.
             s.type = "Free";
             s.iapNow = "gone";
             s.extraOldPrice = R"("IapPriceBefore":"gone")";
         }),
         ""},
        {"two failures joined", meta([](OfferMeta& s) {
             // Failures are joined by " , " with a space on both sides, the reward check before
             // the price check. A change in the order of the checks changes this text.
             s.rewards = "[]";
             s.iapNow = "gone";
         }),
         "No rewards , Invalid iapIdentifier"},
    };
    for (const Case& c : cases) {
        ScheduleOffers({Scheduled("offer", c.meta)});
        const auto offer = OfferOf("offer");
        // An invalid offer can still be looked up, which is how its text is read. The assertion
        // ends the test here, before a null offer would be dereferenced.
        ASSERT_NE(offer, nullptr) << c.what;
        EXPECT_EQ(offer->GetValidationInfo(), c.expected) << c.what;
        EXPECT_EQ(offer->IsValid(), std::string(c.expected).empty()) << c.what;
    }
}

TEST_F(ValidationTest, AnInvalidOfferIsNotAmongTheValidOffersAndIsNeverActivated) {
    OfferMeta broken;
    broken.iapNow = "gone";
    // The high priority makes sure that "broken" is not merely outranked by "sound": if validity
    // were ignored, it would be the first choice.
    broken.priority = 50;
    ScheduleOffers({Scheduled("broken", broken), Scheduled("sound")});
    const auto valid = system->availableSpecialOffers->GetValidOffers();
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid[0]->FeatureInstanceId(), "sound");
    // Validity filters the list of valid offers and not the schedule itself, so the broken offer
    // still counts here.
    EXPECT_EQ(system->availableSpecialOffers->GetAllOffers().size(), 2u);
    UpdateOffers();
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"sound"});
}

TEST_F(ValidationTest, AValidatorRegisteredLaterJoinsTheText) {
    // Rejects whatever offer it is given, so its text must show up if the registry consults it at
    // all.
    class NoSundays final : public SOC::ISpecialOfferValidator {
    public:
        std::string ValidateOffer(SOC::ISpecialOfferBase&) override { return "Closed on Sundays"; }
    };
    OfferMeta noRewards;
    noRewards.rewards = "[]";
    ScheduleOffers({Scheduled("offer", noRewards)});
    // The offer is already scheduled when the validator is registered, so the text cannot be fixed
    // at scheduling. The new failure comes after the built-in one, in order of registration.
    system->specialOfferValidatorRegistry->Register(std::make_shared<NoSundays>());
    EXPECT_EQ(OfferOf("offer")->GetValidationInfo(), "No rewards , Closed on Sundays");
}

}  // namespace
}  // namespace offers_test
