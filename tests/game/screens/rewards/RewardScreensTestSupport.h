// Fixture of the reward screens' tests: a view manager over a fresh engine with the widgets and the
// rewards registered, an in-memory inventory and unlimited variants, and templates of a host view,
// the add-to-inventory view with a bottom booster bar and a top default bar, the currency overlay
// and the lives overlay.
#pragma once

#include "tests/game/screens/rewards/RewardsTestSupport.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/AddToInventoryView.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/RewardServices.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/frames/DefaultRewardTarget.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rewards_test {

// Takes the listed items (every item while the list is empty), with its own transform as where
// they land and its first label as their amount; counts how often its listeners were stopped.
class ListedItemsTarget : public engine::Behaviour, public widgets::IRewardTarget {
public:
    // Compared by exact id, so "BoosterShield_Unlimited" does not match a listed "BoosterShield".
    // Subclasses fill it in their constructor; left alone it stays empty and refuses nothing.
    std::vector<std::string> items;
    // Bumped by the three overrides below, so a test can check that listeners came back exactly
    // once rather than merely that they came back.
    int initialized = 0, disabled = 0, reenabled = 0;

    void Initialize() override { ++initialized; }
    // A refused item leaves the caller's pointer untouched; callers must look at the result before
    // they use it.
    bool TryGetTransformTarget(const economy::InventoryItem& item, engine::Transform*& target) override {
        if (!Takes(item)) return false;
        target = transform();
        return true;
    }
    // Stricter than the transform lookup: an item that is taken still yields false when no label
    // hangs below this object, and the out pointer is null then.
    bool TryGetAmountLabel(const economy::InventoryItem& item, OmbrelUI::UILabel*& label) override {
        if (!Takes(item)) return false;
        label = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
        return label != nullptr;
    }
    void DisableInventoryListeners() override { ++disabled; }
    void ReEnableInventoryListeners() override { ++reenabled; }

private:
    bool Takes(const economy::InventoryItem& item) const {
        return items.empty() || std::find(items.begin(), items.end(), item) != items.end();
    }
};

class BoosterTarget : public ListedItemsTarget {
public:
    // Leaves out "Coin" and "BoosterExtraMoves", so in the view template below those must land
    // somewhere other than the booster bar.
    BoosterTarget() { items = {"BoosterShield", "BoosterSuperAim", "BoosterSuperQueue"}; }
};
// Adds nothing to its base, but a class of its own gives the registry a second name, which the
// template of the top bar refers to.
class AnyItemTarget : public ListedItemsTarget {};

// The constructor prepares everything up to a visible host view, so a derived fixture may already
// use Host() in its own constructor. Tests then advance time by hand, either through Frames or
// through Step with a fiber.
class RewardScreensTest : public toolkit_test::ViewsTest {
protected:
    // Tolerances in the tests are given as multiples of this, since an event can only be noticed
    // at a frame boundary; a tenth of a second is ten frames.
    static constexpr float kFrame = 0.01f;

