/*
 * Compares the installed version code with the configured release and decides whether the player
 * may be told. The manager asks its getter for the section on each call and stores no copy, and a
 * missing section leads to a quiet answer instead of an error.
 */
#include "game/progression/liveops/liveversion/LiveVersionManager.h"

#include <charconv>
#include <stdexcept>

#include "game/progression/mainlevels/IMainProgression.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::LiveVersion {

std::optional<int> ParseVersionCode(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "120" gives 120, while "1.20" stops at the dot and gives
    // none. A number too large for int also gives none.
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return value;
}

bool IsOlderThanRelease(const LiveVersionConfig* config, const std::string& versionCode) {
    if (!config) return false;
    const std::optional<int> code = ParseVersionCode(versionCode);
    // The comparison is strict: with a configured 120, code 118 is older and 120 is not.
    return code && *code < config->VersionNumber;
}

LiveVersionManager::LiveVersionManager(std::shared_ptr<ConfigGetter> configGetter,
                                       std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainLevels,
                                       std::shared_ptr<IStoreLauncher> storeLauncher, VersionCodeSource versionCode)
    : configGetter(std::move(configGetter)), mainLevels(std::move(mainLevels)), storeLauncher(std::move(storeLauncher)),
      versionCode(versionCode ? std::move(versionCode) : VersionCodeSource(&SystemInfoHelperModule::SystemInfoHelper::BundleVersion)) {
    // The parameters have been moved from by now, so the checks must look at the members through
    // this.
    if (!this->configGetter) throw std::invalid_argument("LiveVersionManager needs a configuration getter");
    if (!this->mainLevels) throw std::invalid_argument("LiveVersionManager needs the main progression");
}

// The temporary returned by Get lives until the end of the full expression, so the raw pointer
// stays valid during the comparison.
bool LiveVersionManager::DoesVersionNeedUpdating() { return IsOlderThanRelease(configGetter->Get().get(), versionCode()); }

void LiveVersionManager::OpenStorePage() {
    if (storeLauncher) storeLauncher->OpenCurrentStore();
}

runtime::util::DateTime LiveVersionManager::GetExpectedUtcUpdateDate() {
    const auto config = configGetter->Get();
    return config ? config->ExpectedUtcDate : runtime::util::DateTime();
}

bool LiveVersionManager::IsAllowedToNotify() {
    const auto config = configGetter->Get();
    if (!config) return false;
    if (config->NotifyAll) return true;
    // With a last available level of 100 and a requirement of 5 the threshold is 95: index 95
    // passes and 94 does not. A larger requirement lets players be told earlier.
    return mainLevels->GetFarthestUnlockedLevelIndex() >=
           mainLevels->MaxAvailableLevel() - config->MaxLevelsFromEndLevelNotificationRequirement;
}

}  // namespace VantrelModules::LiveVersion
