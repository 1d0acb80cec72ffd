// The quit consequences: the first willing plugin in registration order shows and is named for
// analytics; Close hides what Show showed, passing the player's choice; the container fits the
// display into the dialog's area; the dialog's extension hears both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/progression/quit/ViewWithConsequencesBase.h"
#include "ui/toolkit/elements/UIElement.h"

namespace QuitTests {

using namespace VantrelModules::PlayLevel;

// One log shared by the displays, plugins and extension, so a test can compare the order of events
// across all of them. It lives as long as the process, so SetUp and each table row clear it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Drives a coroutine to its end at once in a fiber the test steps itself, so Show and Close need
// no engine frames.
void RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

// A display whose coroutines take a frame each and write what they were asked.
class Display : public IQuitConsequencesDisplay {
public:
    // The element belongs to a game object of the engine; the display only points at it.
    Display(std::string name, OmbrelUI::UIElement* element) : name_(std::move(name)), element_(element) {}
    OmbrelUI::UIElement* UIElement() override { return element_; }
    // Yields before it logs, so "shown" appears only if the controller waits for this coroutine. A
    // Show that was started and dropped would leave no line.
    Fibers::Coroutine Show() override {
        co_yield nullptr;
        Log().push_back(name_ + " shown");
    }
    Fibers::Coroutine Hide(bool willKeepPlaying) override {
        co_yield nullptr;
        Log().push_back(name_ + (willKeepPlaying ? " hidden, keep playing" : " hidden, quitting"));
    }

private:
    std::string name_;
    OmbrelUI::UIElement* element_;
};

// Answers with the willingness it was built with and logs when it is asked for a display, which
// shows when the controller creates one. The element must be set before that, since the display
// takes the pointer as it is at that moment.
class Plugin : public IQuitConsequencesPlugin {
public:
    Plugin(std::string name, bool willing) : name(std::move(name)), willing(willing) {}
    bool WillShowConsequence() override { return willing; }
    std::shared_ptr<IQuitConsequencesDisplay> CreateConsequencesDisplay() override {
        Log().push_back(name + " created");
        return std::make_shared<Display>(name, element);
    }
    std::string GetConsequenceInfoForAnalytics() override { return name + "-info"; }

    std::string name;
    bool willing;
    OmbrelUI::UIElement* element = nullptr;
};
// Adds nothing to its base. It is a class of its own so that the registry can hold a separate name
// for it, which is what analytics reports.
class LifePlugin : public Plugin {
public:
    using Plugin::Plugin;
};
class SeasonPassPlugin : public Plugin {
public:
    using Plugin::Plugin;
};

// Sits on the dialog's object as a component and logs what happens to the dialog's own panel:
// hidden while consequences show, back once they are hidden.
class Extension : public engine::Behaviour, public IViewWithConsequencesExtension {
public:
    void HandleConsequencesShown() override { Log().push_back("panel hidden"); }
    void HandleConsequencesHidden() override { Log().push_back("panel shown"); }
};

class Dialog : public ViewWithConsequencesBase {};

class QuitConsequencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        RegisterQuitConsequencesTypes(registry.Get());
        // These registered names, not the C++ class names, are what
        // GetShownConsequenceTypeForAnalytics returns.
        registry.Get().Class<LifePlugin>("Game.Lives.LoseALifeQuitConsequence").Implements<IQuitConsequencesPlugin>();
        registry.Get().Class<SeasonPassPlugin>("SeasonPass.SeasonPassQuitConsequence").Implements<IQuitConsequencesPlugin>();
        engine::GameObject* dialog = engine.CreateGameObject("Dialog");
        view = dialog->AddComponent<Dialog>();
        dialog->AddComponent<Extension>();
        engine::GameObject* area = engine.CreateGameObject("Area");
        area->transform()->SetParent(dialog->transform(), false);
        // Layer 7 and the 300 by 120 size differ from what a display starts with, so a display
        // that ends up with them must have received them from the container.
        area->SetLayer(7);
        area->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(300, 120));
        container = area->AddComponent<QuitConsequencesContainer>();
    }
    // A display object with one child, off at (40, 25, -3) on layer 0.
    OmbrelUI::UIElement* MakeDisplayElement() {
        engine::GameObject* root = engine.CreateGameObject("Display");
        root->transform()->SetLocalPosition(engine::Vector3(40, 25, -3));
        engine::GameObject* child = engine.CreateGameObject("Icon");
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<OmbrelUI::UIElement>();
        return root->AddComponent<OmbrelUI::UIElement>();
    }
    // Gives the plugin a fresh element before registering it. Calls follow one another in
    // registration order, and that order decides which willing plugin wins.
    std::shared_ptr<Plugin> Add(std::shared_ptr<Plugin> plugin) {
        plugin->element = MakeDisplayElement();
        controller.RegisterPlugin(plugin);
        return plugin;
    }

    // Members are destroyed in reverse order: the controller goes first, with any display it still
    // holds, then the engine whose objects that display points at, and the registry last.
    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    Dialog* view = nullptr;
    QuitConsequencesContainer* container = nullptr;
    QuitConsequencesController controller;
};

