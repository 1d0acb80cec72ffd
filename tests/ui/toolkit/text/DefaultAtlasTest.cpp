// The shipped default atlas: named by the toolkit's settings, its PNG decoded, its sprites drawn; broken tables refused.
#include "../SpriteTestSupport.h"

#include "ui/toolkit/ToolkitRegistration.h"
#include "engine/storage/AssetJson.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Rect;
using engine::Vector2;

TEST_F(SpriteTest, TheSettingsNameTheShippedDefaultAtlas) {
    // Both the settings and the atlas are read from under this path, so it has to be set first.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    auto atlas = UIAtlas::Default();
    ASSERT_TRUE(atlas);
    // Compares pointers: the default and a load by name must give the same shared atlas, not two
    // equal copies.
    EXPECT_EQ(atlas, UIAtlas::Load("Atlases/DefaultAtlas"));
    EXPECT_EQ(atlas->name(), "DefaultAtlas");
    ASSERT_TRUE(atlas->texture());
    EXPECT_EQ(atlas->texture()->width(), 512);
    EXPECT_EQ(atlas->texture()->height(), 576);
    EXPECT_FALSE(atlas->premultipliedAlpha());
    // A missing sprite is reported by name and the loop goes on, so one run lists all that are
    // absent.
    for (const char* name : {"White", "Panel", "Bubble", "Star", "IconCoin", "IconAd", "IconWait", "GoalPiece", "MetalPiece", "Boss", "Cannon",
                             "BoosterShieldIcon", "LifeIcon", "TicketGold", "TabSettings", "TabEvents"})
        EXPECT_TRUE(atlas->GetSprite(name)) << name;
    EXPECT_EQ(atlas->GetSprite("Panel")->inner, Rect(32, 16, 16, 16));

    // The picture is there: the disc is opaque at its centre and clear in its corner.
    auto* texture = dynamic_cast<engine::Texture2D*>(atlas->texture().get());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(96, 512 - 1 - 32).a, 255);
    // This point is 31 pixels from the centre in both x and y, about 44 along the diagonal, and so
    // outside a disc that fits a 64 pixel cell.
    EXPECT_EQ(texture->GetPixel(65, 512 - 1 - 1).a, 0);

    // A panel from a template: nine parts with borders of 16.
    RegisterUIToolkitComponents(engine.registry());
    auto description = engine::AssetValue::Parse(R"({"components": [{"class": "UIElement", "fields": {"mSize": [200, 100]}},
        {"class": "UISprite", "fields": {"mAtlas": "Atlases/DefaultAtlas", "mSpriteName": "Panel"}}]})");
    engine::GameObject* go = engine.InstantiateDescription(*description, "panel");
    auto* panel = go->GetComponent<UISprite>();
    ASSERT_TRUE(panel);
    // The mesh is examined after a frame has given the sprite the chance to build it.
    engine.Step();
    EXPECT_EQ(panel->Atlas(), atlas);
    // Nine parts of four vertices each make 36; a sprite drawn as one stretched quad would have 4.
    EXPECT_EQ(panel->mesh()->vertices().size(), 36u);
    // The border stays 16 wide although the panel is stretched to 200 by 100.
    EXPECT_NEAR(FillSpace(*panel)[0].x, 16.0f, 1e-3f);
}

TEST_F(SpriteTest, BrokenAtlasTablesAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each table breaks one rule. The reason is searched for as a part of the message, so the
    // wording around it may change without breaking the test.
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"sprites": [{"outer": [0, 0, 1, 1]}]})", "a sprite has no name"},
        {R"({"sprites": [{"name": "A", "outer": [0, 0]}]})", "rectangle"},
        {R"({"coordinates": 4, "sprites": []})", "coordinates"},
        {R"({})", "sprites"},
        {R"({"texture": "Atlases/Missing", "sprites": []})", "cannot be loaded"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a reason left over from the one before cannot
        // satisfy the check.
        std::string error;
        EXPECT_EQ(UIAtlas::FromJson(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
    engine.application().dataPath = BUBBLES_DATA_DIR;
    // A file that does not exist gives null as well, here without asking for a reason.
    EXPECT_EQ(UIAtlas::Load("Atlases/Nothing"), nullptr);
}

}  // namespace
}  // namespace toolkit_test
