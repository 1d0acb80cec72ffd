/*
 * Builds one flat table per call from four sources: the device and build, the install, the account
 * and the game. Device and build entries are written unconditionally, while install, external
 * account and cloud entries appear only when their source reports them, so a reader must treat
 * those keys as optional. The game's settings and custom data come last, each encoded to JSON text
 * first.
 */
#include "game/support/model/MessageMetaData.h"

#include <string>
#include <utility>

#include "engine/device/Application.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/json/MiniJSON.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::UserSupport {

namespace {

// A missing text gives a default JsonValue, so the key is still set and differs from an empty
// text.
JSON::JsonValue TextOrNull(const AccountModule::Text& text) { return text ? JSON::JsonValue(*text) : JSON::JsonValue(); }

}  // namespace

MessageMetaData::MessageMetaData(std::shared_ptr<IClientMessageMetaDataProvider> provider,
                                 std::shared_ptr<AccountModule::IAccount> account,
                                 std::shared_ptr<InstallIdentification::IInstallId> installId,
                                 std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
    : provider(std::move(provider)), account(std::move(account)), installId(std::move(installId)), systemInfo(std::move(systemInfo)) {}

JSON::HashtablePtr MessageMetaData::CreateMetaData() {
    JSON::HashtablePtr table = JSON::Hashtable::Make();
    // Name and code are joined with a dash: "1.4.0" and "52" give "1.4.0-52".
    table->set("Version", systemInfo->GetVersionName() + "-" + systemInfo->GetVersionCode());
    table->set("DeviceID", systemInfo->GetDeviceId());
    table->set("DeviceType", systemInfo->GetDeviceType());
    table->set("DeviceModel", engine::Application::deviceModel());
    table->set("DeviceManufacturer", systemInfo->GetManufacturer());
    table->set("DeviceOperatingSystem", engine::Application::operatingSystem());
    table->set("DeviceLanguage", engine::SystemLanguageName(engine::Application::systemLanguage()));
    if (installId->IsSet()) table->set("InstallID", installId->Get().value_or(""));

    table->set("UserIsPaying", provider->UserIsPaying() ? "True" : "False");

    const std::optional<AccountModule::ExternalUser> externalUser = account->GetExternalUser();
    // An external user record alone is not enough; unless the account is also logged in, none of
    // the four keys below is written.
    if (externalUser && account->IsUserLoggedIn()) {
        table->set("DisplayName", TextOrNull(externalUser->DisplayName));
        table->set("ExternalAccountID", TextOrNull(externalUser->Id));
        table->set("AccountType", TextOrNull(externalUser->AccountType));
        // Unlike the three texts above, a missing or empty email leaves its key out.
        if (externalUser->Email && !externalUser->Email->empty()) table->set("Email", *externalUser->Email);
    }

    // Each cloud id has its own check before its getter and does not depend on the external login.
    if (account->HasValidCloudDevice()) table->set("VantrelDeviceID", account->GetCloudDevice().CloudId);
    if (account->HasValidCloudUser()) table->set("VantrelUserID", account->GetCloudUser().CloudId);

    // Both pointers start null and go to the provider by reference, so the provider supplies the
    // tables itself.
    JSON::HashtablePtr privateSettings;
    JSON::HashtablePtr publicSettings;
    provider->AddUserSettings(privateSettings, publicSettings);
    JSON::HashtablePtr userSettings =
        JSON::Hashtable::Make({{"privateSettings", privateSettings}, {"publicSettings", publicSettings}});
    // Encoded here, so the entry is a string and a reader has to decode it a second time.
    table->set("userSettings", JSON::MiniJSON::jsonEncode(userSettings));

    JSON::HashtablePtr customData;
    provider->AddCustomData(customData);
    table->set("customData", JSON::MiniJSON::jsonEncode(customData));
    return table;
}

}  // namespace VantrelModules::UserSupport
