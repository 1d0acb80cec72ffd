/*
 * Decides what happens to the settings on a device when the signed-in account differs from the
 * user they are attached to. When such an account appears, AccountMonitor moves the cached cloud
 * copy into the shared SetAsideCloudCopy and empties the cache. UserSettingsSelector later asks
 * the player: Continue overwrites the local settings with the new record and quits, Cancel logs
 * out and restores the copy. The analytics decorator wraps the selector and reports the choice
 * once it has been carried out. UserStore keeps the attached user's id across restarts.
 */
#include "services/sync/usersettings/UserSwitching.h"

#include <stdexcept>

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/logging/Log.h"
#include "runtime/json/MiniJSON.h"
#include "services/sync/settings/UserSettingsLogCategory.h"

namespace VantrelModules::UserSettings {

using VantrelLogging::Log;

// The cache is loaded through this->localStorage because the parameter of the same name has
// already been moved from. It also depends on localStorage being declared before cache in the
// class.
UserStore::UserStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorage)
    : localStorage(std::move(localStorage)), cache(Decode(this->localStorage->Load())) {}

// Memory and storage change together, so the getter can answer from the cache without reading
// storage again. Passing nothing detaches the user: the saved table then has no id at all.
void UserStore::SetAttachedUserId(std::optional<std::string> userId) {
    cache.AttachedUserId = std::move(userId);
    localStorage->Save(Encode(cache));
}

