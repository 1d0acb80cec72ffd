// Stand-ins for the services the feature manager calls (the settings store's save, its
// analytics, the URL file cacher, the bundle downloader and the offered bundle list) and a
// handler with every optional interface; free of the test framework, so benchmarks use them too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/storage/AssetBundle.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/FeatureManagerPorts.h"
#include "services/liveops/features/sync/SynchronizationData.h"
#include "services/sync/settings/IUserSettings.h"
#include "tests/services/liveops/features/FeatureFakes.h"

namespace features_test {

namespace Content = VantrelModules::Content;
namespace UrlCaching = VantrelModules::UrlCaching;

// Only the save is used; it records how many saves there were.
class FakeUserSettings : public Vantrel::IUserSettings {
public:
    // The view lets the code under test subscribe, while the test holds the event itself. Nothing
    // in this class raises `synced`; a test that needs it invokes it.
    engine::EventView<> SettingsSynced() override { return synced; }
    engine::EventView<> SettingsSaved() override { return saved; }
    std::vector<std::pair<std::string, Vantrel::PersistableStatePtr>> GetAllSettings() override { return {}; }
    Vantrel::PersistableStatePtr GetSettingsOfClass(const Vantrel::SettingsClassId&) override { return nullptr; }
    Vantrel::PersistableStatePtr GetSettingsForKey(std::string_view) override { return nullptr; }
    Vantrel::PersistableStatePtr GetFriendSettingsOfClass(const Vantrel::SettingsClassId&, const VantrelModules::VantrelCloud::Api::CloudUser&) override {
        return nullptr;
    }
    void SaveLocalSettings() override {
        // Counted before the event goes out, so a subscriber that reads `saves` during the first
        // save sees 1, not 0.
        ++saves;
        saved.Invoke();
    }
    void SyncUserSettings() override {}
    void UserSettingsToHashTable(JSON::HashtablePtr&, JSON::HashtablePtr&) override {}
    // Both Restore overloads refuse and change nothing.
    bool Restore(std::string_view) override { return false; }
    bool Restore(const JSON::HashtablePtr&, const JSON::HashtablePtr&) override { return false; }
    Vantrel::PersistableStatePtr GetSettingsFromRawDataOfClass(const Vantrel::SettingsClassId&, std::string_view) override { return nullptr; }
    Vantrel::PersistableStatePtr GetSettingsFromRawDataOfClass(const Vantrel::SettingsClassId&, const JSON::HashtablePtr&,
                                                               const JSON::HashtablePtr&) override {
        return nullptr;
    }
    // Finishes without yielding a frame and without raising `synced`.
    Fibers::Coroutine SyncUserSettingsAndWaitForFinish() override { co_return; }
    void ResetSettingsOfClass(const Vantrel::SettingsClassId&) override {}
    void AddMergeDependency(const Vantrel::SettingsClassId& settingsClass, const Vantrel::SettingsClassId& dependency) override {
        // Kept as (class, dependency) name pairs in call order; a pair added twice appears twice.
        mergeDependencies.push_back({settingsClass.Name(), dependency.Name()});
    }
    std::vector<std::pair<std::string, std::string>> mergeDependencies;

