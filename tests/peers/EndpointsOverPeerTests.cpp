// Endpoints of the catalogue spoken to the loopback service over real HTTP, through the request
// core: the device registers through its own endpoint, then records travel both ways.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "services/web/request/auth/RequestInterception.h"
#include "services/web/request/runner/CloudRequestRunner.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace webrequest_test;
using namespace VantrelModules::VantrelCloud::RequestManagement;
using namespace VantrelModules::VantrelCloud::RequestManagement::RequestInterception;
namespace JSON = VantrelModules::JSON;
namespace Api = VantrelModules::VantrelCloud::Api;
using VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository;

namespace {

// The paths this service serves, with the modes it checks them under.
const std::vector<std::pair<std::string, peers::PeerAuthMode>> kServed = {
    {"/devices/v1/create-or-update", peers::PeerAuthMode::DeviceRegistration},
    {"/profile/v1/get", peers::PeerAuthMode::Device},
    {"/users/v2/delete", peers::PeerAuthMode::Device},
    {"/game/v1/ab-tests/get", peers::PeerAuthMode::Device},
    {"/team/v1/get", peers::PeerAuthMode::Device},
};

// Registers the device through the catalogue's own registration endpoint.
class FactoryRegistrator : public IClientDeviceRegistrator {
public:
    // Handed over in SetUp, because the factory needs the interceptor and the interceptor needs
    // this registrator. Register dereferences it without a check, so it must be set before the
    // first request runs.
    std::shared_ptr<Api::IRequestFactory> factory;
    // The latest registration request, null until Register has run. Holding it here lets a test
    // read the response after the run and keeps the request alive while its coroutine is
    // suspended.
    Api::CloudRequestFor<Api::CreateOrUpdateDeviceResult> last;
    // Yields the registration's own coroutine to the fiber instead of blocking, so the run that
    // needed an install id also drives the registration.
    Fibers::Coroutine Register() override {
        last = factory->CreateCreateOrUpdateDeviceRequest(std::make_shared<Api::CreateOrUpdateDeviceParameters>(),
                                                          RequestPriority::Default);
        Fibers::Coroutine run = last->Execute();
        co_yield std::move(run);
    }
};

class EndpointsOverPeerTest : public ::testing::Test {
protected:
    // The order matters. The record types are registered before any record travels, and the peer
    // starts before its address is read, since port 0 lets the system pick a free port. The
    // interceptor is needed to make the factory and the factory to complete the registrator, so
    // the registrator is handed to the interceptor last.
    void SetUp() override {
        JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        for (const auto& [path, mode] : kServed) peer.SetMode(path, mode);
        peer.Start(0);
        fakes.random->answers = {42, 43, 44, 45, 46, 47, 48, 49};
        interceptor = MakeCoreOverPeer(peer.BaseUrl(), fakes);
        factory = std::make_shared<Api::RequestFactory>(interceptor);
        registrator->factory = factory;
        interceptor->SetDeviceRegistrator(registrator);
    }
    void TearDown() override { JsonSerializer::Reset(); }

    // Tests read the response as soon as this returns, so they rely on the coroutine having
    // finished by then.
    void Run(Fibers::Coroutine code) { RunOverPeer(std::move(code)); }

    // Indexes requests in the order they reached the peer, a registration included. Gives null for
    // an index past the last request or a body that is not a JSON object, so a test checks the
    // pointer before reading keys.
    JSON::HashtablePtr BodyOf(std::size_t index) const {
        const auto requests = peer.Requests();
        if (index >= requests.size()) return nullptr;
        return JSON::MiniJSON::jsonDecode(requests[index].body).tryHashtable();
    }

    core::reflection::ScopedRegistry registry;
    engine::Engine eng;
    peers::GameWebServicePeer peer{kSharedSecret};
    CoreOverPeerFakes fakes;
    // This and the next member point at the same objects the interceptor was built over, so a
    // change made through them in a test reaches the request core. They are initialized from fakes
    // and must stay declared after it.
    std::shared_ptr<FakeSystemInfo> systemInfo = fakes.systemInfo;
    std::shared_ptr<MemoryInstallId> installId = fakes.installId;
    std::shared_ptr<CloudRequestRunnerInterceptor> interceptor;
    std::shared_ptr<Api::RequestFactory> factory;
    std::shared_ptr<FactoryRegistrator> registrator = std::make_shared<FactoryRegistrator>();
};

}  // namespace

