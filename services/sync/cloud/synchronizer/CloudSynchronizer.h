// The runner of the registered synchronizables: one run at a time, entries sorted by authentication
// mode and then priority, results of `None` entries applied at once and all others held in memory
// until the game asks for them to be delivered.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"

namespace VantrelModules::CloudSynchronization {

using VantrelCloud::RequestManagement::AuthenticationMode;

enum class SynchronizationFrequency : std::int32_t {
    NewSession = 0,  // runs only in new-session runs
    Resume = 1,      // runs in every run
};

// The log category of the module.
inline constexpr const char* kLogCategory = "CloudSynchronization";

// The registered class's simple name (its full name for `full`); the C++ name when the class is not
// registered, so a log line never comes out empty.
std::string ClassNameOf(std::type_index type, bool full = false);

// A fetched result travels untyped: an empty std::any is "no result".
class ICloudSynchronizable {
public:
    virtual ~ICloudSynchronizable() = default;
    virtual AuthenticationMode GetAuthenticationMode() = 0;
    virtual SynchronizationFrequency GetSynchronizationFrequency() = 0;
    // Fills `result` with the fetched data or leaves it empty; the synchronizable outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::any> result) = 0;
    // Throws std::bad_any_cast for data of another type.
    virtual void OnNewData(const std::any& data) = 0;
};

namespace detail {
template <class U> struct IsSharedPtr : std::false_type {};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
}  // namespace detail

// The typed base. A value-type T is always a result (a default T when the fetch set none); a
// shared_ptr T is no result while null.
template <class T>
class CloudSynchronizable : public ICloudSynchronizable {
public:
    SynchronizationFrequency GetSynchronizationFrequency() override { return SynchronizationFrequency::NewSession; }
    // The synchronizable outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<T> result) = 0;
    virtual void OnNewData(T data) = 0;

    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::any> result) final {
        Fibers::EnumeratorResult<T> typed;
        co_yield Synchronize(typed);
        if constexpr (IsPointer) {
            if (!typed.value()) co_return;
        }
        result.Set(std::any(typed.value()));
    }
    void OnNewData(const std::any& data) final { OnNewData(std::any_cast<T>(data)); }

private:
    static constexpr bool IsPointer = std::is_pointer_v<T> || detail::IsSharedPtr<T>::value;
};

struct RegistryKey {
    std::int32_t Priority = 0;  // higher runs earlier within one mode
    std::shared_ptr<ICloudSynchronizable> CloudSynchronizable;
};

class ICloudSynchronizableRegistry {
public:
    virtual ~ICloudSynchronizableRegistry() = default;
    // Registration order until the first run sorts it in place; never shrinks.
    virtual std::vector<RegistryKey>& Entries() = 0;
};

class CloudSynchronizableRegistry final : public ICloudSynchronizableRegistry {
public:
    std::vector<RegistryKey>& Entries() override { return entries; }

private:
    std::vector<RegistryKey> entries;
};

// Buffered results; in memory only, so they do not survive a restart.
class DataContainer {
public:
    struct Data {
        std::type_index DataType;
        std::type_index SynchronizableType;
        std::any RawData;
    };
    std::vector<Data> StoredData;
};

class ISynchronizedDataRepository {
public:
    virtual ~ISynchronizedDataRepository() = default;
    virtual void Add(const ICloudSynchronizable& synchronizable, std::any data) = 0;
    // The live list, oldest first.
    virtual std::vector<DataContainer::Data>& GetData() = 0;
    virtual void RemoveDataForSynchronizable(std::type_index synchronizableType) = 0;
};

class SynchronizedDataRepository final : public ISynchronizedDataRepository {
public:
    explicit SynchronizedDataRepository(std::shared_ptr<DataContainer> dataContainer)
        : dataContainer(std::move(dataContainer)) {}
    void Add(const ICloudSynchronizable& synchronizable, std::any data) override;
    std::vector<DataContainer::Data>& GetData() override { return dataContainer->StoredData; }
    void RemoveDataForSynchronizable(std::type_index synchronizableType) override;

private:
    std::shared_ptr<DataContainer> dataContainer;
};