// With both willing, "life" wins because it was added first; "pass" gets its turn only when "life"
// declines. With none willing the log stays empty, so the extension is not told either and the
// dialog keeps its panel.
TEST_F(QuitConsequencesTest, TheFirstWillingPluginInRegistrationOrderShowsAndIsNamed) {
    struct Case {
        const char* what;
        bool lifeWilling, passWilling;
        std::vector<std::string> log;
        std::string type, info;
    };
    const Case cases[] = {
        {"both willing", true, true, {"panel hidden", "life created", "life shown"}, "Game.Lives.LoseALifeQuitConsequence", "life-info"},
        {"only the second", false, true, {"panel hidden", "pass created", "pass shown"}, "SeasonPass.SeasonPassQuitConsequence",
         "pass-info"},
        {"none", false, false, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().clear();
        // Plugins stay registered with a controller, so each row needs a new one. Otherwise the
        // willing "life" of the first row would win in the rows after it.
        controller = QuitConsequencesController();
        Add(std::make_shared<LifePlugin>("life", c.lifeWilling));
        Add(std::make_shared<SeasonPassPlugin>("pass", c.passWilling));
        EXPECT_EQ(controller.WillAnyShow(), c.lifeWilling || c.passWilling);
        // Both analytics calls come before Show, so the names must be available without a display.
        // The log compared below has a single "created" line, so asking creates none.
        EXPECT_EQ(controller.GetShownConsequenceTypeForAnalytics(), c.type);
        EXPECT_EQ(controller.GetShownConsequenceInfoForAnalytics(), c.info);
        RunToEnd(controller.Show(*view));
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(controller.shownDisplay() != nullptr, c.lifeWilling || c.passWilling);
    }
}

// The base Plugin is never registered as a class. It can still show and give its info; only the
// type name comes back empty, without an error.
TEST_F(QuitConsequencesTest, APluginWhoseClassTheRegistryDoesNotKnowHasNoTypeName) {
    Add(std::make_shared<Plugin>("unnamed", true));
    EXPECT_TRUE(controller.WillAnyShow());
    EXPECT_EQ(controller.GetShownConsequenceTypeForAnalytics(), "");
    EXPECT_EQ(controller.GetShownConsequenceInfoForAnalytics(), "unnamed-info");
}

TEST_F(QuitConsequencesTest, ClosePassesThePlayersChoiceToHideAndForgetsTheDisplay) {
    for (const bool keepPlaying : {true, false}) {
        Log().clear();
        controller = QuitConsequencesController();
        Add(std::make_shared<LifePlugin>("life", true));
        RunToEnd(controller.Show(*view));
        RunToEnd(controller.Close(*view, keepPlaying));
        // "panel shown" stands before the hiding line: the extension hears of the close before the
        // display has finished hiding, just as it hears of the show before the display is created.
        EXPECT_EQ(Log(), (std::vector<std::string>{"panel hidden", "life created", "life shown", "panel shown",
                                                   keepPlaying ? "life hidden, keep playing" : "life hidden, quitting"}));
        EXPECT_EQ(controller.shownDisplay(), nullptr);
        // A second Close has nothing to hide.
        RunToEnd(controller.Close(*view, keepPlaying));
        // Still the five lines from above, so the second Close told neither the extension nor the
        // display anything.
        EXPECT_EQ(Log().size(), 5u);
    }
}

// Nothing was shown, so Close must not tell the extension to bring back a panel that was never
// hidden.
TEST_F(QuitConsequencesTest, CloseAfterAShowThatFoundNoneDoesNothing) {
    Add(std::make_shared<LifePlugin>("life", false));
    RunToEnd(controller.Show(*view));
    RunToEnd(controller.Close(*view, false));
    EXPECT_TRUE(Log().empty());
}

// The display starts at (40, 25, -3) on layer 0 and must end at (0, 0, -3) on layer 7. Only x and
// y are reset; the depth is kept.
TEST_F(QuitConsequencesTest, TheContainerParentsTheDisplayAtItsOriginOnItsLayerAndSize) {
    const auto plugin = Add(std::make_shared<LifePlugin>("life", true));
    RunToEnd(controller.Show(*view));
    OmbrelUI::UIElement* element = plugin->element;
    EXPECT_EQ(element->transform()->parent(), container->transform());
    const engine::Vector3 position = element->transform()->localPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, -3.0f);
    EXPECT_EQ(element->gameObject()->layer(), 7);
    // The layer has to reach the children as well, so the icon under the display is checked and
    // not only its root.
    EXPECT_EQ(element->transform()->GetChild(0)->gameObject()->layer(), 7);
    EXPECT_EQ(element->Size(), engine::Vector2(300, 120));
}

// The bare view has no extension component and no container below it. Both are optional: the
// display still shows and hides, and the log only lacks the two panel lines.
TEST_F(QuitConsequencesTest, AViewWithoutExtensionOrAreaStillShowsAndCloses) {
    engine::GameObject* bare = engine.CreateGameObject("Bare");
    Dialog* plain = bare->AddComponent<Dialog>();
    Add(std::make_shared<LifePlugin>("life", true));
    RunToEnd(controller.Show(*plain));
    RunToEnd(controller.Close(*plain, true));
    EXPECT_EQ(Log(), (std::vector<std::string>{"life created", "life shown", "life hidden, keep playing"}));
}

TEST(PlayLevelSystemBuilder, BuildsOneControllerForTheRun) {
    core::reflection::ScopedRegistry registry;
    RegisterQuitConsequencesTypes(registry.Get());
    const auto system = std::dynamic_pointer_cast<PlayLevelSystem>(PlayLevelSystemBuilder().Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->QuitConsequencesController, nullptr);
    // The announced type must match what Build returned above, as both are compared with
    // PlayLevelSystem.
    EXPECT_EQ(PlayLevelSystemBuilder().GetSystemType(), core::reflection::TypeOf<PlayLevelSystem>());
}

}  // namespace QuitTests
