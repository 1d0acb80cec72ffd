// The enumerations of the system facts, and the operating-system version.
#pragma once

#include <cstdint>
#include <string>

namespace VantrelModules::SystemInfoHelperModule {

enum class Environment { Development = 0, Production = 1, Unknown = 2 };
enum class PackageType { Local = 0, Inhouse = 1, Store = 2, Unknown = 3 };
enum class TrackingAuthorizationStatus { NotSupported = -1, NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// Three non-negative numbers; "major.minor.build" as text.
struct OperatingSystemVersionValue {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 1;

    std::string ToString() const { return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build); }
    friend bool operator==(const OperatingSystemVersionValue&, const OperatingSystemVersionValue&) = default;
    // 0.0.1, for every text that does not give a version.
    static const OperatingSystemVersionValue& Default();
};

}  // namespace VantrelModules::SystemInfoHelperModule
