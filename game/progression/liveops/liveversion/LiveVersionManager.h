// LiveVersionManager: whether the installed app is older than the configured release, whether the
// player may be told so yet, and the way to the app's store page. The builder makes it with its
// configuration getter and the view model of the module's own update view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/progression/liveops/liveversion/LiveVersionConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::LiveVersion {

// Opens this game's page in the platform's store.
// Port: filled by the device services' store launcher (services/device/store, through
// game/boot/StoreLauncherAdapters.h); stand-in:
// tests/game/progression/liveops/liveversion/LiveVersionFakes.h (RecordingStoreLauncher).
class IStoreLauncher {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveVersion.IStoreLauncher";
    virtual ~IStoreLauncher() = default;
    virtual void OpenCurrentStore() = 0;
};

class ILiveVersionManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveVersion.ILiveVersionManager";
    virtual ~ILiveVersionManager() = default;
    // False without a "LiveVersionConfig" section.
    virtual bool DoesVersionNeedUpdating() = 0;
    virtual void OpenStorePage() = 0;
    // The configured date; the default date without a section.
    virtual runtime::util::DateTime GetExpectedUtcUpdateDate() = 0;
    // Everyone when NotifyAll is set, else players within the configured distance of the last
    // released dot; no one without a section.
    virtual bool IsAllowedToNotify() = 0;
};

// The app's version code as decimal text (SystemInfoHelper::BundleVersion in the game).
using VersionCodeSource = std::function<std::string()>;

// The version code read as an int; none for text that is not a whole number, which never counts
// as older than a release.
std::optional<int> ParseVersionCode(const std::string& text);

// Lifetime: holds its services; main thread only.
class LiveVersionManager final : public ILiveVersionManager {
public:
    using ConfigGetter = PuzzleGames::Configuration::IConfigGetter<LiveVersionConfig>;

    // Without a configuration getter or progression: std::invalid_argument. A missing store
    // launcher makes OpenStorePage do nothing; a missing version source reads the device's.
    LiveVersionManager(std::shared_ptr<ConfigGetter> configGetter, std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainLevels,
                       std::shared_ptr<IStoreLauncher> storeLauncher, VersionCodeSource versionCode = nullptr);

    bool DoesVersionNeedUpdating() override;
    void OpenStorePage() override;
    runtime::util::DateTime GetExpectedUtcUpdateDate() override;
    bool IsAllowedToNotify() override;

private:
    std::shared_ptr<ConfigGetter> configGetter;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainLevels;
    std::shared_ptr<IStoreLauncher> storeLauncher;
    VersionCodeSource versionCode;
};

// Whether a version code is older than the configured release: false without a section or for a
// code that does not parse.
bool IsOlderThanRelease(const LiveVersionConfig* config, const std::string& versionCode);

}  // namespace VantrelModules::LiveVersion
