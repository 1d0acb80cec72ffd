// Drops the downloaded configuration after a boot crash.
#include "runtime/config/configuration/ProblematicConfigurationDetector.h"

#include "core/logging/Log.h"
#include "runtime/config/configuration/ConfigurationLogCategory.h"

namespace VantrelModules::Configuration::Recovery {

ProblematicConfigurationDetector::ProblematicConfigurationDetector(
    std::shared_ptr<IConfigurationUpdateController> configurationUpdateController,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : configurationUpdateController(std::move(configurationUpdateController)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {}

void ProblematicConfigurationDetector::DeleteDownloadedConfigIfCrashOnBootLastSession() {
    if (applicationLifeCycleEvents->DidCompleteBootstrappingPreviousSession()) return;
    VantrelLogging::Log::Info(Logging::LogCategory::Instance,
                              [] { return std::string("Deleting problematic configuration..."); });
    configurationUpdateController->ResetRepository();
}

}  // namespace VantrelModules::Configuration::Recovery
