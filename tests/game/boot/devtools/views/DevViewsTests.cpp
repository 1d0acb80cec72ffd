// The developer views as shipped: each is made from its entry in the settings' view table, its
// template buttons reach its handlers, and every inventory change carries the tag "cheat"; the
// cheats module stays off.
#include <gtest/gtest.h>

#include "tests/game/boot/devtools/views/DevViewsFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/Transform.h"
#include "game/boot/devtools/views/AdTesterView.h"
#include "game/boot/devtools/views/ClientCheats.h"
#include "game/boot/devtools/views/DeveloperView.h"
#include "game/boot/devtools/views/GimmeView.h"
#include "game/boot/devtools/views/RegisterDeveloperViews.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace devviews_test {
namespace {

using VantrelModules::Foundation::ManagerRepository;
using Change = InventoryChange;

// The shipped gimme view with its claim animation replaced: it records how it was asked to
// animate and takes one frame.
class ScriptedGimmeView final : public devtools::GimmeView {
public:
    // Holds the two flags of each request, detach first and dimBackground second.
    std::vector<std::pair<bool, bool>> animations;

protected:
    // This is a plain function that returns a coroutine, so the request is recorded at the call
    // itself, before the animation's first frame. A test can read it right after the press.
    Fibers::Coroutine AnimateRewardGrid(bool detach, bool dimBackground) override {
        animations.emplace_back(detach, dimBackground);
        return OneFrame();
    }

private:
    // The single yield keeps the animation unfinished when the claim handler returns. That leaves
    // a moment in which the test can see the cart still full.
    static Fibers::Coroutine OneFrame() { co_yield nullptr; }
};

std::shared_ptr<economy::InventoryItemMetaData> Plain() { return std::make_shared<economy::InventoryItemMetaData>(); }
// The metadata's type is what marks a booster: the developer view's booster button grants the two
// items made here and passes over Coin and Life, which get the plain type.
std::shared_ptr<economy::InventoryItemMetaData> Booster() { return std::make_shared<devtools::BoosterItemMetaData>(); }

// Sets up the shipped view data with recording services behind it. The services are members, so
// they exist before the constructor body registers them.
class DevViewsTest : public toolkit_test::ViewsTest {
protected:
    DevViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // The settings instance is shared by the whole process, so one left by an earlier test is
        // dropped before this engine's views are looked up.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        rewards::RegisterGameRewardsComponents(engine.registry());
        devtools::RegisterDeveloperViewsComponents(engine.registry());
        // Registered under the shipped name, so the shipped template creates the scripted view and
        // the tests can control how long its claim animation takes.
        OmbrelUI::RegisterView<ScriptedGimmeView>(engine.registry(), "GimmeView", "GimmeView");

        core::reflection::Registry& types = core::reflection::Registry::Current();
        devtools::RegisterDeveloperViewsTypes(types);
        types.Interface<Vantrel::IUserSettings>("Vantrel.IUserSettings");
        types.Interface<VantrelModules::PuzzleGame::Gates::IGateManager>();
        Put<economy::IInventoryManager>(inventory);
        Put<devtools::ILivesRegeneration>(lives);
        // One object serves both ad interfaces, so interstitials and rewarded videos land in a
        // single log and their order can be compared.
        Put<Fablewick::DevTools::IInterstitialPresenter>(ads);
        Put<Fablewick::DevTools::IRewardedVideoPresenter>(ads);
        Put<Vantrel::IUserSettings>(settings);
        Put<VantrelModules::PuzzleGame::Gates::IGateManager>(gates);
        inventory->metaData = {{"Coin", Plain()}, {"BoosterShield", Booster()}, {"Life", Plain()}, {"BoosterSuperAim", Booster()}};
        // The recorder is put in place before the access point is initialised, so the game has no
        // moment in which it hands out a null dialog provider.
        DialogsOnlyGame::Dialogs() = dialogs;
        runtime::util::PuzzleGame::Initialize<DialogsOnlyGame>();
    }
    // Undoes the state that is static and would reach the next test: first the access point, then
    // the recorder it hands out, then the registered managers.
    ~DevViewsTest() override {
        runtime::util::PuzzleGame::Reset();
        DialogsOnlyGame::Dialogs().reset();
        ManagerRepository::Reset();
    }

