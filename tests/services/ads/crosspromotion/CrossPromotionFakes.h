// The signed store, a settable clock, a fixed device tier and install id, and the ad server peer
// reached over real HTTP through the request queue, for the cross-promotion tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "peers/CrossPromotionAdServerPeer.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/crosspromotion/AdServerCloud.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "tests/runtime/config/identity/MemoryInstallId.h"

namespace crosspromotion_test {

namespace CP = VantrelModules::CrossPromotion;
namespace Data = VantrelModules::CrossPromotion::Cloud::Data;
namespace TP = VantrelModules::TieredPerformance;
using runtime::util::DateTime;

inline DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, runtime::util::DateTimeKind::Utc);
}

// A test key of the ad server: letters and digits only, as the server issues them.
inline const std::string kSecret = "Q7w2E9r4T1y8U3i6O0p5A2s7D4f9G1h6J3k8L0z5X2c7V4b9N1m6Q3w8E0r5T2y7";

class FakeClock final : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    DateTime UtcNow() const override { return now; }
    DateTime now = Utc(2026, 5, 4, 12, 0);
};

class FixedDeviceTier final : public TP::IDeviceTier {
public:
    engine::EventView<const TP::Tier&> TierChanged() override { return tierChanged; }
    TP::Tier GetTier() override { return tier; }
    void SetTierAndQuit(TP::Tier::TierType chosen) override { tier.CurrentTier = chosen; }
    void UseDefaultTierAndQuit() override { SetTierAndQuit(TP::Tier::TierType::None); }
    TP::Tier tier{TP::Tier::TierType::High, TP::DeviceToTierMappingInfo::PassmarkMapping, 4321, "db"};
    engine::Event<const TP::Tier&> tierChanged;
};

template <class T>
std::shared_ptr<VantrelModules::VantrelPrefs::LocalStorageJSONObject<T>> SignedRecord(const std::string& key) {
    return std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<T>>(
        std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("CrossPromotion", key));
}

// A fresh signed store per test.
class SignedStoreTest : public ::testing::Test {
public:
    SignedStoreTest() {
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("5a4b3c2d-1e0f-4a5b-8c7d-6e5f4a3b2c1d"); });
    }
    ~SignedStoreTest() override {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }
    // Steps a coroutine on a fiber of its own until it ends, with frames of 10 ms of engine time
    // between the steps (the queue times requests out by it), each giving the peer's thread a
    // millisecond to answer: a loaded machine still answers well within the time-out.
    void RunOverPeer(Fibers::Coroutine code) {
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 40000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            engine.Step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }

    engine::Engine engine;
};

// The ad server peer behind the request queue, the client over both.
class OverPeerTest : public SignedStoreTest {
public:
    OverPeerTest() {
        engine::CurlTransport::Options options;
        options.mapHttpsToHttp = true;
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>(options));
        peer.Start(0);
        installId->id = "install-7";
        queue = std::make_shared<VantrelModules::VantrelRequest::VantrelRequest>(
            std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(),
            VantrelModules::VantrelRequest::VantrelRequestConfiguration(0.5f, 0.5f, 4, {}));
        cloudInterface = std::make_shared<CP::Cloud::AdServerCloudInterface>(queue, tier, installId,
                                                                              CP::Cloud::AdServerSettings{peer.Origin(), kSecret}, clock);
    }
    ~OverPeerTest() override { peer.Stop(); }

    peers::CrossPromotionAdServerPeer peer{kSecret};
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FixedDeviceTier> tier = std::make_shared<FixedDeviceTier>();
    std::shared_ptr<identity_test::MemoryInstallId> installId = std::make_shared<identity_test::MemoryInstallId>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<VantrelModules::VantrelRequest::VantrelRequest> queue;
    std::shared_ptr<CP::Cloud::AdServerCloudInterface> cloudInterface;
};

}  // namespace crosspromotion_test
