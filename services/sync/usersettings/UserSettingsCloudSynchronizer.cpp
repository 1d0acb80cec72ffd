/*
 * Runs one synchronisation as a chain of nested coroutines, each handing its outcome to its caller
 * through an EnumeratorResult that both sides share. The run picks at most one path, based on the
 * cached cloud record, the detected local changes and a per-session download flag. Request runners
 * turn web responses into states, and the synchronizer acts on those states by merging, caching
 * and recording the owning user. InjectDependencies has to come before the first run. An outcome
 * left empty by a runner means that it could not finish, so callers test for it before reading the
 * state.
 */
#include "services/sync/usersettings/UserSettingsCloudSynchronizer.h"

#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "runtime/json/MiniJSON.h"
#include "services/sync/settings/UserSettingsLogCategory.h"

namespace VantrelModules::UserSettings {

using VantrelLogging::Log;
using VantrelCloud::RequestManagement::RequestPriority;

namespace {

const auto& Category() { return ::Vantrel::UserSettingsLogCategory::Instance; }

// The caller builds the whole text before this call, whether or not a log takes it. That suits
// short messages; the patch tables go to Log::Info with a lambda instead.
void Info(std::string message) {
    Log::Info(Category(), [&] { return message; });
}

std::string Indented(const JSON::HashtablePtr& table) {
    return JSON::MiniJSON::jsonEncode(table ? JSON::JsonValue(table) : JSON::JsonValue(), true, 0);
}

using UserSettingsResponse = VantrelCloud::RequestManagement::CloudResponse<std::shared_ptr<Api::UserSettingsResult>>;

}  // namespace

// A null response keeps the defaults, UnexpectedError and not successful, so callers can pass
// whatever the request holds and still get a failed outcome. The container stays null when the
// response has no result, and Record() then gives null too.
Result Result::From(const UserSettingsResponse* response) {
    Result result;
    if (!response) return result;
    result.ReturnCode = response->GetReturnCode();
    result.ResponseBody = response->Body();
    result.Successful = response->WasSuccessful();
    if (response->GetResult()) result.UserSettingsContainer = *response->GetResult();
    result.ErrorInfo = response->GetErrorInfo();
    return result;
}

// ---- patch ------------------------------------------------------------------------------------

bool PatchRequestRunner::ShouldPatch() {
    // Without a cached record there is no version to patch against, so such a run falls through to
    // the first-time download even when local changes exist. If either part of the store has gone,
    // the answer is no.
    auto cache = cloudDataCache.lock();
    auto detector = changeDetector.lock();
    return cache && detector && cache->HasCachedData() && detector->AnyLocalChanges();
}

Fibers::Coroutine PatchRequestRunner::PatchCloudData(Fibers::EnumeratorResult<std::optional<PatchCloudDataResult>> result) {
    auto parameters = std::make_shared<Api::UserSettingsPatchParameters>();
    {
        // The strong holds end with this block, before the request is awaited. Kept across the
        // wait, they would let a suspended run keep the store alive. Returning early leaves the
        // result empty, which DoPatchCloudData turns into false.
        auto detector = changeDetector.lock();
        auto cache = cloudDataCache.lock();
        if (!detector || !cache) co_return;
        JSON::HashtablePtr valuesToSet;
        JSON::HashtablePtr valuesToUnset;
        // Changes and version are read anew at each call, so the retry after a merge sends what
        // the store holds by then rather than the tables of the first attempt.
        detector->GetChanges(valuesToSet, valuesToUnset);
        // Written out only for a log that takes it: most runs attach none, and the tables are the whole change.
        Log::Info(Category(), [&] { return "PATCH SET: " + Indented(valuesToSet); });
        Log::Info(Category(), [&] { return "PATCH UNSET: " + Indented(valuesToUnset); });
        parameters->Set = valuesToSet;
        parameters->Unset = valuesToUnset;
        // The version tells the service which record the changes are based on. With a cached
        // record at version 7, the patch carries 7, and a service holding a newer one can answer
        // NotLatestVersion.
        const std::shared_ptr<Api::UserSettingsDTO> cached = cache->Get();
        parameters->Version = cached ? cached->Version : 0;
    }
    Api::CloudRequestFor<Api::UserSettingsResult> request =
        requestFactory->CreateUserSettingsPathRequest(parameters, RequestPriority::Default);
    co_yield request->Execute();
    PatchCloudDataResult patch;
    // Assigns just the shared base part, so State keeps its default until the branches below
    // choose one. The request stays in a local variable across the wait because its response is
    // read here.
    static_cast<Result&>(patch) = Result::From(request->GetResponse().get());
    if (patch.Successful && patch.Record()) {
        patch.State = PatchCloudDataState::Success;
        Info("Received latest version of cloud settings.");
    } else if (patch.ReturnCode == ReturnCode::NotLatestVersion && patch.Record()) {
        patch.State = PatchCloudDataState::NotLatestVersion;
        Info("Did not have most recent version of cloud settings");
    } else {
        // Also a success or a refusal that carries no record: there is nothing to cache or merge.
        patch.State = PatchCloudDataState::Failed;
        Info("Failed patching cloud settings. Return code " + VantrelCloud::RequestManagement::ToString(patch.ReturnCode));
    }
    result.Set(std::move(patch));
}

// ---- create -----------------------------------------------------------------------------------

Fibers::Coroutine CreateRequestRunner::CreateCloudData(Fibers::EnumeratorResult<std::optional<CreateCloudDataResult>> result) {
    auto parameters = std::make_shared<Api::UserSettingsParameters>();
    {
        // The local settings are copied into a new record before the wait, so the store is not
        // held while the request runs. If the store has gone, nothing is sent and the result stays
        // empty.
        auto local = localDataCache.lock();
        if (!local) co_return;
        auto record = std::make_shared<Api::UserSettingsDTO>();
        record->PrivateSettings = local->GetPrivateSettings();
        record->PublicSettings = local->GetPublicSettings();
        record->Version = 0;
        parameters->UserSettings = record;
    }
    Api::CloudRequestFor<Api::UserSettingsResult> request =
        requestFactory->CreateUserSettingsCreateRequest(parameters, RequestPriority::Default);
    co_yield request->Execute();
    CreateCloudDataResult created;
    static_cast<Result&>(created) = Result::From(request->GetResponse().get());
    // Looked up after the wait, because the store may have gone while the request ran. In that
    // case the outcome is reported as a failure even if the service accepted the record.
    auto cache = cloudDataCache.lock();
    // An answer without a record would leave nothing to cache: taken as a failed creation.
    if (!created.Successful || !created.Record() || !cache) {
        Info("Failed creating user settings in the cloud. Return code " +
             VantrelCloud::RequestManagement::ToString(created.ReturnCode) + ", Error Info: " + created.ErrorInfo);
        co_return;
    }
    Info("Successfully created user settings in the cloud.");
    // Caching comes before the move on the next line, which would leave the record pointer null.
    // The cached record is what later runs consult when they choose between patching and
    // downloading.
    cache->Set(created.Record());
    result.Set(std::move(created));
}

// ---- get --------------------------------------------------------------------------------------

GetRequestRunner::GetRequestRunner(std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                                   const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycleEvents,
                                   std::shared_ptr<Api::IRequestFactory> requestFactory)
    : cloudDataCache(std::move(cloudDataCache)), requestFactory(std::move(requestFactory)) {
    // Without life cycle events nothing is subscribed, and the session flag is then cleared by
    // nothing but a direct call to ResetSession.
    if (lifeCycleEvents) {
        willEnterForeground = lifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { ResetSession(); });
    }
}

