// The game's main view parts: what a stage's reward element shows for its rewards, its chest, the
// reward bubble's one scale-in and its cut-short scale-out, the first column's hidden divider, and
// the shipped main view template carrying every part the extensions look for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/rendering/Collider.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"
#include "game/seasonpass/views/extensions/SeasonPassMainViewExtensions.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace seasonviews_test {
namespace {

namespace Game = Fablewick::SeasonPass;

// Builds small object trees by hand, attaches the game's extension components to them and checks
// which parts are switched on, where they stand and how they are scaled after each call or after
// some frames. The reward element fixture sets the element's fields directly, while the main view
// fixture leaves its extension to find its parts in the tree. The last test loads the shipped
// template instead and checks that the same fields are filled there. This display helper stands in
// for the game's and puts the item id into the amount text, so a label shows which reward it was
// given.
class Display final : public widgets::IInventoryDisplayHelper {
public:
    void SetSpriteForItem(OmbrelUI::UISprite&, const economy::InventoryItem&) override { ++sprites; }
    std::string GetFormattedQuantity(const economy::ItemAmount& amount) override { return std::to_string(amount.Amount) + " " + amount.ItemId; }
    int sprites = 0;
};

// A special reward is written with an empty item id and the special id set, as in the
// "golden-frame" row below.
SP::SeasonPassItemRewardData Item(const std::string& id, int amount, const std::string& special = "") {
    SP::SeasonPassItemRewardData reward;
    reward.ItemId = id;
    reward.Amount = amount;
    reward.SpecialItemId = special;
    return reward;
}

class RewardElementTest : public SeasonViewsEngineTest {
protected:
    RewardElementTest() {
        // The component types are registered before the first AddComponent that uses them.
        Game::RegisterSeasonPassMainViewExtensionComponents(engine.registry());
        engine::GameObject* root = engine.CreateGameObject("Element");
        element = root->AddComponent<Game::SeasonPassMainViewRewardElementExtension>();
        element->freeRewardBadge = Part("FreeRewardBadge", root);
        element->premiumRewardBadge = Part("PremiumRewardBadge", root);
        element->singleRewardPivot = Part("SingleReward", root);
        element->rewardIcon = Part("RewardIcon", element->singleRewardPivot.Get())->AddComponent<OmbrelUI::UISprite>();
        element->rewardAmount = Part("RewardAmount", element->singleRewardPivot.Get())->AddComponent<OmbrelUI::UILabel>();
        // The label must show the helper's text as it stands, without looking it up as a
        // localization term.
        element->rewardAmount->SetDontLocalize(true);
        element->singleItemRewardIcon = Part("SingleItemRewardIcon", element->singleRewardPivot.Get())->AddComponent<OmbrelUI::UISprite>();
        element->seasonPassRewardsPreview = Part("RewardsPreview", root);
        element->multipleRewardsPivot = Part("MultipleRewards", root);
        element->chestView = Part("Chest", element->multipleRewardsPivot.Get())->AddComponent<SP::SeasonPassChestView>();
        for (const char* name : {"WoodenChest", "GoldenChest"}) {
            engine::GameObject* chest = Part(name, element->chestView->gameObject());
            // The chest is chosen through this name, which has to match a name in the ChestsData
            // that Show passes in.
            chest->AddComponent<SP::SeasonPassChestNameToObjectMap>()->chestName = name;
            chests[name] = chest;
        }
        engine::GameObject* bubble = Part("RewardBubble", root);
        element->rewardBubble = bubble->AddComponent<Game::SeasonPassRewardBubble>();
        // The scaling is done on this child, so the tests read scale and visibility from the pivot
        // and not from the bubble's own object.
        element->rewardBubble->animationScalePivot = Part("AnimationScalePivot", bubble)->transform();
    }
    engine::GameObject* Part(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* part = engine.CreateGameObject(name);
        // With false the part keeps its local values under the new parent instead of its place in
        // the world.
        part->transform()->SetParent(parent->transform(), false);
        return part;
    }
    // Null counts as off. It reads the object's own switch and not its parents', so a part may
    // count as on beneath a hidden pivot; checks of inner parts make sense only once the pivot
    // itself is known to be on.
    static bool On(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool On(engine::GameObject* o) { return o && o->activeSelf(); }
    void Show(SP::SeasonPassRewardsConfig stage, SP::SeasonPassRewardsCategoryEnum category, bool claimed = false) {
        SP::SeasonPassMainViewRewardProperties properties;
        properties.Rewards = std::move(stage);
        properties.AlreadyClaimedFreeReward = claimed;
        // Ties the chest tiers to names: a stage whose chest is 2 gets "GoldenChest".
        properties.ChestsData = {SP::SeasonPassChestData(1, "WoodenChest", ""), SP::SeasonPassChestData(2, "GoldenChest", "")};
        // Initialize hands over the properties and the category first; ConfigureRewards, which is
        // given no rewards of its own, then works from them.
        element->Initialize(properties, category);
        element->ConfigureRewards(&display, true);
    }

    Game::SeasonPassMainViewRewardElementExtension* element = nullptr;
    std::map<std::string, engine::GameObject*> chests;
    Display display;
};

TEST_F(RewardElementTest, TheElementShowsWhatItsRewardsAre) {
    using Cat = SP::SeasonPassRewardsCategoryEnum;
    struct Case {
        std::string what;
        std::vector<SP::SeasonPassItemRewardData> free, premium;
        Cat category;
        // Badge, single pivot, icon with amount, single-item icon, preview, several.
        bool badge, single, iconAndAmount, singleIcon, preview, several;
        std::string amount;
    };
    // The first row has coins on the free side but asks for the premium side, so nothing may show:
    // the category picks the list. One booster uses the single-item icon and no amount, 500 coins
    // use the icon with "500 Coin", a special id brings up the preview, and three rewards replace
    // the single pivot with the chest.
    const std::vector<Case> cases{
        {"an empty premium list", {Item("Coin", 10)}, {}, Cat::Premium, false, false, false, false, false, false, ""},
        {"one booster", {Item("BoosterShield", 1)}, {}, Cat::Free, true, true, false, true, false, false, ""},
        {"500 coins", {}, {Item("Coin", 500)}, Cat::Premium, true, true, true, false, false, false, "500 Coin"},
        {"a special reward", {Item("", 1, "golden-frame")}, {}, Cat::Free, true, true, false, false, true, false, ""},
        {"three rewards", {Item("Coin", 5), Item("BoosterShield", 1), Item("Life", 2)}, {}, Cat::Free, true, false, false, false, false, true, ""},
    };
    // One element goes through all rows, so each Show also has to switch off what the row before
    // had turned on, such as the single pivot before the row with three rewards.
    for (const Case& c : cases) {
        SP::SeasonPassRewardsConfig stage;
        stage.Stage = 3;
        stage.FreeRewards = c.free;
        stage.PremiumRewards = c.premium;
        stage.FreeRewardChest = 2;
        // Emptied first, so text left from another row can't satisfy the check.
        element->rewardAmount->SetText("");
        Show(stage, c.category);
        const bool badge = c.category == Cat::Free ? On(element->freeRewardBadge.Get()) : On(element->premiumRewardBadge.Get());
        EXPECT_EQ(badge, c.badge) << c.what;
        // The badge of the other category stays off in every row, even when that category has
        // rewards of its own.
        EXPECT_FALSE(c.category == Cat::Free ? On(element->premiumRewardBadge.Get()) : On(element->freeRewardBadge.Get())) << c.what;
        EXPECT_EQ(On(element->singleRewardPivot.Get()), c.single) << c.what;
        // The inner parts keep their own switches while the pivot is off, so they are compared
        // only when it is shown.
        if (c.single) {
            EXPECT_EQ(On(element->rewardIcon.Get()) && On(element->rewardAmount.Get()), c.iconAndAmount) << c.what;
            EXPECT_EQ(On(element->singleItemRewardIcon.Get()), c.singleIcon) << c.what;
            EXPECT_EQ(On(element->seasonPassRewardsPreview.Get()), c.preview) << c.what;
            if (c.iconAndAmount) {
                EXPECT_EQ(element->rewardAmount->Text(), c.amount) << c.what;
            }
        }
        EXPECT_EQ(On(element->multipleRewardsPivot.Get()), c.several) << c.what;
    }
    // These checks read what the last row left behind: three free rewards with chest tier 2.
    EXPECT_TRUE(On(chests["GoldenChest"])) << "the chest of the stage's tier";
    EXPECT_FALSE(On(chests["WoodenChest"]));
    EXPECT_EQ(element->rewardBubble->Shown().size(), 3u) << "the bubble lists the category's rewards";
}

TEST_F(RewardElementTest, TheBubbleScalesInOnceAndACutScaleOutStartsFromFullSize) {
    SP::SeasonPassRewardsConfig stage;
    stage.FreeRewards = {Item("Coin", 5), Item("Life", 2)};
    Show(stage, SP::SeasonPassRewardsCategoryEnum::Free);
    engine::Transform* pivot = element->rewardBubble->animationScalePivot.Get();
    // Configuring the rewards leaves the bubble closed; it opens through ToggleToolTip.
    EXPECT_FALSE(pivot->gameObject()->activeSelf());
    element->ToggleToolTip(true);
    // Asking again while it is already opening must not start the scaling over, so the count below
    // stays at 1.
    element->ToggleToolTip(true);
    EXPECT_EQ(element->rewardBubble->ScaleInsStarted(), 1);
    EXPECT_TRUE(element->IsTooltipActive());
    // Five frames are enough to be under way but not finished, and the cut below needs exactly
    // such a half-open bubble.
    Frame(5);
    EXPECT_GT(pivot->localScale().x, 0.0f);
    EXPECT_LT(pivot->localScale().x, 1.0f);
    element->ToggleToolTip(false);
    // Read with no frame in between, so the jump happens inside the call. Scaling out then starts
    // from 1 whatever size had been reached.
    EXPECT_FLOAT_EQ(pivot->localScale().x, 1.0f) << "the cut scale-in jumps to full size";
    Frame(3);
    EXPECT_LT(pivot->localScale().x, 1.0f);
    // The pivot has to stay on while it shrinks, or the scale-out would not be seen.
    EXPECT_TRUE(pivot->gameObject()->activeSelf());
    Frame(30);
    EXPECT_FLOAT_EQ(pivot->localScale().x, 0.0f);
    // When the scale-out is over the pivot is switched off too, not just left at size 0.
    EXPECT_FALSE(pivot->gameObject()->activeSelf());
    EXPECT_FALSE(element->IsTooltipActive());
}

TEST_F(RewardElementTest, TheFirstColumnHasNoDivider) {
    engine::GameObject* column = engine.CreateGameObject("Column");
    auto* extension = column->AddComponent<Game::SeasonPassMainViewColumnTemplateExtension>();
    extension->divider = Part("Divider", column);
    SP::SeasonPassMainViewRewardProperties properties;
    // Stage 0 is in the list because it keeps its divider: the rule is the stage value 1, not "1
    // or lower". The same column is used again, so stage 2 also shows the divider coming back on.
    for (const auto& [stage, shown] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {0, true}}) {
        properties.Rewards.Stage = stage;
        extension->ConfigureRewards(properties);
        EXPECT_EQ(extension->divider->activeSelf(), shown) << stage;
    }
}

// A main view extension over a list whose first three children are columns, the third with its bar.
class MainViewExtensionTest : public SeasonViewsEngineTest {
protected:
    // Two sets of types are needed, the game's extensions and the base main view's components,
    // because MainView mixes both in one tree.
    MainViewExtensionTest() {
        Game::RegisterSeasonPassMainViewExtensionComponents(engine.registry());
        SP::RegisterSeasonPassMainViewComponents(engine.registry());
    }
    engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::Vector3 at = {}) {
        engine::GameObject* part = engine.CreateGameObject(name);
        part->transform()->SetParent(parent, false);
        // Set after the parent, so the position is local to it. With the parents here unscaled and
        // at the origin, a column's child stands at the column's x plus its own.
        part->transform()->SetLocalPosition(at);
        return part;
    }
    // Built with its parts first, so that its creation finds them.
    Game::SeasonPassMainViewExtension* MainView() {
        engine::GameObject* root = engine.CreateGameObject("MainView");
        engine::GameObject* list = Part("ListPanel", root->transform());
        auto* panel = list->AddComponent<OmbrelUI::UIListPanel>();
        // Takes the panel's own scroll root if there is one and makes one if not, so the columns
        // always have a parent that the panel knows of.
        engine::Transform* scroll = panel->ScrollRoot() ? panel->ScrollRoot() : Part("ScrollRoot", list->transform())->transform();
        panel->SetScrollRoot(scroll);
        for (int i = 0; i < 3; ++i) {
            // The columns stand at x 0, 100 and 200, so an x read later tells which column was
            // chosen.
            engine::GameObject* column = Part("Column" + std::to_string(i), scroll, {100.0f * static_cast<float>(i), 0.0f, 0.0f});
            engine::GameObject* free = Part("Free", column->transform(), {0.0f, -40.0f, 0.0f});
            auto* element = free->AddComponent<SP::SeasonPassMainViewRewardElement>();
            auto* template_ = column->AddComponent<SP::SeasonPassMainViewColumnTemplate>();
            template_->freePassReward = element;
            auto* extension = column->AddComponent<Game::SeasonPassMainViewColumnTemplateExtension>();
            // Each of the three columns gets a bar at the same height and half size, so it takes
            // the x of 200 to show that the third one was picked.
            engine::GameObject* bar = Part("ProgressionBar", column->transform(), {0.0f, 60.0f, 0.0f});
            bar->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
            extension->seasonPassProgressionBar = bar->AddComponent<SP::SeasonPassProgressionBar>();
        }
        // No field of the extension is set in this builder. It has to find these objects in the
        // tree, so their names are part of what is tested.
        engine::GameObject* panels = Part("TutorialFocusPanels", root->transform());
        Part("Top", panels->transform())->SetActive(false);
        Part("Bottom", panels->transform())->SetActive(false);
        // Both pivots start at z 7, unlike the columns at 0, so a copied z would be noticed.
        Part("FocusOnFirstReward", root->transform(), {0.0f, 0.0f, 7.0f});
        Part("FocusOnProgressBar", root->transform(), {0.0f, 0.0f, 7.0f});
        Part("TutorialListener", root->transform())->AddComponent<SP::SeasonPassTutorialListener>();
        Part("Timer", root->transform(), {0.0f, 0.0f, 0.0f});
        Part("PurchasedPassTimerPosition", root->transform(), {10.0f, 20.0f, 0.0f});
        Part("NonPurchasedPassTimerPosition", root->transform(), {-10.0f, 20.0f, 0.0f});
        return root->AddComponent<Game::SeasonPassMainViewExtension>();
    }
    bool PanelsShown(Game::SeasonPassMainViewExtension& view) {
        // True for an empty list as well, just like the check for hidden panels below, so the
        // tests also make sure that there are panels at all.
        return std::all_of(view.tutorialFocusPanels.begin(), view.tutorialFocusPanels.end(), [](const auto& p) { return p->activeSelf(); });
    }
    bool PanelsHidden(Game::SeasonPassMainViewExtension& view) {
        return std::none_of(view.tutorialFocusPanels.begin(), view.tutorialFocusPanels.end(), [](const auto& p) { return p->activeSelf(); });
    }
};