    template <class T, class U>
    static void Put(const std::shared_ptr<U>& service) {
        // Registers the service under the interface's type, not its own, because the views ask by
        // interface. The cast goes up to a base, so the compiler rejects a service that doesn't
        // implement T.
        ManagerRepository::Register(std::static_pointer_cast<T>(service), core::reflection::TypeOf<T>());
    }
    template <class T>
    T* Show(std::shared_ptr<OmbrelUI::UIViewState>& state) {
        // The state is handed back through the parameter because a test needs it after the view
        // has closed, to read the closing result. Three frames give the show time to finish. The
        // pointer returned is null if nothing was shown or the view has another type.
        state = manager->ShowView<T>();
        Frames(3);
        return state ? dynamic_cast<T*>(state->View()) : nullptr;
    }
    // Fires the button's event directly, without pointer input, so a button on a hidden grid could
    // be pressed too. A failed ASSERT leaves this helper only; the calling test runs on.
    static void Press(const OmbrelUI::UIView& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject()->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->FireEvent();
    }
    static std::string LabelText(const OmbrelUI::UIView& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        auto* label = found ? found->gameObject()->GetComponent<OmbrelUI::UILabel>() : nullptr;
        // A missing label gives a text that names the path, so the caller's comparison fails with
        // a useful message and no null pointer is followed.
        return label ? label->Text() : "<no label at " + path + ">";
    }
    static int ClosedWith(const OmbrelUI::UIViewState& state) {
        // The pointer form of any_cast gives null for an empty or differently typed result and
        // doesn't throw. A view that closed without an int therefore shows as -1 and can't be
        // mistaken for the expected 0.
        const int* result = std::any_cast<int>(&state.ClosingResult());
        return result ? *result : -1;
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    ManagerRepository repository;
    std::shared_ptr<TaggedInventory> inventory = std::make_shared<TaggedInventory>();
    std::shared_ptr<FixedLivesRegeneration> lives = std::make_shared<FixedLivesRegeneration>();
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    std::shared_ptr<SyncCountingSettings> settings = std::make_shared<SyncCountingSettings>();
    std::shared_ptr<CountingGateManager> gates = std::make_shared<CountingGateManager>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
};

TEST_F(DevViewsTest, TheDeveloperViewGrantsWithTheCheatTagAndSyncsAfterEveryLife) {
    std::shared_ptr<OmbrelUI::UIViewState> state;
    devtools::DeveloperView* view = Show<devtools::DeveloperView>(state);
    ASSERT_NE(view, nullptr) << "no shipped template or table entry";

    Press(*view, "UseOneLifeButton");  // no life: twice the regeneration maximum of 5
    EXPECT_EQ(inventory->GetAmount("Life"), 10);
    // Written straight into the map, so it leaves no entry in the recorded calls compared below.
    inventory->amounts["Life"] = 3;
    Press(*view, "UseOneLifeButton");
    EXPECT_EQ(inventory->GetAmount("Life"), 2);
    // One sync for each of the two presses: setting the amount when there was no life counts as
    // much as consuming one.
    EXPECT_EQ(settings->syncs, 2);
    Press(*view, "AddCoinsButton");
    Press(*view, "AddFortunePindleButton");
    Press(*view, "AddBoostersButton");
    // The whole list is compared, so an extra change, another order or a missing tag fails too.
    // With no life left the amount is set to 2 * 5 = 10; with 3 lives one is consumed.
    EXPECT_EQ(inventory->calls, (std::vector<Change>{
                                      {"Set", "Life", 10, "cheat"},
                                      {"Consume", "Life", 1, "cheat"},
                                      {"Add", "Coin", 100, "cheat"},
                                      {"Add", "BonusDrop", 15, "cheat"},
                                      {"Add", "BoosterShield", 5, "cheat"},
                                      {"Add", "BoosterSuperAim", 5, "cheat"},
                                  }));

    Press(*view, "ResetGateTimerButton");
    EXPECT_EQ(gates->timerSetToNow, 1);
    // The real gimme view, whose pool the developer view's show finds.
    OmbrelUI::RegisterView<devtools::GimmeView>(engine.registry(), "GimmeView", "GimmeView");
    Press(*view, "GimmeButton");
    Frames(3);
    EXPECT_NE(engine.FindObjectOfType<devtools::GimmeView>(), nullptr);

    Press(*view, "CloseButton");
    Frames(3);
    EXPECT_EQ(ClosedWith(*state), 0);
}

TEST_F(DevViewsTest, TheGimmeCartTakesEachBatchAsPickedAndClaimingGrantsItInOrderThenEmptiesIt) {
    auto timed = std::make_shared<economy::InventoryItemMetaData>();
    // With this format 200 is shown as 3 * 60 + 20 seconds, 3m20s. Life has no metadata in this
    // test, and its amount is shown as a plain number.
    timed->quantityFormat = economy::QuantityFormat::Seconds;
    inventory->metaData = {{"Coin", timed}};
    std::shared_ptr<OmbrelUI::UIViewState> state;
    ScriptedGimmeView* view = Show<ScriptedGimmeView>(state);
    ASSERT_NE(view, nullptr) << "no shipped template or table entry";
    ASSERT_NE(view->rewardGrid.Get(), nullptr);
    const rewards::SagaRewardGrid& grid = *view->rewardGrid.Get();

    std::vector<std::string> items;
    for (const auto& item : view->AllPossibleItems()) items.push_back(item->ItemType);
    // The default grid's items come first and the booster grid's after them. The booster grid is
    // inactive at this point, so the search must not skip hidden objects.
    EXPECT_EQ(items, (std::vector<std::string>{"Coin", "Life", "BonusDrop", "BoosterShield", "BoosterSuperAim", "BoosterSuperQueue"}))
        << "both grids are searched";
    // The view opens on the default category; the category button further down swaps which of the
    // two grids is active.
    EXPECT_TRUE(view->defaultItemGrid->gameObject()->activeSelf());
    EXPECT_FALSE(view->boostersItemGrid->gameObject()->activeSelf());

    // Items at amount 0 are left out, so an untouched view adds no empty entries to the cart.
    Press(*view, "AddToCartButton");  // nothing picked
    EXPECT_TRUE(view->CurrentItemsCart().empty());
    EXPECT_TRUE(grid.Slots().empty());

    Press(*view, "DefaultItemGrid/Coin/MoreButton");  // step 100
    Press(*view, "DefaultItemGrid/Coin/MoreButton");
    Press(*view, "DefaultItemGrid/Life/LessButton");  // a fresh item goes below zero
    EXPECT_EQ(LabelText(*view, "DefaultItemGrid/Coin/RewardItem/Amount"), "3m20s") << "the metadata formats the amount";
    EXPECT_EQ(LabelText(*view, "DefaultItemGrid/Life/RewardItem/Amount"), "-1");
    Press(*view, "BoosterCategoryButton");
    EXPECT_FALSE(view->defaultItemGrid->gameObject()->activeSelf());
    EXPECT_TRUE(view->boostersItemGrid->gameObject()->activeSelf());
    Press(*view, "BoostersItemGrid/BoosterShield/MoreButton");
    Press(*view, "AddToCartButton");
    // Coin 200, Life -1 and BoosterShield 1 make three slots. An amount counts as picked when it
    // isn't 0, negative ones included, and the two items on the default grid are taken although
    // that grid is hidden by now.
    EXPECT_EQ(grid.Slots().size(), 3u);
    EXPECT_EQ(LabelText(*view, "DefaultItemGrid/Life/RewardItem/Amount"), "0") << "picked amounts go back to 0";

    Press(*view, "DefaultItemGrid/BonusDrop/MoreButton");
    Press(*view, "AddToCartButton");
    ASSERT_EQ(grid.Slots().size(), 1u) << "the grid shows the latest batch only";
    EXPECT_EQ(grid.Slots()[0].item.ItemId, "BonusDrop");
    // The cart keeps both batches, 3 + 1 = 4 entries, while the grid has been refilled with the
    // last one. Claiming has to work from the cart, not from what the grid shows.
    ASSERT_EQ(view->CurrentItemsCart().size(), 4u);

    Press(*view, "ClaimButton");
    // The grants are already made when the press returns, batch by batch in the order they were
    // added. Two presses at step 100 give 200 coins, and a single press gives 5 of BonusDrop.
    EXPECT_EQ(inventory->calls, (std::vector<Change>{
                                      {"Add", "Coin", 200, "cheat"},
                                      {"Add", "Life", -1, "cheat"},
                                      {"Add", "BoosterShield", 1, "cheat"},
                                      {"Add", "BonusDrop", 5, "cheat"},
                                  }));
    EXPECT_EQ(view->animations, (std::vector<std::pair<bool, bool>>{{false, true}})) << "not detached, dimmed";
    EXPECT_EQ(view->CurrentItemsCart().size(), 4u) << "emptied when the animation ends";
    // Lets the scripted one-frame animation run out; the cart and the grid are emptied after it,
    // not at the press.
    Frames(2);
    EXPECT_TRUE(view->CurrentItemsCart().empty());
    EXPECT_TRUE(grid.Slots().empty());

    Press(*view, "ClaimButton");  // an empty cart grants nothing and still animates
    Frames(2);
    EXPECT_EQ(inventory->calls.size(), 4u);
    EXPECT_EQ(view->animations.size(), 2u);
    // The flag has to fall again after an empty claim as well, or the view would go on looking
    // busy with nothing to show.
    EXPECT_FALSE(view->IsAnimating());

    Press(*view, "BoostersItemGrid/BoosterSuperAim/MoreButton");
    Press(*view, "AddToCartButton");
    // Clears both the cart and the grid at once, with no animation to wait for.
    Press(*view, "EmptyCartButton");
    EXPECT_TRUE(view->CurrentItemsCart().empty());
    EXPECT_TRUE(grid.Slots().empty());
    EXPECT_EQ(inventory->calls.size(), 4u) << "emptying grants nothing";

    Press(*view, "CloseButton");
    Frames(3);
    EXPECT_EQ(ClosedWith(*state), 0);
}

// A developer can read each developer screen: it stands on its panel, and each of its buttons
// shows on the panel with its caption.
TEST_F(DevViewsTest, EachDeveloperScreenDrawsItsPanelAndEachButtonWithItsCaption) {
    // Takes the view as a pointer so that a failed show is reported here and not dereferenced. The
    // ASSERTs leave the lambda only, so the remaining screens are still checked.
    const auto drawn = [&](OmbrelUI::UIView* view) {
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(view->gameObject()->name());
        // The frame is taken once and both the panel and its buttons are measured on it, so the
        // colours compared belong to the same picture.
        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        const engine::Transform* panel = view->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        // Near its top-left corner, where no part lies.
        const engine::Vector2 size = panel->gameObject()->GetComponent<OmbrelUI::UIElement>()->Size();
        // Positions are measured from the panel's centre with y upwards, so this is 20 units in
        // from the left and top edges. A panel of 600 by 800 would be sampled at (-280, 380).
        const engine::Vector3 corner = toolkit_test::OnScreen(*panel->gameObject(), {-size.x / 2 + 20, size.y / 2 - 20, 0});
        // This colour is the reference for the buttons below: a button whose face has the panel's
        // own colour counts as not drawn.
        const toolkit_test::Rgb under = toolkit_test::ColourAt(*frame, corner.x, corner.y);
        EXPECT_NE(under, (toolkit_test::Rgb{0, 0, 0})) << "the panel draws nothing";
        int buttons = 0;
        // Passing false leaves out buttons under inactive objects. The gimme view's hidden booster
        // grid draws nothing and would otherwise fail the colour checks.
        for (OmbrelUI::UIButton* button : view->gameObject()->GetComponentsInChildren<OmbrelUI::UIButton>(false)) {
            SCOPED_TRACE(button->gameObject()->name());
            const float halfHeight = button->GetComponent<OmbrelUI::UIElement>()->Size().y / 2;
            // Samples 4 units below the middle of the top edge, to meet the button's face and stay
            // clear of a caption around its centre.
            const engine::Vector3 edge = toolkit_test::OnScreen(*button->gameObject(), {0, halfHeight - 4, 0});
            EXPECT_NE(toolkit_test::ColourAt(*frame, edge.x, edge.y), under) << "the button draws nothing on the panel";
            // Asks for at least three colours in the band around the button's centre. A bare face,
            // even with one more flat colour beside it, has no more than two.
            EXPECT_GT(toolkit_test::ColoursAcross(*frame, *button->gameObject(), -16, 16), 2u) << "the caption draws nothing";
            ++buttons;
        }
        // Without this a view that has lost its buttons would pass, because the loop would have
        // nothing to check.
        EXPECT_GT(buttons, 0);
    };
    std::shared_ptr<OmbrelUI::UIViewState> developer, gimme, adTester;
    // Each screen is drawn and measured straight after its own show, before the next one opens.
    drawn(Show<devtools::DeveloperView>(developer));
    drawn(Show<ScriptedGimmeView>(gimme));
    drawn(Show<devtools::AdTesterView>(adTester));
}

TEST_F(DevViewsTest, TheAdTesterShowsTheVideosOutcomeAndLeavesTheMediationDebuggerAlone) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        ads->completed = watched;
        // The recorders live as long as the fixture, so they are cleared for the second pass;
        // otherwise its exact comparisons would also see the first pass's entries.
        ads->log.clear();
        dialogs->boxes.clear();
        std::shared_ptr<OmbrelUI::UIViewState> state;
        devtools::AdTesterView* view = Show<devtools::AdTesterView>(state);
        ASSERT_NE(view, nullptr) << "no shipped template or table entry";
        Press(*view, "RewardedVideoButton");
        Press(*view, "CloseButton");  // the outcome still shows after the view has gone
        Frames(3);
        EXPECT_EQ(ClosedWith(*state), 0);
        EXPECT_EQ(ads->log, (Log{"FetchAndShowRewardedVideo 'Debug' '' 0 10"}));
        // The flag given to the fake ads comes back as the text True or False. The last field is
        // empty, so the box has a single button.
        EXPECT_EQ(dialogs->boxes,
                  (std::vector<MessageBox>{{"Video completed", watched ? "Completed: True" : "Completed: False", "OK", std::nullopt}}));
    }

    std::shared_ptr<OmbrelUI::UIViewState> state;
    devtools::AdTesterView* view = Show<devtools::AdTesterView>(state);
    ASSERT_NE(view, nullptr);
    dialogs->boxes.clear();
    ads->log.clear();
    Press(*view, "MediationDebuggerButton");
    Press(*view, "InterstitialButton");
    Frames(3);
    // Two buttons were pressed but one entry is logged, the interstitial's. The debugger button
    // before it reaches neither the ad presenters nor, by the next two checks, the dialogs or the
    // inventory.
    EXPECT_EQ(ads->log, (Log{"FetchAndShowInterstitial 10"}));
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_TRUE(inventory->calls.empty());
}

