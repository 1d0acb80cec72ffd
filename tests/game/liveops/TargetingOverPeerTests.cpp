// The game's targeting parameters in a scheduled-features request, as the game web service
// receives it over real HTTP.
#include "TargetingFakes.h"

#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/setup/TargetingParameters.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "tests/peers/CoreOverPeer.h"

#include <gtest/gtest.h>

namespace {

using namespace liveops_test;
using namespace progression_test;
using namespace webrequest_test;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace Targeting = VantrelModules::VantrelCloud::TargetingParameters;
namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelCloud::RequestManagement::RequestPriority;

// Sends one scheduled-features request through the real request factory and HTTP transport to a
// peer in the test, then inspects the body that the peer recorded. Player progress and the fakes
// feed two providers, the handler merges them, and the merged table travels as the request's
// targetingParameters. The peer must be running before its base URL is read, and the fakes must
// hold their values before the handler is asked. The install time is a constant, so it does not
// depend on the machine.
class FixedInstallTime final : public VantrelModules::InstallTimeTracking::IInstallTime {
public:
    int GetSecondsSinceFirstInstall() override { return 3600; }
};

TEST(TargetingOverPeer, AScheduledFeaturesBodyCarriesTheGamesParametersBesideTheOthers) {
    ProgressionWorld world;
    world.Boot(MakeMainDatabase(PlainLevels(10), 30, 500));
    world.Complete({0, 1});
    // The transport has to be in place on the current engine before the request runs, since it is
    // what carries the body over HTTP.
    engine::Engine::Current().SetHttpTransport(std::make_shared<engine::CurlTransport>());

    peers::GameWebServicePeer peer{kSharedSecret};
    const std::string path = "/game/v3/scheduled-features/get";
    peer.SetMode(path, peers::PeerAuthMode::Device);
    // Each list is answered empty: the test is about what was sent, and of the response it checks
    // only that it was successful.
    peer.SetHandler(path, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        for (const char* list : {"upcoming", "available", "unavailable", "unsupported"}) answer.set(list, JSON::JsonValue::NewArrayList());
    });
    peer.Start(0);

    CoreOverPeerFakes fakes;
    fakes.installId->Set("install-0");
    auto factory = std::make_shared<Api::RequestFactory>(MakeCoreOverPeer(peer.BaseUrl(), fakes));

    auto store = std::make_shared<MemoryAttributionStore>();
    auto cache = std::make_shared<Analytics::PersistableAttributionCache>(store);
    cache->SetAttribution({"network", "group-1", "campaign-2", "creative-3", "label-4"});
    auto purchases = std::make_shared<FakePurchaseSettings>();
    purchases->payingUser = true;
    auto interstitials = std::make_shared<FakeInterstitials>();
    interstitials->shown = 2;
    Targeting::TargetingParametersHandler handler;
    // The web-service layer's own provider first, as start-up registers them.
    handler.RegisterTargetingParametersProvider(std::make_shared<Targeting::CloudTargetingParametersProvider>(
        std::make_shared<FixedInstallTime>(), fakes.systemInfo, [] { return std::string("English"); }));
    handler.RegisterTargetingParametersProvider(
        std::make_shared<LiveOps::PuzzleTargetingParametersProvider>(world.progression, purchases, interstitials, cache));

    auto parameters = std::make_shared<Api::ScheduledFeaturesGetParameters>();
    // The parameters are gathered once, here, so progress, purchases, interstitials and
    // attribution all have to be set up above this line.
    parameters->TargetingParameters = handler.GetTargetingParameters();
    auto request = factory->CreateScheduledFeaturesGetRequest(parameters, RequestPriority::Default);
    // The request is run to its end before the peer stops, and the peer's record is read after
    // that.
    RunOverPeer(request->Execute());
    peer.Stop();
    ASSERT_TRUE(request->GetResponse());
    EXPECT_TRUE(request->GetResponse()->WasSuccessful()) << request->GetResponse()->Body();

    const auto requests = peer.Requests();
    // Exactly one request is expected, so a repeated or additional call would fail here. The
    // assertion also guards the requests[0] accesses below.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, path);
    // A body that is not a JSON object would give a null table, so both this and the nested table
    // are asserted before use.
    const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(requests[0].body).tryHashtable();
    ASSERT_TRUE(body);
    const JSON::HashtablePtr targeting = body->getHashtable("targetingParameters");
    ASSERT_TRUE(targeting);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *targeting) keys.push_back(key);
    // Vector equality checks the order too: five keys from the layer's own provider come first,
    // then the game's seven, matching the order of registration.
    EXPECT_EQ(keys, (std::vector<std::string>{"deviceLanguage", "secondsSinceInstall", "localeCountryCode", "currentLocale", "deviceId",
                                              "levelId", "isPayingUser", "totalInterstitialsShown", "adGroup", "campaign", "creative",
                                              "clickLabel"}));
    // Levels 0 and 1 are done, so the next has index 2 and is sent as 3.
    EXPECT_EQ(targeting->getInt("levelId"), 3);
    EXPECT_TRUE(targeting->getBool("isPayingUser"));
    EXPECT_EQ(targeting->getInt("totalInterstitialsShown"), 2);
    EXPECT_EQ(targeting->getString("adGroup"), "group-1");
    EXPECT_EQ(targeting->getString("clickLabel"), "label-4");
}

}  // namespace