std::string UserStore::Encode(const Data& data) {
    auto table = JSON::Hashtable::Make();
    if (data.AttachedUserId) table->set("attachedUserId", *data.AttachedUserId);
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

// Each step falls through to null when the one before it failed: text that does not parse, a root
// that is not a table, a missing key or a value that is not text all end in an empty Data instead
// of an error.
Data UserStore::Decode(const std::string& text) {
    Data data;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    const JSON::JsonValue* id = table ? table->find("attachedUserId") : nullptr;
    if (const std::string* idText = id ? id->tryString() : nullptr) data.AttachedUserId = *idText;
    return data;
}

UserSettingsSelector::UserSettingsSelector(std::weak_ptr<::Vantrel::ILocalDataCache> localDataCache,
                                           std::shared_ptr<IAccount> account,
                                           std::weak_ptr<::Vantrel::ICloudDataCache> cloudDataCache,
                                           std::shared_ptr<IUserStore> userStore,
                                           std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
                                           std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication,
                                           std::shared_ptr<SetAsideCloudCopy> setAside)
    : localDataCache(std::move(localDataCache)), account(std::move(account)), cloudDataCache(std::move(cloudDataCache)),
      userStore(std::move(userStore)), userSettingsProvider(std::move(userSettingsProvider)),
      engineApplication(std::move(engineApplication)), setAside(std::move(setAside)) {}

namespace {

// The quit's own fiber keeps the application facade alive until it has quit.
Fibers::Coroutine QuitAfterDelay(std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> application, float seconds) {
    // The wait is in real time, so a paused or slowed game clock does not hold the quit back.
    co_yield Fibers::FiberHelper::WaitForRealtime(seconds);
    application->Quit();
}

}  // namespace

// The record and the result are taken by value, so the coroutine frame holds them across its
// waits; the caller reads the same result afterwards to learn the choice.
Fibers::Coroutine UserSettingsSelector::HandleSwitchingUser(std::shared_ptr<VantrelCloud::Api::UserSettingsDTO> userSettings,
                                                            Fibers::EnumeratorResult<LoginPickResult> enumeratorResult) {
    JSON::HashtablePtr localPrivate;
    // The store is locked only for this call and again after the player has answered, so an open
    // dialog does not keep it alive. If it is already gone, the provider gets null local settings.
    if (auto local = localDataCache.lock()) localPrivate = local->GetPrivateSettings();
    // A local, not a temporary inside the co_yield: g++ 12 destroys such temporaries twice.
    JSON::HashtablePtr remotePrivate = userSettings ? userSettings->PrivateSettings : nullptr;
    co_yield userSettingsProvider->ChooseUserSettingsForUserSwitch(localPrivate, remotePrivate, enumeratorResult);
    switch (enumeratorResult.value()) {
        case LoginPickResult::Continue: {
            auto local = localDataCache.lock();
            auto cloud = cloudDataCache.lock();
            // Nothing has been changed up to here, so a vanished store or a null record leaves the
            // attached user, the cached copy and the local settings as they were.
            if (!local || !cloud || !userSettings) co_return;
            // The cached copy, the attached id and the local objects are all taken from the same
            // record, so the next start finds the device belonging to that user with a matching
            // last copy.
            cloud->Set(userSettings);
            userStore->SetAttachedUserId(userSettings->UserId);
            local->SetPrivateSettings(userSettings->PrivateSettings);
            local->SetPublicSettings(userSettings->PublicSettings);
            local->Save();
            // The copy belongs to the user who has just been replaced; kept, it could be put back
            // by a later cancel under the wrong user.
            setAside->copy.reset();
            co_yield userSettingsProvider->ShowApplicationQuitView();
            // The quit runs as a separate fiber, so this coroutine ends at once and its caller can
            // finish its own work during the delay.
            Fibers::FiberCtrl::Pool().Run(QuitAfterDelay(engineApplication, QuitDelaySeconds), false);
            co_return;
        }
        case LoginPickResult::Cancel: {
            Fibers::EnumeratorResult<bool> loggedOut(false);
            LogoutOptions options;
            options.SilentLogout = true;
            // Departs from the default of true: declining the switch on this device should not end
            // the account's sessions elsewhere.
            options.LogoutEverywhere = false;
            co_yield account->DoLogout(loggedOut, options);
            // A failed logout is only logged; the restore below still runs.
            if (!loggedOut.value()) {
                Log::Warning(::Vantrel::UserSettingsLogCategory::Instance,
                             [] { return std::string("Logging out after a cancelled user switch failed"); });
            }
            // The copy of the user who stays attached comes back, so the next merge has its last copy.
            if (setAside->copy) {
                // The copy goes back only into an empty cache, so newer data cached meanwhile is
                // not overwritten. The holder is emptied either way, ready for the next user
                // change.
                if (auto cloud = cloudDataCache.lock(); cloud && !cloud->HasCachedData()) cloud->Set(setAside->copy);
                setAside->copy.reset();
            }
            co_return;
        }
    }
    // Reached only with a value outside the enum, since both cases return.
    throw std::out_of_range("LoginPickResult out of range");
}

std::vector<Analytics::EventParam> LoginSwitchUserEvent::Params() const {
    std::vector<Analytics::EventParam> params;
    Add(params, "NewUserId", NewUserId);
    return params;
}

std::vector<Analytics::EventParam> LoginCancelSwitchUserEvent::Params() const {
    std::vector<Analytics::EventParam> params;
    Add(params, "NewUserId", NewUserId);
    return params;
}

void AnalyticsReporter::LogRestartGameAfterUserSwitchEvent(const std::string& newUserId) {
    LoginSwitchUserEvent event;
    event.NewUserId = newUserId;
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogLoginCancelledEvent(const std::string& newUserId) {
    LoginCancelSwitchUserEvent event;
    event.NewUserId = newUserId;
    analytics->LogEvent(event);
}

// The choice is read after the inner selector has ended, because the result holds only its
// starting value before that. On Continue the event is thus logged after the quit view has closed.
// A record without a user id is reported with an empty id.
Fibers::Coroutine UserSettingsSelectorAnalyticsDecorator::HandleSwitchingUser(
    std::shared_ptr<VantrelCloud::Api::UserSettingsDTO> userSettings, Fibers::EnumeratorResult<LoginPickResult> enumeratorResult) {
    co_yield decoratee->HandleSwitchingUser(userSettings, enumeratorResult);
    const std::string userId = userSettings && userSettings->UserId ? *userSettings->UserId : std::string();
    switch (enumeratorResult.value()) {
        case LoginPickResult::Continue:
            analyticsReporter->LogRestartGameAfterUserSwitchEvent(userId);
            co_return;
        case LoginPickResult::Cancel:
            analyticsReporter->LogLoginCancelledEvent(userId);
            co_return;
    }
    throw std::out_of_range("LoginPickResult out of range");
}

// Both handlers capture this, so the monitor has to stay alive as long as the account can raise
// these events. The store is locked per login, and a login after it is gone does nothing.
void AccountMonitor::SubscribeToEvents() {
    loggedIn = account->LoggedIn().Subscribe([this] {
        if (auto settings = userSettings.lock()) settings->SyncUserSettings();
    });
    userChanged = account->UserChanged().Subscribe([this](const CloudUser& newUser) { OnUserChanged(newUser); });
}

// Acts only when both ids are known and differ. With user A attached, a sign-in by B sets A's copy
// aside and clears the cache; a sign-in by A, or any sign-in before a user is attached, changes
// nothing.
void AccountMonitor::OnUserChanged(const CloudUser& newUser) {
    const std::optional<std::string> attached = userStore->GetAttachedUserId();
    if (!newUser.CloudId || !attached || *newUser.CloudId == *attached) return;
    auto cloud = cloudDataCache.lock();
    if (!cloud) return;
    // A second change before a run keeps the first copy aside: it is still the attached user's.
    if (!setAside->copy) setAside->copy = cloud->Get();
    // Has to follow the Get above, or the copy would be lost. The attached id stays unchanged
    // here; only a Continue in the selector moves it to the new user.
    cloud->Set(nullptr);
}

}  // namespace VantrelModules::UserSettings
