// The rewards widget's rows, the special reward display and the spotlight's choice of reward.
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "ui/toolkit/elements/UIElement.h"

namespace seasonviews_test {
namespace {

// Takes the place of a real row and writes down what the list controller adds to it, in order. The
// tests can then compare rows as text, without sprites or labels.
class TestRewardsRow final : public engine::Behaviour, public SP::ISeasonPassRewardsWidgetRow {
public:
    // The row template below names its component by this string, so the two must match.
    static constexpr std::string_view ClassName = "TestRewardsRow";
    // The id and the amount are joined by a space, so merged coins read "Coin 175". The display
    // helper is left untouched.
    void AddInventoryReward(widgets::IInventoryDisplayHelper&, const SP::SeasonPassItemRewardData& reward) override {
        entries.push_back(reward.ItemId + " " + std::to_string(reward.Amount));
    }
    // Only the item id is kept, with no amount, so an entry made here looks different from an
    // inventory one.
    void AddSpecialItem(SP::ISeasonPassSpecialRewardViewController&, const std::string& itemId, const std::string&) override { entries.push_back(itemId); }
    // The element is a separate component on the same object, so the row template has to list
    // both.
    OmbrelUI::UIElement* UIElement() override { return GetComponent<OmbrelUI::UIElement>(); }
    std::vector<std::string> entries;
};

// The test rows never ask for a sprite or a quantity text, so this only fills the constructor's
// argument.
class NoDisplay final : public widgets::IInventoryDisplayHelper {
public:
    void SetSpriteForItem(OmbrelUI::UISprite&, const economy::InventoryItem&) override {}
    std::string GetFormattedQuantity(const economy::ItemAmount&) override { return {}; }
};

// Hands the controller a row template and keeps the elements it gets back, which Rows then reads
// as text.
class TestWidget final : public SP::ISeasonPassRewardsWidget {
public:
    engine::GameObject* RowTemplate() override { return rowTemplate; }
    void Initialize(const std::vector<OmbrelUI::UIElement*>& value) override { content = value; }
    // Each row's entries, in order.
    std::vector<std::vector<std::string>> Rows() const {
        std::vector<std::vector<std::string>> rows;
        // Every element must be set and must sit beside a TestRewardsRow, so this may be called
        // only after Initialize has replaced the starting content.
        for (OmbrelUI::UIElement* element : content) rows.push_back(element->gameObject()->GetComponent<TestRewardsRow>()->entries);
        return rows;
    }
    engine::GameObject* rowTemplate = nullptr;
    // Starts with one null entry so that an empty list handed over by Initialize can be told from
    // no call at all.
    std::vector<OmbrelUI::UIElement*> content = {nullptr};
};

// Builds the list controller over the recording widget and row. Rows runs a list of rewards
// through it and gives back the text of each row.
class SeasonPassRewardsWidgetTest : public SeasonViewsEngineTest {
protected:
    SeasonPassRewardsWidgetTest() {
        // The class is described to the registry before the template that names it is loaded.
        engine.registry().Describe<TestRewardsRow>();
        engine.RegisterTemplate("Tests/RewardsRow", *engine::AssetValue::Parse(R"({"components": [{"class": "UIElement"}, {"class": "TestRewardsRow"}]})"));
        widget.rowTemplate = engine::LoadTemplateAsset("Tests/RewardsRow");
    }
    std::vector<std::vector<std::string>> Rows(const std::vector<SP::SeasonPassItemRewardData>& rewards) {
        list.Initialize(widget, rewards);
        return widget.Rows();
    }
    // Declared before the list because the list's initialiser uses it twice, once for the special
    // reward controller and once directly.
    std::shared_ptr<FakeSpecialRewards> registry = std::make_shared<FakeSpecialRewards>();
    SP::SeasonPassRewardsWidgetScrollListController list{std::make_shared<SP::SeasonPassSpecialRewardViewController>(registry),
                                                         std::make_shared<NoDisplay>(), registry};
    TestWidget widget;
};

using RowList = std::vector<std::vector<std::string>>;

// Coin appears three times and merges into 100 + 50 + 25 = 175. BoosterShield merges into 2 + 1 =
// 3 and goes to the second row, although it comes before UnlimitedLives in the input.
TEST_F(SeasonPassRewardsWidgetTest, CoinsAndUnlimitedLivesShareTheFirstRowMergedById) {
    EXPECT_EQ(Rows({Reward("Coin", 100), Reward("BoosterShield", 2), Reward("Coin", 50), Reward("UnlimitedLives", 3600), Reward("Coin", 25),
                    Reward("BoosterShield", 1)}),
              (RowList{{"Coin 175", "UnlimitedLives 3600"}, {"BoosterShield 3"}}));
}

// Seven different items make rows of 3, 3 and 1, and with no coins or lives there is no empty row
// in front. Merging looks at the item id alone, so two special rewards with an empty id become one
// entry with the amount 1 + 1 = 2, written as " 2".
TEST_F(SeasonPassRewardsWidgetTest, OtherItemsGoThreeToARow) {
    std::vector<SP::SeasonPassItemRewardData> seven;
    for (int i = 1; i <= 7; ++i) seven.push_back(Reward("Item" + std::to_string(i), i));
    EXPECT_EQ(Rows(seven), (RowList{{"Item1 1", "Item2 2", "Item3 3"}, {"Item4 4", "Item5 5", "Item6 6"}, {"Item7 7"}}));
    // Special rewards share the empty item id and merge among the other items.
    EXPECT_EQ(Rows({Reward("", 1, "frame"), Reward("", 1, "hat")}), (RowList{{" 2"}}));
}

TEST_F(SeasonPassRewardsWidgetTest, AnEmptyListGivesTheWidgetNoContent) {
    EXPECT_TRUE(Rows({}).empty());
    // Through the widget's own controller too.
    widget.content = {nullptr};
    // The list is a member of the fixture, so the shared pointer gets a deleter that does nothing.
    // A normal one would delete an object it does not own.
    SP::SeasonPassRewardsWidgetController controller(widget, std::shared_ptr<SP::ISeasonPassRewardsWidgetScrollListController>(&list, [](auto*) {}));
    controller.Initialize({});
    EXPECT_TRUE(widget.content.empty());
}

TEST(SeasonPassSpecialRewardView, ShowsOnlyANamedRewardInAPresenter) {
    // The variable has the same name as the namespace. This works because a name before :: is
    // looked up only among namespaces, types and templates.
    engine::Engine engine;
    auto registry = std::make_shared<FakeSpecialRewards>();
    SP::SeasonPassSpecialRewardViewController controller(registry);
    engine::GameObject* presenter = engine::GameObject::Create("Presenter");
    // An empty reward id and a missing presenter must each be enough to show nothing, so each is
    // tried with the other argument in order.
    controller.LoadAndShowSpecialReward(presenter, "", 3);
    controller.LoadAndShowSpecialReward(nullptr, "frame", 3);
    EXPECT_TRUE(registry->displayed.empty());
    controller.LoadAndShowSpecialReward(presenter, "frame", 3);
    EXPECT_EQ(registry->displayed, std::vector<std::string>{"frame@0"});
}

// Puts the last update into one string, so a single comparison covers the lock, the stage, the
// size and the badge.
class RecordingSpotlight final : public SP::ISeasonPassSpotlight {
public:
    // Only the width is recorded, cut to a whole number, and a null appearance adds nothing. A
    // locked stage 4 that is 320 wide with a silver badge reads "locked stage 4 320 badge_silver".
    void UpdateSpotlightVisuals(bool isLocked, const SP::ISeasonPassStageBadgeAppearance* appearance, int stageNumber, engine::Vector2 size) override {
        shown = std::string(isLocked ? "locked " : "") + "stage " + std::to_string(stageNumber) + " " + std::to_string(static_cast<int>(size.x)) +
                (appearance ? " " + appearance->SpriteAssetName() : "");
    }
    // With no presenter there is nowhere to put a model, which the last test relies on.
    engine::GameObject* ModelPresenter() override { return nullptr; }
    std::string shown;
};

// Stages are looked at in order for a special reward not yet collected, the premium one before the
// free one of the same stage, and free ones count only for a buyer. With premium stage 1
// collected, a buyer gets "free-1" while a non-buyer goes on to "premium-3".
TEST(SeasonPassSpotlightController, ChoosesTheNextRewardToCollectElseTheLastCollected) {
    using Mode = SP::SeasonPassSpotlightDisplayMode;
    auto data = std::make_shared<FakeDataProvider>();
    // The stages differ on purpose. Stage 1 has a special reward on both sides, with the premium
    // one behind a coin entry, stage 2 has only coins on the premium side, and stage 3 has nothing
    // on the free side.
    data->metadata->Rewards = {
        Stage(1, {Reward("", 1, "free-1", Mode::Small)}, {Reward("Coin", 10), Reward("", 1, "premium-1", Mode::Large)}),
        Stage(2, {Reward("", 1, "free-2", Mode::Small)}, {Reward("Coin", 10)}),
        Stage(3, {}, {Reward("", 1, "premium-3", Mode::Medium)}),
    };
    data->metadata->Rewards[2].StageBadge = SP::SeasonPassStageBadge::GOLD;
    struct Case {
        const char* what;
        bool purchased;
        std::set<int> free, premium;
        std::optional<std::string> special;
    } cases[] = {
        {"a non-buyer sees the first premium reward", false, {}, {}, "premium-1"},
        {"a non-buyer never sees free rewards", false, {}, {1}, "premium-3"},
        {"a buyer's free reward counts once the premium one is collected", true, {}, {1}, "free-1"},
        {"a buyer's free reward counts where the premium one has no spotlight", true, {1}, {1}, "free-2"},
        {"everything collected: the last one collected", true, {1, 2}, {1, 3}, "premium-3"},
        {"everything collected but the last premium: a free one", true, {1, 2}, {1}, "premium-3"},
    };
    // The progression is new for each case, so collected stages do not carry over, while the
    // reward data is shared.
    for (const Case& c : cases) {
        auto progression = std::make_shared<FakeProgression>();
        progression->purchased = c.purchased;
        progression->freeCollected = c.free;
        progression->premiumCollected = c.premium;
        // Choosing a reward needs only the progression and the data, so the badge table and the
        // special reward controller can be null here.
        SP::SeasonPassSpotlightController controller(progression, data, nullptr, std::make_shared<SP::SeasonPassSpotlightSizes>(), nullptr);
        const auto chosen = controller.ChooseSpotlightReward();
        // Whether there is a choice is compared first, so the check below never reads an empty
        // optional.
        ASSERT_EQ(chosen.has_value(), c.special.has_value()) << c.what;
        if (chosen) {
            EXPECT_EQ(chosen->Reward.SpecialItemId, *c.special) << c.what;
        }
    }
}

// One update fills the spotlight from a single premium reward, and a second one, after the rewards
// are gone, must leave it alone.
TEST(SeasonPassSpotlightController, FillsTheSpotlightLockedForANonBuyerAndLeavesItWithoutAChoice) {
    engine::Engine engine;
    auto data = std::make_shared<FakeDataProvider>();
    data->metadata->Rewards = {Stage(4, {}, {Reward("", 1, "premium-4", SP::SeasonPassSpotlightDisplayMode::Large)})};
    data->metadata->Rewards[0].StageBadge = SP::SeasonPassStageBadge::SILVER;
    auto badges = std::make_shared<SP::SeasonPassStageBadgeAppearanceData>(
        std::vector<SP::SeasonPassStageBadgeAppearance>{{SP::SeasonPassStageBadge::SILVER, nullptr, {"DefaultAtlas", "badge_silver"}}});
    auto sizes = std::make_shared<SP::SeasonPassSpotlightSizes>();
    // The reward asks for the large mode and only the large size is set here, so 320 in the result
    // shows that the size was picked by mode.
    sizes->spotlightSizeLarge = engine::Vector2(320, 320);
    auto registry = std::make_shared<FakeSpecialRewards>();
    auto progression = std::make_shared<FakeProgression>();
    SP::SeasonPassSpotlightController controller(progression, data, badges, sizes, std::make_shared<SP::SeasonPassSpecialRewardViewController>(registry));
    RecordingSpotlight spotlight;
    controller.UpdateSpotlight(spotlight);
    // The progression is left as created, with no pass bought, hence "locked". The stage number
    // comes from the reward's stage, and the sprite name from the table entry for SILVER.
    EXPECT_EQ(spotlight.shown, "locked stage 4 320 badge_silver");
    EXPECT_TRUE(registry->displayed.empty()) << "a spotlight without a presenter shows no model";
    data->metadata->Rewards.clear();
    // A marker text proves that no update reached the spotlight, since any call would overwrite
    // it.
    spotlight.shown = "unchanged";
    controller.UpdateSpotlight(spotlight);
    EXPECT_EQ(spotlight.shown, "unchanged");
}

}  // namespace
}  // namespace seasonviews_test
