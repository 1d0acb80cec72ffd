// The app's own facts as the platform reports them (version code and name, package), behind an interface.
#pragma once

#include <string>

namespace VantrelModules::SystemInfoHelperModule {

class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;
    // The platform's bundle version number as decimal text; the same throughout a run.
    virtual std::string GetVersionCode() = 0;
    // The dotted version name, such as "5.1.3".
    virtual std::string GetVersionName() = 0;
    virtual std::string GetPackageName() = 0;
};

// The stand-in: reads the running engine's application facts once, when made, and keeps them for the run.
// Tests may set the facts directly.
class SystemInfo : public ISystemInfo {
public:
    SystemInfo();
    SystemInfo(std::string versionCode, std::string versionName, std::string packageName);

    std::string GetVersionCode() override { return versionCode; }
    std::string GetVersionName() override { return versionName; }
    std::string GetPackageName() override { return packageName; }

private:
    std::string versionCode;
    std::string versionName;
    std::string packageName;
};

// Static access to the same facts, read from the running engine.
class SystemInfoHelper {
public:
    static std::string BundleShortVersion();
    // The version code as decimal text.
    static std::string BundleVersion();
    static std::string BundleIdentifier();
    // Whether the minor (respectively patch) number of a dotted version text equals the running app's;
    // false when either text lacks that number.
    static bool IsMinorVersionMatch(const std::string& version);
    static bool IsPatchVersionMatch(const std::string& version);
};

}  // namespace VantrelModules::SystemInfoHelperModule
