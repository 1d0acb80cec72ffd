// Where requests go and the app facts their context carries, read afresh from the system
// information on every read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::VantrelCloud::RequestManagement {

class CloudRequestConfiguration {
public:
    // The shared game secret is a build setting; it is never logged.
    CloudRequestConfiguration(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, std::string host,
                              std::string sharedGameSecret);

    const std::string& Host() const { return host_; }
    const std::string& SharedGameSecret() const { return sharedGameSecret_; }

    // Nothing for an empty fact, so the body leaves it out.
    std::optional<std::string> PackageName() const;
    // The version code text as a decimal 32-bit integer; 0 when it is not one.
    std::int32_t VersionCode() const;
    std::optional<std::string> VersionName() const;
    std::optional<std::string> DeviceUid() const;

    // "412" → 412; "", "4a", "99999999999" → 0.
    static std::int32_t ParseVersionCode(const std::string& text);

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::string host_;
    std::string sharedGameSecret_;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
