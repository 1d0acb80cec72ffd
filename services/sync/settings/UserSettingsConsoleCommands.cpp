// The user settings' developer console commands.
#include "services/sync/settings/UserSettingsConsoleCommands.h"

#include <exception>
#include <string>
#include <utility>

#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/console/ConsoleCommand.h"
#include "runtime/prefs/FileSystem.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace Vantrel {

namespace JSON = VantrelModules::JSON;

namespace {
// Registers three static methods as developer console commands and runs them against the current
// store. A command first asks StoreOrReport for that store and answers empty or false when there
// is none. Export and print take both tables from UserSettingsToHashTable, so they show the
// objects in memory, unsaved changes included. Restore passes its text on to the store, which
// replaces and saves both sides.
VantrelModules::RuntimeConsole::ConsoleCommand Command(std::string name, std::string help) {
    return VantrelModules::RuntimeConsole::ConsoleCommand("UserSettings", std::move(name), std::move(help));
}

// The pointer is borrowed from the store's instance slot; callers use it within one command and do
// not keep it.
UserSettingsManager* StoreOrReport(std::string_view command) {
    UserSettingsManager* store = UserSettingsManager::Instance();
    if (!store) engine::Debug::LogWarning(std::string(command) + ": there is no user-settings store");
    return store;
}
}  // namespace

void UserSettingsConsoleCommands::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsConsoleCommands>()
        .Static()
        .StaticMethod("ExportUserSettings", &UserSettingsConsoleCommands::ExportUserSettings,
                      Command("ExportUserSettings", "Export user settings to a file"))
        .StaticMethod("RestoreFromString", &UserSettingsConsoleCommands::RestoreFromString,
                      Command("RestoreFromString", "Restores user settings from a string"))
        .StaticMethod("SettingsToString", &UserSettingsConsoleCommands::SettingsToString,
                      Command("SettingsToString", "Prints user settings as a string"));
}

std::string UserSettingsConsoleCommands::ExportUserSettings() {
    UserSettingsManager* store = StoreOrReport("ExportUserSettings");
    if (!store) return {};
    VantrelModules::RuntimeTools::FileSystem files;
    const std::string folder = files.PersistentDataPath();
    if (folder.empty()) {
        engine::Debug::LogWarning("ExportUserSettings: there is no persistent-data folder to write to");
        return {};
    }
    // The private table comes first in this call, while the store's Restore takes the public one
    // first. Both have the same type, so swapped arguments would still compile.
    JSON::HashtablePtr privateSettings, publicSettings;
    store->UserSettingsToHashTable(privateSettings, publicSettings);
    auto record = JSON::Hashtable::Make({
        {"_id", std::string(ExportRecordId)},
        {"privateSettings", privateSettings},
        {"publicSettings", publicSettings},
        {"user", std::string(ExportUserId)},
        {"version", 0},
        {"__v", 0},
    });
    const std::string path = folder + "/" + std::string(ExportFileName);
    // Encoding the record sits inside the try as well, so a failure there also ends in a console
    // line and an empty path instead of an exception.
    try {
        files.WriteAllText(path, JSON::MiniJsonExtensions::toPrettyJson(JSON::JsonValue(record)));
    } catch (const std::exception& e) {
        engine::Debug::LogError("ExportUserSettings: could not write " + path + ": " + e.what());
        return {};
    }
    engine::Debug::Log("ExportUserSettings: wrote " + path);
    return path;
}

bool UserSettingsConsoleCommands::RestoreFromString(const std::string& userSettingsJson) {
    UserSettingsManager* store = StoreOrReport("RestoreFromString");
    // Without a store the && stops before Restore, and the answer is false.
    return store && store->Restore(userSettingsJson);
}

std::string UserSettingsConsoleCommands::SettingsToString() {
    UserSettingsManager* store = StoreOrReport("SettingsToString");
    if (!store) return {};
    JSON::HashtablePtr privateSettings, publicSettings;
    store->UserSettingsToHashTable(privateSettings, publicSettings);
    // These two member names are the ones Restore looks for, so the printed text has the shape
    // RestoreFromString takes.
    const std::string text = JSON::MiniJsonExtensions::toJson(
        JSON::JsonValue(JSON::Hashtable::Make({{"privateSettings", privateSettings}, {"publicSettings", publicSettings}})));
    engine::Debug::Log(text);
    return text;
}

}  // namespace Vantrel
