/*
 * Checks that the tutorial blacklist section starts empty, is registered under its configuration
 * name, and is filled from decoded JSON.
 */
#include "game/screens/tutorials/ViewTutorialsConfiguration.h"

#include "core/reflection/Registry.h"
#include "core/reflection/Value.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/schema/SchemaAttributes.h"
#include "tests/game/screens/tutorials/TutorialJsonFixture.h"

#include <gtest/gtest.h>

namespace {

using VantrelModules::ViewTutorials::ViewTutorialsConfiguration;

class ViewTutorialsConfigurationTest : public tutorials_test::TutorialJsonTest {};

TEST_F(ViewTutorialsConfigurationTest, IsTheSectionOfBlacklistedTutorialNames) {
    EXPECT_TRUE(ViewTutorialsConfiguration().BlacklistedTutorials.empty());
    const core::reflection::TypeInfo* type = types.Find(typeid(ViewTutorialsConfiguration));
    ASSERT_NE(type, nullptr);
    // The attribute is asserted before the next line follows it, so a missing registration ends
    // the test here rather than crashing on a null pointer.
    ASSERT_NE(type->GetAttribute<Vantrel::ConfigProviderAttribute>(), nullptr);
    EXPECT_EQ(type->GetAttribute<Vantrel::ConfigProviderAttribute>()->Name, "ViewTutorialsConfiguration");

    // The target type is the shared pointer, not the section itself, so a failed conversion can
    // show up as null and is ruled out before the list is read.
    auto section = JsonSerializer::HashtableToObject<std::shared_ptr<ViewTutorialsConfiguration>>(
        VantrelModules::JSON::MiniJSON::jsonDecode("{\"BlacklistedTutorials\": [\"MapIntro\", \"ShopTip\"]}"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->BlacklistedTutorials, (std::vector<std::string>{"MapIntro", "ShopTip"}));
}

}  // namespace
