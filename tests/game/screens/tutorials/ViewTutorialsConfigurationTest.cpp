#include "game/screens/tutorials/ViewTutorialsConfiguration.h"

#include "core/reflection/Registry.h"
#include "core/reflection/Value.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/schema/SchemaAttributes.h"

#include <gtest/gtest.h>

namespace {

using VantrelModules::ViewTutorials::ViewTutorialsConfiguration;

TEST(ViewTutorialsConfigurationTest, IsTheSectionOfBlacklistedTutorialNames) {
    core::reflection::Registry types;
    core::reflection::Registry* previous = core::reflection::Registry::SetCurrent(&types);
    VantrelModules::ViewTutorials::RegisterScreenTutorialsTypes(types);

    EXPECT_TRUE(ViewTutorialsConfiguration().BlacklistedTutorials.empty());
    const core::reflection::TypeInfo* type = types.Find(typeid(ViewTutorialsConfiguration));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->GetAttribute<Vantrel::ConfigProviderAttribute>(), nullptr);
    EXPECT_EQ(type->GetAttribute<Vantrel::ConfigProviderAttribute>()->Name, "ViewTutorialsConfiguration");

    auto section = JsonSerializer::HashtableToObject<std::shared_ptr<ViewTutorialsConfiguration>>(
        VantrelModules::JSON::MiniJSON::jsonDecode("{\"BlacklistedTutorials\": [\"MapIntro\", \"ShopTip\"]}"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->BlacklistedTutorials, (std::vector<std::string>{"MapIntro", "ShopTip"}));
    core::reflection::Registry::SetCurrent(previous);
}

}  // namespace