class ICloudSynchronizableSorter {
public:
    virtual ~ICloudSynchronizableSorter() = default;
    virtual std::vector<std::shared_ptr<ICloudSynchronizable>> GetSortedSynchronizables() = 0;
};

// Sorts the registry's own list in place: mode (None first), then priority (highest first); ties
// keep their order, which is registration order.
class CloudSynchronizableSorter final : public ICloudSynchronizableSorter {
public:
    explicit CloudSynchronizableSorter(std::shared_ptr<ICloudSynchronizableRegistry> registry)
        : registry(std::move(registry)) {}
    std::vector<std::shared_ptr<ICloudSynchronizable>> GetSortedSynchronizables() override;

private:
    std::shared_ptr<ICloudSynchronizableRegistry> registry;
};

class ICloudSynchronizer {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CloudSynchronization.ICloudSynchronizer";
    virtual ~ICloudSynchronizer() = default;
    // No duplicate check.
    virtual void RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                             std::int32_t priority) = 0;
    // One run: true when it ran all its selected entries, false when it was refused (a run in
    // progress, no internet). The synchronizer outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult,
                                                        bool isNewSession) = 0;
    virtual void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) = 0;
    virtual bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() = 0;
};

class ISynchronizationEvents {
public:
    virtual ~ISynchronizationEvents() = default;
    virtual engine::EventView<> SynchronizationStarted() = 0;
    virtual engine::EventView<> SynchronizationCompleted() = 0;
};

class ICloudSynchronizableDataDistributor {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.CloudSynchronization.ICloudSynchronizableDataDistributor";
    virtual ~ICloudSynchronizableDataDistributor() = default;
    virtual void Deliver() = 0;
};

class CloudSynchronizer final : public ICloudSynchronizer, public ISynchronizationEvents {
public:
    CloudSynchronizer(std::shared_ptr<ICloudSynchronizableRegistry> registry,
                      std::shared_ptr<ISynchronizedDataRepository> dataRepository,
                      std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>
                          authenticationProviderRepository,
                      std::shared_ptr<ICloudSynchronizableSorter> sorter,
                      std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication);

    void RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                     std::int32_t priority) override;
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult, bool isNewSession) override;
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) override;
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override {
        return userAuthenticatedSynchronizersEnabled;
    }

    engine::EventView<> SynchronizationStarted() override { return engine::EventView<>(synchronizationStarted); }
    engine::EventView<> SynchronizationCompleted() override { return engine::EventView<>(synchronizationCompleted); }

private:
    Fibers::Coroutine SynchronizeInternally(bool isNewSession);
    Fibers::Coroutine SynchronizeEntry(std::shared_ptr<ICloudSynchronizable> entry);
    bool CanBeAuthenticated(AuthenticationMode mode);

    engine::Event<> synchronizationStarted;
    engine::Event<> synchronizationCompleted;
    std::shared_ptr<ICloudSynchronizableRegistry> registry;
    std::shared_ptr<ISynchronizedDataRepository> dataRepository;
    std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>
        authenticationProviderRepository;
    std::shared_ptr<ICloudSynchronizableSorter> sorter;
    std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication;
    // Shared with the run's exit handler, which clears it however the run ends (also when its fiber
    // is terminated after the synchronizer has gone).
    std::shared_ptr<bool> synchronizationInProgress = std::make_shared<bool>(false);
    bool userAuthenticatedSynchronizersEnabled = true;
};

class CloudSynchronizableDataDistributor final : public ICloudSynchronizableDataDistributor {
public:
    CloudSynchronizableDataDistributor(std::shared_ptr<ISynchronizedDataRepository> dataRepository,
                                       std::shared_ptr<ICloudSynchronizableRegistry> registry)
        : dataRepository(std::move(dataRepository)), registry(std::move(registry)) {}
    // Every buffered item reaches its synchronizable, oldest first; then all items of the types
    // delivered are gone. A type no entry has raises std::logic_error.
    void Deliver() override;

private:
    std::shared_ptr<ICloudSynchronizable> FindSynchronizable(std::type_index type);

    std::shared_ptr<ISynchronizedDataRepository> dataRepository;
    std::shared_ptr<ICloudSynchronizableRegistry> registry;
};

}  // namespace VantrelModules::CloudSynchronization
