// The game's targeting parameters: progress, the purchase flag, interstitials seen and the install's
// attribution, merged with the other providers' by the web-service layer's handler.
#include "TargetingFakes.h"

#include "runtime/json/MiniJSON.h"
#include "services/web/request/setup/TargetingParameters.h"
#include "tests/game/progression/ProgressionFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace liveops_test;
using namespace progression_test;
namespace Targeting = VantrelModules::VantrelCloud::TargetingParameters;
namespace JSON = VantrelModules::JSON;

// Compares the handler's merged parameters as JSON text, so the order of keys and the type of each
// value count as well as the values. Each test builds its own handler and registers a provider
// over the fixture's world, fakes and attribution cache. Values are expected to be read when the
// parameters are asked for, not when the provider is registered, so a test may change the fakes in
// between. The cache writes to a store in memory, which starts without a record.
class PuzzleTargetingTest : public ::testing::Test {
protected:
    void SetUp() override { world.Boot(MakeMainDatabase(PlainLevels(10), 30, 500)); }

    // Takes the cache by its interface, so a test can pass the fixture's real cache, one that has
    // no record, or null.
    std::shared_ptr<LiveOps::PuzzleTargetingParametersProvider> Provider(std::shared_ptr<Analytics::IPersistableAttributionCache> cache) {
        return std::make_shared<LiveOps::PuzzleTargetingParametersProvider>(world.progression, purchases, interstitials, std::move(cache));
    }
    std::string Parameters(Targeting::ITargetingParametersHandler& handler) {
        return JSON::MiniJsonExtensions::toJson(JSON::JsonValue(handler.GetTargetingParameters()));
    }

    ProgressionWorld world;
    std::shared_ptr<FakePurchaseSettings> purchases = std::make_shared<FakePurchaseSettings>();
    std::shared_ptr<FakeInterstitials> interstitials = std::make_shared<FakeInterstitials>();
    std::shared_ptr<MemoryAttributionStore> store = std::make_shared<MemoryAttributionStore>();
    std::shared_ptr<Analytics::PersistableAttributionCache> cache = std::make_shared<Analytics::PersistableAttributionCache>(store);
};

// Nothing was saved to the store, yet the real cache still leads to all four attribution keys,
// each with an empty string. That differs from a cache that reports no record, where the keys are
// left out.
TEST_F(PuzzleTargetingTest, ANewPlayerSendsAllSevenKeysWithEmptyAttribution) {
    Targeting::TargetingParametersHandler handler;
    handler.RegisterTargetingParametersProvider(Provider(cache));
    EXPECT_EQ(Parameters(handler), R"({"levelId":1,"isPayingUser":false,"totalInterstitialsShown":0,)"
                                   R"("adGroup":"","campaign":"","creative":"","clickLabel":""})");
}

TEST_F(PuzzleTargetingTest, ProgressPurchasesInterstitialsAndAStoredAttributionShowInTheNextRequest) {
    Targeting::TargetingParametersHandler handler;
    handler.RegisterTargetingParametersProvider(Provider(cache));
    // Completed levels are counted from 0 and levelId from 1: with 0, 1 and 2 done, the next level
    // has index 3 and is sent as 4.
    world.Complete({0, 1, 2});
    purchases->payingUser = true;
    interstitials->shown = 7;
    // The first value, "network", is not among the keys sent. The missing last value still
    // produces its key, with an empty string.
    cache->SetAttribution({"network", "group-1", "campaign-2", "creative-3", std::nullopt});

    EXPECT_EQ(Parameters(handler), R"({"levelId":4,"isPayingUser":true,"totalInterstitialsShown":7,)"
                                   R"("adGroup":"group-1","campaign":"campaign-2","creative":"creative-3","clickLabel":""})");
}

TEST_F(PuzzleTargetingTest, WithoutARecordOnlyTheFirstThreeKeysGo) {
    // Covers both ways of having no record: a cache that answers nullopt and no cache at all.
    const std::shared_ptr<Analytics::IPersistableAttributionCache> caches[] = {std::make_shared<EmptyAttributionCache>(), nullptr};
    for (const auto& none : caches) {
        Targeting::TargetingParametersHandler handler;
        handler.RegisterTargetingParametersProvider(Provider(none));
        EXPECT_EQ(Parameters(handler), R"({"levelId":1,"isPayingUser":false,"totalInterstitialsShown":0})");
    }
}

// Another provider that also claims one of the game's keys.
class ClashingProvider final : public Targeting::ITargetingParametersProvider {
public:
    JSON::HashtablePtr GetAdditionalTargetingParameters() override { return JSON::Hashtable::Make({{"campaign", "other"}}); }
};

TEST_F(PuzzleTargetingTest, AKeyTwoProvidersGiveIsRefused) {
    Targeting::TargetingParametersHandler handler;
    handler.RegisterTargetingParametersProvider(Provider(cache));
    // Registering the second provider is expected to succeed although its key clashes; the error
    // comes only when the parameters are merged, which is why just that call sits in the try
    // block.
    handler.RegisterTargetingParametersProvider(std::make_shared<ClashingProvider>());
    try {
        handler.GetTargetingParameters();
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Key duplication when adding: campaign");
    }
}

}  // namespace
