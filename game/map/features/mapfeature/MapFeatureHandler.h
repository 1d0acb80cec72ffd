// The base of the type handler of a timed feature with a map of its own: whether the player takes
// part, the switch between the main map and the feature's map, the merge of the participation
// flag, and the feature's turn at the next safe point after a switch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::MapFeature {

namespace FM = VantrelModules::FeatureManager;

struct MapFeatureInstanceCustomData : FM::FeatureInstanceCustomData {
    static constexpr std::string_view QualifiedName = "VantrelModules.MapFeature.MapFeatureInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    bool RewardClaimed = false;    // not stored; free for the feature's use
    bool IsParticipating = false;  // "ip": the player went to the feature's map during this instance
};

// What the concrete feature supplies.
class IMapFeatureProvider {
public:
    virtual ~IMapFeatureProvider() = default;
    virtual void SwitchToFeatureMapView() = 0;
    virtual void SwitchToMainMapView() = 0;
    virtual Fibers::Coroutine ShowFeatureEndedView() = 0;
    // Hands back whether the player chose to go to the feature's map.
    virtual Fibers::Coroutine ShowFeatureStartView(Fibers::EnumeratorResult<bool> viewClosingResult) = 0;
    virtual Fibers::Coroutine ShowFeatureStartSessionView(Fibers::EnumeratorResult<bool> viewClosingResult) = 0;
    // Stores the player data (the custom data changed).
    virtual void Save() = 0;
};

// What popups and buttons hold of any map feature.
class MapFeatureHandler {
public:
    virtual ~MapFeatureHandler() = default;
    virtual bool IsParticipating() = 0;
    virtual void SwitchToFeatureMapView() = 0;
    virtual void SwitchToMainMapView() = 0;
    virtual Fibers::Coroutine ShowEndPopup() = 0;
    virtual Fibers::Coroutine ShowStartPopup(Fibers::EnumeratorResult<bool> result) = 0;
    virtual Fibers::Coroutine ShowStartSessionPopup(Fibers::EnumeratorResult<bool> result) = 0;
    virtual std::string GetTimeLeftAsText() = 0;
    // The handler as the feature manager knows it, and that manager (it owns the handler and
    // outlives it).
    virtual FM::IFeatureTypeHandler& TypeHandler() = 0;
    virtual FM::IFeatureManager& GetFeatureManager() = 0;
};

template <class T, class U, class V>
class MapFeatureHandlerOf : public MapFeatureHandler, public FM::FeatureTypeHandler<T, U, V> {
    static_assert(std::is_base_of_v<MapFeatureInstanceCustomData, T>, "T derives from MapFeatureInstanceCustomData");

public:
    explicit MapFeatureHandlerOf(FM::IFeatureManager& featureManager) : featureManager(featureManager) {}

    bool IsParticipating() override {
        MapFeatureInstanceCustomData* data = MapFeatureCustomData();
        return data && data->IsParticipating;
    }
    // Only while an instance runs: the player takes part from now on.
    void SwitchToFeatureMapView() override {
        MapFeatureInstanceCustomData* data = MapFeatureCustomData();
        if (!data) return;
        data->IsParticipating = true;
        MapFeatureProvider().Save();
        MapFeatureProvider().SwitchToFeatureMapView();
        isSwitchingToFeatureMapView = true;
    }
    void SwitchToMainMapView() override {
        MapFeatureProvider().SwitchToMainMapView();
        isSwitchingToMainMapView = true;
    }
    Fibers::Coroutine ShowEndPopup() override { return MapFeatureProvider().ShowFeatureEndedView(); }
    Fibers::Coroutine ShowStartPopup(Fibers::EnumeratorResult<bool> result) override { return MapFeatureProvider().ShowFeatureStartView(result); }
    Fibers::Coroutine ShowStartSessionPopup(Fibers::EnumeratorResult<bool> result) override {
        return MapFeatureProvider().ShowFeatureStartSessionView(result);
    }
    FM::IFeatureTypeHandler& TypeHandler() override { return *this; }
    FM::IFeatureManager& GetFeatureManager() override { return featureManager; }

    // The safe point: the feature acts on the switches made since the last one.
    void FadeToBlack() override {
        if (isSwitchingToMainMapView) FadedToBlackSwitchingToMainMapView();
        if (isSwitchingToFeatureMapView) FadedToBlackSwitchingToFeatureMapView();
        isSwitchingToMainMapView = false;
        isSwitchingToFeatureMapView = false;
    }
    // Taking part holds when either copy took part; the feature merges its own fields after.
    void MergeFeatureInstanceStates(T& toMerge, const T* current, const T* cloud) override {
        toMerge.IsParticipating = (current && current->IsParticipating) || (cloud && cloud->IsParticipating);
        MergeFeatureInstanceStatesImplementor(toMerge, current, cloud);
    }
    void MergeFeatureTypeState(V& toMerge, const V* current, const V* cloud) override {
        MergeFeatureTypeStateImplementor(toMerge, current, cloud);
    }

    // The running instance's custom data; none when no instance runs.
    MapFeatureInstanceCustomData* MapFeatureCustomData() {
        FM::IFeatureManager::InstancePtr instance = featureManager.GetActivatedFeature(*this);
        return instance ? dynamic_cast<MapFeatureInstanceCustomData*>(instance->GetCustomInstanceData().get()) : nullptr;
    }

protected:
    virtual IMapFeatureProvider& MapFeatureProvider() = 0;
    virtual void FadedToBlackSwitchingToFeatureMapView() {}
    virtual void FadedToBlackSwitchingToMainMapView() {}
    virtual void MergeFeatureInstanceStatesImplementor(T& toMerge, const T* current, const T* cloud) = 0;
    virtual void MergeFeatureTypeStateImplementor(V& toMerge, const V* current, const V* cloud) = 0;

    bool isSwitchingToFeatureMapView = false;
    bool isSwitchingToMainMapView = false;
    FM::IFeatureManager& featureManager;
};

// The map features' stored classes, for the type registry.
void RegisterMapFeatureTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::MapFeature