// Shows nothing itself: records the template and parameters each show was asked for.
class RecordingPresenter final : public OmbrelUI::IViewPresenter {
public:
    // The first pointer is the template that was asked for, not a view made from it, so a test can
    // check its type without a view being created.
    std::vector<std::pair<const OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters>> shown;

protected:
    bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView* viewTemplate,
                          OmbrelUI::OptionalViewParameters parameters) override {
        shown.emplace_back(viewTemplate, std::move(parameters));
        // Reports success so that the caller takes the view as shown, though nothing is created.
        return true;
    }
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override {
        // A show of an existing instance is refused and leaves no record, so the list holds
        // template shows alone.
        return false;
    }
};

TEST_F(DevViewsTest, CheatsStayOffAndTheCheatButtonShowsItsTemplateWithoutParameters) {
    namespace cheats = Fablewick::ClientCheats;
    auto presenter = std::make_shared<RecordingPresenter>();
    cheats::ClientCheatsSystemBuilder builder(presenter);
    EXPECT_EQ(builder.GetSystemType(), core::reflection::TypeOf<cheats::ClientCheatsSystem>());
    // Build returns a general system type, so the cast both checks what was built and gives access
    // to the switch.
    const auto system = std::dynamic_pointer_cast<cheats::ClientCheatsSystem>(builder.Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->cheatsEnabled, nullptr);
    EXPECT_FALSE(system->cheatsEnabled->AreCheatsEnabled());

    // The button is given a view name but no presenter. The controller holds the presenter, so it
    // is created before the clicks and stays in scope until the last check.
    cheats::ShowViewCheatButtonController controller(presenter);
    engine::GameObject* object = engine.CreateGameObject("CheatButton");
    auto* button = object->AddComponent<cheats::ShowViewCheatButton>();
    button->view = "Developer/AdTesterView";
    // Sent by message name, the way a button's event reaches a component; a true result shows that
    // the name is bound to a handler. The second click below calls the method directly.
    ASSERT_TRUE(button->Receive("ButtonClicked", std::any{}));
    button->view = "Developer/NoSuchView";
    button->ButtonClicked();  // no template: nothing to show
    // Two clicks, one record: the unknown view name was dropped without a show and without an
    // exception. The ASSERT also guards the element access that follows.
    ASSERT_EQ(presenter->shown.size(), 1u);
    ASSERT_NE(presenter->shown[0].first, nullptr);
    EXPECT_NE(dynamic_cast<const devtools::AdTesterView*>(presenter->shown[0].first), nullptr);
    // The parameters have to be absent altogether, which is not the same as an empty set of
    // parameters.
    EXPECT_FALSE(presenter->shown[0].second.has_value());
}

}  // namespace
}  // namespace devviews_test