    // The order matters: component classes are registered before templates name them, templates
    // and the view table exist before the host view is shown.
    RewardScreensTest() {
        rewards::RegisterGameRewardsComponents(engine.registry());
        engine.registry().Register<BoosterTarget>("BoosterTarget");
        engine.registry().Register<AnyItemTarget>("AnyItemTarget");
        // The services are reached through static functions and so outlive one fixture. Resetting
        // here and again in the destructor keeps one test's unlimited items out of the next.
        rewards::RewardServices::Reset();
        rewards::RewardServices::Current().unlimitedItems = unlimited;
        // The widgets read the same inventory object the tests change, so an amount set in a test
        // body is what the coin and life counters show.
        widgets::WidgetServices::Current().inventory = inventory;
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();

        // The icon name is derived from the id, for example "icon_Coin" for "Coin", which lets a
        // test predict the sprite of a cell.
        auto meta = [this](const std::string& item) {
            auto data = std::make_shared<economy::InventoryItemMetaData>();
            data->iconSpriteName = "icon_" + item;
            inventory->SetMetaData(item, data);
        };
        for (const char* item : {"Coin", "Life", "UnlimitedLives", "BoosterShield", "BoosterSuperAim", "BoosterSuperQueue",
                                 "BoosterShield_Unlimited", "BoosterExtraMoves"})
            meta(item);

        // Both overlays below name this template as their coinPrefab, hearts included.
        Template("Coins/Coin", R"({"name": "Coin", "components": [{"class": "UISprite"}]})");
        Template("Rewards/Flying", R"({"name": "Flying", "components": [{"class": "UIElement"}, {"class": "UISprite"}]})");
        // The target component sits on the root and the label on a child, which is where
        // TryGetAmountLabel searches for it.
        Template("Rewards/BoosterBar", R"({"name": "BoosterBar", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 100]}}, {"class": "BoosterTarget"}],
            "children": [{"name": "Amount", "components": [{"class": "UILabel"}]}]})");
        Template("Rewards/AnyBar", R"({"name": "AnyBar", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 80]}}, {"class": "AnyItemTarget"}],
            "children": [{"name": "Amount", "components": [{"class": "UILabel"}]}]})");
        AddTemplate("ViewA");
        // Fields refer to children by name, so "Dim", "Boosters" and "Default" must match the
        // objects in the second text. Each bar is made by an instantiator from a template
        // registered above, and the booster bar is entry 0 of rewardTargets, an index the tests
        // rely on.
        AddTemplate("AddToInventoryView", R"({"flyingItemTemplate": "Rewards/Flying",
            "flyCurve": [[0, 0, 0, 0], [1, 1, 0, 0]], "itemHitCurve": [[0, 0, 0, 0], [1, 1, 0, 0]],
            "dimmedBackground": "Dim",
            "defaultTarget": {"instantiator": "Default", "screenLocation": 0},
            "rewardTargets": [{"instantiator": "Boosters", "screenLocation": 1}]})",
                    R"([{"name": "Dim", "components": [{"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "UISprite"}]},
                        {"name": "Boosters", "components": [{"class": "UIInstantiator", "fields": {"template": "Rewards/BoosterBar"}}]},
                        {"name": "Default", "components": [{"class": "UIInstantiator", "fields": {"template": "Rewards/AnyBar"}}]}])");
        AddTemplate("CurrencyOverlay", R"({"blockOtherViews": false})", R"([
            {"name": "Safe", "components": [{"class": "UISafeAreaElement"}], "children": [
                {"name": "CoinBar", "components": [{"class": "UIButton"}, {"class": "CoinsButton"}],
                 "children": [{"name": "CoinAmount", "components": [{"class": "UILabel"}]}]}]},
            {"name": "CoinFlights", "components": [{"class": "CoinsAnimator", "fields": {"coinPrefab": "Coins/Coin",
                "GiveCoinsCurve": [[0, 0, 0, 0], [1, 1, 0, 0]]}}]}])");
        // The child "Unlimited" is the object named by unlimitedLivesImage and starts inactive.
        AddTemplate("LivesOverlay", R"({"blockOtherViews": false})", R"([
            {"name": "Safe", "components": [{"class": "UISafeAreaElement"}], "children": [
                {"name": "LifeBar", "components": [{"class": "UIButton"}, {"class": "LifeBar", "fields": {"unlimitedLivesImage": "Unlimited"}}],
                 "children": [{"name": "LifeCount", "components": [{"class": "UILabel"}]}, {"name": "Unlimited", "active": false}]}]},
            {"name": "HeartFlights", "components": [{"class": "CoinsAnimator", "fields": {"coinPrefab": "Coins/Coin",
                "GiveCoinsCurve": [[0, 0, 0, 0], [1, 1, 0, 0]]}}]}])");
        UseTable({{"ViewA", "Tests.ViewA"}, {"AddToInventoryView", "Glents.AddToInventoryView"},
                  {"CurrencyOverlay", "CurrencyOverlay"}, {"LivesOverlay", "LivesOverlay"}});
        // Shown last because the manager needs the table just installed. The two frames pass
        // before a derived constructor or a test body touches the view.
        host = manager->ShowView<toolkit_test::ViewA>();
        Frames(2);
    }
    ~RewardScreensTest() override {
        rewards::RewardServices::Reset();
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    // GoogleTest's ASSERT macros return from the enclosing function and need it to return void,
    // hence a helper instead of code in the constructor. Text that fails to parse is reported and
    // not registered, while the constructor carries on.
    void Template(const std::string& name, const std::string& text) {
        auto description = engine::AssetValue::Parse(text);
        ASSERT_TRUE(description) << text;
        engine.RegisterTemplate(name, *description);
    }
    // The settings' view table with each class's full type name.
    void UseTable(const std::vector<std::pair<std::string, std::string>>& classesAndTypes) {
        std::string table = R"({"ViewInfoByName": {)";
        for (std::size_t i = 0; i < classesAndTypes.size(); ++i) {
            const auto& [c, type] = classesAndTypes[i];
            // ViewA with type Tests.ViewA becomes a row keyed "ViewA" whose AssetPath is
            // Assets/Resources/Views/ViewA.prefab. Names are pasted in unescaped, so they must not
            // hold quotes or backslashes. The comma comes before each row but the first.
            table += (i ? "," : "") + ("\"" + c + R"(": {"TypeName": ")" + type + R"(", "AssetPath": "Assets/Resources/Views/)" + c +
                                       R"(.prefab"})");
        }
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        // The two braces close the ViewInfoByName object and the outer one opened with the table.
        settings->settingsDataSerialized = table + "}}";
        OmbrelUI::UIProjectSettings::SetInstance(settings);
    }

    OmbrelUI::UIView* Host() const { return static_cast<OmbrelUI::UIView*>(host->View()); }
    // Returns null when the manager hands out no state, so callers should check before using the
    // view.
    rewards::AddToInventoryView* ShowAddToInventory() {
        auto state = manager->ShowView<rewards::AddToInventoryView>();
        Frames(2);
        return state ? state->View() : nullptr;
    }
    // One engine frame of kFrame seconds, then one step of the fiber; false once it has ended.
    static bool Step(engine::Engine& engine, Fibers::Fiber& fiber) {
        // The engine moves first so that the fiber sees the new time. A fiber therefore needs one
        // step of its own right after Start, before the first call here, as the grid tests do.
        engine.Step(kFrame);
        return fiber.Step();
    }

    // Built before the constructor body runs, so the body's assignment of the widgets' inventory
    // comes after it.
    widgets_test::ScopedWidgetState state{engine};
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<StandInUnlimitedItems> unlimited = std::make_shared<StandInUnlimitedItems>();
    std::shared_ptr<OmbrelUI::UIViewStateGeneric<toolkit_test::ViewA>> host;
};

}  // namespace rewards_test