bool GetRequestRunner::ShouldPerformFirstTimeDownload() {
    auto cache = cloudDataCache.lock();
    return cache && !cache->HasCachedData();
}

// Complements the first-time question: HasCachedData splits the two, so they cannot both hold for
// the same cache state. If the cache has gone, both answer no and nothing is downloaded.
bool GetRequestRunner::ShouldPerformDownloadForThisSession() {
    auto cache = cloudDataCache.lock();
    return cache && cache->HasCachedData() && !hasDownloadedUserSettingsThisSession;
}

Fibers::Coroutine GetRequestRunner::GetCloudData(Fibers::EnumeratorResult<std::optional<GetCloudDataResult>> result) {
    Api::CloudRequestFor<Api::UserSettingsResult> request =
        requestFactory->CreateUserSettingsGetRequest(std::make_shared<Api::NullParameters>(), RequestPriority::Default);
    co_yield request->Execute();
    GetCloudDataResult downloaded;
    static_cast<Result&>(downloaded) = Result::From(request->GetResponse().get());
    // Success without a record means that the user has nothing stored yet, which is different from
    // a failed request: the first leads to creation, the second ends the run with false.
    if (downloaded.Successful && downloaded.Record()) {
        downloaded.DownloadState = CloudDataDownloadState::Success;
        // Set on arrival, before the caller merges, and by first-time downloads as well, so a
        // later run in the same session does not fetch again. The other two outcomes leave it
        // unset, and the next run may ask again.
        hasDownloadedUserSettingsThisSession = true;
    } else if (downloaded.Successful) {
        downloaded.DownloadState = CloudDataDownloadState::NoDataInCloud;
        Info("No data in cloud, creating...");
    } else {
        downloaded.DownloadState = CloudDataDownloadState::Failed;
        Info("Failed downloading cloud data. Return code " + VantrelCloud::RequestManagement::ToString(downloaded.ReturnCode) +
             ", Error info: " + downloaded.ErrorInfo);
    }
    result.Set(std::move(downloaded));
}