TEST_F(MainViewExtensionTest, TheCountdownStandsWhereThePassSaysAtCreation) {
    auto progression = std::make_shared<FakeProgression>();
    // The view is not handed the progression. The controller is the only one given it here, so it
    // has to live for as long as views are being made.
    Game::SeasonPassMainViewExtensionController controller(progression);
    for (const auto& [bought, x] : std::vector<std::pair<bool, float>>{{false, -10.0f}, {true, 10.0f}}) {
        // Set before the view is built, because the place is chosen at creation; a fresh view is
        // made for each value.
        progression->purchased = bought;
        Game::SeasonPassMainViewExtension* view = MainView();
        EXPECT_FLOAT_EQ(view->timer->position().x, x) << bought;
        EXPECT_FLOAT_EQ(view->timer->position().y, 20.0f) << bought;
    }
}

TEST_F(MainViewExtensionTest, TheFocusPanelsStandOverTheSecondColumnsRewardAndTheThirdsBarWhileTheTutorialRuns) {
    Game::SeasonPassMainViewExtension* view = MainView();
    ASSERT_EQ(view->tutorialFocusPanels.size(), 2u);
    // Starts the watch on the tutorial listener. The panels stay hidden after a frame because the
    // tutorial isn't running yet.
    view->UpdateVisuals();
    Frame();
    EXPECT_TRUE(PanelsHidden(*view));
    view->tutorialListener->IsRunningTutorial = true;
    Frame();
    EXPECT_TRUE(PanelsShown(*view));
    // The second column stands at x 100 and its free reward 40 below it, so the pivot ends at
    // (100, -40).
    EXPECT_FLOAT_EQ(view->focusOnFirstRewardPivot->position().x, 100.0f);
    EXPECT_FLOAT_EQ(view->focusOnFirstRewardPivot->position().y, -40.0f);
    EXPECT_FLOAT_EQ(view->focusOnFirstRewardPivot->position().z, 7.0f) << "the pivot keeps its own z";
    // The third column stands at x 200 with its bar 60 above.
    EXPECT_FLOAT_EQ(view->focusOnProgressBarPivot->position().x, 200.0f);
    EXPECT_FLOAT_EQ(view->focusOnProgressBarPivot->position().y, 60.0f);
    // The pivot takes on the bar's scale of 0.5 along with its position.
    EXPECT_FLOAT_EQ(view->focusOnProgressBarPivot->localScale().x, 0.5f);
    view->tutorialListener->IsRunningTutorial = false;
    Frame(2);
    EXPECT_TRUE(PanelsHidden(*view));
    // The end of the tutorial also ends the setup, so showing the focus again takes another
    // UpdateVisuals, as the next step does.
    EXPECT_FALSE(view->IsTutorialSetup());

    view->UpdateVisuals();
    view->tutorialListener->IsRunningTutorial = true;
    Frame();
    EXPECT_TRUE(PanelsShown(*view));
    view->gameObject()->SetActive(false);
    // Checked with no frame after the switch-off: a disabled view has to hide its panels at once,
    // not at the next update.
    EXPECT_TRUE(PanelsHidden(*view)) << "a disabled view ends the watch";
}

