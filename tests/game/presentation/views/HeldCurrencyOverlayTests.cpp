// The currency overlay a level dialog holds: obtained on the dialog's layer, its coin counter heard
// only while the dialog listens, and given back on release; without a shown dialog, nothing at all.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "game/presentation/views/HeldCurrencyOverlay.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace leveldialogs {
namespace {

// Runs the overlay holder against a real view manager with template views, unlike the dialog tests
// that load views by hand. The fixture registers a small overlay with one coin button, and the
// tests fire that button to see whether the dialog hears it. The order is obtain, listen, stop,
// release, with frames stepped where the manager needs time to show or remove a view.
class HeldCurrencyOverlayTest : public toolkit_test::ViewsTest {
protected:
    HeldCurrencyOverlayTest() {
        widgets::RegisterGameWidgetsComponents(engine.registry());
        AddTemplate("ViewA");
        AddTemplate("CurrencyOverlay", R"({"blockOtherViews": false})",
                    R"([{"name": "CoinBar", "components": [{"class": "UIButton"}, {"class": "CoinsButton"}]}])");
        UseViewTable({"ViewA", "CurrencyOverlay"});
        OmbrelUI::RegisterView<widgets::CurrencyOverlay>(engine.registry(), "CurrencyOverlay", "Tests.CurrencyOverlay");
    }
    // Finds the button by object name and returns null when no overlay is in the scene.
    OmbrelUI::UIButton* CoinBar() {
        engine::GameObject* bar = engine.Find("CoinBar");
        return bar ? bar->GetComponent<OmbrelUI::UIButton>() : nullptr;
    }
};

TEST_F(HeldCurrencyOverlayTest, HearsTheCoinCounterOnlyWhileListeningAndGivesTheOverlayBack) {
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    Frames(2);
    auto& dialog = *static_cast<OmbrelUI::UIView*>(shown->View());
    // Holds nothing until Obtain is called with a dialog that the manager is showing.
    HeldCurrencyOverlay held;
    held.Obtain(dialog);
    ASSERT_NE(held.Get(), nullptr);
    EXPECT_EQ(manager->FindOverlay<widgets::CurrencyOverlay>(), held.Get());
    Frames(2);
    OmbrelUI::UIButton* bar = CoinBar();
    ASSERT_NE(bar, nullptr);

    int clicks = 0;
    bar->FireEvent();  // not listening yet
    held.ListenToCoinButton([&] { ++clicks; });
    held.ListenToCoinButton([&] { ++clicks; });  // a second focus replaces the first handler
    bar->FireEvent();
    held.StopListening();
    bar->FireEvent();
    EXPECT_EQ(clicks, 1);

    // Listens again on purpose, so that Release has to drop the handler itself with no
    // StopListening before it.
    held.ListenToCoinButton([&] { ++clicks; });
    held.Release(dialog);
    EXPECT_EQ(held.Get(), nullptr);
    // Fired before another frame runs. The button belongs to the overlay being given back, so the
    // pointer is not used after the frames below.
    bar->FireEvent();
    EXPECT_EQ(clicks, 1) << "a released overlay still reached the dialog";
    Frames(2);
    EXPECT_EQ(manager->FindOverlay<widgets::CurrencyOverlay>(), nullptr);
}

TEST_F(HeldCurrencyOverlayTest, ADialogThatIsNotShownHoldsNothing) {
    engine::GameObject* object = engine.CreateGameObject("ViewA");
    // Created directly on an object and not through the manager, so it counts as not shown.
    auto& dialog = *object->AddComponent<toolkit_test::ViewA>();
    HeldCurrencyOverlay held;
    held.Obtain(dialog);
    EXPECT_EQ(held.Get(), nullptr);
    int clicks = 0;
    // Listening and releasing without an overlay must do nothing: the handler does not run and no
    // overlay appears.
    held.ListenToCoinButton([&] { ++clicks; });
    held.Release(dialog);
    EXPECT_EQ(manager->FindOverlay<widgets::CurrencyOverlay>(), nullptr);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace leveldialogs
