// The engagement rewards over the loopback game web service: the request core over real HTTP,
// the service's rewards, and a recording analytics.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "game/rewards/engagement/EngagementRewardsSystemBuilder.h"
#include "peers/GameWebServicePeer.h"
#include "peers/gameweb/EngagementRewards.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/device/deeplinks/DeepLinkHandlersRegistry.h"
#include "services/web/api/RequestFactory.h"
#include "tests/peers/CoreOverPeer.h"

namespace engagement_test {

namespace ER = VantrelModules::EngagementRewards;
namespace DL = VantrelModules::DeepLinking;
namespace Api = VantrelModules::VantrelCloud::Api;
using VantrelModules::Analytics::RecordingAnalytics;

// An answer that arrives but carries no usable result. Tests set it on one path, so the other
// requests still work.
inline peers::PeerScript Http500() {
    peers::PeerScript script;
    script.httpStatus = 500;
    return script;
}

// The reward most tests use. The coins come before the shields, and the tests compare prizes in
// that order.
inline peers::PeerEngagementReward CoinsAndShields(std::string id) {
    return {std::move(id), "spring-campaign", "facebook", {{100, "Inventory", "Coin"}, {2, "Inventory", "BoosterShield"}}};
}

// Everything between the module and the service is real; the service runs in the test's own
// process, where its rewards can be set and read directly. Tests change its behaviour through
// `peer` and its content through `rewards`.
class EngagementOverPeerTest : public ::testing::Test {
public:
    // The stores emptied first are shared by the process, so this has to happen before Compose
    // reads the pending ids. The order after that matters too: the peer starts before its address
    // is read, the core needs that address, the request factory needs the core, and Compose needs
    // the factory.
    EngagementOverPeerTest() {
        ::VantrelPrefStore::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("test-secret"); });
        ::JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(types.Get());
        engine::Engine::Current().SetHttpTransport(std::make_shared<engine::CurlTransport>());
        rewards->ServeOn(peer);
        peer.Start(0);
        // Set before the core is made. It comes back in the claims, where the service names the
        // claimant "device-install-1".
        fakes.installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        factory = std::make_shared<Api::RequestFactory>(core);
        Compose();
    }
    // The peer stops while the rest still stands. The shared stores are then emptied, so no
    // pending id or secret source reaches the next test.
    ~EngagementOverPeerTest() override {
        peer.Stop();
        ::VantrelPrefsExtensions::SetGameSecretSource({});
        ::VantrelPrefStore::ResetForNewRun();
        ::JsonSerializer::Reset();
    }

    // The module as the next start of the app composes it, over the same stored entry.
    void Compose() {
        // A new registry as well, so that links opened from now on reach the handler of the new
        // module and not that of the old one. Pending ids survive because they are stored, not
        // held by the module.
        registry = std::make_shared<DL::DeepLinkHandlersRegistry>();
        system = std::static_pointer_cast<ER::EngagementRewardsSystem>(ER::EngagementRewardsSystemBuilder(factory, registry, analytics).Build());
    }
    // As if the game were opened with the link.
    void Open(const std::string& url) { registry->GetHandler("engagement-reward")->Handle(DL::DeepLink(url)); }
    // Asks the module composed last, so after Compose this shows what was read back from the
    // store.
    std::vector<std::string> Pending() const { return system->engagementRewards->GetRewardIdentifiers(); }

    // Members are destroyed in reverse order: module, registry, factory and core go before the
    // peer, the engine and these types. Keep that order when adding one.
    core::reflection::ScopedRegistry types;
    engine::Engine eng;
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<peers::EngagementRewardsService> rewards = std::make_shared<peers::EngagementRewardsService>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<Api::RequestFactory> factory;
    // Not replaced by Compose, so events add up over all the modules a test composes.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<DL::DeepLinkHandlersRegistry> registry;
    std::shared_ptr<ER::EngagementRewardsSystem> system;
};

}  // namespace engagement_test
