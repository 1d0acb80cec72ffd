/*
 * Ties the event's config, metadata, instance record, wheel setup and tutorial flags to their
 * stored JSON. Most types list their members for the reflection registry, while the tutorial flags
 * bring their own encoder, decoder and merge rule. Stored keys have to stay the same for saved
 * data to be read back.
 */
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

void SlidesAndLaddersConfig::Describe(core::reflection::Registry& registry) {
    using C = SlidesAndLaddersConfig;
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(C, LevelRequired)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings)
        .BUBBLES_JSON_PROPERTY(C, LevelRewards)
        .BUBBLES_JSON_PROPERTY(C, SlidesRewards);
}

void SlidesAndLaddersMetaData::Describe(core::reflection::Registry& registry) {
    using M = SlidesAndLaddersMetaData;
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry).BUBBLES_JSON_PROPERTY(M, Rewards);
}

// The type adds no members of its own to the feature's type data, but is still registered.
void SlidesAndLaddersTypeCustomData::Describe(core::reflection::Registry& registry) {
    FM::DescribeCustomData<SlidesAndLaddersTypeCustomData, FM::FeatureTypeCustomData>(registry);
}

// Here each key is spelled out apart from the member's name, so members can be renamed freely but
// keys cannot. State goes through its integer accessors, which makes the enum's numbers part of
// the stored format: a pending wheel move is saved as 3, so the values must not be renumbered.
void SlidesAndLaddersInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = SlidesAndLaddersInstanceCustomData;
    FM::DescribeCustomData<I, MapFeature::MapFeatureInstanceCustomData>(registry)
        .Property("State", &I::StateValue, &I::SetStateValue, JsonSerializable("state"))
        .Property("FarthestUnlockedLevelIndex", &I::FarthestUnlockedLevelIndex, JsonSerializable("progress"))
        .Property("CurrentLevelIndex", &I::CurrentLevelIndex, JsonSerializable("current"))
        .Property("RewardsClaimed", &I::RewardsClaimed, JsonSerializable("rc"))
        .Property("NumberOfCurrentWheelSpins", &I::NumberOfCurrentWheelSpins, JsonSerializable("nws"))
        .Property("CanSpinWheel", &I::CanSpinWheel, JsonSerializable("csw"))
        .Property("HasShownTutorial", &I::HasShownTutorial, JsonSerializable("hst"))
        .Property("AddedChestRewards", &I::AddedChestRewards, JsonSerializable("adr"))
        .Property("CompletedLevels", &I::CompletedLevels, JsonSerializable("cl"))
        .Property("CompletedFeature", &I::CompletedFeature, JsonSerializable("cf"))
        .Property("SpinCount", &I::SpinCount, JsonSerializable("sc"));
}

// Each flag is the OR of up to three copies, and the last one may be null. Local true with false
// in the other two stays true, and the order in which devices merge does not change the outcome.
// It also means that a merge cannot clear a flag.
void PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState* last) {
    HasShownTutorial = HasShownTutorial || newest.HasShownTutorial || (last && last->HasShownTutorial);
    HasShownAdditionalTutorial = HasShownAdditionalTutorial || newest.HasShownAdditionalTutorial || (last && last->HasShownAdditionalTutorial);
}

// The encoder and the decoder name the same two keys separately, so a key must be changed in both.
Vantrel::SettingsDescriptor PersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<PersistableState>(
        SettingsProvider(),
        [](const PersistableState& state) {
            // Both flags are written even when false.
            auto table = JSON::Hashtable::Make();
            table->set("hst", JSON::JsonValue(state.HasShownTutorial));
            table->set("hsat", JSON::JsonValue(state.HasShownAdditionalTutorial));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<PersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            // Null tells the caller that the tree was refused, unlike a state whose flags are both
            // false.
            if (!table) return nullptr;
            auto state = std::make_shared<PersistableState>();
            // A missing key leaves the default: {"hst": true} gives a finished wheel tutorial and
            // an explanation not yet shown.
            if (const JSON::JsonValue* value = table->find("hst"))
                if (const auto flag = value->tryBool()) state->HasShownTutorial = *flag;
            if (const JSON::JsonValue* value = table->find("hsat"))
                if (const auto flag = value->tryBool()) state->HasShownAdditionalTutorial = *flag;
            return state;
        });
}

// Slots start from the default constructor, so one whose data lacks stepsToAdd keeps 0 and counts
// as a reward slot.
void WheelSlot::Describe(core::reflection::Registry& registry) {
    registry.Class<WheelSlot>().Constructor<>().BUBBLES_JSON_PROPERTY(WheelSlot, stepsToAdd).BUBBLES_JSON_PROPERTY(WheelSlot, item);
}

void SlidesAndLaddersSetup::Describe(core::reflection::Registry& registry) {
    registry.Class<SlidesAndLaddersSetup>().Constructor<>().BUBBLES_JSON_PROPERTY(SlidesAndLaddersSetup, wheelSlots);
}

// WheelSlot comes before the setup that holds a list of it. A new reflected data type of the event
// needs its own call here.
void DescribeSlidesAndLaddersData(core::reflection::Registry& registry) {
    WheelSlot::Describe(registry);
    SlidesAndLaddersSetup::Describe(registry);
    SlidesAndLaddersConfig::Describe(registry);
    SlidesAndLaddersMetaData::Describe(registry);
    SlidesAndLaddersTypeCustomData::Describe(registry);
    SlidesAndLaddersInstanceCustomData::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
