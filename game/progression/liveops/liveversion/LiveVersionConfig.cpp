/*
 * Makes the version section readable from remote configuration by registering its date encoder and
 * then its four properties.
 */
#include "game/progression/liveops/liveversion/LiveVersionConfig.h"

#include <memory>
#include <mutex>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/DateTimeEncoder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"

namespace VantrelModules::LiveVersion {

// The encoder is registered once, but the section is added on every call, because it belongs to
// the registry passed in. If registering the encoder throws, call_once leaves the flag unset and
// the next call tries again.
void LiveVersionConfig::Describe(core::reflection::Registry& registry) {
    // The serializer keeps custom encoders across resets: one registration per process.
    static std::once_flag once;
    std::call_once(once, [] {
        JsonSerializer::RegisterCustomEncoder<runtime::util::DateTime>(
            std::make_shared<JSON::DateTimeEncoder<runtime::util::DateTime>>());
    });
    Vantrel::RegisterConfigSection<LiveVersionConfig>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(LiveVersionConfig, VersionNumber)
        .BUBBLES_JSON_PROPERTY(LiveVersionConfig, ExpectedUtcDate)
        .BUBBLES_JSON_PROPERTY(LiveVersionConfig, NotifyAll)
        .BUBBLES_JSON_PROPERTY(LiveVersionConfig, MaxLevelsFromEndLevelNotificationRequirement);
}

}  // namespace VantrelModules::LiveVersion
