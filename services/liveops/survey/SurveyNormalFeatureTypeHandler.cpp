/*
 * Drives the micro-survey feature from the feature manager's side. At a sync point the handler
 * asks the manager for its available surveys and has it activate each one it permits, so the
 * manager holds the lists and makes the decisions. Separate from that flow, a registration
 * function describes the survey data classes and the handler to the reflection registry.
 */
#include "services/liveops/survey/SurveyNormalFeatureTypeHandler.h"

#include <typeindex>
#include <vector>

#include "core/reflection/Registry.h"
#include "runtime/prefs/FileErrors.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

namespace VantrelModules::Survey {

void SurveyNormalFeatureTypeHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<SurveyNormalFeatureTypeHandler>()
        .Implements<FeatureManager::IFeatureTypeHandler>()
        .Attribute(FeatureManager::DisplayNameAttribute{"Micro Survey 📝"})
        .Attribute(FeatureManager::VersionDescriptionAttribute{"Adapted to new FeatureManager"});
}

void SurveyNormalFeatureTypeHandler::FadeToBlack() {
    // A copy: each activation changes the manager's lists.
    const std::vector<std::shared_ptr<FeatureManager::FeatureData>> listed = featureManager_.GetAvailableFeatures(*this);
    // The permission check sits inside the loop, directly before each activation, so it is asked
    // after the earlier surveys have been activated.
    for (const auto& featureData : listed)
        if (featureManager_.CanActivateFeature(*this, featureData)) featureManager_.ActivateFeature(*this, featureData);
}

JSON::HashtablePtr SurveyNormalFeatureTypeHandler::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion,
                                                                   std::int32_t toVersion) {
    // Accepted steps return the same table pointer, neither copied nor changed. Steps cannot be
    // joined or skipped: 0 to 2 throws, and so does 2 to 3, although 3 is the current
    // MetaDataVersion.
    if ((fromVersion == 0 && toVersion == 1) || (fromVersion == 1 && toVersion == 2)) return metaData;
    throw RuntimeTools::NotSupportedError("survey metadata cannot be upgraded from version " + std::to_string(fromVersion) + " to " +
                                     std::to_string(toVersion));
}

void RegisterLiveopsSurveyTypes(core::reflection::Registry& registry) {
    if (!registry.Find(std::type_index(typeid(game::ItemAmount)))) game::ItemAmount::Describe(registry);
    // A new survey class belongs above the first one that refers to it.
    SurveyButtonData::Describe(registry);
    SurveyIntroData::Describe(registry);
    SurveyAnswerData::Describe(registry);
    SurveyQuestionData::Describe(registry);
    SurveyGroupData::Describe(registry);
    SurveyRewardData::Describe(registry);
    SurveyMetaData::Describe(registry);
    SurveyNormalFeatureTypeHandler::Describe(registry);
}

}  // namespace VantrelModules::Survey