// Holds the table above against the catalogue's own rows. The two mode enums are different types
// compared by number, so reordering the values of either one breaks this test even when the names
// still match.
TEST_F(EndpointsOverPeerTest, TheServiceChecksEveryPathItServesUnderTheFactorysMode) {
    const auto modes = peer.Modes();
    ASSERT_EQ(modes.size(), kServed.size());
    for (const auto& [path, mode] : modes) {
        SCOPED_TRACE(path);
        // A path missing from the catalogue leaves row at the end, and the assertion below stops
        // the test before it is dereferenced.
        auto row = std::find_if(Api::EndpointRows.begin(), Api::EndpointRows.end(),
                                [&](const Api::EndpointRow& r) { return r.path == path; });
        ASSERT_NE(row, Api::EndpointRows.end());
        EXPECT_EQ(static_cast<int>(row->mode), static_cast<int>(mode));
    }
}

// No install id is set, so running the profile request alone makes two requests arrive: first the
// registration through FactoryRegistrator, then the profile request itself. Their order shows that
// the registration went out before the request that waited for it.
TEST_F(EndpointsOverPeerTest, AFreshInstallRegistersThroughTheCatalogueThenReadsItsProfile) {
    peer.SetHandler("/profile/v1/get", [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        answer.set("profile", JSON::JsonValue(JSON::Hashtable::Make({{"_id", JSON::JsonValue("p-7")},
                                                                     {"userName", JSON::JsonValue("Ada")}})));
    });
    auto request = factory->CreateGetProfileRequest(std::make_shared<Api::NullParameters>(), RequestPriority::Default);
    Run(request->Execute());
    ASSERT_NE(request->GetResponse(), nullptr);
    EXPECT_TRUE(request->GetResponse()->WasSuccessful()) << request->GetResponse()->Body();

    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/devices/v1/create-or-update");
    EXPECT_EQ(requests[1].path, "/profile/v1/get");
    // Checks each step before the double dereference below: that Register ran at all, that an
    // answer came, and that it was read into a result.
    ASSERT_TRUE(registrator->last && registrator->last->GetResponse() && registrator->last->GetResponse()->GetResult());
    const auto& device = (*registrator->last->GetResponse()->GetResult())->Device;
    ASSERT_TRUE(device);
    EXPECT_EQ(device->InstallId, "install-1");

    ASSERT_TRUE(request->GetResponse()->GetResult());
    const auto& profile = (*request->GetResponse()->GetResult())->Profile;
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Id, "p-7");
    EXPECT_EQ(profile->UserName, "Ada");
}

TEST_F(EndpointsOverPeerTest, ParameterKeysArriveBesideTheEnvelopeAndARefusalReadsAsFailure) {
    // With an install id already present no registration goes out, so index 0 below is the delete
    // request itself.
    installId->Set("install-0");
    auto parameters = std::make_shared<Api::UserDeleteParameters>();
    auto request = factory->CreateUserDelete2Request(parameters, RequestPriority::Interactive);
    parameters->UserId = "user-9";  // changed after creation: the run sends it
    Run(request->Execute());
    EXPECT_TRUE(request->GetResponse()->WasSuccessful()) << request->GetResponse()->Body();
    JSON::HashtablePtr body = BodyOf(0);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->getString("userId"), "user-9");
    // A first request has no nonce to send yet; its client nonce and context are there.
    for (const char* key : {"cnonce", "context"}) EXPECT_TRUE(body->ContainsKey(key)) << key;

    peers::PeerScript refusal;
    // The peer answers with this code whatever the request holds. The checks below need only a
    // failure with a negative code, not this exact number.
    refusal.forcedReturnCode = -10;
    peer.Script("/game/v1/ab-tests/get", refusal);
    auto refused = factory->CreateAbTestsGetRequest(std::make_shared<Api::AbTestsGetParameters>(), RequestPriority::Default);
    Run(refused->Execute());
    EXPECT_FALSE(refused->GetResponse()->WasSuccessful());
    EXPECT_LT(static_cast<int>(refused->GetResponse()->GetReturnCode()), 0);
}

TEST_F(EndpointsOverPeerTest, ATeamRecordTravelsAsItsClass) {
    installId->Set("install-0");
    // Echoes the id it was asked for, so "t-3" in the result proves both directions: TeamId was
    // sent under "teamId", and "_id" was read back into the record's Id.
    peer.SetHandler("/team/v1/get", [](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        answer.set("team", JSON::JsonValue(JSON::Hashtable::Make({{"_id", JSON::JsonValue(body.getString("teamId"))}})));
    });
    auto parameters = std::make_shared<Api::GetTeamParameters>();
    parameters->TeamId = "t-3";
    auto request = factory->CreateGetTeamRequest(parameters, RequestPriority::Default);
    Run(request->Execute());
    ASSERT_TRUE(request->GetResponse()->WasSuccessful()) << request->GetResponse()->Body();
    const auto& result = *request->GetResponse()->GetResult();
    ASSERT_TRUE(result && result->Team);
    EXPECT_EQ(result->Team->Id, "t-3");
}
