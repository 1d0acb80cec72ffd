// Fixtures of the liveops_features tests: a type registry with the library's classes and a small
// feature of its own ("star-tournament": instance, metadata and type classes), a steerable handler
// of that feature, and stand-ins for the feature manager's faces.
#pragma once

#include <functional>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/Registry.h"
#include "engine/scene/Event.h"
#include "runtime/json/JsonSerializer.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/clock/FeatureTimeQueries.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/handlers/IFeatureHandlerHost.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace features_test {

using namespace VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// The description ties each field to its JSON key, so Stars is written as "stars" and Note as
// "note". A field added here without a Property() line would not be part of that description. The
// attribute gives the class a second type name beside QualifiedName.
struct StarInstanceData : FeatureInstanceCustomData {
    static constexpr std::string_view QualifiedName = "Tests.Features.StarInstanceData";
    static void Describe(core::reflection::Registry& registry) {
        DescribeCustomData<StarInstanceData, FeatureInstanceCustomData>(
            registry, FeatureCustomDataClassAttribute{{"Tests.Features.OldStarInstanceData"}})
            .Property("Stars", &StarInstanceData::Stars, JsonSerializable("stars"))
            .Property("Note", &StarInstanceData::Note, JsonSerializable("note"));
    }
    std::int32_t Stars = 0;
    std::string Note;
};

// State shared by a whole feature type, in contrast to StarInstanceData, which belongs to one
// instance.
struct StarTypeData : FeatureTypeCustomData {
    static constexpr std::string_view QualifiedName = "Tests.Features.StarTypeData";
    static void Describe(core::reflection::Registry& registry) {
        DescribeCustomData<StarTypeData, FeatureTypeCustomData>(registry).Property("Seen", &StarTypeData::Seen,
                                                                                  JsonSerializable("seen"));
    }
    std::int32_t Seen = 0;
};

// Has no properties of its own, but is still described, so that the type is known to the registry.
struct StarMetaData : FeatureMetaData {
    static constexpr std::string_view QualifiedName = "Tests.Features.StarMetaData";
    static void Describe(core::reflection::Registry& registry) { DescribeCustomData<StarMetaData, FeatureMetaData>(registry); }
};

// Derived from a custom-data base but never described: its objects cannot be written.
struct UnregisteredInstanceData : FeatureInstanceCustomData {};

// A fresh type registry holding the library's classes and the star feature's, for one test.
class FeatureTypes {
public:
    // The registry member is already in place when this body runs. The library's classes go in
    // first, then the star classes, which name those as their bases.
    FeatureTypes() {
        JsonSerializer::Reset();
        RegisterLiveopsFeaturesTypes(registry.Get());
        StarInstanceData::Describe(registry.Get());
        StarTypeData::Describe(registry.Get());
        StarMetaData::Describe(registry.Get());
    }
    // The body runs before the registry member is destroyed, so the serializer is reset while the
    // described types still exist.
    ~FeatureTypes() { JsonSerializer::Reset(); }

    core::reflection::ScopedRegistry registry;
};

// The star feature's handler; its factories and merges can be made to fail.
class StarHandler : public FeatureTypeHandler<StarInstanceData, StarMetaData, StarTypeData> {
public:
    // Type name and multi-instance setting are arguments, so one class can act as several features
    // in a test, or as a multi-instance one.
    explicit StarHandler(std::string type = "star-tournament", bool multi = false) : type_(std::move(type)), multi_(multi) {}

    void FeatureRemovedFromDashboard(const std::shared_ptr<ActivatedFeatureInstanceData>& instance) override { removed.push_back(instance); }
    void FadeToBlack() override {
        // Counted before the callback, so code run from onFade already sees the new number.
        ++fades;
        if (onFade) onFade();
    }
    std::string FeatureType() const override { return type_; }
    bool AllowMultipleFeatureInstances() const override { return multi_; }
    std::int32_t MetaDataVersion() const override { return 1; }
    // Hands the table back as it came, whatever the two versions are.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }

    std::shared_ptr<StarInstanceData> NewFeatureInstanceCustomData(const std::shared_ptr<FeatureData>&) override {
        // One switch makes both factories throw, so a test cannot fail just one of them with it.
        if (failFactories) throw std::runtime_error("no instance data today");
        auto data = std::make_shared<StarInstanceData>();
        // Differs from the field's default of 0, so data made by this factory can be told from a
        // plain StarInstanceData.
        data->Stars = 3;
        return data;
    }
    std::shared_ptr<StarTypeData> NewFeatureTypeCustomData() override {
        if (failFactories) throw std::runtime_error("no type data today");
        // Reached only when failFactories is off: the exception wins over the null result when
        // both are set.
        if (giveNoTypeData) return nullptr;
        return std::make_shared<StarTypeData>();
    }
    // The larger star count wins; a failing merge first writes -1.
    void MergeFeatureInstanceStates(StarInstanceData& toMerge, const StarInstanceData* current, const StarInstanceData* cloud) override {
        // Written before the switch is looked at, so a caller that keeps the half-merged object
        // after an exception is caught by the -1. It also means that toMerge must be a separate
        // object: if it were current or cloud, that side's count would be lost before it is read.
        toMerge.Stars = -1;
        if (failMerges) throw std::runtime_error("merge failed");
        // A missing side counts as 0. Current 3 and no cloud state give 3; 3 and 5 give 5.
        toMerge.Stars = std::max(current ? current->Stars : 0, cloud ? cloud->Stars : 0);
    }
    void MergeFeatureTypeState(StarTypeData& toMerge, const StarTypeData* current, const StarTypeData* cloud) override {
        toMerge.Seen = -1;
        if (failMerges) throw std::runtime_error("merge failed");
        // Adds up instead of taking the larger value, so 2 and 5 give 7. Merging that 7 with the
        // same cloud state again gives 12, which makes a merge done twice visible.
        toMerge.Seen = (current ? current->Seen : 0) + (cloud ? cloud->Seen : 0);
    }

