/*
 * Registers the backup settings as one config section; a field added to the struct needs its own
 * property line here too, or it keeps its in-class default whatever the section holds.
 */
#include "services/sync/backup/BackupConfiguration.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::UserSettingsBackup {

void Configuration::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<Configuration>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(Configuration, Enabled)
        .BUBBLES_JSON_PROPERTY(Configuration, BackupInterval)
        .BUBBLES_JSON_PROPERTY(Configuration, RetryInterval)
        .BUBBLES_JSON_PROPERTY(Configuration, LevelRequired);
}

}  // namespace VantrelModules::UserSettingsBackup
