// The user settings' console commands: the export file, restoring from a string, and the text form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/reflection/Registry.h"
#include "runtime/console/ConsoleCommand.h"
#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/UserSettingsConsoleCommands.h"
#include "tests/services/sync/settings/SettingsFakes.h"
#include "tests/support/UniqueTestFolder.h"

using namespace settings_test;
using Vantrel::UserSettingsConsoleCommands;
using Vantrel::UserSettingsManager;

namespace {

// Runs the three console commands against a booted store and checks what they return, then reads
// their declarations through reflection. The commands are static and take no store, so they act on
// the current instance, which the fixture boots with one known level result in it. Export returns
// the path it wrote or an empty string, and the text from SettingsToString can be given back to
// RestoreFromString. Once the instance is reset, printing gives an empty string and restoring
// gives false.
class ConsoleCommandsTest : public ::testing::Test {
protected:
    // The folder is emptied before the boot, so an export file left by an aborted run cannot
    // satisfy a test. The level result of 2 stars and 80 points is the value that the restore test
    // loses and gets back.
    void SetUp() override {
        JsonSerializer::Reset();
        RegisterTestTypes(registry.Get());
        folder = test_support::UniqueTestFolder("bubbles-settings-export");
        std::filesystem::remove_all(folder);
        device.Boot(TestRegistry());
        device.store->GetSettings<TestLevels>()->Levels["0_0"] = LevelResult{2, 80};
    }
    // The store is released first, while the folder and the serializer state it was used with
    // still exist.
    void TearDown() override {
        device.store.reset();
        std::filesystem::remove_all(folder);
        JsonSerializer::Reset();
    }

    core::reflection::ScopedRegistry registry;
    Device device;
    std::filesystem::path folder;
};

TEST_F(ConsoleCommandsTest, ExportWritesTheRecordIndentedUnderThePersistentDataFolder) {
    EXPECT_EQ(UserSettingsConsoleCommands::ExportUserSettings(), "");  // no persistent-data folder
    // The path is set after the boot and after a call that returned nothing, so the command must
    // read it on each call and not keep an earlier one.
    device.running->application().persistentDataPath = folder.string();
    const std::string path = UserSettingsConsoleCommands::ExportUserSettings();
    EXPECT_EQ(path, (folder / "UserSettingsExport.json").string());
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // A line break anywhere is enough to tell the indented form from the compact one.
    EXPECT_NE(text.str().find('\n'), std::string::npos);
    JSON::HashtablePtr record = Table(text.str().c_str());
    ASSERT_NE(record, nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *record) keys.push_back(key);
    // Iteration follows the order in the file, so this fixes both the set of members and the order
    // in which they are written.
    EXPECT_EQ(keys, (std::vector<std::string>{"_id", "privateSettings", "publicSettings", "user", "version", "__v"}));
    // The two ids are checked by their length of 24 characters only; their content is left open.
    EXPECT_EQ(record->getString("_id").size(), 24u);
    EXPECT_EQ(record->getString("user").size(), 24u);
    // The default of -1 tells a missing number from a stored 0.
    EXPECT_EQ(record->getInt("version", -1), 0);
    EXPECT_EQ(record->getInt("__v", -1), 0);
    EXPECT_EQ(Text(record->getHashtable("privateSettings")), Text(device.store->GetPrivateSettings()));
}

TEST_F(ConsoleCommandsTest, RestoreFromStringAndSettingsToString) {
    const std::string text = UserSettingsConsoleCommands::SettingsToString();
    // The expected text is parsed and written again, so both sides have passed through the same
    // writer and differ only if their content does. The private side comes first, and the text has
    // no ids or versions, unlike the export file.
    EXPECT_EQ(text, Text(Table(("{\"privateSettings\":" + Text(device.store->GetPrivateSettings()) +
                                ",\"publicSettings\":" + Text(device.store->GetPublicSettings()) + "}").c_str())));
    // The levels are emptied after the text was taken, so the 80 points found below can only have
    // come from the text.
    device.store->GetSettings<TestLevels>()->Levels.clear();
    EXPECT_TRUE(UserSettingsConsoleCommands::RestoreFromString(text));
    EXPECT_EQ(device.store->GetSettings<TestLevels>()->Levels["0_0"].Points, 80);
    // A text without the private side is refused.
    EXPECT_FALSE(UserSettingsConsoleCommands::RestoreFromString(R"({"publicSettings":{}})"));

    // The same text was accepted a moment ago, so the false below comes from the absent instance
    // and not from the text.
    UserSettingsManager::ResetInstance();
    EXPECT_EQ(UserSettingsConsoleCommands::SettingsToString(), "");
    EXPECT_FALSE(UserSettingsConsoleCommands::RestoreFromString(text));
}

}  // namespace

namespace {

// The console finds the three commands by their declarations, in the group "UserSettings".
TEST(UserSettingsConsoleCommandDeclarations, EachCommandCarriesItsGroupNameAndHelp) {
    core::reflection::ScopedRegistry scoped;
    core::reflection::Registry& registry = scoped.Get();
    VantrelModules::RuntimeConsole::ConsoleCommand::Describe(registry);
    UserSettingsConsoleCommands::Describe(registry);
    const core::reflection::TypeInfo* commands = registry.TypeOf<UserSettingsConsoleCommands>();
    ASSERT_NE(commands, nullptr);
    std::vector<std::string> declared;
    for (const core::reflection::MethodInfo& method : commands->methods)
        for (const core::reflection::Value& attribute : method.attributes) {
            // An attribute of another type gives null here and is passed over, so methods without
            // a command add nothing to the list.
            const auto* command = attribute.TryGet<VantrelModules::RuntimeConsole::ConsoleCommand>();
            if (!command) continue;
            declared.push_back(command->commandContext + " " + command->commandName + ": " + command->commandDescription);
            // The name typed at the console must be the method's own name, so renaming one without
            // the other fails.
            EXPECT_EQ(command->commandName, method.name);
        }
    // The whole list is compared, which also catches a fourth command or a changed order of
    // declaration.
    EXPECT_EQ(declared, (std::vector<std::string>{"UserSettings ExportUserSettings: Export user settings to a file",
                                                  "UserSettings RestoreFromString: Restores user settings from a string",
                                                  "UserSettings SettingsToString: Prints user settings as a string"}));
}

}  // namespace
