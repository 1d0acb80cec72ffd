// The configuration section "ExperienceConfig": the levels at which the board speeds up, and the freebie order.
#pragma once

#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

// Plain settings whose initializers give a fresh object 15, 100 and false. Describe ties the
// section name to the type and lists the fields one by one, so a new field needs its own line
// there too.
struct ExperienceConfig {
    static constexpr std::string_view QualifiedName = "Game.ExperienceConfig";
    static void Describe(core::reflection::Registry& registry);

    virtual ~ExperienceConfig() = default;
    int MediumSpeedAtLevel = 15;
    int HighSpeedAtLevel = 100;
    bool FixedFirstFreebies = false;
};

// Must stay inline: the body sits in a header, and two sources including it would otherwise both
// define the function.
inline void ExperienceConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<ExperienceConfig>(registry, "ExperienceConfig")
        .BUBBLES_JSON_PROPERTY(ExperienceConfig, MediumSpeedAtLevel)
        .BUBBLES_JSON_PROPERTY(ExperienceConfig, HighSpeedAtLevel)
        .BUBBLES_JSON_PROPERTY(ExperienceConfig, FixedFirstFreebies);
}

}  // namespace game