// ---- the run ----------------------------------------------------------------------------------

void UserSettingsCloudSynchronizer::InjectDependencies(std::shared_ptr<IPatchRequestRunner> patchRequestRunner,
                                                       std::shared_ptr<ICreateRequestRunner> createRequestRunner,
                                                       std::shared_ptr<IGetRequestRunner> getRequestRunner,
                                                       std::weak_ptr<::Vantrel::IDataMerger> dataMerger,
                                                       std::shared_ptr<ISynchronizationBlocker> synchronizationBlocker,
                                                       std::shared_ptr<IUserStore> userStore,
                                                       std::shared_ptr<IUserSettingsSelector> userSettingsSelector,
                                                       std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                                                       std::shared_ptr<ICompatibility> compatibility) {
    // A run uses the shared pointers without checking them, so all of them must be given here
    // first. The merger and the cloud cache are weak and are checked at each use.
    this->patchRequestRunner = std::move(patchRequestRunner);
    this->createRequestRunner = std::move(createRequestRunner);
    this->getRequestRunner = std::move(getRequestRunner);
    this->dataMerger = std::move(dataMerger);
    this->synchronizationBlocker = std::move(synchronizationBlocker);
    this->userStore = std::move(userStore);
    this->userSettingsSelector = std::move(userSettingsSelector);
    this->cloudDataCache = std::move(cloudDataCache);
    this->compatibility = std::move(compatibility);
}

Fibers::Coroutine UserSettingsCloudSynchronizer::Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult) {
    // The waiting run returns without synchronising, even if the run it waited for failed. With
    // three overlapping calls, the first does the work and the other two just wait for it.
    if (*syncInProgress) {
        while (*syncInProgress) co_yield nullptr;
        co_return;
    }
    *syncInProgress = true;
    // The exit handler captures this copy of the flag and not the synchronizer itself. It is
    // registered before the inner run starts, so a run that stops early does not leave later ones
    // waiting forever.
    std::shared_ptr<bool> inProgress = syncInProgress;
    Fibers::OnExitHandler clear = [inProgress] { *inProgress = false; };
    co_yield Fibers::Fiber::OnExit(std::move(clear));
    co_yield SyncInternal(enumeratorResult);
}

Fibers::Coroutine UserSettingsCloudSynchronizer::SyncInternal(Fibers::EnumeratorResult<bool> enumeratorResult) {
    // Checked before any request, so a blocked installation neither sends nor fetches settings.
    if (synchronizationBlocker->IsBlocked()) {
        Log::Warning(Category(), [] { return std::string("Syncing is blocked"); });
        enumeratorResult.Set(false);
        co_return;
    }
    co_yield nullptr;
    // Patching goes first, so local changes are sent before a session download is considered. A
    // patch does not set the session flag: after one, a run that finds no changes may still
    // download. With a cached record, no changes and a download already made, no branch runs and
    // the result keeps its starting value.
    if (patchRequestRunner->ShouldPatch()) {
        co_yield DoPatchCloudData(enumeratorResult);
    } else if (getRequestRunner->ShouldPerformFirstTimeDownload()) {
        co_yield DoFirstTimeDownloadCloudData(enumeratorResult);
    } else if (getRequestRunner->ShouldPerformDownloadForThisSession()) {
        co_yield DoDownloadForThisSession(enumeratorResult);
    }
    // UserSettingsSynchronizer starts the result at false, so its runs with nothing to do raise no
    // event.
    if (enumeratorResult.value()) settingsSynced.Invoke();
}

bool UserSettingsCloudSynchronizer::Merge(const std::shared_ptr<Api::UserSettingsDTO>& record) {
    auto merger = dataMerger.lock();
    return merger && record && merger->MergeLocalWithData(record);
}

// The stored id marks whose settings this installation holds. HandleMergeRules compares it with
// the owner of a record downloaded later.
void UserSettingsCloudSynchronizer::Attach(const std::shared_ptr<Api::UserSettingsDTO>& record) {
    if (record) userStore->SetAttachedUserId(record->UserId);
}

