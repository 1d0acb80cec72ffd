/*
 * Registers the "ReviewConfig" section and ties each of its three fields to a JSON key spelled
 * like the field. A key changed here without the configuration data no longer reaches its field,
 * which then has only its default to fall back on.
 */
#include "game/sidefeatures/review/ReviewConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::Review {

void ReviewConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<ReviewConfig>(registry, std::string(SectionName))
        .Property("AskForReviewEveryNthRun", &ReviewConfig::AskForReviewEveryNthRun, JsonSerializable("AskForReviewEveryNthRun"))
        .Property("AskForReviewMinInterval", &ReviewConfig::AskForReviewMinInterval, JsonSerializable("AskForReviewMinInterval"))
        .Property("Layout", &ReviewConfig::Layout, JsonSerializable("Layout"));
}

}  // namespace VantrelModules::Review
