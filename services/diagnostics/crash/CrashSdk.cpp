// The crash SDK wrapper.
#include "services/diagnostics/crash/CrashSdk.h"

#include "core/reflection/Constants.h"
#include "platform/CrashReporter.h"

namespace VantrelModules::CrashReporting {

// Forwards each call to the SDK object, and supplies the module's log category, which is built on
// first use and then shared.
const VantrelLogging::ILogCategory& LogCategory() {
    static const VantrelLogging::NamedLogCategory category(ModuleName);
    return category;
}

// appId in the initializer is the parameter, and its emptiness is tested before it is moved from.
CrashSdkWrapper::CrashSdkWrapper(std::shared_ptr<platform::ICrashReporter> sdk, std::string appId)
    : sdk(std::move(sdk)), appId(appId.empty() ? Constants::EMBRACE_APP_ID : std::move(appId)) {}

platform::ICrashReporter& CrashSdkWrapper::Sdk() { return sdk ? *sdk : platform::FakeCrashReporter::Current(); }

void CrashSdkWrapper::SetSessionProperty(const std::string& attachmentsKey, const std::string& serializedAttachments) {
    Sdk().SetSessionProperty(attachmentsKey, serializedAttachments);
}

void CrashSdkWrapper::SetUserIdentifier(const std::string& userIdentifier) { Sdk().SetUserId(userIdentifier); }

bool CrashSdkWrapper::DidCrashInLastSession() { return Sdk().DidCrashOnLastRun(); }

void CrashSdkWrapper::SetBootCompleted() { Sdk().BootCompleted(); }

void CrashSdkWrapper::StartSdk() { Sdk().Start(appId); }

}  // namespace VantrelModules::CrashReporting