// The shipped template: a part missing or misnamed there would leave the game's view silently
// without its countdown, tutorial focus or rewards.
TEST_F(MainViewExtensionTest, TheShippedMainViewCarriesThePartsOfItsExtensions) {
    // The shipped template also names rendering, map button and reward components, so their types
    // are registered on top of the fixture's before it is instantiated.
    engine::RegisterRenderingComponents(engine.registry());
    SP::RegisterSeasonPassVisualsComponents(engine.registry());
    rewards::RegisterGameRewardsComponents(engine.registry());
    std::ifstream in(std::filesystem::path(BUBBLES_SOURCE_DIR) / "data/Bundles/season-pass/MainView/SeasonPassMainView.json");
    std::stringstream text;
    text << in.rdbuf();
    engine.RegisterTemplate("SeasonPassMainView", *engine::AssetValue::Parse(text.str()));
    auto* view = engine.Instantiate<SP::SeasonPassMainView>("SeasonPassMainView");
    ASSERT_NE(view, nullptr);
    // Called by hand, since the view comes from Instantiate and not from a pool.
    view->LoadedFromPool({});
    auto* extension = view->GetComponent<Game::SeasonPassMainViewExtension>();
    ASSERT_NE(extension, nullptr);
    // The extension and the base view must mean the same panel, or the focus would be placed over
    // columns from another list.
    EXPECT_EQ(extension->listPanel.Get(), view->ScrollContainer()) << "the base view's stage list";
    EXPECT_TRUE(extension->tutorialListener);
    EXPECT_TRUE(extension->timer && extension->timer->gameObject()->GetComponent<SP::SeasonPassTimer>());
    EXPECT_TRUE(extension->purchasedPassTimerPosition && extension->nonPurchasedPassTimerPosition);
    EXPECT_TRUE(extension->focusOnFirstRewardPivot && extension->focusOnProgressBarPivot);
    // Needed next to the hidden check, which an empty list would pass.
    EXPECT_FALSE(extension->tutorialFocusPanels.empty());
    EXPECT_TRUE(PanelsHidden(*extension)) << "no focus before the tutorial runs";
    // Each focus pivot's button sends its tap to the extension.
    for (const auto& [pivot, message] : {std::pair{extension->focusOnFirstRewardPivot.Get(), "FirstRewardFocusClicked"},
                                         std::pair{extension->focusOnProgressBarPivot.Get(), "ProgressBarFocusClicked"}}) {
        // The tap goes by object and method name, and a name is plain text that the compiler can't
        // check. So the test compares both and then sends the message for real.
        auto* button = pivot->gameObject()->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(button, nullptr) << message;
        EXPECT_TRUE(pivot->gameObject()->GetComponent<engine::BoxCollider>()) << message << ": a touch reaches it";
        EXPECT_EQ(button->receiver.Get(), extension->gameObject()) << message;
        EXPECT_EQ(button->methodName, message);
        // SendMessage returns how many handlers took the message, so 1 means that the name is
        // known to exactly one component. The argument travels in a std::any, so it has to hold
        // the UIEvent type.
        EXPECT_EQ(engine::SendMessage(button->receiver.Get(), button->methodName, std::any(OmbrelUI::UIEvent{button->gameObject(), {}})), 1) << message;
    }

    SP::SeasonPassMainViewColumnTemplate* column = view->ColumnTemplate();
    // The column template is switched on first, so that its parts are checked on an active object.
    column->gameObject()->SetActive(true);
    auto* columnExtension = column->GetComponent<Game::SeasonPassMainViewColumnTemplateExtension>();
    ASSERT_NE(columnExtension, nullptr);
    EXPECT_TRUE(columnExtension->divider);
    // The field holds a more general component type. The cast gives null both for a missing bar
    // and for a component of another type, and the next check catches either.
    auto* bar = dynamic_cast<SP::SeasonPassProgressionBar*>(columnExtension->seasonPassProgressionBar.Get());
    ASSERT_NE(bar, nullptr);
    // The bar's own button opens the points info through the bar's event.
    int barTaps = 0;
    // The subscription is kept in a variable so that it lasts until the tap has been counted.
    const auto tapped = bar->ProgressionBarClicked().Subscribe([&] { ++barTaps; });
    auto* barButton = bar->gameObject()->GetComponent<OmbrelUI::UIButton>();
    ASSERT_NE(barButton, nullptr);
    EXPECT_TRUE(bar->gameObject()->GetComponent<engine::BoxCollider>());
    // The button's message must reach one handler, and the count of 1 after it shows that this
    // handler raised the bar's event once.
    EXPECT_EQ(engine::SendMessage(barButton->receiver.Get(), barButton->methodName, std::any(OmbrelUI::UIEvent{barButton->gameObject(), {}})), 1);
    EXPECT_EQ(barTaps, 1);
    // The premium and the free side carry an element extension each and both need the full set of
    // parts, so the object's name is added to every failure.
    for (SP::SeasonPassMainViewRewardElement* side : {column->SeasonPassReward(), column->FreePassReward()}) {
        auto* element = side->GetComponent<Game::SeasonPassMainViewRewardElementExtension>();
        ASSERT_NE(element, nullptr) << side->gameObject()->name();
        const std::string name = side->gameObject()->name();
        EXPECT_TRUE(element->freeRewardBadge && element->premiumRewardBadge && element->lockIcon) << name;
        EXPECT_TRUE(element->singleRewardPivot && element->rewardIcon && element->rewardAmount && element->singleItemRewardIcon) << name;
        EXPECT_TRUE(element->seasonPassRewardsPreview && element->multipleRewardsPivot && element->chestView) << name;
        // Asserted and not just expected, because the next line reads a field through it.
        ASSERT_TRUE(element->rewardBubble) << name;
        EXPECT_TRUE(element->rewardBubble->animationScalePivot) << name;
    }
}

}  // namespace
}  // namespace seasonviews_test
