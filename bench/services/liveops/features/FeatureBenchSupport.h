// What the feature manager's benchmarks set up alike: no timers, and the cached picture and
// downloaded bundle an asset-naming handler's instance is ready with.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

namespace features_bench {

// No timers: the server time is the last one received.
class NoTimers : public VantrelModules::TimeTracking::ITimeTracker {
public:
    VantrelModules::Foundation::EventView<std::shared_ptr<VantrelModules::TimeTracking::ITimer>> TimerExpired() override { return expired; }
    bool HasTimer(const std::string&) override { return false; }
    std::shared_ptr<VantrelModules::TimeTracking::ITimer> GetTimer(const std::string&) override { return nullptr; }
    void AddTimer(const std::string&, std::int64_t) override {}
    void RemoveTimer(const std::shared_ptr<VantrelModules::TimeTracking::ITimer>&) override {}
    engine::Event<std::shared_ptr<VantrelModules::TimeTracking::ITimer>> expired;
};

// `shop` names one picture and one bundle for `data`, both already on the device.
inline void GiveReadyAssets(features_test::ShopHandler& shop, const std::string& type, const std::string& id,
                            features_test::FakeUrlCacherFactory& cachers, features_test::FakeBundleList& list,
                            features_test::FakeBundleDownloader& downloader) {
    const std::string url = "https://cdn.example/" + id + ".png";
    shop.urls[id] = {url};
    cachers.Cacher(type)->files.insert(cachers.Cacher(type)->GetCachePath(url));
    const std::string bundle = id + "-art";
    shop.bundles[id] = {bundle};
    list.Offer(bundle, "https://cdn.example/" + bundle);
    downloader.cached.insert("https://cdn.example/" + bundle);
}

}  // namespace features_bench
