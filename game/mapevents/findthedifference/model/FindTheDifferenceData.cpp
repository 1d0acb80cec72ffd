/*
 * Tells the reflection registry how the feature's config, metadata and saved flags map to JSON.
 * Each type describes its own members, and one function at the end calls them all. The names given
 * here are the stored format, so they have to stay in step with existing data even if a member is
 * renamed.
 */
#include "game/mapevents/findthedifference/model/FindTheDifferenceData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGame::FindTheDifference::Data {

void FindTheDifferencePuzzleData::Describe(core::reflection::Registry& registry) {
    using P = FindTheDifferencePuzzleData;
    registry.Class<P>().Constructor<>().BUBBLES_JSON_PROPERTY(P, PuzzleID).BUBBLES_JSON_PROPERTY(P, TimeLimitSeconds);
}

void FindTheDifferenceMetaData::Describe(core::reflection::Registry& registry) {
    using M = FindTheDifferenceMetaData;
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry)
        .BUBBLES_JSON_PROPERTY(M, RequiredLevel)
        .BUBBLES_JSON_PROPERTY(M, Rewards)
        .BUBBLES_JSON_PROPERTY(M, Puzzles);
}

void FindTheDifferenceConfig::Describe(core::reflection::Registry& registry) {
    using C = FindTheDifferenceConfig;
    // Two keys differ from their members: "Enabled" fills FeatureEnabled and "MaxPlayTimeDuration"
    // fills MaxPlayTimeDurationLocal. Each needs its name spelled out.
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .Property("FeatureEnabled", &C::FeatureEnabled, JsonSerializable("Enabled"))
        .BUBBLES_JSON_PROPERTY(C, LevelRequiredLocal)
        .Property("MaxPlayTimeDurationLocal", &C::MaxPlayTimeDurationLocal, JsonSerializable("MaxPlayTimeDuration"))
        .BUBBLES_JSON_PROPERTY(C, LocalGameConfig);
}

void FindTheDifferenceInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = FindTheDifferenceInstanceCustomData;
    // With another key, a win already saved as "pc" would not be found, and the player would have
    // to play the sequence again.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry).Property("PuzzlesCompleted", &I::PuzzlesCompleted, JsonSerializable("pc"));
}

// The activation reads this flag before a local run. If "clf" were renamed, players who had their
// local run would look as if they never had one.
void FindTheDifferenceCustomData::Describe(core::reflection::Registry& registry) {
    using T = FindTheDifferenceCustomData;
    FM::DescribeCustomData<T, FM::FeatureTypeCustomData>(registry)
        .Property("HasEverStartedLocalFeature", &T::HasEverStartedLocalFeature, JsonSerializable("clf"));
}

// Goes from the parts to what holds them: puzzles before the metadata that lists them, and
// metadata before the config that contains one. A new stored type needs its own call here.
void DescribeFindTheDifferenceData(core::reflection::Registry& registry) {
    FindTheDifferencePuzzleData::Describe(registry);
    FindTheDifferenceMetaData::Describe(registry);
    FindTheDifferenceConfig::Describe(registry);
    FindTheDifferenceInstanceCustomData::Describe(registry);
    FindTheDifferenceCustomData::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference::Data
