/*
 * Tells the reflection registry how the tier configuration maps to JSON: first the entry for one
 * benchmark table, then the section that holds a list of such entries for each platform. No
 * configuration is read here.
 */
#include "services/diagnostics/tiers/TieredPerformanceConfig.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/schema/ConfigSchemaAttributes.h"

namespace VantrelModules::TieredPerformance {

void TieredPerformanceConfig::Describe(core::reflection::Registry& registry) {
    using ConfigSchema::RequiredAttribute;
    using ConfigSchema::TitleAttribute;
    using Entry = PassmarkDatabaseConfiguration;
    // Each property ties a C++ member to its JSON key, so renaming a member need not change the
    // configuration text. The thresholds start at 5500 and 9000 in a newly constructed entry.
    registry.Class<Entry>()
        .Constructor<>()
        .Property("File", &Entry::File, JsonSerializable("file"), RequiredAttribute(), TitleAttribute("Database File"))
        .Property("ThresholdLowToNormal", &Entry::ThresholdLowToNormal, JsonSerializable("thresholdLowToNormal"), RequiredAttribute(),
                  TitleAttribute("Threshold, Low To Normal"))
        .Property("ThresholdNormalToHigh", &Entry::ThresholdNormalToHigh, JsonSerializable("thresholdNormalToHigh"), RequiredAttribute(),
                  TitleAttribute("Threshold, Normal To High"));
    // The JSON keys differ from the property names here: "iOS" is written as
    // "passmarkDatabaseConfigurationIOS".
    Vantrel::RegisterConfigSection<TieredPerformanceConfig>(registry, std::string(SectionName))
        .Attribute(TitleAttribute("Tiered Performance Configuration"))
        .Property("iOS", &TieredPerformanceConfig::iOS, JsonSerializable("passmarkDatabaseConfigurationIOS"), RequiredAttribute())
        .Property("Android", &TieredPerformanceConfig::Android, JsonSerializable("passmarkDatabaseConfigurationAndroid"), RequiredAttribute());
}

}  // namespace VantrelModules::TieredPerformance
