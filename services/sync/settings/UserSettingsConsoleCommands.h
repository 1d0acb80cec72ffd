// The user settings' developer console commands, category "UserSettings". They act on
// UserSettingsManager::Instance(); without a store each reports that and does nothing.
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/fwd.h"

namespace Vantrel {

class UserSettingsConsoleCommands {
public:
    static constexpr std::string_view QualifiedName = "Vantrel.UserSettingsConsoleCommands";
    static constexpr std::string_view Category = "UserSettings";
    static constexpr std::string_view ExportUserSettingsDescription = "Export user settings to a file";
    static constexpr std::string_view RestoreFromStringDescription = "Restores user settings from a string";
    static constexpr std::string_view SettingsToStringDescription = "Prints user settings as a string";
    // The file ExportUserSettings writes, under the persistent-data folder.
    static constexpr std::string_view ExportFileName = "UserSettingsExport.json";
    // The export record's fixed ids, 24 lower-case hex digits each.
    static constexpr std::string_view ExportRecordId = "5e1ec7ed0000000000000001";
    static constexpr std::string_view ExportUserId = "5e1ec7ed0000000000000002";

    // The three commands as static methods of this class, one line each.
    static void Describe(core::reflection::Registry& registry);

    // "ExportUserSettings": writes the export record ("_id", "privateSettings", "publicSettings",
    // "user", "version" 0, "__v" 0) as indented JSON to "[Output]/UserSettingsExport.json",
    // [Output] being the persistent-data folder, by a new file renamed over the old. Answers the
    // path written, or "" (with a console line) without a store, without a persistent-data
    // folder, or when the write fails.
    static std::string ExportUserSettings();
    // "RestoreFromString": the store's Restore of the text's "publicSettings" and
    // "privateSettings"; false when they are missing or do not decode, and then nothing changed.
    static bool RestoreFromString(const std::string& userSettingsJson);
    // "SettingsToString": {"privateSettings": ..., "publicSettings": ...} as compact JSON, also
    // written to the console; "" without a store.
    static std::string SettingsToString();
};

}  // namespace Vantrel
