// The crash-reporting SDK as the module drives it: five calls on the SDK's single instance, through
// one stateless wrapper, and the module's log category.
#pragma once

#include <memory>
#include <string>

#include "core/logging/ILogCategory.h"

namespace platform {
class ICrashReporter;
}

namespace VantrelModules::CrashReporting {

// The module's one word: its log category and the section its stored crash flags are named under.
inline constexpr const char* ModuleName = "CrashReporting";
// "CrashReporting".
const VantrelLogging::ILogCategory& LogCategory();

class ICrashSdk {
public:
    virtual ~ICrashSdk() = default;
    // A property of the current session only; setting a key twice leaves the last value.
    virtual void SetSessionProperty(const std::string& attachmentsKey, const std::string& serializedAttachments) = 0;
    virtual void SetUserIdentifier(const std::string& userIdentifier) = 0;
    // True exactly when the SDK reports that its last run ended in a (native) crash.
    virtual bool DidCrashInLastSession() = 0;
    virtual void SetBootCompleted() = 0;
    virtual void StartSdk() = 0;
};

// Adds no error handling of its own: whatever the SDK reports or raises is passed on.
class CrashSdkWrapper final : public ICrashSdk {
public:
    // Port: filled by the platform's crash-reporting SDK; stand-in: platform/CrashReporter.h
    // (FakeCrashReporter::Current(), looked up at each call when none is given). `appId` is the
    // SDK's app id of this build ("EMBRACE_APP_ID" unless given).
    explicit CrashSdkWrapper(std::shared_ptr<platform::ICrashReporter> sdk = nullptr, std::string appId = {});

    void SetSessionProperty(const std::string& attachmentsKey, const std::string& serializedAttachments) override;
    void SetUserIdentifier(const std::string& userIdentifier) override;
    bool DidCrashInLastSession() override;
    void SetBootCompleted() override;
    void StartSdk() override;

private:
    platform::ICrashReporter& Sdk();

    std::shared_ptr<platform::ICrashReporter> sdk;
    std::string appId;
};

}  // namespace VantrelModules::CrashReporting
