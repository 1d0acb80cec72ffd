// The app's own facts as the platform reports them (version code and name, package).
#include "platform/SystemInfo.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/device/Application.h"

namespace VantrelModules::SystemInfoHelperModule {

namespace {

// The dotted part at `index` (0 major, 1 minor, 2 patch) as a number, if there is one.
std::optional<long long> VersionPart(std::string_view version, int index) {
    // Each round drops one leading part: for "5.1.3" and index 1, "5." goes and "1.3" remains.
    // Running out of dots means the part does not exist.
    for (int skipped = 0; skipped < index; ++skipped) {
        const std::size_t dot = version.find('.');
        if (dot == std::string_view::npos) return std::nullopt;
        version.remove_prefix(dot + 1);
    }
    // For the last part there is no further dot, and substr with npos keeps the rest.
    version = version.substr(0, version.find('.'));
    long long number = 0;
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
    // The number must fill the whole part: "3b" stops before the end and an empty part has no
    // digits, so both give none.
    if (error != std::errc() || end != version.data() + version.size() || version.empty()) return std::nullopt;
    return number;
}

bool PartsMatch(const std::string& version, int index) {
    const auto theirs = VersionPart(version, index);
    const auto ours = VersionPart(SystemInfoHelper::BundleShortVersion(), index);
    // Two missing parts would compare equal, so both must exist first. Only this one part counts:
    // "4.1.0" matches "5.1.3" at index 1.
    return theirs && ours && *theirs == *ours;
}

}  // namespace

SystemInfo::SystemInfo()
    : SystemInfo(std::to_string(engine::Application::versionCode()), engine::Application::version(),
                 engine::Application::identifier()) {}

// Inside the parentheses each name means the parameter, which is moved into the member of the same
// name.
SystemInfo::SystemInfo(std::string versionCode, std::string versionName, std::string packageName)
    : versionCode(std::move(versionCode)), versionName(std::move(versionName)), packageName(std::move(packageName)) {}

// Asked of the engine on each call, whereas a SystemInfo object keeps what it was made with.
std::string SystemInfoHelper::BundleShortVersion() { return engine::Application::version(); }

std::string SystemInfoHelper::BundleVersion() { return std::to_string(engine::Application::versionCode()); }

std::string SystemInfoHelper::BundleIdentifier() { return engine::Application::identifier(); }

bool SystemInfoHelper::IsMinorVersionMatch(const std::string& version) { return PartsMatch(version, 1); }

bool SystemInfoHelper::IsPatchVersionMatch(const std::string& version) { return PartsMatch(version, 2); }

}  // namespace VantrelModules::SystemInfoHelperModule
