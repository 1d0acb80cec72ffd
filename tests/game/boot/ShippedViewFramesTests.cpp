// Views of the shipped templates drawn by the toolkit's rasteriser, made with the boot's registry
// and shown through the view manager as the game shows them: a player must see each view's panel
// and read each of its buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/reflection/Registry.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/boot/BootRegistration.h"
#include "game/progression/quit/IQuitConsequences.h"
#include "game/progression/quit/QuitConsequencesContainer.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ClearedToolkitState.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace {

// Member order matters here. C++ builds members from the top and destroys them from the bottom, so
// the cleared toolkit state and the scoped type registry stand before the engine is made and are
// still there when it is torn down.
class ShippedViewFrames : public ::testing::Test {
protected:
    // The steps build on each other: the data path and the registered components must be in place
    // before a test makes a template by name, and the view manager before a test shows a view. The
    // screen is 540 by 960, which gives the tests' fixed pixel offsets their meaning.
    ShippedViewFrames() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(540, 960);
        Fablewick::RegisterBootComponents(engine.registry());
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(std::map<std::string, std::string>{}));
        engine.Step();
    }
    // The localisation runtime is static, so it would outlive the test if it were not taken back.
    // A destructor's body runs before the members are destroyed, so this happens while the engine
    // still exists.
    ~ShippedViewFrames() override { VantrelModules::Localization::L::SetRuntime(nullptr); }

    toolkit_test::ClearedToolkitState toolkitState;
    core::reflection::ScopedRegistry types;
    engine::Engine engine;
    OmbrelUI::UIViewManager* manager = nullptr;
};

// The panel is dark, and a line across the middle of each shown button, from a tenth of its width
// in from either edge, crosses more colours than its background's and one other: its text. A view
// without buttons shows its title so.
TEST_F(ShippedViewFrames, EachViewDrawsItsPanelAndTheTextOfEachButton) {
    struct Case {
        const char* name;
        // A lower bound, so a view may gain buttons without a change to the table. 0 does not
        // switch the check off: it makes the view's title stand in for a button.
        int buttons;  // at least
    };
    const Case cases[] = {{"LevelPlaying/PauseMenuView", 2}, {"LevelPlaying/QuitLevelView", 2}, {"Lives/NoMoreLivesView", 2},
                          {"TreasureHunt/TreasureHuntRewardInfoView", 2}, {"LivesExchange/LivesExchangeMainView", 2},
                          {"LivesExchange/LivesExchangeRequestLivesView", 2}, {"Achievements/AchievementsNotificationView", 0},
                          {"UserSupport/ConversationView", 2}, {"UserSupport/ClaimView", 2}, {"UserSupport/AvailableMessagesView", 2},
                          {"UserSupport/BackupDialogueView", 2}, {"HotStreak/HotStreakProgressView", 1},
                          {"LevelRush/LevelRushStartView", 1}, {"EndlessChallenge/EndlessChallengeStartPopupView", 2},
                          {"DailyQuest/DailyQuestWelcomeView", 1}, {"OneLifeChallenge/OneLifeChallengeRewardView", 1},
                          {"Menus/NoInternetErrorView", 1}, {"Views/BoosterConfirmUseView", 2}};
    // One engine and one manager serve all the rows, so each turn has to leave the screen empty
    // for the next. A failed ASSERT ends the whole test, not just its row, while a failed EXPECT
    // lets the remaining rows run.
    for (const auto& [name, least] : cases) {
        SCOPED_TRACE(name);
        auto* view = engine.Instantiate<OmbrelUI::UIView>(name);
        ASSERT_NE(view, nullptr);
        manager->ShowViewInstance(*view);
        // The view gets sixty steps to open and settle, because the single frame drawn next is
        // what all the checks of this row read.
        for (int i = 0; i < 60; ++i) engine.Step();
        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        engine::Transform* panel = view->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Vector3 middle = toolkit_test::OnScreen(*panel->gameObject());
        // The probe lies 150 to the left of the panel's middle, at the same height: a panel
        // centred at x 270 is read at x 120. The three channels are added up, so 90, 100 and 100
        // pass with 290, while 100 each makes 300 and fails.
        const auto [r, g, b] = toolkit_test::ColourAt(*frame, middle.x - 150, middle.y);
        EXPECT_LT(r + g + b, 300) << "no dark panel";
        int buttons = 0;
        // Held as plain components so that one list can take both the buttons and the title's
        // element. The loop below needs only the game object behind each.
        std::vector<engine::Component*> shown;
        for (OmbrelUI::UIButton* button : view->gameObject()->GetComponentsInChildren<OmbrelUI::UIButton>(false)) shown.push_back(button);
        if (least == 0) shown.push_back(view->transform()->Find("Title")->gameObject()->GetComponent<OmbrelUI::UIElement>());
        for (engine::Component* part : shown) {
            SCOPED_TRACE(part->gameObject()->name());
            const auto* element = part->gameObject()->GetComponent<OmbrelUI::UIElement>();
            ASSERT_NE(element, nullptr);
            // Four tenths of the width to either side of the centre. For a button 200 wide that is
            // 80, so the line runs from -80 to 80 and leaves 20 free at each end, which keeps the
            // button's edges out of the colour count.
            const float half = 0.4f * element->Size().x;
            EXPECT_GT(toolkit_test::ColoursAcross(*frame, *part->gameObject(), -half, half), 2u) << "it shows no text";
            ++buttons;
        }
        // The loop judges only the buttons it finds, so a view that lost one would pass it. This
        // count catches that.
        EXPECT_GE(buttons, least);
        // Closing takes steps too. Without them this view could still be on screen when the next
        // row's frame is drawn, and its colours would be counted there.
        view->Close(0);
        for (int i = 0; i < 60; ++i) engine.Step();
    }
}

