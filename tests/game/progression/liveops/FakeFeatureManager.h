// A recording feature manager that keeps offered and running instances in memory; its clock is a
// number the test sets.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/liveops/features/manager/IFeatureManager.h"

namespace liveops_test {

namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;
using FM::ActivatedFeatureInstanceData;
using FM::FeatureData;

// Offered instances are activated while the clock lies inside their start and end; a running
// instance's time left is the earlier of its end and its activation plus its maximum duration,
// less the clock, never below 0. Metadata is decoded after the handler's upgrades, as the real
// manager does. `log` records "activate <id>" and "deactivate <id>".
class FakeFeatureManager : public FM::IFeatureManager {
public:
    // ---- steering ----
    std::shared_ptr<FeatureData> Offer(const std::string& id, const std::string& type, JSON::HashtablePtr metaData, std::int32_t metaVersion,
                                       std::int64_t start = 0, std::int64_t end = 100000, std::int32_t maxDuration = 0) {
        // The default window, 0 to 100000, contains the starting clock of 1000, so a plain offer
        // is open at once. No event is raised; a test that wants listeners told calls
        // UpdateFeatureList. The returned pointer is the very object in the list, so changes made
        // through it take effect.
        auto data = std::make_shared<FeatureData>();
        data->Id = id;
        data->Type = type;
        data->StartUnixTime = start;
        data->EndUnixTime = end;
        data->MaxDuration = maxDuration;
        data->MetaData = std::move(metaData);
        data->MetaVersion = metaVersion;
        available[type].push_back(data);
        return data;
    }
    // As a fetch of the dashboard's list does.
    void UpdateFeatureList() { listUpdated.Invoke(); }
    // Finds the first handler registered for the type, or null when there is none.
    HandlerPtr Handler(const std::string& type) const {
        for (const auto& handler : handlers)
            if (handler->FeatureType() == type) return handler;
        return nullptr;
    }
    // Not const, because operator[] adds an empty list for a type that has not been seen yet.
    std::vector<std::string> RunningIds(const std::string& type) {
        std::vector<std::string> ids;
        for (const auto& instance : activated[type]) ids.push_back(instance->Id());
        return ids;
    }

    // Read afresh by every time check, so moving it is enough to open, close or run out a feature.
    // At 0 or below nothing can be activated.
    std::int32_t serverTime = 1000;
    std::vector<std::string> log;
    // Offers by type, in the order they were made. They stay here after their instance ends;
    // `ended` is what hides them.
    std::map<std::string, FeatureList> available;
    std::map<std::string, InstanceList> activated;
    // Filled when a generic handler is registered; a test may put its own data in place
    // afterwards.
    std::map<std::string, std::shared_ptr<FM::FeatureTypeCustomData>> typeData;
    std::set<std::string> refused;  // ids the manager will not activate
    std::set<std::string> due;      // ids the manager says should end, whatever their time left
    std::vector<HandlerPtr> handlers;

    // ---- the manager ----
    engine::EventView<> OnFeatureListUpdated() override { return listUpdated; }
    engine::EventView<InstancePtr> OnFeatureActivated() override { return activatedEvent; }
    engine::EventView<InstancePtr> OnFeatureDeactivated() override { return deactivatedEvent; }
    std::int32_t ServerTime() override { return serverTime; }