    int saves = 0;
    engine::Event<> synced;
    engine::Event<> saved;
};

// Each report as one line: "<operation> <what it names>".
class RecordingFeatureManagerAnalytics : public IFeatureManagerAnalytics {
public:
    // The data pointers are ignored here and in the similar reports below, so null ones do no
    // harm; the line is built from the handler's type.
    void LogMergeMultipleFailed(IFeatureTypeHandler& h, const FeatureTypeData*, const FeatureTypeData*, std::exception_ptr) override {
        log.push_back("MergeMultipleFailed " + h.FeatureType());
    }
    void LogMergeSingleFailed(IFeatureTypeHandler& h, const ActivatedFeatureInstanceData*, const ActivatedFeatureInstanceData*,
                              std::exception_ptr) override {
        log.push_back("MergeSingleFailed " + h.FeatureType());
    }
    void LogFailedUpgradingMetaData(std::exception_ptr, IFeatureTypeHandler&, const ActivatedFeatureInstanceData& instance,
                                    std::int32_t metaVersion) override {
        // For an instance "olc-1" and version 2 the line reads "FailedUpgradingMetaData olc-1 2".
        log.push_back("FailedUpgradingMetaData " + instance.Id() + " " + std::to_string(metaVersion));
    }
    void LogCleanedInvalidFeatureState(const Fibers::StackTrace&, IFeatureTypeHandler& h, const ActivatedFeatureInstanceData*,
                                       const ActivatedFeatureInstanceData*, const ActivatedFeatureInstanceData*) override {
        log.push_back("CleanedInvalidFeatureState " + h.FeatureType());
    }
    void LogEndingNullFeatureInstance(const Fibers::StackTrace&, IFeatureTypeHandler& h, const FeatureTypeData*) override {
        log.push_back("EndingNullFeatureInstance " + h.FeatureType());
    }
    void LogNullActivatedFeatures(const Fibers::StackTrace&, IFeatureTypeHandler& h) override {
        log.push_back("NullActivatedFeatures " + h.FeatureType());
    }
    void LogMergingMultipleActiveInstancesOfSingleFeature(const Fibers::StackTrace&, IFeatureTypeHandler& h, const std::string&,
                                                          const std::string&) override {
        log.push_back("MergingMultipleActiveInstancesOfSingleFeature " + h.FeatureType());
    }
    void LogFeatureActivatedEvent(const FeatureData& d) override { log.push_back("featureStarted " + d.Id); }
    void LogFeatureActivatedFromMergeEvent(const FeatureData& d) override { log.push_back("featureStartedFromMerge " + d.Id); }
    void LogFeatureDeactivatedEvent(const FeatureData& d) override { log.push_back("featureEnded " + d.Id); }
    void LogFeatureDeactivatedFromMergeEvent(const FeatureData& d) override { log.push_back("featureEndedFromMerge " + d.Id); }
    void LogFeatureReceivedEvent(const FeatureData& d) override { log.push_back("featureReceived " + d.Id); }
    void LogFeatureAvailableEvent(const FeatureData& d) override { log.push_back("featureAvailable " + d.Id); }
    void LogFeatureUnAvailableEvent(const FeatureData& d, const std::string& reason) override {
        // The reason is the tail of the line, so a test can match the id alone by prefix or
        // compare the whole line.
        log.push_back("featureUnavailable " + d.Id + " " + reason);
    }
    void LogFixedIncompatibleFeatureDataTypes(const FeatureTypeData&, const std::string&, const std::string&) override {
        // Names neither the feature type nor the two strings, so a test can tell that it happened
        // and how often, but not for what.
        log.push_back("errorReportingFixedIncompatibleFeatureDataTypes");
    }
    // One line per report, however many features the vector holds.
    void LogFeatureDisappearedEvent(const std::vector<std::shared_ptr<FeatureData>>&) override { log.push_back("featureDisappeared"); }
    void LogClientErrorEvent(VantrelModules::Analytics::ClientErrorEvent& e) override {
        // An unset parameter becomes empty text, but both spaces stay: no error name and data "x"
        // give "clientError  x" with two spaces.
        log.push_back("clientError " + e.errorName.GetValue().value_or("") + " " + e.data0.GetValue().value_or(""));
    }
    void LogFeatureRemovedFromDashboardEvent(const FeatureData& d) override { log.push_back("featureRemovedFromDashboard " + d.Id); }

    // The lines that begin with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const {
        // The match is on plain text, not on whole words: "featureStarted" also picks up the
        // "featureStartedFromMerge" lines. Add the space, as in "featureStarted ", to get one
        // operation. An empty prefix returns the whole log.
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
    // In call order across the operations, so a test can also check which report came first.
    std::vector<std::string> log;
};

// A URL cacher of one domain whose files appear at once, after some frames, or never (failing URLs).
class FakeUrlCacher : public UrlCaching::IUrlCacher {
public:
    explicit FakeUrlCacher(std::string domain) : domain(std::move(domain)) {}

