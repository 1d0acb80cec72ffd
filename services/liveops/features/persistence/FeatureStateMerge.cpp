/*
 * Merges the device's stored feature state with a cloud copy and repairs records that no longer
 * fit their handlers. Merge works on copies: it joins the id lists, repairs the cloud copy and
 * sends a type that both sides hold through MergeRecord, provided it has a handler. MergeRecord
 * gets the instances from MergeMultiple and lets the handler merge the type data. MergeSingle
 * decides between two instances by id, time left and start time, and CleanFeature then drops ended
 * ids and takes over the server's feature data. Handlers, ended ids, server lists and times come
 * from the context, which gives empty answers once the manager is gone.
 */
#include "services/liveops/features/persistence/FeatureStateMerge.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/fibers/StackTrace.h"
#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerInvokers.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/FeatureManager.h"

namespace VantrelModules::FeatureManager {

namespace {

// Asked before Id() or FeatureData() is read, since an instance may lack its activation data or
// the feature in it.
bool HasActivation(const InstancePtr& instance) {
    return instance && instance->FeatureInstanceActivationData && instance->FeatureInstanceActivationData->ActivatedFeatureData;
}

// The handler's class of that kind (T or V), or null when the handler has no generic form.
const core::reflection::TypeInfo* HandlerClass(IFeatureTypeHandler& handler, const core::reflection::TypeInfo* kind) {
    // Only FeatureHandlerTypeError stands for "no generic form"; another exception goes on to the
    // caller. CleanStateIfInvalid takes the null as a reason to leave the record alone.
    try {
        return FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(handler, kind);
    } catch (const FeatureHandlerTypeError&) {
        return nullptr;
    }
}

}  // namespace

std::vector<IFeatureManager::HandlerPtr> FeatureManagerMergeContext::Handlers() {
    // The lock keeps the manager alive for the length of the call, even if its last other owner
    // lets go meanwhile.
    const auto manager = manager_.lock();
    return manager ? manager->GetAllFeatureHandlers() : std::vector<IFeatureManager::HandlerPtr>{};
}
bool FeatureManagerMergeContext::IsFeatureDeactivated(const std::string& id) {
    const auto manager = manager_.lock();
    return manager && manager->IsFeatureDeactivated(id);
}
IFeatureManager::FeatureList FeatureManagerMergeContext::CloudAvailable() {
    const auto manager = manager_.lock();
    return manager ? manager->GetAllCloudAvailableFeatures() : IFeatureManager::FeatureList{};
}
IFeatureManager::FeatureList FeatureManagerMergeContext::CloudUnavailable() {
    const auto manager = manager_.lock();
    return manager ? manager->GetAllCloudUnavailableFeatures() : IFeatureManager::FeatureList{};
}
std::int32_t FeatureManagerMergeContext::TimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler, const ActivatedFeatureInstanceData& instance) {
    const auto manager = manager_.lock();
    // Without a manager the 0 counts as "not running" in MergeSingleUnchecked, which asks for at
    // least 1, so two instances with different ids are then decided by their start times.
    return manager ? manager->TimeQueries().GetTimeLeftToFeatureDurationEnd(handler, instance) : 0;
}

// ---- instances -------------------------------------------------------------------------------

FeatureMergeUtil::FeatureMergeUtil(std::shared_ptr<IFeatureManagerAnalytics> analytics, std::shared_ptr<IFeatureMergeContext> context)
    : analytics_(std::move(analytics)), context_(std::move(context)) {
    // These checks serve FeatureStateMerge too: its util_ is built from the same two pointers, so
    // a null given there ends up here.
    if (!analytics_) throw std::invalid_argument("FeatureMergeUtil needs the feature-manager analytics");
    if (!context_) throw std::invalid_argument("FeatureMergeUtil needs the feature manager");
}

