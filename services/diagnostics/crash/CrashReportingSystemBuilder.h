// Crash reporting in two steps: PreBootBuild, first of all at start-up, so failures during
// start-up are caught and recorded; Build during composition, which names the SDK's user, reports
// the end of start-up, uploads stored attachments and offers the reporter and the provider registry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/prefs/IFileSystem.h"
#include "services/diagnostics/crash/CrashAttachments.h"
#include "services/diagnostics/crash/CrashAttachmentsUploading.h"
#include "services/diagnostics/crash/CrashRepository.h"
#include "services/diagnostics/crash/ScriptExceptionObserver.h"
#include "services/diagnostics/crash/UnhandledExceptionController.h"

namespace platform {
class ICrashReporter;
}

namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::CrashReporting {

struct CrashReportingSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.CrashReporting.CrashReportingSystem";
    std::shared_ptr<ICrashReporter> crashReporter;
    std::shared_ptr<ICrashAttachmentDataProviderRegistry> crashAttachmentDataProviderRegistry;
};

// What a run may set besides the alert texts and the game id; the defaults are the game's.
struct PreBootOptions {
    // The live-ops file host that serves uploaded attachments (a setting; ends with "/").
    std::string fileHostBaseUrl = CrashAttachmentUrl::DefaultFileHostBaseUrl;
    // The SDK; none: the platform's stand-in of this run.
    std::shared_ptr<platform::ICrashReporter> sdk;
    // Attachment ids; none: random ones.
    CrashAttachmentsService::IdSource newId;
    // None: the file system facade over the engine's folders.
    std::shared_ptr<RuntimeTools::IFileSystem> files;
};

// The module's single instances of one run, filled by PreBootBuild and read by Build.
struct CrashReportingSlots {
    std::shared_ptr<ICrashSdk> sdk;
    std::shared_ptr<CrashRepository> repository;
    std::shared_ptr<CrashReporter> crashReporter;
    std::shared_ptr<ScriptExceptionObserver> scriptExceptionObserver;
    std::shared_ptr<CrashedLastSession> crashedLastSession;
    std::shared_ptr<Fibers::Fiber> quitFiber;
    std::shared_ptr<CrashAttachmentDataProviderRegistry> registry;
    std::shared_ptr<ApplicationShutdown> applicationShutdown;
    std::shared_ptr<CrashAttachmentsStorage> storage;
    std::shared_ptr<CrashAttachmentsService> attachmentsService;
    std::shared_ptr<UnhandledExceptionController> unhandledExceptionController;
    // Made by Build.
    std::shared_ptr<CrashAttachmentsUploading> uploading;
    bool built = false;

    CrashReportingSlots() = default;
    CrashReportingSlots(const CrashReportingSlots&) = delete;
    CrashReportingSlots& operator=(const CrashReportingSlots&) = delete;
    // The controller and the observer go before what they call.
    ~CrashReportingSlots();

    // The current engine's slots: one set per run.
    static CrashReportingSlots& Current();
};

class CrashReportingSystemBuilder : public Foundation::SystemBuilderFor<CrashReportingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrashReporting.CrashReportingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    CrashReportingSystemBuilder(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                std::shared_ptr<CrashReportingInitializationData> initializationData);

    // Once per run, before composition. std::logic_error when the run has done it already.
    static std::shared_ptr<ICrashReporter> PreBootBuild(PlatformAlertViewText platformAlertViewText, std::string gameId,
                                                        PreBootOptions options = {});
    // Once per run, after PreBootBuild (std::logic_error otherwise, or when built already).
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<CrashReportingInitializationData> initializationData;
};

// The library's registrations, in a fixed order.
void RegisterCrashReportingTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::CrashReporting
