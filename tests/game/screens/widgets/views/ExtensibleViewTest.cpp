// Extensible views and visuals: how each finds the game's extension component.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "game/screens/widgets/views/ExtensibleView.h"

namespace widgets_test {
namespace {

// The calls a module view makes into the game.
class IGreetingExtension {
public:
    virtual ~IGreetingExtension() = default;
    virtual std::string Greeting() const = 0;
};

// Both a component, so that AddComponent can put it on a game object, and the interface that the
// view and the visual look for.
class GreetingExtension : public engine::Behaviour, public IGreetingExtension {
public:
    // Differs between instances in the second test, to tell which object answered.
    std::string text = "hello";
    std::string Greeting() const override { return text; }
};

class GreetingView : public widgets::ExtensibleView<IGreetingExtension> {
public:
    // Not const, unlike the visual's Read below: the view keeps the extension it finds, while the
    // visual looks again on each read.
    IGreetingExtension* Read() { return Extension(); }
};

class GreetingVisual : public widgets::ExtensibleVisual<IGreetingExtension> {
public:
    IGreetingExtension* Read() const { return Extension(); }
};

class ExtensibleViewTest : public WidgetsTest {};

TEST_F(ExtensibleViewTest, WithoutAnExtensionEveryReadAnswersNoneUntilOneIsAdded) {
    auto* view = MakeWith<GreetingView>("View");
    auto* visual = MakeWith<GreetingVisual>("Visual");
    EXPECT_EQ(view->Read(), nullptr);
    // The miss is read twice because the view keeps what it finds. If it kept the null as well,
    // the extension added below would stay unseen.
    EXPECT_EQ(view->Read(), nullptr);
    EXPECT_EQ(visual->Read(), nullptr);
    auto* viewExtension = view->gameObject()->AddComponent<GreetingExtension>();
    auto* visualExtension = visual->gameObject()->AddComponent<GreetingExtension>();
    EXPECT_EQ(view->Read(), viewExtension);
    EXPECT_EQ(visual->Read(), visualExtension);
    // The templates' shared base lets code treat a view and a visual alike without knowing the
    // extension type.
    EXPECT_NE(dynamic_cast<widgets::IExtensibleVisual*>(view), nullptr);
    EXPECT_NE(dynamic_cast<widgets::IExtensibleVisual*>(visual), nullptr);
}

TEST_F(ExtensibleViewTest, TheViewKeepsItsFirstExtensionWhileTheVisualFollowsTheComponent) {
    auto* view = MakeWith<GreetingView>("View");
    auto* visual = MakeWith<GreetingVisual>("Visual");
    auto* first = view->gameObject()->AddComponent<GreetingExtension>();
    first->text = "first";
    auto* visualFirst = visual->gameObject()->AddComponent<GreetingExtension>();
    // This read is what makes the view keep the first extension. Without it, the view's first
    // lookup would come after the destruction and find the second one.
    ASSERT_EQ(view->Read(), first);
    ASSERT_EQ(visual->Read(), visualFirst);

    // Takes both components off their game objects, so a fresh lookup can reach no more than the
    // ones added next.
    engine.DestroyImmediate(first);
    engine.DestroyImmediate(visualFirst);
    auto* second = view->gameObject()->AddComponent<GreetingExtension>();
    second->text = "second";
    auto* visualSecond = visual->gameObject()->AddComponent<GreetingExtension>();
    // The kept extension is still the first object and still safe to call.
    ASSERT_NE(view->Read(), nullptr);
    EXPECT_EQ(view->Read()->Greeting(), "first");
    // The visual kept nothing from its earlier read, so it answers with the component that is
    // there now.
    EXPECT_EQ(visual->Read(), visualSecond);
}

}  // namespace
}  // namespace widgets_test