// A sprite that names the default atlas names one of its pictures: any other draws as nothing, and
// the tournament's buttons so showed as bare captions. An empty name is one the view fills in.
TEST(ShippedTemplates, EverySpriteOfTheDefaultAtlasNamesOneOfItsPictures) {
    namespace json = VantrelModules::JSON;
    // The byte order mark is skipped before decoding, since it is not part of the JSON text.
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return json::MiniJSON::jsonDecode(json::MiniJSON::skipByteOrderMark(text.str()));
    };
    const std::filesystem::path data = BUBBLES_DATA_DIR;
    std::set<std::string> pictures;
    const json::JsonValue atlas = read(data / "Atlases/DefaultAtlas.json");
    ASSERT_TRUE(atlas.isHashtable());
    for (const json::JsonValue& sprite : *atlas.asHashtable()->getArrayList("sprites")) pictures.insert(sprite.asHashtable()->getString("name"));
    // Stops the test early if the atlas gave no usable list of names. Otherwise each named sprite
    // in the templates would be reported as wrong and hide the real cause.
    ASSERT_TRUE(pictures.contains("Panel"));

    int sprites = 0;
    // A std::function, because the lambda calls itself for the children and so needs a name it can
    // capture. The path grows by one name a level: a child Icon under Root in Templates/X.json is
    // reported as Templates/X.json/Root/Icon.
    std::function<void(const json::JsonValue&, const std::string&)> walk = [&](const json::JsonValue& node, const std::string& where) {
        if (!node.isHashtable()) return;
        const json::Hashtable& object = *node.asHashtable();
        const std::string path = where + "/" + object.getString("name");
        if (const json::ArrayListPtr components = object.getArrayList("components"))
            for (const json::JsonValue& component : *components) {
                if (!component.isHashtable()) continue;
                const std::string kind = component.asHashtable()->getString("class");
                const json::HashtablePtr fields = component.asHashtable()->getHashtable("fields");
                // The order of the tests matters: a component without fields is skipped before its
                // fields are read. Sprites that name another atlas are skipped as well, since
                // their pictures are not in the set.
                if ((kind != "UISprite" && kind != "UIFilledSprite") || !fields || fields->getString("mAtlas") != "Atlases/DefaultAtlas") continue;
                const std::string name = fields->getString("mSpriteName");
                ++sprites;
                // An EXPECT, so that one run lists each wrong name with its path and does not stop
                // at the first. Sprites with an empty name pass, but they have been counted.
                EXPECT_TRUE(name.empty() || pictures.contains(name)) << path << " names \"" << name << "\"";
            }
        if (const json::ArrayListPtr children = object.getArrayList("children"))
            for (const json::JsonValue& child : *children) walk(child, path);
    };
    // The iterator throws if one of the folders does not exist, so a missing folder fails the test
    // and is not taken for an empty one.
    for (const char* folder : {"Templates", "Bundles"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder))
            if (entry.path().extension() == ".json") walk(read(entry.path()), entry.path().lexically_relative(data).string());
    // Guards against a pass that checked nothing: if the templates changed their layout or class
    // names, the filter would match no sprite and no name would be tested.
    EXPECT_GT(sprites, 1000);
}