std::vector<InstancePtr> FeatureMergeUtil::MergeMultiple(IFeatureTypeHandler& handler, FeatureTypeData* current, FeatureTypeData* cloud) {
    std::vector<InstancePtr> result;
    // Empty lists stand in for a missing record, so the code below needs no null checks and an
    // absent side adds nothing.
    std::vector<InstancePtr> noDevice, noCloud;
    std::vector<InstancePtr>& device = current ? current->ActivatedFeatureInstanceDatas : noDevice;
    std::vector<InstancePtr>& remote = cloud ? cloud->ActivatedFeatureInstanceDatas : noCloud;
    try {
        if (handler.AllowMultipleFeatureInstances()) {
            std::vector<std::pair<InstancePtr, InstancePtr>> pairs;
            // Both loops run from the end because matches are erased by index. Device [A, B] and
            // cloud [B, C]: B at d = 1 meets C, then B, so [A] and [C] remain and one pair for B
            // is kept.
            for (std::size_t d = device.size(); d-- > 0;) {
                for (std::size_t c = remote.size(); c-- > 0;) {
                    if (!HasActivation(device[d]) || !HasActivation(remote[c]) || device[d]->Id() != remote[c]->Id()) continue;
                    pairs.emplace_back(device[d], remote[c]);
                    device.erase(device.begin() + static_cast<std::ptrdiff_t>(d));
                    remote.erase(remote.begin() + static_cast<std::ptrdiff_t>(c));
                    // device[d] is gone by now and must not be compared again; the outer loop goes
                    // on with the next lower index.
                    break;
                }
            }
            // The result holds the device's unmatched instances, then the cloud's, then the merged
            // pairs: A, C, B for the lists above.
            result.insert(result.end(), device.begin(), device.end());
            for (const InstancePtr& instance : remote)
                if (HasActivation(instance)) analytics_->LogFeatureActivatedFromMergeEvent(*instance->FeatureData());
            result.insert(result.end(), remote.begin(), remote.end());
            // MergeSingle gives null for an ended id; CleanFeatureList below takes such entries
            // out again.
            for (const auto& [mine, theirs] : pairs) result.push_back(MergeSingle(handler, mine, theirs));
        } else {
            // Thrown inside the try, so it is reported before the caller sees it.
            // CleanStateIfInvalid is what brings such lists down to one instance beforehand.
            if (device.size() > 1 || remote.size() > 1) throw std::logic_error(SingleInstanceError);
            if (device.size() == 1 && remote.size() == 1) {
                result.push_back(MergeSingle(handler, device[0], remote[0]));
            } else if (device.size() == 1) {
                result.push_back(device[0]);
            } else if (remote.size() == 1) {
                result.push_back(remote[0]);
                if (HasActivation(remote[0])) analytics_->LogFeatureActivatedFromMergeEvent(*remote[0]->FeatureData());
            }
        }
    } catch (...) {
        // A failure in MergeSingle is reported twice, there for the pair and here for the record.
        // Matched instances may already be missing from both input lists at this point.
        analytics_->LogMergeMultipleFailed(handler, current, cloud, std::current_exception());
        throw;
    }
    // Instances that only one side had have not been through CleanFeature until now.
    CleanFeatureList(handler, result);
    return result;
}

InstancePtr FeatureMergeUtil::MergeSingle(IFeatureTypeHandler& handler, const InstancePtr& current, const InstancePtr& cloud) {
    try {
        return MergeSingleUnchecked(handler, current, cloud);
    } catch (...) {
        analytics_->LogMergeSingleFailed(handler, current.get(), cloud.get(), std::current_exception());
        throw;
    }
}

