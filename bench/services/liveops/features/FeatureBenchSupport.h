// What the feature manager's benchmarks set up alike: no timers, and the cached picture and
// downloaded bundle an asset-naming handler's instance is ready with.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

namespace features_bench {

using namespace VantrelModules::FeatureManager;

// The manager's reports as lines "<event> <id or type>", the newest MaxLines kept, so that a long
// run does not grow its memory.
class BoundedFeatureManagerAnalytics final : public IFeatureManagerAnalytics {
public:
    static constexpr std::size_t MaxLines = 256;

    // The exception and both type records are dropped. The line keeps just the handler's type, so
    // a failed merge of the type "shop" reads "mergeMultipleFailed shop".
    void LogMergeMultipleFailed(IFeatureTypeHandler& h, const FeatureTypeData*, const FeatureTypeData*, std::exception_ptr) override {
        Add("mergeMultipleFailed", h.FeatureType());
    }
    void LogMergeSingleFailed(IFeatureTypeHandler& h, const ActivatedFeatureInstanceData*, const ActivatedFeatureInstanceData*,
                              std::exception_ptr) override {
        Add("mergeSingleFailed", h.FeatureType());
    }
    // The instance's id is kept here instead of the handler's type, so the line tells which of
    // several instances of one type was concerned.
    void LogFailedUpgradingMetaData(std::exception_ptr, IFeatureTypeHandler&, const ActivatedFeatureInstanceData& instance,
                                    std::int32_t) override {
        Add("failedUpgradingMetaData", instance.Id());
    }
    void LogCleanedInvalidFeatureState(const Fibers::StackTrace&, IFeatureTypeHandler& h, const ActivatedFeatureInstanceData*,
                                       const ActivatedFeatureInstanceData*, const ActivatedFeatureInstanceData*) override {
        Add("cleanedInvalidFeatureState", h.FeatureType());
    }
    void LogEndingNullFeatureInstance(const Fibers::StackTrace&, IFeatureTypeHandler& h, const FeatureTypeData*) override {
        Add("endingNullFeatureInstance", h.FeatureType());
    }
    void LogNullActivatedFeatures(const Fibers::StackTrace&, IFeatureTypeHandler& h) override { Add("nullActivatedFeatures", h.FeatureType()); }
    void LogMergingMultipleActiveInstancesOfSingleFeature(const Fibers::StackTrace&, IFeatureTypeHandler& h, const std::string&,
                                                          const std::string&) override {
        Add("mergingMultipleActiveInstances", h.FeatureType());
    }
    void LogFeatureActivatedEvent(const FeatureData& d) override { Add("featureStarted", d.Id); }
    void LogFeatureActivatedFromMergeEvent(const FeatureData& d) override { Add("featureStartedFromMerge", d.Id); }
    void LogFeatureDeactivatedEvent(const FeatureData& d) override { Add("featureEnded", d.Id); }
    void LogFeatureDeactivatedFromMergeEvent(const FeatureData& d) override { Add("featureEndedFromMerge", d.Id); }
    void LogFeatureReceivedEvent(const FeatureData& d) override { Add("featureReceived", d.Id); }
    void LogFeatureAvailableEvent(const FeatureData& d) override { Add("featureAvailable", d.Id); }
    void LogFeatureUnAvailableEvent(const FeatureData& d, const std::string&) override { Add("featureUnavailable", d.Id); }
    // Of the three arguments just the expected type name reaches the line.
    void LogFixedIncompatibleFeatureDataTypes(const FeatureTypeData&, const std::string&, const std::string& expectedType) override {
        Add("fixedIncompatibleFeatureDataTypes", expectedType);
    }
    // One line stands for the whole list, however many features it holds. With an empty text it
    // ends in the space that Add puts after the event name.
    void LogFeatureDisappearedEvent(const std::vector<std::shared_ptr<FeatureData>>&) override { Add("featureDisappeared", ""); }
    // An event without an error name still gets its line, with nothing after "clientError ".
    void LogClientErrorEvent(VantrelModules::Analytics::ClientErrorEvent& e) override { Add("clientError", e.errorName.GetValue().value_or("")); }
    void LogFeatureRemovedFromDashboardEvent(const FeatureData& d) override { Add("featureRemovedFromDashboard", d.Id); }

    // This is the live deque, not a copy: later reports change it, and once it is full each new
    // one removes the first line. Copy it to compare two moments.
    const std::deque<std::string>& Lines() const { return lines_; }

private:
    // Room is made before the append, so the count never passes MaxLines: with 256 lines held, the
    // 257th report drops the oldest and leaves 256 again. Testing for equality is enough because
    // lines are added only here, one at a time.
    void Add(const char* event, const std::string& what) {
        if (lines_.size() == MaxLines) lines_.pop_front();
        lines_.push_back(std::string(event) + " " + what);
    }
    // Oldest line at the front, newest at the back. A deque can drop its first line without moving
    // the others.
    std::deque<std::string> lines_;
};


// No timers: the server time is the last one received.
class NoTimers : public VantrelModules::TimeTracking::ITimeTracker {
public:
    // Listeners can be added as usual, but no method of this class raises the event.
    VantrelModules::Foundation::EventView<std::shared_ptr<VantrelModules::TimeTracking::ITimer>> TimerExpired() override { return expired; }
    // This answer and the null from GetTimer agree with each other, even straight after AddTimer,
    // which drops what it is given. Code run against this tracker has to cope with not finding a
    // timer it has just added.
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
    // Built from the instance's id, so instances with different ids get different pictures, even
    // under one type.
    const std::string url = "https://cdn.example/" + id + ".png";
    shop.urls[id] = {url};
    // The path comes from the same cacher whose file set it goes into, so the entry has the form
    // that cacher uses for this URL. `type` therefore has to be the type the handler was made
    // with.
    cachers.Cacher(type)->files.insert(cachers.Cacher(type)->GetCachePath(url));
    const std::string bundle = id + "-art";
    shop.bundles[id] = {bundle};
    // The address offered here and the one marked as cached below must be the same string. If just
    // one of them is changed, the bundle is listed under an address that does not count as
    // downloaded.
    list.Offer(bundle, "https://cdn.example/" + bundle);
    downloader.cached.insert("https://cdn.example/" + bundle);
}

}  // namespace features_bench
