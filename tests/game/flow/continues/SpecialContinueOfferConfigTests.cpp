// The special continue's section as the configuration reader decodes it: its name, its two
// numbers, and 0 (the special continue off) for what a download leaves out.
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/continues/SpecialContinueOfferConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonSerializer.h"

#include <gtest/gtest.h>

namespace {

using VantrelModules::PuzzleCore::LevelPlaying::SpecialContinueOfferConfig;

// Checks the section type twice, through its reflected attribute and through decoded JSON. Both
// need the module's types in the registry, so SetUp registers them before a test asks for
// anything. The serializer's state is static, so it is reset on both sides of each test.
class SpecialContinueOfferConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        VantrelModules::PuzzleCore::LevelPlaying::RegisterGameFlowContinuesTypes(registry.Get());
    }
    void TearDown() override { JsonSerializer::Reset(); }
    // As a member it outlives TearDown, so the serializer is reset while the registered types
    // still exist.
    core::reflection::ScopedRegistry registry;
};

TEST_F(SpecialContinueOfferConfigTest, IsASectionUnderItsNameWithTwoNumbersThatDefaultToZero) {
    const core::reflection::TypeInfo* type = core::reflection::TypeOf<SpecialContinueOfferConfig>();
    ASSERT_NE(type, nullptr);
    const auto* section = type->GetAttribute<Vantrel::ConfigProviderAttribute>();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Name, "SpecialContinueOfferConfig");

    // Two different numbers, so that swapped fields would show.
    const auto full = JsonSerializer::Decode<std::shared_ptr<SpecialContinueOfferConfig>>(R"({"NeedToFailXTimes":3,"Probability":40})");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->NeedToFailXTimes, 3);
    EXPECT_EQ(full->Probability, 40);
    // An empty object still decodes to a section, not to null.
    const auto empty = JsonSerializer::Decode<std::shared_ptr<SpecialContinueOfferConfig>>("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->NeedToFailXTimes, 0);
    EXPECT_EQ(empty->Probability, 0);
}

}  // namespace