InstancePtr FeatureMergeUtil::MergeSingleUnchecked(IFeatureTypeHandler& handler, const InstancePtr& current, const InstancePtr& cloud) {
    // An instance only the cloud has is reported as activated, but not before CleanFeature has
    // kept it. Null on both sides gives null without a report.
    if (!current) {
        InstancePtr cleaned = CleanFeature(handler, cloud);
        if (cleaned) analytics_->LogFeatureActivatedFromMergeEvent(*cleaned->FeatureData());
        return cleaned;
    }
    if (!cloud) return CleanFeature(handler, current);
    // If one side has activation data, that side is kept. If neither has, the cloud's instance
    // goes on and CleanFeature turns it into null.
    if (!HasActivation(current) || !HasActivation(cloud)) return CleanFeature(handler, HasActivation(current) ? current : cloud);

    const std::int32_t currentLeft = context_->TimeLeftToFeatureDurationEnd(handler, *current);
    const std::int32_t cloudLeft = context_->TimeLeftToFeatureDurationEnd(handler, *cloud);
    // A tie goes to the cloud. With 120 seconds left on the device and 300 in the cloud, the
    // cloud's instance is the longer one and lends its activation data to a merged instance.
    const InstancePtr& longer = currentLeft > cloudLeft ? current : cloud;
    // With the same id the custom data of both sides is merged, whether or not any time is left.
    if (current->Id() == cloud->Id()) return CleanFeature(handler, MergedInstance(handler, current, cloud, longer));

    const bool currentRuns = currentLeft >= 1;
    const bool cloudRuns = cloudLeft >= 1;
    // Two different ids running at once are reported and still merged, so the handler sees the
    // custom data of both; the outcome carries the longer one's activation data.
    if (currentRuns && cloudRuns) {
        analytics_->LogMergingMultipleActiveInstancesOfSingleFeature(Fibers::StackTrace::Capture(), handler, current->Id(), cloud->Id());
        return CleanFeature(handler, MergedInstance(handler, current, cloud, longer));
    }
    // At most one of the two still runs here, and it wins: 0 seconds against 50 gives the cloud's.
    // If both are over, the later StartUnixTime wins and a tie goes to the cloud. The pointer
    // refers to one of the parameters, so comparing addresses below finds the loser.
    const InstancePtr* winner = nullptr;
    if (currentRuns)
        winner = &current;
    else if (cloudRuns)
        winner = &cloud;
    else
        winner = current->FeatureData()->StartUnixTime > cloud->FeatureData()->StartUnixTime ? &current : &cloud;
    // Done before the winner is cleaned, so the loser is ended even if CleanFeature then drops the
    // winner.
    EndOld(handler, winner == &current ? cloud : current);
    return CleanFeature(handler, *winner);
}

InstancePtr FeatureMergeUtil::MergedInstance(IFeatureTypeHandler& handler, const InstancePtr& current, const InstancePtr& cloud,
                                             const InstancePtr& longer) {
    // The target is made from a blank FeatureData: its content is left to the handler's merge
    // below, and the feature itself comes with the cloned activation data.
    std::shared_ptr<FeatureInstanceCustomData> merged = FeatureHandlerInvokers::NewFeatureInstanceCustomData(handler, std::make_shared<FeatureData>());
    if (!merged) throw std::runtime_error("The handler of " + handler.FeatureType() + " made no instance custom data to merge into");
    FeatureHandlerInvokers::MergeFeatureInstanceStates(handler, merged, current->GetCustomInstanceData(), cloud->GetCustomInstanceData());
    // CleanFeature writes into the activation data of what it is given; without the clone that
    // write would also reach the longer instance.
    return std::make_shared<ActivatedFeatureInstanceData>(merged, longer->FeatureInstanceActivationData->Clone());
}

void FeatureMergeUtil::EndOld(IFeatureTypeHandler& handler, const InstancePtr& instance) {
    // Ending a previous instance is optional for a handler, hence the cast. An id the manager
    // already counts as ended is skipped, so the handler is not asked to end it here.
    auto* ending = dynamic_cast<IEndPreviousFeature*>(&handler);
    if (!ending || !HasActivation(instance) || context_->IsFeatureDeactivated(instance->Id())) return;
    ending->EndPreviousInstanceOfFeature(instance);
}

std::shared_ptr<FeatureData> FeatureMergeUtil::GetFeature(IFeatureTypeHandler& handler, const std::string& id) {
    const std::string type = handler.FeatureType();
    // The available list is searched first and so wins if both hold the id. The type has to match
    // as well as the id.
    for (auto list : {context_->CloudAvailable(), context_->CloudUnavailable()})
        for (const auto& feature : list)
            if (feature && feature->Id == id && feature->Type == type) return feature;
    return nullptr;
}