    // `url` is taken by value, so the coroutine owns it across the frames it waits.
    Fibers::Coroutine Cache(std::string url, Fibers::EnumeratorResult<bool> success) override {
        // Noted before the wait and before the outcome is known, so failed, unfinished and
        // repeated fetches are listed too.
        fetched.push_back(url);
        // With 0 frames the body runs through without yielding. The limit is read again on each
        // pass, so changing it during a fetch affects that fetch.
        for (int i = 0; i < framesPerFetch; ++i) co_yield nullptr;
        // Looked up after the wait, which lets a test decide the outcome while the fetch is still
        // under way. A failure leaves `files` as it was, so a file from an earlier fetch stays.
        if (failing.contains(url)) {
            success.Set(false);
            co_return;
        }
        // The file is entered before success is reported, so a caller that sees true also finds
        // IsCached true. The set holds cache paths, not URLs.
        files.insert(GetCachePath(url));
        success.Set(true);
    }
    // The domain is part of the path, so the same URL under domains "a" and "b" gives two
    // different paths. URLs with the same CacheFileName within one domain share a file.
    std::string GetCachePath(const std::string& url) override { return "cache/" + domain + "/" + UrlCaching::CacheFileName(url); }
    bool IsCached(const std::string& url) override { return files.contains(GetCachePath(url)); }
    void Delete(const std::string& path) override {
        // Takes a path as GetCachePath or GetAllCached gives it, not a URL. A path that is not
        // there is not recorded, so `deleted` lists real removals.
        if (files.erase(path)) deleted.push_back(path);
    }
    // A copy, so the caller may delete files while walking it. It comes in path order, as the set
    // sorts it, not in fetch order.
    std::vector<std::string> GetAllCached() override { return {files.begin(), files.end()}; }
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string&) override { return nullptr; }

    std::string domain;
    int framesPerFetch = 0;
    // Holds URLs, unlike `files`, which holds paths.
    std::set<std::string> failing;
    std::set<std::string> files;
    std::vector<std::string> fetched;
    std::vector<std::string> deleted;
};

// One cacher per domain, kept so the test can steer it.
class FakeUrlCacherFactory : public UrlCaching::IUrlCacherFactory {
public:
    // There is no cacher without a domain here; the caller gets null.
    std::shared_ptr<UrlCaching::IUrlCacher> Create() override { return nullptr; }
    // Goes through Cacher, so the code under test and the test get the same object for a domain,
    // whichever asks first.
    std::shared_ptr<UrlCaching::IUrlCacher> Create(const std::string& domain) override { return Cacher(domain); }
    std::shared_ptr<FakeUrlCacher> Cacher(const std::string& domain) {
        // A reference into the map: an unknown domain gets an empty slot, which the next line
        // fills in place.
        std::shared_ptr<FakeUrlCacher>& cacher = cachers[domain];
        if (!cacher) cacher = std::make_shared<FakeUrlCacher>(domain);
        // Applied on each call, so it overwrites a value set on the cacher itself: 3 set there
        // falls back to the factory's 0 at the next call. In turn, a new factory value reaches an
        // existing cacher when it is next asked for.
        cacher->framesPerFetch = framesPerFetch;
        return cacher;
    }
    int framesPerFetch = 0;
    std::map<std::string, std::shared_ptr<FakeUrlCacher>> cachers;
};

