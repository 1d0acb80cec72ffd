// Drops the downloaded configuration after a start whose previous session crashed before its boot completed.
#pragma once

#include <memory>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/configuration/ConfigurationUpdateController.h"

namespace VantrelModules::Configuration::Recovery {

class ProblematicConfigurationDetector {
public:
    ProblematicConfigurationDetector(std::shared_ptr<IConfigurationUpdateController> configurationUpdateController,
                                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    void Execute() { DeleteDownloadedConfigIfCrashOnBootLastSession(); }
    // Logs "Deleting problematic configuration..." and reloads from the default when the previous
    // session did not complete its boot.
    void DeleteDownloadedConfigIfCrashOnBootLastSession();

private:
    std::shared_ptr<IConfigurationUpdateController> configurationUpdateController;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

}  // namespace VantrelModules::Configuration::Recovery
