// VersionName: a dotted version name ("14.5.2") as three numbers, ordered major, minor, patch.
// Never fails on text: a missing or unparsable piece reads as 0, pieces after the third are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace VantrelModules::DeviceUtils {

class VersionName {
public:
    explicit VersionName(std::string version);

    std::int32_t MajorVersion = 0;
    std::int32_t MinorVersion = 0;
    std::int32_t PatchVersion = 0;

    bool Equals(const VersionName& other) const;
    bool IsGreaterThan(const VersionName& other) const;
    bool IsGreaterThanOrEquals(const VersionName& other) const;
    // The text it was made from.
    const std::string& GetRaw() const { return version; }
    // "major.minor.patch".
    std::string ToString() const;
    // A decimal 32-bit number (white space and a leading sign allowed), 0 when it does not parse.
    static std::int32_t ParseComponent(std::string_view component);

private:
    std::string version;
};

}  // namespace VantrelModules::DeviceUtils
