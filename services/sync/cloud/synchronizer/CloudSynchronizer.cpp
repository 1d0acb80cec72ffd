/*
 * Runs the registered synchronizables one after another and brings their results back to them. A
 * run sorts the registry, leaves out entries that are not due or cannot be authenticated, and
 * awaits each remaining one. A result that needed no authentication goes straight to the entry's
 * OnNewData; others are put in the data repository until the distributor's Deliver hands them out.
 * Runner and distributor share the registry and the repository, and a buffered result finds its
 * receiver by C++ class, not by object.
 */
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

#include <algorithm>
#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "core/reflection/Registry.h"
#include "core/reflection/TypeInfo.h"

namespace VantrelModules::CloudSynchronization {

using VantrelLogging::Log;

namespace {
const VantrelLogging::NamedLogCategory kCategory{kLogCategory};

// The synchronizable's own class, by which results are buffered and found again.
std::type_index ClassOf(const ICloudSynchronizable& synchronizable) { return std::type_index(typeid(synchronizable)); }
}  // namespace

// Falls back to the compiler's own type name when the class is not registered or its registered
// name is empty. That text differs between compilers, so it suits log lines but not stored keys or
// comparisons.
std::string ClassNameOf(std::type_index type, bool full) {
    if (const core::reflection::TypeInfo* info = core::reflection::Registry::Current().Find(type)) {
        const std::string& name = full ? info->fullName : info->name;
        if (!name.empty()) return name;
    }
    return type.name();
}

void SynchronizedDataRepository::Add(const ICloudSynchronizable& synchronizable, std::any data) {
    // Read before data is moved into the entry, as a moved-from value can no longer be relied on
    // to report its type.
    const std::type_index dataType(data.type());
    dataContainer->StoredData.push_back(
        DataContainer::Data{dataType, ClassOf(synchronizable), std::move(data)});
}

// Removes every entry of the class, not just the first. It walks backwards so that an erase does
// not move entries still to be checked.
void SynchronizedDataRepository::RemoveDataForSynchronizable(std::type_index synchronizableType) {
    auto& items = dataContainer->StoredData;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].SynchronizableType == synchronizableType) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Sorts the registry's own list in place, so later walks over the entries see this order too. The
// result is a separate list of pointers, which a registration made later does not change.
std::vector<std::shared_ptr<ICloudSynchronizable>> CloudSynchronizableSorter::GetSortedSynchronizables() {
    auto& entries = registry->Entries();
    // Compared, not subtracted: a difference of two extreme priorities would overflow.
    std::stable_sort(entries.begin(), entries.end(), [](const RegistryKey& a, const RegistryKey& b) {
        const auto modeA = static_cast<std::int32_t>(a.CloudSynchronizable->GetAuthenticationMode());
        const auto modeB = static_cast<std::int32_t>(b.CloudSynchronizable->GetAuthenticationMode());
        if (modeA != modeB) return modeA < modeB;
        // Higher priority first. Within one mode, priorities 0, 5, 5 come out as 5, 5, 0, and the
        // stable sort keeps the two fives in their earlier order.
        return a.Priority > b.Priority;
    });
    std::vector<std::shared_ptr<ICloudSynchronizable>> sorted;
    sorted.reserve(entries.size());
    for (const RegistryKey& key : entries) sorted.push_back(key.CloudSynchronizable);
    return sorted;
}

CloudSynchronizer::CloudSynchronizer(
    std::shared_ptr<ICloudSynchronizableRegistry> registry, std::shared_ptr<ISynchronizedDataRepository> dataRepository,
    std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository,
    std::shared_ptr<ICloudSynchronizableSorter> sorter,
    std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication)
    : registry(std::move(registry)), dataRepository(std::move(dataRepository)),
      authenticationProviderRepository(std::move(authenticationProviderRepository)), sorter(std::move(sorter)),
      engineApplication(std::move(engineApplication)) {}

// Appends without looking for duplicates, so an object registered twice runs twice. The pointer
// must not be null, because the sorter calls into each entry. An entry added during a run waits
// for the next one.
void CloudSynchronizer::RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                                    std::int32_t priority) {
    registry->Entries().push_back(RegistryKey{priority, std::move(cloudSynchronizable)});
}

// The result tells whether a run took place, not whether its entries succeeded: it is false when
// the run is refused and true once all entries have had their turn, even if each was skipped or
// had no result.
Fibers::Coroutine CloudSynchronizer::Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult, bool isNewSession) {
    if (*synchronizationInProgress ||
        engineApplication->GetInternetReachability() == engine::NetworkReachability::NotReachable) {
        enumeratorResult.Set(false);
        co_return;
    }
    *synchronizationInProgress = true;
    // The exit handler captures the shared flag instead of this, so it can still clear it after
    // the synchronizer is gone. It is installed before the entries run, so a run that breaks off
    // does not leave the flag set and block later runs. The flag is still set while listeners of
    // the completed event are called.
    std::shared_ptr<bool> inProgress = synchronizationInProgress;
    Fibers::OnExitHandler clear = [inProgress] { *inProgress = false; };
    co_yield Fibers::Fiber::OnExit(std::move(clear));
    synchronizationStarted.Invoke();
    co_yield SynchronizeInternally(isNewSession);
    synchronizationCompleted.Invoke();
    enumeratorResult.Set(true);
}