// Bundles by URL: downloaded at once or after some frames, or failing.
class FakeBundleDownloader : public Content::IAssetBundleDownloader {
public:
    using Content::IAssetBundleDownloader::DownloadAssetBundle;
    using Content::IAssetBundleDownloader::LoadAssetBundle;
    bool IsAssetBundleCached(const std::string& url) override { return cached.contains(url); }
    // The second argument and the progress callback are ignored; a caller that waits for progress
    // hears nothing.
    Fibers::Coroutine DownloadAssetBundle(std::string url, std::string, Fibers::EnumeratorResult<Content::DownloadResult> result,
                                          Content::ProgressCallback) override {
        // Noted first, so failed downloads count as well. `cached` is not consulted here: asking
        // again for a cached URL is a second download.
        downloads.push_back(url);
        for (int i = 0; i < framesPerDownload; ++i) co_yield nullptr;
        // Read after the waiting frames, so a test can make a running download fail. The result
        // then has a null bundle and an error text, and `cached` keeps what it had.
        if (failing.contains(url)) {
            result.Set(Content::DownloadResult{nullptr, std::string("download failed")});
            co_return;
        }
        // Marked as cached before the result is set, so the URL already loads from the cache when
        // the caller sees the bundle.
        cached.insert(url);
        auto bundle = engine::AssetBundle::FromAssets(url, {});
        // Holds a share in the bundle, so a test can still inspect it after the code under test
        // has let go of it.
        handedOut.push_back(bundle);
        result.Set(Content::DownloadResult{bundle, std::nullopt});
    }
    Content::DownloadResult LoadAssetBundle(const std::string& url, const std::string&) override {
        if (!cached.contains(url)) return {nullptr, std::string("not cached")};
        // Makes a new bundle on each call, without assets, and does not add it to `handedOut`. Two
        // loads of one URL therefore return different objects.
        return {engine::AssetBundle::FromAssets(url, {}), std::nullopt};
    }
    std::shared_ptr<engine::AssetBundle> LoadAssetBundleFromCache(const std::string&, const std::string&) override { return nullptr; }
    // Ends at once without setting its result and without touching `cached`.
    Fibers::Coroutine DownloadAssetBundleIntoCache(std::string, std::string, Fibers::EnumeratorResult<bool>) override { co_return; }

    int framesPerDownload = 0;
    // A test may fill this beforehand to start with bundles that count as already downloaded.
    std::set<std::string> cached;
    std::set<std::string> failing;
    std::vector<std::string> downloads;
    std::vector<std::shared_ptr<engine::AssetBundle>> handedOut;
};

// The offered bundles by name. A change to the list is silent until the test raises `updated`
// itself.
class FakeBundleList : public Content::IAvailableAssetBundleHandler {
public:
    engine::EventView<const Content::AssetBundleList&> AvailableAssetBundlesUpdated() override { return updated; }
    // Hands out the live list by reference, so a later Offer shows through a reference the caller
    // kept.
    const Content::AssetBundleList& AvailableAssetBundles() override { return list; }
    // Offering a name again replaces its entry. Passing nullopt lists the bundle without a URL,
    // which is not the same as leaving it out of the list.
    void Offer(const std::string& name, std::optional<std::string> url) {
        Content::AssetBundleInfo info;
        info.Url = std::move(url);
        list[name] = info;
    }
    Content::AssetBundleList list;
    engine::Event<const Content::AssetBundleList&> updated;
};

