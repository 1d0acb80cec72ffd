/*
 * Registers the tutorial blacklist as a configuration section, tying its single list of names to
 * the JSON key "BlacklistedTutorials" and to a schema description, so that the system builder can
 * ask for the section by its type.
 */
#include "game/screens/tutorials/ViewTutorialsConfiguration.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/schema/SchemaAttributes.h"

namespace VantrelModules::ViewTutorials {

void ViewTutorialsConfiguration::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<ViewTutorialsConfiguration>(registry, std::string(SectionName))
        .Property("BlacklistedTutorials", &ViewTutorialsConfiguration::BlacklistedTutorials, JsonSerializable("BlacklistedTutorials"),
                  JsonSchemaGeneration::DescriptionAttribute(std::string(BlacklistedTutorialsDescription)));
}

}  // namespace VantrelModules::ViewTutorials
