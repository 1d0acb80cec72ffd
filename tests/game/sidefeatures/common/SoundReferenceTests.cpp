/*
 * Checks that a sound reference asset loads from the data folder, is validated as it is read, and
 * can be found by the class name used in content. Load goes through the engine's data path and
 * reports failure on its console, while FromAsset works on parsed JSON and returns its error as
 * text.
 */
#include "game/sidefeatures/common/SoundReference.h"

#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/storage/AssetJson.h"

#include <gtest/gtest.h>

namespace {

using AudioSystem::SoundReference;

// The engine must exist with its data path set before Load, which is given only a relative name.
TEST(SoundReferenceTest, TheShippedSampleLoadsWithItsClipAndAnswersAsASoundDefinition) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    std::shared_ptr<SoundReference> reference = SoundReference::Load("SoundReferences/Chime");
    ASSERT_TRUE(reference);
    audio::ISoundDefinition& definition = reference->SoundDefinition();
    // The accessor must return the reference's own member and not a copy. The cast makes both
    // sides pointers to the interface, so the addresses compare correctly.
    EXPECT_EQ(&definition, static_cast<audio::ISoundDefinition*>(&reference->soundDefinition));
    const audio::SoundData* data = definition.GetRandomSoundData();
    ASSERT_TRUE(data && data->Clip);
    EXPECT_FLOAT_EQ(data->Volume, 0.6f);
    EXPECT_FLOAT_EQ(reference->soundDefinition.cooldownTime, 0.2f);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

// A missing class name or entry is accepted, while a wrong class, a wrong value type or a
// non-object is refused. Every text parses as JSON, so a refusal comes from FromAsset, and an
// error is set exactly when nothing is read.
TEST(SoundReferenceTest, TheAssetIsReadByItsClassAndItsOneField) {
    struct Case {
        const char* what;
        const char* json;
        bool reads;
    };
    const Case cases[] = {
        {"no class name, no entry: an empty entry", "{}", true},
        {"its own class name", R"({"class": "AudioSystem.SoundReference", "soundDefinition": {"cooldownTime": 1}})", true},
        {"another class", R"({"class": "AudioSystem.SoundDatabase", "soundDefinition": {}})", false},
        {"a malformed entry", R"({"soundDefinition": {"cooldownTime": "soon"}})", false},
        {"not an object", "[1]", false},
    };
    const auto noClips = [](const std::string&) { return std::shared_ptr<engine::AudioClip>(); };
    for (const Case& c : cases) {
        std::string error;
        auto value = engine::AssetValue::Parse(c.json, &error);
        ASSERT_TRUE(value) << c.what;
        std::optional<SoundReference> read = SoundReference::FromAsset(*value, noClips, &error);
        EXPECT_EQ(read.has_value(), c.reads) << c.what;
        EXPECT_EQ(error.empty(), c.reads) << c.what << ": " << error;
    }
}

// Lookup by content name and by C++ type must reach the same type entry.
TEST(SoundReferenceTest, TheClassIsFoundByTheNameContentGivesIt) {
    core::reflection::ScopedRegistry types;
    AudioSystem::RegisterSideFeaturesCommonTypes(types.Get());
    const core::reflection::TypeInfo* found = types->FindByFullName("AudioSystem.SoundReference");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, types->Find(typeid(SoundReference)));
}

// The engine is new, so the single error counted comes from this failed load.
TEST(SoundReferenceTest, AMissingAssetGivesNothingAndAnError) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    EXPECT_EQ(SoundReference::Load("SoundReferences/NoSuchSound"), nullptr);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 1u);
}

}  // namespace