Fibers::Coroutine UserSettingsCloudSynchronizer::DoPatchCloudData(Fibers::EnumeratorResult<bool> enumeratorResult) {
    Fibers::EnumeratorResult<std::optional<PatchCloudDataResult>> patched;
    co_yield patchRequestRunner->PatchCloudData(patched);
    bool succeeded = false;
    if (patched.value() && patched.value()->State == PatchCloudDataState::NotLatestVersion) {
        Info("Local data too old. Merging new data and retrying patch.");
        // A failed merge changed nothing and saved nothing: the run ends, the next one starts over.
        if (Merge(patched.value()->Record())) {
            // There is one retry. If the service has moved on again and answers NotLatestVersion a
            // second time, the run ends with false.
            Fibers::EnumeratorResult<std::optional<PatchCloudDataResult>> retried;
            co_yield patchRequestRunner->PatchCloudData(retried);
            // The retry's outcome replaces the first, so the caching below and the compatibility
            // check at the end see the latest answer.
            patched.Set(retried.value());
            succeeded = patched.value() && patched.value()->State == PatchCloudDataState::Success;
        }
    } else {
        succeeded = patched.value() && patched.value()->State == PatchCloudDataState::Success;
    }
    if (succeeded) {
        if (auto cache = cloudDataCache.lock()) cache->Set(patched.value()->Record());
        Attach(patched.value()->Record());
    }
    enumeratorResult.Set(succeeded);
    if (patched.value()) compatibility->UpdateState(*patched.value());
}

Fibers::Coroutine UserSettingsCloudSynchronizer::DoFirstTimeDownloadCloudData(Fibers::EnumeratorResult<bool> enumeratorResult) {
    Info("No cached cloud data, downloading first time data...");
    Fibers::EnumeratorResult<std::optional<GetCloudDataResult>> downloaded;
    co_yield getRequestRunner->GetCloudData(downloaded);
    const std::optional<GetCloudDataResult>& download = downloaded.value();
    if (download && download->DownloadState == CloudDataDownloadState::Success) {
        Fibers::EnumeratorResult<bool> merged(false);
        co_yield HandleMergeRules(download->Record(), merged);
        enumeratorResult.Set(merged.value());
    } else if (download && download->DownloadState == CloudDataDownloadState::NoDataInCloud) {
        Info("Data for this user does not yet exist in the cloud, creating data in cloud");
        Fibers::EnumeratorResult<std::optional<CreateCloudDataResult>> created;
        co_yield createRequestRunner->CreateCloudData(created);
        // A filled result is certain to carry a record, since CreateCloudData leaves it empty
        // otherwise.
        if (created.value()) Attach(created.value()->Record());
    } else {
        enumeratorResult.Set(false);
    }
    if (downloaded.value()) compatibility->UpdateState(*downloaded.value());
}

Fibers::Coroutine UserSettingsCloudSynchronizer::HandleMergeRules(std::shared_ptr<Api::UserSettingsDTO> record,
                                                                  Fibers::EnumeratorResult<bool> enumeratorResult) {
    // The record must not be null; the caller ensures this by coming here on Success alone. With
    // no attached user, or the same one, it is merged without asking. If "A" is attached and the
    // record belongs to "B", the selector decides: Continue attaches "B", while Cancel leaves "A"
    // in place and gives false.
    const std::optional<std::string> attached = userStore->GetAttachedUserId();
    if (!attached || attached == record->UserId) {
        const bool merged = Merge(record);
        if (merged) Attach(record);
        enumeratorResult.Set(merged);
        co_return;
    }
    // Starts at Cancel, so a selector that ends without choosing counts as a refusal.
    Fibers::EnumeratorResult<LoginPickResult> pick(LoginPickResult::Cancel);
    co_yield userSettingsSelector->HandleSwitchingUser(record, pick);
    // A cancelled switch synchronised nothing.
    if (pick.value() == LoginPickResult::Continue) Attach(record);
    enumeratorResult.Set(pick.value() == LoginPickResult::Continue);
}

Fibers::Coroutine UserSettingsCloudSynchronizer::DoDownloadForThisSession(Fibers::EnumeratorResult<bool> enumeratorResult) {
    Info("Downloading cloud data for this session...");
    Fibers::EnumeratorResult<std::optional<GetCloudDataResult>> downloaded;
    co_yield getRequestRunner->GetCloudData(downloaded);
    const std::optional<GetCloudDataResult>& download = downloaded.value();
    // The checks run left to right, so Merge sees a record only after a successful download. An
    // empty cloud gives false here, as creation belongs to the first-time path.
    const bool succeeded = download && download->DownloadState == CloudDataDownloadState::Success && Merge(download->Record());
    if (succeeded) Attach(download->Record());
    enumeratorResult.Set(succeeded);
}

// ---- the cloud synchronizer's entry -----------------------------------------------------------

Fibers::Coroutine UserSettingsSynchronizer::Synchronize(Fibers::EnumeratorResult<std::any>) {
    Fibers::EnumeratorResult<bool> ignored(false);
    co_yield userSettingsCloudSynchronizer->Synchronize(ignored);
}

void UserSettingsSynchronizer::Register(const std::shared_ptr<UserSettingsSynchronizer>& self) {
    // The caller passes the shared pointer that owns this object, because the object cannot make
    // one from itself. Nothing is registered if the cloud synchronizer has gone.
    if (auto synchronizer = cloudSynchronizer.lock()) synchronizer->RegisterCloudSynchronizable(self, 0);
}

}  // namespace VantrelModules::UserSettings