InstancePtr FeatureMergeUtil::CleanFeature(IFeatureTypeHandler& handler, const InstancePtr& instance) {
    if (!HasActivation(instance)) return nullptr;
    if (context_->IsFeatureDeactivated(instance->Id())) {
        analytics_->LogFeatureDeactivatedFromMergeEvent(*instance->FeatureData());
        return nullptr;
    }
    // Changes the instance in place and returns the same pointer, which is why CleanFeatureList
    // need not store the result. Without a match on the server the stored feature data stays.
    if (std::shared_ptr<FeatureData> newer = GetFeature(handler, instance->Id())) instance->FeatureInstanceActivationData->ActivatedFeatureData = newer;
    return instance;
}

void FeatureMergeUtil::CleanFeatureList(IFeatureTypeHandler& handler, std::vector<InstancePtr>& list) {
    // From the end, so that an erase does not shift the indexes still to be visited.
    for (std::size_t i = list.size(); i-- > 0;)
        if (!CleanFeature(handler, list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// ---- the whole state -------------------------------------------------------------------------

FeatureStateMerge::FeatureStateMerge(std::shared_ptr<IFeatureManagerAnalytics> analytics, std::shared_ptr<IFeatureMergeContext> context)
    : analytics_(analytics), context_(context), util_(std::move(analytics), std::move(context)) {}

IFeatureManager::HandlerPtr FeatureStateMerge::GetHandler(const std::string& key) {
    for (const auto& handler : context_->Handlers())
        if (handler && handler->FeatureType() == key) return handler;
    return nullptr;
}

void FeatureStateMerge::MergeRecord(IFeatureTypeHandler& handler, FeatureTypeData& device, FeatureTypeData& cloud) {
    device.ActivatedFeatureInstanceDatas = util_.MergeMultiple(handler, &device, &cloud);
    std::shared_ptr<FeatureTypeCustomData> merged = FeatureHandlerInvokers::NewFeatureTypeCustomData(handler);
    if (!merged) return;  // nothing to merge into: the device's type data stays
    FeatureHandlerInvokers::MergeFeatureTypeState(handler, merged, device.FeatureTypeCustomData, cloud.FeatureTypeCustomData);
    // Replaced only now, because the handler's merge still reads the device's old type data as an
    // input.
    device.FeatureTypeCustomData = std::move(merged);
}

void FeatureStateMerge::Merge(FeatureManagerPersistableState& device, const FeatureManagerPersistableState& cloud) {
    // Copies: a merge that fails half-way leaves the device state as it was.
    FeatureManagerPersistableState merged(device);
    FeatureManagerPersistableState remote(cloud);
    merged.DeactivatedFeatures = FeatureManagerPersistableState::JoinIdLists(merged.DeactivatedFeatures, remote.DeactivatedFeatures);
    merged.DeactivatedFeaturesPermanent =
        FeatureManagerPersistableState::JoinIdLists(merged.DeactivatedFeaturesPermanent, remote.DeactivatedFeaturesPermanent);
    // The later time wins: 1000 and 1200 give 1200.
    merged.ServerTimestamp = std::max(merged.ServerTimestamp, remote.ServerTimestamp);

    // Only the cloud copy is repaired here; the device's state has CleanStoredStateIfInvalid. A
    // cloud record left with two instances of a single-instance handler would make MergeMultiple
    // throw and the whole merge fail.
    CleanStateIfInvalid(remote);
    std::set<std::string> finished;
    for (auto& [type, record] : merged.FeatureTypeDatas) {
        const auto other = remote.FeatureTypeDatas.find(type);
        if (other != remote.FeatureTypeDatas.end() && record && other->second) {
            const IFeatureManager::HandlerPtr handler = GetHandler(type);
            // Not marked as finished, so the second loop puts the cloud's record in place of the
            // device's: without a handler the two cannot be merged.
            if (!handler) continue;
            MergeRecord(*handler, *record, *other->second);
        }
        finished.insert(type);
    }
    // Device types X, Y, Z and cloud types Y, Z, W, with no handler for Z: X stays, Y was merged
    // above, and Z and W take the cloud's record as it is.
    for (auto& [type, record] : remote.FeatureTypeDatas) {
        if (finished.contains(type)) continue;
        const auto mine = merged.FeatureTypeDatas.find(type);
        const IFeatureManager::HandlerPtr handler = GetHandler(type);
        if (mine != merged.FeatureTypeDatas.end() && mine->second && record && handler)
            MergeRecord(*handler, *mine->second, *record);
        else
            merged.FeatureTypeDatas[type] = record;
    }
    device = std::move(merged);
}

void FeatureStateMerge::CleanStateIfInvalid(FeatureManagerPersistableState& state) {
    for (auto& [type, record] : state.FeatureTypeDatas) {
        if (!record) continue;
        const IFeatureManager::HandlerPtr handler = GetHandler(type);
        // Without a handler there is no class to compare with. Run before the handlers are
        // registered, this function therefore repairs nothing.
        if (!handler) continue;
        const core::reflection::TypeInfo* typeClass = HandlerClass(*handler, core::reflection::TypeOf<FeatureTypeCustomData>());
        const core::reflection::TypeInfo* instanceClass = HandlerClass(*handler, core::reflection::TypeOf<FeatureInstanceCustomData>());
        if (!typeClass || !instanceClass) continue;
        const std::string expected = typeClass->fullName;
        // By the class the name resolves to, so that a former name of the same class still fits.
        if (!record->CustomDataTypeAsString.empty() && record->CustomDataType() != typeClass) {
            // Reported before the reset, while the record still has its old class name and
            // instances. After that the record starts afresh with the handler's class, new type
            // data and no instances.
            analytics_->LogFixedIncompatibleFeatureDataTypes(*record, record->CustomDataTypeAsString, expected);
            record->ActivatedFeatureInstanceDatas.clear();
            record->CustomDataTypeAsString = expected;
            record->InternalFeatureTypeCustomData = nullptr;
            record->FeatureTypeCustomData = FeatureHandlerInvokers::NewFeatureTypeCustomData(*handler);
        } else if (!record->CustomDataTypeAsString.empty()) {
            // The record's class fits, but single instances may not: null ones and those of
            // another class go, the rest stay. A record with an empty class name skips both checks
            // and goes straight to the count below.
            std::vector<InstancePtr>& instances = record->ActivatedFeatureInstanceDatas;
            for (std::size_t i = instances.size(); i-- > 0;)
                if (!instances[i] || instances[i]->CustomDataType() != instanceClass)
                    instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(i));
        }
        std::vector<InstancePtr>& instances = record->ActivatedFeatureInstanceDatas;
        if (instances.size() < 2) continue;
        // The first instance's own feature type picks the handler; the record's handler steps in
        // when that instance has no activation data or its type is not registered.
        IFeatureManager::HandlerPtr instanceHandler = HasActivation(instances[0]) ? GetHandler(instances[0]->FeatureData()->Type) : nullptr;
        if (!instanceHandler) instanceHandler = handler;
        if (instanceHandler->AllowMultipleFeatureInstances()) continue;
        const InstancePtr first = instances[0];
        const InstancePtr second = instances[1];
        // The first instance takes the device's part and the second the cloud's, so ties go to the
        // second. An exception from here leaves the records before this one already repaired.
        InstancePtr merged = util_.MergeSingle(*instanceHandler, first, second);
        analytics_->LogCleanedInvalidFeatureState(Fibers::StackTrace::Capture(), *instanceHandler, first.get(), second.get(), merged.get());
        instances.clear();
        // Null means that CleanFeature dropped the outcome, and the record is left with no
        // instances.
        if (merged) instances.push_back(std::move(merged));
    }
}

bool CleanStoredStateIfInvalid(FeatureManagerPersistableState& deviceState) {
    // The cast also gives null for a merger of another class, so false covers that case too.
    const auto merge = std::dynamic_pointer_cast<FeatureStateMerge>(FeatureManagerPersistableState::Merger());
    if (!merge) return false;
    merge->CleanStateIfInvalid(deviceState);
    return true;
}

}  // namespace VantrelModules::FeatureManager
