// One synchronisation run of the user settings against the player's record in the game web
// service: patch local changes (merging and patching again when the service holds a newer
// version), download for the first time on an installation (creating the record, or asking the
// player when it belongs to another user), or download once per foreground session.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/IUserSettingsCloudSynchronizer.h"
#include "services/sync/usersettings/Compatibility.h"
#include "services/sync/usersettings/UserSwitching.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::UserSettings {

namespace Api = VantrelCloud::Api;
using VantrelCloud::RequestManagement::ReturnCode;

// The outcome of one request, copied from its response.
struct Result {
    VantrelCloud::RequestManagement::ReturnCode ReturnCode = VantrelCloud::RequestManagement::ReturnCode::UnexpectedError;
    std::string ResponseBody;
    bool Successful = false;
    std::shared_ptr<Api::UserSettingsResult> UserSettingsContainer;  // null when the answer had none
    std::string ErrorInfo;

    // The record the answer carries, or null.
    std::shared_ptr<Api::UserSettingsDTO> Record() const {
        return UserSettingsContainer ? UserSettingsContainer->UserSettings : nullptr;
    }
    static Result From(const VantrelCloud::RequestManagement::CloudResponse<std::shared_ptr<Api::UserSettingsResult>>* response);
};

enum class CloudDataDownloadState { Failed = 0, NoDataInCloud = 1, Success = 2 };
enum class PatchCloudDataState { Failed = 0, NotLatestVersion = 1, Success = 2 };

struct CreateCloudDataResult : Result {};
struct GetCloudDataResult : Result {
    CloudDataDownloadState DownloadState = CloudDataDownloadState::Failed;
};
struct PatchCloudDataResult : Result {
    PatchCloudDataState State = PatchCloudDataState::Failed;
};

// The store's faces are held weakly: the store holds the synchronizer, and a strong hold back
// would keep both alive for good. A run whose store has gone ends with false.
class IPatchRequestRunner {
public:
    virtual ~IPatchRequestRunner() = default;
    // The runner outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine PatchCloudData(Fibers::EnumeratorResult<std::optional<PatchCloudDataResult>> result) = 0;
    virtual bool ShouldPatch() = 0;
};

class IGetRequestRunner {
public:
    virtual ~IGetRequestRunner() = default;
    [[nodiscard]] virtual Fibers::Coroutine GetCloudData(Fibers::EnumeratorResult<std::optional<GetCloudDataResult>> result) = 0;
    virtual bool ShouldPerformFirstTimeDownload() = 0;
    virtual bool ShouldPerformDownloadForThisSession() = 0;
};

class ICreateRequestRunner {
public:
    virtual ~ICreateRequestRunner() = default;
    // Leaves `result` empty when the creation failed.
    [[nodiscard]] virtual Fibers::Coroutine CreateCloudData(Fibers::EnumeratorResult<std::optional<CreateCloudDataResult>> result) = 0;
};

class PatchRequestRunner final : public IPatchRequestRunner {
public:
    PatchRequestRunner(std::weak_ptr<::Vantrel::IChangeDetector> changeDetector,
                       std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                       std::shared_ptr<Api::IRequestFactory> requestFactory)
        : changeDetector(std::move(changeDetector)), cloudDataCache(std::move(cloudDataCache)),
          requestFactory(std::move(requestFactory)) {}
    Fibers::Coroutine PatchCloudData(Fibers::EnumeratorResult<std::optional<PatchCloudDataResult>> result) override;
    bool ShouldPatch() override;

private:
    std::weak_ptr<::Vantrel::IChangeDetector> changeDetector;
    std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

class CreateRequestRunner final : public ICreateRequestRunner {
public:
    CreateRequestRunner(std::weak_ptr<::Vantrel::ILocalDataCache> localDataCache,
                        std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                        std::shared_ptr<Api::IRequestFactory> requestFactory)
        : localDataCache(std::move(localDataCache)), cloudDataCache(std::move(cloudDataCache)),
          requestFactory(std::move(requestFactory)) {}
    Fibers::Coroutine CreateCloudData(Fibers::EnumeratorResult<std::optional<CreateCloudDataResult>> result) override;

private:
    std::weak_ptr<::Vantrel::ILocalDataCache> localDataCache;
    std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

class GetRequestRunner final : public IGetRequestRunner {
public:
    // Forgets the session's download at every return to the foreground.
    GetRequestRunner(std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                     const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycleEvents,
                     std::shared_ptr<Api::IRequestFactory> requestFactory);
    Fibers::Coroutine GetCloudData(Fibers::EnumeratorResult<std::optional<GetCloudDataResult>> result) override;
    bool ShouldPerformFirstTimeDownload() override;
    bool ShouldPerformDownloadForThisSession() override;
    void ResetSession() { hasDownloadedUserSettingsThisSession = false; }

private:
    std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    bool hasDownloadedUserSettingsThisSession = false;
    engine::Subscription willEnterForeground;
};

class ISynchronizationBlocker {
public:
    virtual ~ISynchronizationBlocker() = default;
    virtual bool IsBlocked() = 0;
};

class SynchronizationBlocker final : public ISynchronizationBlocker {
public:
    explicit SynchronizationBlocker(std::shared_ptr<ICompatabilityStore> store) : store(std::move(store)) {}
    bool IsBlocked() override { return !store->IsCompatible(); }

private:
    std::shared_ptr<ICompatabilityStore> store;
};

class UserSettingsCloudSynchronizer final : public ::Vantrel::IUserSettingsCloudSynchronizer {
public:
    // Made empty: the store needs the synchronizer when it is made, and the synchronizer the store.
    UserSettingsCloudSynchronizer() = default;
    void InjectDependencies(std::shared_ptr<IPatchRequestRunner> patchRequestRunner,
                            std::shared_ptr<ICreateRequestRunner> createRequestRunner,
                            std::shared_ptr<IGetRequestRunner> getRequestRunner,
                            std::weak_ptr<::Vantrel::IDataMerger> dataMerger,
                            std::shared_ptr<ISynchronizationBlocker> synchronizationBlocker,
                            std::shared_ptr<IUserStore> userStore,
                            std::shared_ptr<IUserSettingsSelector> userSettingsSelector,
                            std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                            std::shared_ptr<ICompatibility> compatibility);

