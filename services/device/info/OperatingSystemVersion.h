// The operating-system version, parsed from the engine's operating-system text by a pattern of the
// current platform; and the two small sources it reads.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/device/info/SystemInfoTypes.h"

namespace VantrelModules::SystemInfoHelperModule {

class IPlatform {
public:
    enum class Type { OSX = 0, Windows = 1, Android = 2, IOS = 3, Editor = 4 };
    virtual ~IPlatform() = default;
    virtual Type GetPlatform() const = 0;
};

// This is the Android store build.
class Platform : public IPlatform {
public:
    Type GetPlatform() const override { return Type::Android; }
};

class IEngineSystemInfo {
public:
    virtual ~IEngineSystemInfo() = default;
    virtual std::string OperatingSystem() const = 0;
};

// The engine's operating-system text.
class EngineSystemInfo : public IEngineSystemInfo {
public:
    std::string OperatingSystem() const override;
};

class IOperatingSystemVersion {
public:
    virtual ~IOperatingSystemVersion() = default;
    virtual OperatingSystemVersionValue Get() const = 0;
};

// Never fails: a text that does not match, a platform without a pattern, an empty or too large
// part all give the default 0.0.1.
class OperatingSystemVersion : public IOperatingSystemVersion {
public:
    OperatingSystemVersion(std::shared_ptr<IPlatform> platform, std::shared_ptr<IEngineSystemInfo> engineSystemInfo);
    OperatingSystemVersionValue Get() const override;

private:
    std::shared_ptr<IPlatform> platform;
    std::shared_ptr<IEngineSystemInfo> engineSystemInfo;
    std::map<IPlatform::Type, std::string> patterns;
};

}  // namespace VantrelModules::SystemInfoHelperModule
