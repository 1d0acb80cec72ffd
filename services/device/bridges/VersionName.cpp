// Version names: parsing and ordering.
#include "services/device/bridges/VersionName.h"

#include <charconv>
#include <tuple>
#include <vector>

namespace VantrelModules::DeviceUtils {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::int32_t VersionName::ParseComponent(std::string_view component) {
    while (!component.empty() && IsSpace(component.front())) component.remove_prefix(1);
    while (!component.empty() && IsSpace(component.back())) component.remove_suffix(1);
    if (!component.empty() && component.front() == '+') component.remove_prefix(1);
    if (component.empty()) return 0;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(component.data(), component.data() + component.size(), value);
    if (error != std::errc() || end != component.data() + component.size()) return 0;
    return value;
}

VersionName::VersionName(std::string text) : version(std::move(text)) {
    std::vector<std::string_view> pieces;
    std::string_view rest = version;
    while (true) {
        const std::size_t dot = rest.find('.');
        pieces.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    MajorVersion = ParseComponent(pieces[0]);
    if (pieces.size() >= 2) MinorVersion = ParseComponent(pieces[1]);
    if (pieces.size() >= 3) PatchVersion = ParseComponent(pieces[2]);
}

bool VersionName::Equals(const VersionName& other) const {
    return MajorVersion == other.MajorVersion && MinorVersion == other.MinorVersion && PatchVersion == other.PatchVersion;
}

bool VersionName::IsGreaterThan(const VersionName& other) const {
    return std::tie(MajorVersion, MinorVersion, PatchVersion) >
           std::tie(other.MajorVersion, other.MinorVersion, other.PatchVersion);
}

bool VersionName::IsGreaterThanOrEquals(const VersionName& other) const { return IsGreaterThan(other) || Equals(other); }

std::string VersionName::ToString() const {
    return std::to_string(MajorVersion) + "." + std::to_string(MinorVersion) + "." + std::to_string(PatchVersion);
}

}  // namespace VantrelModules::DeviceUtils