    engine::EventView<> SettingsSynced() override { return settingsSynced; }
    // A run that starts while another runs waits for it and ends without running, leaving
    // `enumeratorResult` as it was. The synchronizer outlives the coroutine.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult) override;

private:
    Fibers::Coroutine SyncInternal(Fibers::EnumeratorResult<bool> enumeratorResult);
    Fibers::Coroutine DoPatchCloudData(Fibers::EnumeratorResult<bool> enumeratorResult);
    Fibers::Coroutine DoFirstTimeDownloadCloudData(Fibers::EnumeratorResult<bool> enumeratorResult);
    Fibers::Coroutine DoDownloadForThisSession(Fibers::EnumeratorResult<bool> enumeratorResult);
    Fibers::Coroutine HandleMergeRules(std::shared_ptr<Api::UserSettingsDTO> record, Fibers::EnumeratorResult<bool> enumeratorResult);
    // False when the store has gone or the merge failed (nothing is changed then).
    bool Merge(const std::shared_ptr<Api::UserSettingsDTO>& record);
    void Attach(const std::shared_ptr<Api::UserSettingsDTO>& record);

    engine::Event<> settingsSynced;
    // Shared with the run's exit handler, which clears it however the run ends.
    std::shared_ptr<bool> syncInProgress = std::make_shared<bool>(false);
    std::shared_ptr<ISynchronizationBlocker> synchronizationBlocker;
    std::shared_ptr<IUserStore> userStore;
    std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache;
    std::weak_ptr<::Vantrel::IDataMerger> dataMerger;
    std::shared_ptr<IUserSettingsSelector> userSettingsSelector;
    std::shared_ptr<ICompatibility> compatibility;
    std::shared_ptr<IPatchRequestRunner> patchRequestRunner;
    std::shared_ptr<ICreateRequestRunner> createRequestRunner;
    std::shared_ptr<IGetRequestRunner> getRequestRunner;
};

// The entry of the cloud synchronizer: every run, user-authenticated, delivers nothing.
class UserSettingsSynchronizer final : public CloudSynchronization::ICloudSynchronizable {
public:
    UserSettingsSynchronizer(std::shared_ptr<::Vantrel::IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer,
                             std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer)
        : userSettingsCloudSynchronizer(std::move(userSettingsCloudSynchronizer)), cloudSynchronizer(std::move(cloudSynchronizer)) {}
    CloudSynchronization::AuthenticationMode GetAuthenticationMode() override { return CloudSynchronization::AuthenticationMode::User; }
    CloudSynchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return CloudSynchronization::SynchronizationFrequency::Resume;
    }
    // Leaves `result` empty, so nothing is held back for delivery.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::any> result) override;
    void OnNewData(const std::any&) override {}
    // At priority 0.
    void Register(const std::shared_ptr<UserSettingsSynchronizer>& self);

private:
    std::shared_ptr<::Vantrel::IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer;
    std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
};

}  // namespace VantrelModules::UserSettings
