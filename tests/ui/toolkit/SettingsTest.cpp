// The toolkit's settings asset with its view table, and the UI action log.
#include "ToolkitTestSupport.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;

using SettingsTest = ToolkitTest;

// The view table is a JSON document stored as a string inside the settings JSON, so it is decoded
// separately from the fields around it. Entries "b" and "a" share one type name, and "b" is
// written first. The lookup must follow the order in the document: a table sorted by key would put
// "a" in front and return the Second path.
TEST_F(SettingsTest, ViewTableLookupTakesTheFirstMatch) {
    auto settings = UIProjectSettings::FromJson(R"({
        "defaultViewSize": [768, 1024],
        "settingsDataSerialized": "{\"ViewInfoByName\": {\"b\": {\"TypeName\": \"Game.GameView\", \"AssetPath\": \"Assets/Resources/Views/First\"}, \"a\": {\"TypeName\": \"Game.GameView\", \"AssetPath\": \"Assets/Resources/Views/Second\"}, \"c\": {\"TypeName\": \"Game.MapView\", \"AssetPath\": \"Assets/Resources/Views/Map\"}}}"
    })");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->defaultViewSize, engine::Vector2(768, 1024));
    // This field is absent from the JSON, so it keeps its default.
    EXPECT_EQ(settings->defaultElementSize, engine::Vector2(100, 100));
    const auto& data = settings->SettingsData();
    ASSERT_EQ(data.ViewInfosByName.size(), 3u);
    ASSERT_TRUE(data.FindInfoWithType("Game.GameView"));
    EXPECT_EQ(data.FindInfoWithType("Game.GameView")->AssetPath, "Assets/Resources/Views/First");
    // Type names are matched with case, and a miss gives null.
    EXPECT_EQ(data.FindInfoWithType("game.gameview"), nullptr);
    // The same address on a second call shows that the table is kept, so references and entry
    // pointers taken from it stay usable between calls.
    EXPECT_EQ(&settings->SettingsData(), &data);
}

TEST_F(SettingsTest, UndecodableViewTableIsEmpty) {
    // Only the inner string is broken here, so the settings object still loads and just its table
    // is empty. An outer document that is not an object gives null, as checked below.
    auto settings = UIProjectSettings::FromJson(R"({"settingsDataSerialized": "{not json"})");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->SettingsData().ViewInfosByName.empty());
    EXPECT_EQ(UIProjectSettings::FromJson("[1, 2]"), nullptr);
}

TEST_F(SettingsTest, GetLoadsTheShippedAssetOnce) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    auto settings = UIProjectSettings::Get();
    ASSERT_TRUE(settings);
    EXPECT_EQ(UIProjectSettings::Get(), settings);
    engine.application().dataPath = "/nonexistent";
    // The kept instance has to be dropped first, otherwise Get would answer with it and never look
    // at the missing folder.
    UIProjectSettings::SetInstance(nullptr);
    EXPECT_EQ(UIProjectSettings::Get(), nullptr);
}

TEST_F(SettingsTest, ActionLogKeepsTheLastActionsWithTheirStacks) {
    // Nothing is recorded before Init, and DebugData has no value at all rather than an empty
    // list.
    OmbrelUIDebugData::LogAction("ignored while off");
    EXPECT_FALSE(OmbrelUIDebugData::DebugData().has_value());

    std::vector<std::string> stack{"MapView"};
    // The source reads the local vector by reference, so a view pushed later shows up in the
    // actions logged after it.
    OmbrelUIDebugData::SetViewStackSource([&] { return stack; });
    OmbrelUIDebugData::Init(10);
    for (int i = 0; i < 12; ++i) {
        // Stepping before each log gives action i the frame number i + 1.
        engine.Step();
        if (i == 11) stack.push_back("GameView");
        OmbrelUIDebugData::LogAction("Obtain:" + std::to_string(i));
    }
    auto& actions = std::any_cast<const std::vector<OmbrelUIDebugData::ActionEntry>&>(OmbrelUIDebugData::DebugData()->at("actions"));
    ASSERT_EQ(actions.size(), 10u);
    // Twelve actions go into room for ten, so 0 and 1 fall out and the oldest left is 2, logged in
    // frame 3.
    EXPECT_EQ(actions.front().action, "Obtain:2");
    EXPECT_EQ(actions.front().frame, 3);
    // Each entry holds the stack as it was when logged: the push of "GameView" at action 11 does
    // not reach back to this one.
    EXPECT_EQ(actions.front().stack, std::vector<std::string>{"MapView"});
    EXPECT_EQ(actions.back().action, "Obtain:11");
    EXPECT_EQ(actions.back().stack, (std::vector<std::string>{"MapView", "GameView"}));
}

}  // namespace
}  // namespace toolkit_test

#include "engine/rendering/RenderingRegistration.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"

namespace toolkit_test {
namespace {

TEST_F(SettingsTest, TemplatesBuildToolkitObjectsWithTheirFields) {
    // The description names its components by class, so both sets must be registered before it is
    // instantiated.
    engine::RegisterRenderingComponents(engine.registry());
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    auto description = engine::AssetValue::Parse(R"({
        "name": "panel",
        "components": [
            {"class": "UIElement", "fields": {"mSize": [200, 100], "autoSizing": 60}},
            {"class": "UIGridLayout", "fields": {"numColums": 2}},
            {"class": "BoxCollider"}
        ],
        "children": [
            {"name": "icon", "components": [
                {"class": "UIElement", "fields": {"mSize": [10, 10]}},
                {"class": "UITextureQuad", "fields": {"color": "FF0000FF", "mMirrorX": true}}
            ]}
        ]
    })");
    ASSERT_TRUE(description);
    engine::GameObject* panel = engine.InstantiateDescription(*description, "panel");
    ASSERT_TRUE(panel);
    auto* element = panel->GetComponent<OmbrelUI::UIElement>();
    EXPECT_EQ(element->Size(), engine::Vector2(200, 100));
    // autoSizing is stored as a plain number in the asset and has to arrive as a set of flags.
    EXPECT_TRUE(element->HasSizeFlag(OmbrelUI::UIAutoSizing::AllCorners));
    EXPECT_EQ(panel->GetComponent<OmbrelUI::UIGridLayout>()->numColums, 2);
    auto* quad = panel->transform()->GetChild(0)->gameObject()->GetComponent<OmbrelUI::UITextureQuad>();
    ASSERT_TRUE(quad);
    // The fields were in place before the first fill.
    EXPECT_EQ(quad->mesh()->colors()[0], engine::Color::red());
    EXPECT_EQ(quad->mesh()->uv()[0], engine::Vector2(0, 1));
    // Problems in the description may show only in the console, so a clean load also means no
    // error and no warning.
    EXPECT_EQ(engine.console().count(engine::LogType::Error) + engine.console().count(engine::LogType::Warning), 0u);
}

}  // namespace
}  // namespace toolkit_test