    // The three switches start off, so a new handler succeeds until a test changes them, and they
    // can be changed between calls.
    bool failFactories = false;
    bool failMerges = false;
    bool giveNoTypeData = false;
    int fades = 0;
    std::function<void()> onFade;
    std::vector<std::shared_ptr<ActivatedFeatureInstanceData>> removed;

private:
    std::string type_;
    bool multi_;
};

// A handler with only the non-generic contract.
class PlainHandler : public IFeatureTypeHandler {
public:
    // Implements IFeatureTypeHandler directly and so has no custom data factories or merges. It
    // serves code that has to cope with a handler outside the FeatureTypeHandler template.
    void FeatureRemovedFromDashboard(const std::shared_ptr<ActivatedFeatureInstanceData>&) override {}
    void FadeToBlack() override {}
    std::string FeatureType() const override { return "plain"; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 0; }
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }
};

// The manager as the dummy handler sees it: a list of available features per type, an activation
// gate and a log of what was activated and deactivated.
class FakeFeatureHandlerHost : public IFeatureHandlerHost {
public:
    engine::EventView<> OnFeatureListUpdated() override { return engine::EventView<>(listUpdated); }
    // Filters by type and keeps the order of the list. The refused id is not removed here, so a
    // feature can be listed as available and still be turned down by the gate.
    std::vector<std::shared_ptr<FeatureData>> GetAvailableFeatures(IFeatureTypeHandler& handler) override {
        std::vector<std::shared_ptr<FeatureData>> ofType;
        for (const auto& data : available)
            if (data->Type == handler.FeatureType()) ofType.push_back(data);
        return ofType;
    }
    // One id at a time can be refused, whichever handler asks.
    bool CanActivateFeature(IFeatureTypeHandler&, const std::shared_ptr<FeatureData>& featureData) override {
        return featureData->Id != refusedId;
    }
    std::shared_ptr<ActivatedFeatureInstanceData> ActivateFeature(IFeatureTypeHandler& handler,
                                                                  const std::shared_ptr<FeatureData>& featureData) override {
        // Records the call as one line, for example "activate star-tournament s1", so order and
        // arguments are compared together.
        log.push_back("activate " + handler.FeatureType() + " " + featureData->Id);
        // No instance is created, so a caller gets null even though the activation was recorded.
        return nullptr;
    }
    void DeactivateFeature(IFeatureTypeHandler& handler, const std::shared_ptr<ActivatedFeatureInstanceData>& instance) override {
        log.push_back("deactivate " + handler.FeatureType() + " " + instance->Id());
    }

    engine::Event<> listUpdated;
    std::vector<std::shared_ptr<FeatureData>> available;
    std::string refusedId;
    std::vector<std::string> log;
};

// The handler's feature and instance as set by the test; multi-instance handlers are refused.
class FakeFeatureLookup : public IFeatureLookup {
public:
    // The check is separate from the two getters. They ignore the handler and give every caller
    // the same feature and instance, so code that leaves out this call gets no error from this
    // fake.
    void VerifySingleInstanceFeature(IFeatureTypeHandler& handler) override {
        if (handler.AllowMultipleFeatureInstances()) throw std::logic_error("single-instance operation on " + handler.FeatureType());
    }
    std::shared_ptr<FeatureData> GetFeature(IFeatureTypeHandler&) override { return feature; }
    std::shared_ptr<ActivatedFeatureInstanceData> GetActivatedFeature(IFeatureTypeHandler&) override { return instance; }

    std::shared_ptr<FeatureData> feature;
    std::shared_ptr<ActivatedFeatureInstanceData> instance;
};

// Maximum duration comes before minimum, and both are 32-bit integers, so the compiler will not
// notice if they are swapped. Times and durations left out are 0.
inline std::shared_ptr<FeatureData> MakeFeature(std::string id, std::string type, std::int64_t start = 0, std::int64_t end = 0,
                                                std::int32_t maxDuration = 0, std::int32_t minDuration = 0) {
    auto data = std::make_shared<FeatureData>();
    data->Id = std::move(id);
    data->Type = std::move(type);
    data->StartUnixTime = start;
    data->EndUnixTime = end;
    data->MaxDuration = maxDuration;
    data->MinDuration = minDuration;
    return data;
}

}  // namespace features_test
