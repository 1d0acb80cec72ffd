#include "services/web/request/envelope/CloudRequestConfiguration.h"

#include <charconv>

#include "services/device/info/SystemInfo.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

namespace {
std::optional<std::string> Present(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}
}  // namespace

CloudRequestConfiguration::CloudRequestConfiguration(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                                     std::string host, std::string sharedGameSecret)
    : systemInfo(std::move(systemInfo)), host_(std::move(host)), sharedGameSecret_(std::move(sharedGameSecret)) {}

std::optional<std::string> CloudRequestConfiguration::PackageName() const { return Present(systemInfo->GetPackageName()); }
std::int32_t CloudRequestConfiguration::VersionCode() const { return ParseVersionCode(systemInfo->GetVersionCode()); }
std::optional<std::string> CloudRequestConfiguration::VersionName() const { return Present(systemInfo->GetVersionName()); }
std::optional<std::string> CloudRequestConfiguration::DeviceUid() const { return Present(systemInfo->GetDeviceId()); }

std::int32_t CloudRequestConfiguration::ParseVersionCode(const std::string& text) {
    // Leading and trailing white space and a sign are allowed, as an integer parse in the
    // invariant culture allows them.
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc{} || ptr != end) return 0;
    return value;
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
