// The feature-type contract: what the feature manager calls on a feature type it does not know,
// the type-erased face of its generic members, and FeatureTypeHandler<T,U,V>, the base that
// feature modules derive their handlers from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonValue.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureData.h"

namespace VantrelModules::FeatureManager {

class IFeatureTypeHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.IFeatureTypeHandler";
    virtual ~IFeatureTypeHandler() = default;

    // The server no longer lists a running instance the client reported as running; the
    // handler decides whether and when to end it. Errors are not caught.
    virtual void FeatureRemovedFromDashboard(const std::shared_ptr<ActivatedFeatureInstanceData>& activatedFeatureInstanceData) = 0;
    // At each feature sync point, before the stabilized clock is synced. Errors are not caught.
    virtual void FadeToBlack() = 0;
    // The lower-case hyphenated feature type id, compared with FeatureData::Type exactly.
    virtual std::string FeatureType() const = 0;
    // False: at most one activated instance at a time.
    virtual bool AllowMultipleFeatureInstances() const = 0;
    // The newest metadata version this build understands.
    virtual std::int32_t MetaDataVersion() const = 0;
    // The table rewritten from fromVersion to toVersion (always fromVersion + 1); null: it cannot
    // be upgraded. May throw: the manager catches it.
    virtual JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) = 0;
};

// The generic members of a handler with T, U and V erased, as the invokers call them. Only
// FeatureTypeHandler<T,U,V> implements it; a handler without it has no generic form.
class IFeatureTypeHandlerGeneric {
public:
    virtual ~IFeatureTypeHandlerGeneric() = default;
    virtual std::shared_ptr<FeatureInstanceCustomData> NewFeatureInstanceCustomDataErased(const std::shared_ptr<FeatureData>& featureData) = 0;
    virtual std::shared_ptr<FeatureTypeCustomData> NewFeatureTypeCustomDataErased() = 0;
    // Throws std::bad_cast when toMerge is not of the handler's class. A copy of another class
    // (a record some other build wrote) counts as missing, so the other copy's state survives the
    // merge instead of both giving way to a fresh record.
    virtual void MergeFeatureInstanceStatesErased(const std::shared_ptr<FeatureInstanceCustomData>& toMerge,
                                                  const std::shared_ptr<FeatureInstanceCustomData>& current,
                                                  const std::shared_ptr<FeatureInstanceCustomData>& cloud) = 0;
    virtual void MergeFeatureTypeStateErased(const std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                             const std::shared_ptr<FeatureTypeCustomData>& current,
                                             const std::shared_ptr<FeatureTypeCustomData>& cloud) = 0;
    // T, U and V in that order.
    virtual const core::reflection::TypeInfo* GenericArgument(int index) const = 0;
};

// The base of every registered handler. T is the instance custom data (from
// FeatureInstanceCustomData), U the metadata (from FeatureMetaData), V the type custom data (from
// FeatureTypeCustomData); each must be registered with DescribeCustomData.
template <class T, class U, class V>
class FeatureTypeHandler : public IFeatureTypeHandler, public IFeatureTypeHandlerGeneric {
    static_assert(std::is_base_of_v<FeatureInstanceCustomData, T>, "T derives from FeatureInstanceCustomData");
    static_assert(std::is_base_of_v<FeatureMetaData, U>, "U derives from FeatureMetaData");
    static_assert(std::is_base_of_v<FeatureTypeCustomData, V>, "V derives from FeatureTypeCustomData");

public:
    using InstanceCustomData = T;
    using MetaData = U;
    using TypeCustomData = V;

    // Fresh per-instance state, made when an instance is activated.
    virtual std::shared_ptr<T> NewFeatureInstanceCustomData(const std::shared_ptr<FeatureData>& featureData) = 0;
    // Fresh per-type state, made when the type has no stored type data.
    virtual std::shared_ptr<V> NewFeatureTypeCustomData() = 0;
    // Three-way merges: write the merged state into toMerge. current or cloud may be null.
    virtual void MergeFeatureInstanceStates(T& toMerge, const T* current, const T* cloud) = 0;
    virtual void MergeFeatureTypeState(V& toMerge, const V* current, const V* cloud) = 0;

private:
    std::shared_ptr<FeatureInstanceCustomData> NewFeatureInstanceCustomDataErased(const std::shared_ptr<FeatureData>& featureData) final {
        return NewFeatureInstanceCustomData(featureData);
    }
    std::shared_ptr<FeatureTypeCustomData> NewFeatureTypeCustomDataErased() final { return NewFeatureTypeCustomData(); }
    void MergeFeatureInstanceStatesErased(const std::shared_ptr<FeatureInstanceCustomData>& toMerge,
                                          const std::shared_ptr<FeatureInstanceCustomData>& current,
                                          const std::shared_ptr<FeatureInstanceCustomData>& cloud) final {
        MergeFeatureInstanceStates(Required<T>(toMerge), IfOfClass<T>(current), IfOfClass<T>(cloud));
    }
    void MergeFeatureTypeStateErased(const std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                     const std::shared_ptr<FeatureTypeCustomData>& current,
                                     const std::shared_ptr<FeatureTypeCustomData>& cloud) final {
        MergeFeatureTypeState(Required<V>(toMerge), IfOfClass<V>(current), IfOfClass<V>(cloud));
    }
    const core::reflection::TypeInfo* GenericArgument(int index) const final {
        switch (index) {
        case 0: return core::reflection::TypeOf<T>();
        case 1: return core::reflection::TypeOf<U>();
        case 2: return core::reflection::TypeOf<V>();
        default: return nullptr;
        }
    }

    template <class C, class B>
    static C& Required(const std::shared_ptr<B>& object) {
        C* typed = dynamic_cast<C*>(object.get());
        if (!typed) throw std::bad_cast();
        return *typed;
    }
    template <class C, class B>
    static const C* IfOfClass(const std::shared_ptr<B>& object) {
        return dynamic_cast<const C*>(object.get());
    }
};

}  // namespace VantrelModules::FeatureManager
