// One device for the crash-reporting tests: its stored preferences and its persistent data folder
// stay while "processes" (engines) come and go; each run may start crash reporting before boot.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Engine.h"
#include "platform/CrashReporter.h"
#include "platform/NativeAlert.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/diagnostics/crash/CrashReportingSystemBuilder.h"

namespace crash_test {

namespace CR = VantrelModules::CrashReporting;

inline constexpr const char* kSecret = "01234567-89ab-cdef-0123-456789abcdef";
inline constexpr const char* kGame = "my-game";
inline constexpr const char* kFileHost = "https://files.example/";

// Texts that pass their source through, as the localisation stand-in does.
inline CR::PlatformAlertViewText PassThroughTexts() {
    return CR::PlatformAlertViewText::Translated([](const std::string& source) { return source; });
}

class CrashDevice {
public:
    CrashDevice() : prefs(std::make_shared<engine::PlayerPrefsStore>()) {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("crash-device-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~CrashDevice() {
        running.reset();
        VantrelPrefsExtensions::SetGameSecretSource({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A new process on the same device.
    engine::Engine& Start() {
        running.reset();
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string(kSecret); });
        running = std::make_unique<engine::Engine>();
        running->SetPlayerPrefs(prefs);
        running->application().persistentDataPath = folder.string();
        return *running;
    }
    // A new process with crash reporting started before boot.
    std::shared_ptr<CR::ICrashReporter> StartWithCrashReporting(CR::PlatformAlertViewText texts = PassThroughTexts(),
                                                                CR::PreBootOptions options = DefaultOptions()) {
        Start();
        return CR::CrashReportingSystemBuilder::PreBootBuild(std::move(texts), kGame, std::move(options));
    }
    static CR::PreBootOptions DefaultOptions() {
        CR::PreBootOptions options;
        options.fileHostBaseUrl = kFileHost;
        return options;
    }

    std::filesystem::path AttachmentFolder() const { return folder / "CrashAttachments"; }
    std::vector<std::string> AttachmentFiles() const {
        std::vector<std::string> names;
        if (!std::filesystem::is_directory(AttachmentFolder())) return names;
        for (const auto& entry : std::filesystem::directory_iterator(AttachmentFolder())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // Steps frames until `done` holds, for answers that come over real HTTP; false when it never does.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            running->Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    CR::CrashReportingSlots& Slots() { return CR::CrashReportingSlots::Current(); }
    platform::FakeCrashReporter& Sdk() { return platform::FakeCrashReporter::Current(); }
    platform::FakeNativeAlert& Alert() { return platform::FakeNativeAlert::Current(); }

    std::shared_ptr<engine::PlayerPrefsStore> prefs;
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> running;
};

}  // namespace crash_test
