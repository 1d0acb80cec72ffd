// The merge of the stored feature state "fmps" with the cloud copy, instance by instance, and the
// repair of type records that no longer fit their handlers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/liveops/features/manager/FeatureManagerPorts.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::FeatureManager {

class FeatureManager;

// What the merge asks of the feature manager.
class IFeatureMergeContext {
public:
    virtual ~IFeatureMergeContext() = default;
    // In registration order.
    virtual std::vector<IFeatureManager::HandlerPtr> Handlers() = 0;
    virtual bool IsFeatureDeactivated(const std::string& id) = 0;
    virtual IFeatureManager::FeatureList CloudAvailable() = 0;
    virtual IFeatureManager::FeatureList CloudUnavailable() = 0;
    // Seconds to the end of the instance's active duration by the server clock.
    virtual std::int32_t TimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler, const ActivatedFeatureInstanceData& instance) = 0;
};

// Over the manager, which may be attached after this is made and may go first (without one: no
// handlers, nothing ended, empty lists).
class FeatureManagerMergeContext final : public IFeatureMergeContext {
public:
    FeatureManagerMergeContext() = default;
    explicit FeatureManagerMergeContext(std::weak_ptr<FeatureManager> manager) : manager_(std::move(manager)) {}
    void Attach(std::weak_ptr<FeatureManager> manager) { manager_ = std::move(manager); }

    std::vector<IFeatureManager::HandlerPtr> Handlers() override;
    bool IsFeatureDeactivated(const std::string& id) override;
    IFeatureManager::FeatureList CloudAvailable() override;
    IFeatureManager::FeatureList CloudUnavailable() override;
    std::int32_t TimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler, const ActivatedFeatureInstanceData& instance) override;

private:
    std::weak_ptr<FeatureManager> manager_;
};

using InstancePtr = std::shared_ptr<ActivatedFeatureInstanceData>;

class IFeatureMergeUtil {
public:
    virtual ~IFeatureMergeUtil() = default;
    // Changes the instance lists of both records.
    virtual std::vector<InstancePtr> MergeMultiple(IFeatureTypeHandler& featureTypeHandler, FeatureTypeData* current, FeatureTypeData* cloud) = 0;
    virtual InstancePtr MergeSingle(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& current, const InstancePtr& cloud) = 0;
};

class FeatureMergeUtil final : public IFeatureMergeUtil {
public:
    static constexpr const char* SingleInstanceError = "Single instance feature handler has more than one instance!";

    FeatureMergeUtil(std::shared_ptr<IFeatureManagerAnalytics> analytics, std::shared_ptr<IFeatureMergeContext> context);

    std::vector<InstancePtr> MergeMultiple(IFeatureTypeHandler& featureTypeHandler, FeatureTypeData* current, FeatureTypeData* cloud) override;
    InstancePtr MergeSingle(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& current, const InstancePtr& cloud) override;

    // None for no instance, no activation data or an ended id (reported); else the instance with
    // the server's newer FeatureData when the server lists it.
    InstancePtr CleanFeature(IFeatureTypeHandler& handler, const InstancePtr& instance);
    void CleanFeatureList(IFeatureTypeHandler& handler, std::vector<InstancePtr>& list);

private:
    InstancePtr MergeSingleUnchecked(IFeatureTypeHandler& handler, const InstancePtr& current, const InstancePtr& cloud);
    InstancePtr MergedInstance(IFeatureTypeHandler& handler, const InstancePtr& current, const InstancePtr& cloud, const InstancePtr& longer);
    void EndOld(IFeatureTypeHandler& handler, const InstancePtr& instance);
    std::shared_ptr<FeatureData> GetFeature(IFeatureTypeHandler& handler, const std::string& id);

    std::shared_ptr<IFeatureManagerAnalytics> analytics_;
    std::shared_ptr<IFeatureMergeContext> context_;
};

// The whole state's merge, set as the stored state's merger once the manager is built.
class FeatureStateMerge final : public IFeatureStateMerger {
public:
    FeatureStateMerge(std::shared_ptr<IFeatureManagerAnalytics> analytics, std::shared_ptr<IFeatureMergeContext> context);

    // Merges into a copy of the device state and installs it only when the whole merge worked.
    void Merge(FeatureManagerPersistableState& device, const FeatureManagerPersistableState& cloud) override;
    // Repairs in place: records whose classes no longer fit their handler, and single-instance
    // records holding more than one instance.
    void CleanStateIfInvalid(FeatureManagerPersistableState& state);
    // The first registered handler of that feature type; null when there is none.
    IFeatureManager::HandlerPtr GetHandler(const std::string& key);

private:
    void MergeRecord(IFeatureTypeHandler& handler, FeatureTypeData& device, FeatureTypeData& cloud);

    std::shared_ptr<IFeatureManagerAnalytics> analytics_;
    std::shared_ptr<IFeatureMergeContext> context_;
    FeatureMergeUtil util_;
};

// The repair of the device's stored state, for the boot to run once the feature handlers are
// registered (a record's handler is known only from then on), before the state is saved: through
// the merge the composition installed as the stored state's merger. False, with nothing changed,
// while there is none.
bool CleanStoredStateIfInvalid(FeatureManagerPersistableState& deviceState);

}  // namespace VantrelModules::FeatureManager
