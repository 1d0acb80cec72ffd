// The system facts: plug-in reads, the per-run cache and the version-name parts.
#include "services/device/info/SystemInfoHelper.h"

#include <functional>

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "services/device/bridges/ActivityAndroid.h"
#include "services/device/bridges/DeviceUtilsAndroid.h"
#include "services/device/bridges/VersionName.h"

namespace VantrelModules::SystemInfoHelperModule {

namespace {

using DeviceUtils::ActivityAndroid;

// The cache of one run; a new engine is a new process.
struct Cache {
    // Empty text is the only mark of a slot that is not filled yet; there is no separate flag.
    std::string store;
    std::string deviceId;
    std::string ifv;
    std::string manufacturer;
    std::string bundleIdentifier;
    std::string bundleVersion;
    std::string bundleShortVersion;
};

// The slots belong to the current engine's run state rather than to a static in this file, so a
// cached read needs a current engine.
Cache& TheCache() { return engine::Engine::Current().RunState<Cache>(); }

// The slot is a pointer to member, which lets one function serve any string in Cache. The result
// refers into the cache itself; the public getters copy it by returning std::string.
const std::string& Cached(std::string Cache::*slot, const std::function<std::string()>& fetch) {
    Cache& cache = TheCache();
    std::string& value = cache.*slot;
    // Nothing in this file clears a filled slot, so a source value that changes later in the run
    // is not seen.
    if (value.empty()) value = fetch();
    return value;
}

// Folds only the letters A to Z, whatever the locale; other bytes must match exactly. "HUAWEI" and
// "Huawei" both equal "huawei".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Different lengths end the comparison here, which also keeps b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// Model and Device ask the plug-in on every call; they have no cache slot.
std::string SystemInfoHelper::Model() { return ActivityAndroid::getModel(); }
std::string SystemInfoHelper::Device() { return ActivityAndroid::getDevice(); }
std::string SystemInfoHelper::DeviceID() { return Cached(&Cache::deviceId, [] { return ActivityAndroid::uniqueGlobalDeviceIdentifier(); }); }

bool SystemInfoHelper::AdTrackingEnabled() {
    // The flag is read only once the plug-in reports that its info is available. Nothing is
    // stored, so the answer can differ between an early call and a later one.
    return ActivityAndroid::getIsAdvertisingInfoAvailable() ? ActivityAndroid::getIsAdTrackingEnabled() : true;
}

std::string SystemInfoHelper::IFA() { return {}; }

std::string SystemInfoHelper::AID() {
    // Left uncached for the same reason: an id that becomes available during the run is picked up
    // by the next call.
    return ActivityAndroid::getIsAdvertisingInfoAvailable() ? ActivityAndroid::getAdvertisingId() : std::string();
}

std::string SystemInfoHelper::AdvertisingId() { return AID(); }
// Reads the slot directly instead of through Cached, since there is no fetch that could fill it.
std::string SystemInfoHelper::IFV() { return TheCache().ifv; }
std::string SystemInfoHelper::TypeAllocationCode() { return ActivityAndroid::getTypeAllocationCode(); }
std::string SystemInfoHelper::Manufacturer() { return Cached(&Cache::manufacturer, [] { return ActivityAndroid::getManufacturer(); }); }
std::string SystemInfoHelper::BundleIdentifier() {
    return Cached(&Cache::bundleIdentifier, [] { return ActivityAndroid::getPackageName(); });
}
std::string SystemInfoHelper::BundleVersion() {
    // The number always becomes non-empty text, even for -1, so the first answer is kept for the
    // whole run.
    return Cached(&Cache::bundleVersion, [] { return std::to_string(ActivityAndroid::getPackageVersionCode()); });
}
std::string SystemInfoHelper::BundleShortVersion() {
    return Cached(&Cache::bundleShortVersion, [] { return ActivityAndroid::getPackageVersionName(); });
}

// The version name is cached but its parts are not; each call parses the text again.
std::int32_t SystemInfoHelper::MajorVersion() { return ParseMajorVersion(BundleShortVersion()); }
std::int32_t SystemInfoHelper::MinorVersion() { return ParseMinorVersion(BundleShortVersion()); }
std::int32_t SystemInfoHelper::PatchVersion() { return ParsePatchVersion(BundleShortVersion()); }
std::string SystemInfoHelper::MajorAndMinorVersion() { return ParseMajorAndMinorVersion(BundleShortVersion()); }

// The bound is exclusive: a screen of exactly 6.5 inches is not a tablet.
bool SystemInfoHelper::IsTablet() { return DeviceUtils::DeviceUtilsAndroid::getScreenInches() > 6.5f; }
bool SystemInfoHelper::IsHuawei() { return EqualsIgnoringCase(Manufacturer(), "huawei"); }

bool SystemInfoHelper::IsKindleFire() {
    // Unlike IsHuawei, this match is case-sensitive. Testing it first also spares other makers'
    // devices the engine call.
    if (Manufacturer() != "Amazon") return false;
    // The engine's model text is used here, not Model(), because the comparisons below expect the
    // maker's name in front.
    const std::string model = engine::Application::deviceModel();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // "Amazon KF1" passes, "My Amazon KF1" does not.
    return model == "Amazon Kindle Fire" || model.rfind("Amazon KF", 0) == 0;
}

std::string SystemInfoHelper::DeviceType() { return IsKindleFire() ? "FireOS" : "Android"; }
std::string SystemInfoHelper::Signature() { return ActivityAndroid::getSignature(); }
std::string SystemInfoHelper::GetLocaleCountryCode() { return ActivityAndroid::getLocaleCountryCode(); }
std::string SystemInfoHelper::GetCurrentLocale() { return ActivityAndroid::getCurrentLocale(); }

std::string SystemInfoHelper::GetStore() {
    Cache& cache = TheCache();
    if (cache.store.empty()) cache.store = GetStoreName();
    return cache.store;
}

std::string SystemInfoHelper::AdvertisingIdType() { return ActivityAndroid::getAdvertisingIdType(); }
std::string SystemInfoHelper::GetAppSetId() { return ActivityAndroid::getAppSetId(); }
std::string SystemInfoHelper::GetAndroidId() { return ActivityAndroid::getAndroidId(); }

std::int32_t SystemInfoHelper::ParseMajorVersion(const std::string& versionName) {
    const std::size_t dot = versionName.find('.');
    // Cuts at the first dot: "5.1.3" gives "5". With no dot, or with a dot in first place, the
    // whole text is handed to ParseComponent.
    const std::string major = (dot != std::string::npos && dot != 0) ? versionName.substr(0, dot) : versionName;
    return DeviceUtils::VersionName::ParseComponent(major);
}

std::int32_t SystemInfoHelper::ParseMinorVersion(const std::string& versionName) {
    std::string text = versionName;
    const std::size_t last = text.rfind('.');
    // Works from the end of a three-part name: "5.1.3" first loses its last part and becomes
    // "5.1", then everything up to the remaining dot goes, leaving "1".
    if (last != std::string::npos && last != 0) text.erase(last);
    const std::size_t inner = text.rfind('.');
    if (inner != std::string::npos && inner != 0) text.erase(0, inner + 1);
    return DeviceUtils::VersionName::ParseComponent(text);
}

std::int32_t SystemInfoHelper::ParsePatchVersion(const std::string& versionName) {
    const std::size_t last = versionName.rfind('.');
    // Takes what follows the last dot: "5.1.3" gives "3".
    const std::string patch = (last != std::string::npos && last != 0) ? versionName.substr(last + 1) : versionName;
    return DeviceUtils::VersionName::ParseComponent(patch);
}

std::string SystemInfoHelper::ParseMajorAndMinorVersion(const std::string& versionName) {
    // Built from the parsed numbers rather than cut from the text, so a part that does not parse
    // shows as 0.
    return std::to_string(ParseMajorVersion(versionName)) + "." + std::to_string(ParseMinorVersion(versionName));
}

// The four match functions compare against the installed app's own version. With "5.1.3"
// installed, "5.1.9" matches on major, on minor and on both together, but not on patch.
bool SystemInfoHelper::IsMajorVersionMatch(const std::string& versionName) {
    return ParseMajorVersion(versionName) == MajorVersion();
}
bool SystemInfoHelper::IsMinorVersionMatch(const std::string& versionName) {
    return ParseMinorVersion(versionName) == MinorVersion();
}
bool SystemInfoHelper::IsPatchVersionMatch(const std::string& versionName) {
    return ParsePatchVersion(versionName) == PatchVersion();
}
bool SystemInfoHelper::IsMajorAndMinorVersionMatch(const std::string& versionName) {
    return ParseMajorAndMinorVersion(versionName) == MajorAndMinorVersion();
}

}  // namespace VantrelModules::SystemInfoHelperModule