    // Answers only when exactly one instance of the type runs. With two running it gives null, and
    // the caller has to ask by id.
    InstancePtr GetActivatedFeature(FM::IFeatureTypeHandler& handler) override {
        const InstanceList& list = activated[handler.FeatureType()];
        return list.size() == 1 ? list.front() : nullptr;
    }
    InstancePtr GetActivatedFeature(FM::IFeatureTypeHandler& handler, const std::string& id) override {
        for (const auto& instance : activated[handler.FeatureType()])
            if (instance->Id() == id) return instance;
        return nullptr;
    }
    // The same rule for offers: two open at once give null, as none does.
    FeatureDataPtr GetAvailableFeature(FM::IFeatureTypeHandler& handler) override {
        FeatureList list = GetAvailableFeatures(handler);
        return list.size() == 1 ? list.front() : nullptr;
    }
    InstanceList GetActivatedFeatures(FM::IFeatureTypeHandler& handler) override { return activated[handler.FeatureType()]; }
    FeatureList GetAllCloudUpcomingFeatures() override { return {}; }
    std::vector<std::string> GetDeactivatedFeatureIds() override { return {ended.begin(), ended.end()}; }
    // For example, with a corrected end of 100000, a maximum duration of 3600 and an activation at
    // 1000, the instance ends at 4600; at clock 2000 it has 2600 left. The activation stamp is
    // read on each call, so moving it restarts the duration.
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& state) override {
        const FeatureData& data = *state.FeatureData();
        std::int64_t end = data.CorrectedEndUnixTime();
        // A maximum duration of 0 sets no limit, and the end of the offer alone counts.
        if (data.MaxDuration > 0) end = std::min<std::int64_t>(end, state.FeatureInstanceActivationData->ActivationServerTimeStamp + data.MaxDuration);
        // The upper bound is the largest 32-bit value, so the narrowing cast cannot overflow on a
        // far-off end.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(end - serverTime, 0, 2147483647));
    }
    // -1 means that there is no single running instance, which keeps it apart from 0, an instance
    // whose time has run out.
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(FM::IFeatureTypeHandler& handler) override {
        InstancePtr instance = GetActivatedFeature(handler);
        return instance ? GetStabilizedTimeLeftToFeatureDurationEnd(*instance) : -1;
    }
    // The countdowns to the start and to the close of the activation window are not simulated.
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData&) override { return 0; }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData&) override { return 0; }
    // The window includes its start and excludes its end: an offer from 0 to 2000 is open at 1999
    // and closed at 2000. An id that has been deactivated never comes back, even inside its
    // window.
    FeatureList GetAvailableFeatures(FM::IFeatureTypeHandler& handler) override {
        FeatureList list;
        for (const auto& data : available[handler.FeatureType()])
            if (!ended.count(data->Id) && data->StartUnixTime <= serverTime && serverTime < data->CorrectedEndUnixTime()) list.push_back(data);
        return list;
    }
    // The form without data is for types that run one instance at a time: nothing of the type may
    // be running, and exactly one offer may be open.
    bool CanActivateFeature(FM::IFeatureTypeHandler& handler) override {
        if (!activated[handler.FeatureType()].empty()) return false;
        FeatureDataPtr data = GetAvailableFeature(handler);
        return data && CanActivateFeature(handler, data);
    }
    // Other instances of the type may be running here; only the same id blocks. Null data throws,
    // unlike in ActivateFeature, which answers null.
    bool CanActivateFeature(FM::IFeatureTypeHandler& handler, const FeatureDataPtr& featureData) override {
        if (!featureData) throw std::invalid_argument("featureData");
        if (refused.count(featureData->Id) || GetActivatedFeature(handler, featureData->Id) || serverTime <= 0) return false;
        const FeatureList list = GetAvailableFeatures(handler);
        // Compares pointers, so the data must be the object that was offered; a copy with the same
        // id is turned down.
        return std::find(list.begin(), list.end(), featureData) != list.end();
    }
    bool CanActivateLocalFeature(FM::IFeatureTypeHandler&) override { return false; }
    bool HasActiveFeature(FM::IFeatureTypeHandler& handler) override { return !activated[handler.FeatureType()].empty(); }
    // The first offer that has not ended, whether or not its window is open.
    FeatureDataPtr GetFeature(FM::IFeatureTypeHandler& handler) override {
        for (const auto& data : available[handler.FeatureType()])
            if (!ended.count(data->Id)) return data;
        return nullptr;
    }
    // The lookup by id also finds offers that have ended.
    FeatureDataPtr GetFeature(FM::IFeatureTypeHandler& handler, const std::string& id) override {
        for (const auto& data : available[handler.FeatureType()])
            if (data->Id == id) return data;
        return nullptr;
    }
    // Tries the first offer that has not ended and no other: if that one cannot be activated the
    // result is null, even when a later one could be.
    InstancePtr ActivateFeature(FM::IFeatureTypeHandler& handler) override { return ActivateFeature(handler, GetFeature(handler)); }
    InstancePtr ActivateFeature(FM::IFeatureTypeHandler& handler, const FeatureDataPtr& featureData) override {
        // The null test has to come first, since CanActivateFeature throws on null data.
        if (!featureData || !CanActivateFeature(handler, featureData)) return nullptr;
        // A generic handler supplies the custom data of its own feature type; any other handler
        // gets the plain base object.
        auto* generic = dynamic_cast<FM::IFeatureTypeHandlerGeneric*>(&handler);
        auto instance = std::make_shared<ActivatedFeatureInstanceData>(
            generic ? generic->NewFeatureInstanceCustomDataErased(featureData) : std::make_shared<FM::FeatureInstanceCustomData>(),
            std::make_shared<FM::FeatureInstanceActivationData>(featureData, serverTime));
        // Listed and logged before the event is raised, so a listener that asks the manager
        // already finds the instance running.
        activated[handler.FeatureType()].push_back(instance);
        log.push_back("activate " + featureData->Id);
        activatedEvent.Invoke(instance);
        return instance;
    }
    InstancePtr ActivateLocalFeature(FM::IFeatureTypeHandler&, std::int32_t) override { return nullptr; }
    bool ShouldDeactivateFeature(FM::IFeatureTypeHandler& handler) override {
        InstancePtr instance = GetActivatedFeature(handler);
        return instance && ShouldDeactivateFeature(handler, instance);
    }
    bool ShouldDeactivateFeature(FM::IFeatureTypeHandler&, const InstancePtr& state) override {
        if (!state) throw std::invalid_argument("state");
        // An id in `due` ends at once; otherwise an instance ends when less than one second is
        // left.
        return due.count(state->Id()) > 0 || GetStabilizedTimeLeftToFeatureDurationEnd(*state) < 1;
    }
    // Logs "deactivate missing" when there is no single instance to end, which is the case with
    // none running and with several.
    void DeactivateFeature(FM::IFeatureTypeHandler& handler) override {
        InstancePtr instance = GetActivatedFeature(handler);
        if (!instance) {
            log.push_back("deactivate missing");
            return;
        }
        DeactivateFeature(handler, instance);
    }
    void DeactivateFeature(FM::IFeatureTypeHandler& handler, const InstancePtr& instance) override {
        InstanceList& list = activated[handler.FeatureType()];
        auto it = std::find(list.begin(), list.end(), instance);
        // An instance that is not running leaves no trace: no log entry, no event, and its id is
        // not marked as ended.
        if (it == list.end()) return;
        list.erase(it);
        // Marked as ended before the event, so a listener that looks for open offers does not get
        // this one again.
        ended.insert(instance->Id());
        log.push_back("deactivate " + instance->Id());
        deactivatedEvent.Invoke(instance);
    }
    std::shared_ptr<FM::FeatureMetaData> GetFeatureInstanceMetaDataObject(const FeatureDataPtr& featureData,
                                                                          const core::reflection::TypeInfo* metaDataType) override {
        if (!featureData || !featureData->MetaData) return nullptr;
        JSON::HashtablePtr table = featureData->MetaData;
        HandlerPtr handler = Handler(featureData->Type);
        // Upgrades one version at a time: data of version 1 under a handler of version 3 goes from
        // 1 to 2, then from 2 to 3. Data at the handler's version or above, or of a type without a
        // handler, is decoded as it is.
        for (std::int32_t version = featureData->MetaVersion; handler && version < handler->MetaDataVersion(); ++version)
            table = handler->UpgradeMetaData(table, version, version + 1);
        return FM::CustomDataClasses::Decode<FM::FeatureMetaData>(metaDataType, table);
    }
    std::shared_ptr<FM::FeatureTypeCustomData> GetFeatureTypeCustomData(FM::IFeatureTypeHandler& handler) override {
        auto it = typeData.find(handler.FeatureType());
        return it == typeData.end() ? nullptr : it->second;
    }
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(FM::IFeatureTypeHandler&, const std::string&) override { return nullptr; }
    // Grouped by type in the map's key order, and within a type in order of activation.
    InstanceList GetAllActivatedFeatures() override {
        InstanceList all;
        for (const auto& [type, list] : activated) all.insert(all.end(), list.begin(), list.end());
        return all;
    }
    const std::vector<HandlerPtr>& GetAllFeatureHandlers() override { return handlers; }
    InstanceList GetAllActivatedFeaturesUnfiltered() override { return GetAllActivatedFeatures(); }
    VantrelModules::Content::DownloadResult LoadAssetBundleFromCache(const std::string&) override { return {}; }
    void RegisterFeatureHandlers(const std::vector<HandlerPtr>& list) override {
        for (const auto& handler : list) RegisterFeatureHandler(handler);
    }
    // The type gets fresh type data, as the manager's first record of a type has.
    void RegisterFeatureHandler(const HandlerPtr& handler) override {
        // A second handler for a type joins the list, but Handler() goes on finding the first. If
        // the newcomer is generic, the type data is replaced all the same.
        handlers.push_back(handler);
        if (auto* generic = dynamic_cast<FM::IFeatureTypeHandlerGeneric*>(handler.get()))
            typeData[handler->FeatureType()] = generic->NewFeatureTypeCustomDataErased();
    }

private:
    // Ids only go in, so a test that wants a feature to run again must offer it under a new id.
    std::set<std::string> ended;
    engine::Event<> listUpdated;
    engine::Event<InstancePtr> activatedEvent;
    engine::Event<InstancePtr> deactivatedEvent;
};

}  // namespace liveops_test