// The quit dialog shows what quitting costs, each consequence's numbers readable and all of it on
// the dialog: the season's display once drew its numbers unsized, as white smears over the level.
TEST_F(ShippedViewFrames, TheQuitDialogShowsWhatQuittingCostsOnItsPanel) {
    struct Case {
        const char* name;
        // Null when the template can be made by its name without being registered here first.
        const char* file;  // a bundle's template, registered as the bundle's download would
        std::vector<const char*> numbers;
    };
    const Case cases[] = {{"LoseLivesConsequences/LoseLiveConsequenceDisplay", nullptr, {"LivesBefore", "LivesAfter"}},
                          {"SeasonPassQuitConsequencesDisplay", "Bundles/season-pass/SeasonPassQuitConsequencesDisplay.json", {"FromAmount", "ToAmount"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file) {
            std::ifstream in(std::filesystem::path(BUBBLES_DATA_DIR) / c.file);
            std::stringstream text;
            text << in.rdbuf();
            const std::optional<engine::AssetValue> description = engine::AssetValue::Parse(text.str());
            ASSERT_TRUE(description);
            // This has to come before the display is instantiated below, which looks the template
            // up by the same name.
            engine.RegisterTemplate(c.name, *description);
        }
        // Each case gets a dialog of its own, so the test adds just one consequence to it.
        auto* view = engine.Instantiate<OmbrelUI::UIView>("LevelPlaying/QuitLevelView");
        ASSERT_NE(view, nullptr);
        manager->ShowViewInstance(*view);
        engine.Step();
        engine::GameObject* shown = engine.Instantiate(c.name);
        ASSERT_NE(shown, nullptr);
        // The two templates may carry different display classes, so the component is found by the
        // interface it implements and not by a concrete type.
        VantrelModules::PlayLevel::IQuitConsequencesDisplay* display = nullptr;
        for (const auto& component : shown->components())
            if (auto* found = dynamic_cast<VantrelModules::PlayLevel::IQuitConsequencesDisplay*>(component.get())) display = found;
        ASSERT_NE(display, nullptr);
        // The test writes the numbers itself, so the check does not depend on what the game would
        // fill in. Both labels get two digits to draw.
        for (const char* number : c.numbers) shown->transform()->Find(number)->gameObject()->GetComponent<OmbrelUI::UILabel>()->SetText("40");
        view->transform()->Find("Consequences")->gameObject()->GetComponent<VantrelModules::PlayLevel::QuitConsequencesContainer>()->AddConsequenceDisplay(*display);
        for (int i = 0; i < 60; ++i) engine.Step();

        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        for (const char* number : c.numbers) {
            SCOPED_TRACE(number);
            const engine::GameObject& label = *shown->transform()->Find(number)->gameObject();
            // The line is a fixed 20 to either side of the label's centre, not a share of its
            // width as for the buttons.
            EXPECT_GT(toolkit_test::ColoursAcross(*frame, label, -20, 20), 2u) << "the number does not show";
        }
        const engine::Bounds dialog = view->transform()->Find("Panel")->gameObject()->GetComponent<engine::Renderer>()->bounds();
        for (const engine::Renderer* part : shown->GetComponentsInChildren<engine::Renderer>(false)) {
            SCOPED_TRACE(part->gameObject()->name());
            const engine::Bounds drawn = part->bounds();
            // All four edges are compared, and touching counts as inside: on a dialog reaching
            // from -200 to 200, a part that ends at 200 passes and one that ends at 201 fails.
            // Depth is not looked at.
            EXPECT_TRUE(drawn.min().x >= dialog.min().x && drawn.min().y >= dialog.min().y && drawn.max().x <= dialog.max().x &&
                        drawn.max().y <= dialog.max().y)
                << "it draws off the dialog";
        }
        view->Close(0);
        for (int i = 0; i < 60; ++i) engine.Step();
    }
}

}  // namespace