// A handler with every optional interface: URL files and bundles per instance id, notification
// settings, and a metadata upgrade the test steers.
class ShopHandler : public FeatureTypeHandler<StarInstanceData, StarMetaData, StarTypeData>,
                    public IFeatureNotifications,
                    public IFeatureUrlFileHandler,
                    public IFeatureAssetBundleHandler {
public:
    // The type, the multi-instance flag and the version are fixed for the handler's life; the
    // public members below may be changed at any point of a test.
    explicit ShopHandler(std::string type = "special-offer", bool multi = true, std::int32_t version = 1)
        : type_(std::move(type)), multi_(multi), version_(version) {}

    void FeatureRemovedFromDashboard(const std::shared_ptr<ActivatedFeatureInstanceData>&) override {}
    void FadeToBlack() override {}
    std::string FeatureType() const override { return type_; }
    bool AllowMultipleFeatureInstances() const override { return multi_; }
    std::int32_t MetaDataVersion() const override { return version_; }
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t from, std::int32_t to) override {
        // Logged before either path runs, so an upgrade function that throws still leaves its
        // entry. Going from 1 to 2 is noted as "1->2".
        upgrades.push_back(std::to_string(from) + "->" + std::to_string(to));
        // The test's function gets the table and the old version but not the target, and its
        // result is returned as it is, null included.
        if (upgrade) return upgrade(metaData, from);
        // Works on a copy so the caller's table keeps its own entries; nested tables are still
        // shared, as the copy is shallow. Null metadata starts from an empty table.
        auto next = metaData ? metaData->ShallowCopy() : JSON::Hashtable::Make();
        // Goes to the target in one step: from 1 to 3 sets "v" to 3, with no stop at 2.
        next->set("v", to);
        return next;
    }
    std::shared_ptr<StarInstanceData> NewFeatureInstanceCustomData(const std::shared_ptr<FeatureData>&) override {
        return std::make_shared<StarInstanceData>();
    }
    std::shared_ptr<StarTypeData> NewFeatureTypeCustomData() override { return std::make_shared<StarTypeData>(); }
    // The merged state is left just as the caller passed it in; neither side is read. The type
    // merge below does the same.
    void MergeFeatureInstanceStates(StarInstanceData&, const StarInstanceData*, const StarInstanceData*) override {}
    void MergeFeatureTypeState(StarTypeData&, const StarTypeData*, const StarTypeData*) override {}

    // Empty unless the test sets it, so by default the handler has no notification settings to
    // give.
    std::optional<FeatureNotificationSettings> GetFeatureNotificationSettings() override { return notifications; }
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan, const std::shared_ptr<ActivatedFeatureInstanceData>& instance) override {
        // The cast drops a fraction of a second: 90.7 seconds left on "olc-1" reads "olc-1 ends in
        // 90 s". The instance is dereferenced, so it must not be null.
        return instance->Id() + " ends in " + std::to_string(static_cast<long long>(timeSpan.TotalSeconds())) + " s";
    }
    // Indexing adds an empty entry for an id the test did not set and so returns an empty list.
    // Asking can thus make `urls` grow; `bundles` below behaves the same way.
    std::vector<std::string> GetUrlsToCache(const std::shared_ptr<FeatureData>& featureData) override { return urls[featureData->Id]; }
    std::vector<std::string> GetAssetBundles(const std::shared_ptr<FeatureData>& featureData) override { return bundles[featureData->Id]; }
    void FeatureInstanceWasHidden(const std::shared_ptr<ActivatedFeatureInstanceData>&) override {}

    std::optional<FeatureNotificationSettings> notifications;
    std::map<std::string, std::vector<std::string>> urls;
    std::map<std::string, std::vector<std::string>> bundles;
    // Left empty, UpgradeMetaData falls back to copying the table and setting "v".
    std::function<JSON::HashtablePtr(JSON::HashtablePtr, std::int32_t)> upgrade;
    std::vector<std::string> upgrades;

private:
    std::string type_;
    bool multi_;
    std::int32_t version_;
};

// The scheduled-features request as the manager sees it: answers the lists set here or fails
// with `error`, after `hold` is cleared; counts the requests.
class ScriptedFeaturesCloud : public VantrelModules::FeatureManager::IFeaturesCloud {
public:
    using Data = VantrelModules::FeatureManager::SynchronizationDataPtr;
    Fibers::Coroutine RefreshFeatures(VantrelModules::FeatureManager::IFeatureManager&, Data data,
                                      std::function<void(const Data&)> callback) override {
        // Counted before the hold, so a test can see that a request has begun while it is still
        // held.
        ++requests;
        while (hold) co_yield nullptr;
        // The answer is read after the hold ends, so a test may set the error or the lists while
        // the request waits. On an error the four lists in `data` are left as they were.
        if (error) {
            data->cloudError = *error;
        } else {
            // Copied rather than moved, so the next request answers with the same lists again.
            data->cloudAvailableFeatures = available;
            data->cloudUnavailableFeatures = unavailable;
            data->cloudUpcomingFeatures = upcoming;
            data->cloudUnsupportedFeatures = unsupported;
        }
        // Runs on success and on error alike, before the coroutine ends. The callback is a
        // by-value parameter, so it outlives the held frames; it must not be empty, since calling
        // an empty std::function throws.
        callback(data);
    }

    int requests = 0;
    // While true, a request yields frame after frame. Clearing it lets the request go on when it
    // is next resumed.
    bool hold = false;
    std::optional<std::string> error;
    // Left empty, a request without an error is still a success, with no features at all.
    std::vector<std::shared_ptr<FeatureData>> available, unavailable, upcoming, unsupported;
};

}  // namespace features_test