Fibers::Coroutine CloudSynchronizer::SynchronizeInternally(bool isNewSession) {
    std::vector<Fibers::Coroutine> entries;
    for (std::shared_ptr<ICloudSynchronizable>& synchronizable : sorter->GetSortedSynchronizables()) {
        // Entries with this frequency are left out of runs within a session; the others take part
        // in both kinds of run.
        if (synchronizable->GetSynchronizationFrequency() == SynchronizationFrequency::NewSession && !isNewSession) {
            continue;
        }
        // Moves the pointer out of the temporary sorted list; the registry keeps its own.
        entries.push_back(SynchronizeEntry(std::move(synchronizable)));
    }
    // One entry finishes before the next starts, which is what gives the sorted order its effect.
    co_yield Fibers::FiberHelper::RunSerial(std::move(entries));
}

// Mode None returns before the lookup, so it needs no provider. For other modes the repository has
// to return one, since IsAvailable is called on it directly.
bool CloudSynchronizer::CanBeAuthenticated(AuthenticationMode mode) {
    if (mode == AuthenticationMode::None) return true;
    return authenticationProviderRepository->GetAuthenticationProvider(mode)->IsAvailable();
}

// Holds its own share in the entry for as long as the coroutine lives. The switch and the provider
// are checked when the entry's turn comes, so a change made earlier in the same run, such as a
// sign-in, counts for the entries that follow.
Fibers::Coroutine CloudSynchronizer::SynchronizeEntry(std::shared_ptr<ICloudSynchronizable> entry) {
    const AuthenticationMode mode = entry->GetAuthenticationMode();
    const std::string name = ClassNameOf(ClassOf(*entry));
    if (mode == AuthenticationMode::User && !userAuthenticatedSynchronizersEnabled) {
        Log::Info(kCategory, [&] { return std::string("Skipping " + name + " due to disabled user authenticated synchronizers"); });
        co_return;
    }
    if (!CanBeAuthenticated(mode)) {
        Log::Info(kCategory, [&] { return std::string("Skipping " + name + " due to missing authentication"); });
        co_return;
    }
    Log::Info(kCategory, [&] { return std::string("Synchronizing " + name); });
    Fibers::EnumeratorResult<std::any> result;
    co_yield entry->Synchronize(result);
    // The slot starts as an empty std::any, so an entry that sets nothing ends here without
    // OnNewData being called.
    if (!result.value().has_value()) {
        Log::Info(kCategory, [&] { return std::string(name + " had no result."); });
        co_return;
    }
    Log::Info(kCategory, [&] { return std::string(name + " had result."); });
    if (mode == AuthenticationMode::None) {
        entry->OnNewData(result.value());
    } else {
        dataRepository->Add(*entry, result.value());
    }
}

// Switching off also discards User results still waiting in the buffer, so a later Deliver does
// not hand them out. Switching on only sets the flag; the data comes back with the next run.
void CloudSynchronizer::ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) {
    userAuthenticatedSynchronizersEnabled = enabled;
    if (enabled) return;
    for (const RegistryKey& key : registry->Entries()) {
        if (key.CloudSynchronizable->GetAuthenticationMode() == AuthenticationMode::User) {
            dataRepository->RemoveDataForSynchronizable(ClassOf(*key.CloudSynchronizable));
        }
    }
}

// Returns the first entry of the class in registry order, so of two registered objects of one
// class only that one receives buffered data. A class missing from the registry throws.
std::shared_ptr<ICloudSynchronizable> CloudSynchronizableDataDistributor::FindSynchronizable(std::type_index type) {
    for (const RegistryKey& key : registry->Entries()) {
        if (ClassOf(*key.CloudSynchronizable) == type) return key.CloudSynchronizable;
    }
    throw std::logic_error("");
}

// Hands out the buffered results in the order they were added, then clears the classes it has
// seen. If a lookup or an OnNewData throws, the removal is not reached and the buffer keeps its
// entries for another call.
void CloudSynchronizableDataDistributor::Deliver() {
    // A snapshot: a synchronizable's OnNewData may reach the buffer while the walk goes on.
    const std::vector<DataContainer::Data> items = dataRepository->GetData();
    std::vector<std::type_index> delivered;
    for (const DataContainer::Data& item : items) {
        const std::string fullName = ClassNameOf(item.SynchronizableType, true);
        if (item.RawData.has_value()) {
            Log::Info(kCategory, [&] { return std::string("Delivering data to: " + fullName); });
            FindSynchronizable(item.SynchronizableType)->OnNewData(item.RawData);
        } else {
            Log::Warning(kCategory, [&] { return std::string("Failed getting data for synchronizable " + fullName + ", Deleting data."); });
        }
        // Notes each class once, as one removal takes out all its entries. Items for A, B, A lead
        // to three deliveries but two removals. An entry without a value is noted as well, and so
        // is deleted after its warning.
        if (std::find(delivered.begin(), delivered.end(), item.SynchronizableType) == delivered.end()) {
            delivered.push_back(item.SynchronizableType);
        }
    }
    for (const std::type_index& type : delivered) dataRepository->RemoveDataForSynchronizable(type);
}

}  // namespace VantrelModules::CloudSynchronization
