// The button-area model: categories, registrations following the pushed areas, and the order the
// "ButtonAreaCategoryConfig" section gives each category.
#include "tests/game/screens/widgets/buttonarea/ButtonAreaTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

namespace buttonarea_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Category = ba::ButtonAreaCategory;

// Categories compare by exact ID, and one made without an ID differs from None, whose ID is the
// empty string.
TEST(ButtonAreaCategoryTest, ConvertsComparesExactlyAndHashesItsId) {
    const Category lives = std::string("Lives");
    EXPECT_EQ(lives, Category::Lives);
    EXPECT_EQ(std::string(lives), "Lives");
    EXPECT_FALSE(Category("lives") == Category::Lives) << "letter case counts";
    EXPECT_EQ(Category::None.ToString(), "");
    EXPECT_FALSE(Category() == Category::None) << "no ID is not the empty ID";
    EXPECT_EQ(Category().GetHashCode(), 0u);
    // The ID's standard hash times 397, in unsigned arithmetic, so an overflow simply wraps
    // around.
    EXPECT_EQ(Category::Coins.GetHashCode(), std::hash<std::string>{}("Coins") * 397u);
    // The std::hash specialization has to agree with GetHashCode(), so both give the same key in
    // hashed containers.
    EXPECT_EQ(std::hash<Category>{}(Category::Coins), Category::Coins.GetHashCode());
    // Pins the exact spelling of the named IDs, since configuration sections refer to categories
    // by these strings.
    const std::vector<std::pair<Category, std::string>> named = {
        {Category::None, ""},         {Category::Lives, "Lives"},   {Category::Coins, "Coins"},
        {Category::Stars, "Stars"},   {Category::MainLevel, "MainLevel"}, {Category::Tasks, "Tasks"},
        {Category::Features, "Features"}, {Category::MapLeft, "MapLeft"}, {Category::Settings, "Settings"}};
    for (const auto& [category, id] : named) EXPECT_EQ(category.ID, id);
}

class ButtonAreaModelTest : public ButtonAreaTest {
protected:
    // Registers with callbacks that log "<tag>:created", "<tag>:destroyed" and "<tag>:clicked".
    void Register(const Category& category, ba::ButtonAreaButton& buttonTemplate, const std::string& tag) {
        // The callbacks run long after this call returns, so each keeps its own copy of `tag`.
        model.RegisterButton(
            category, buttonTemplate, [this, tag](ba::ButtonAreaButton*) { log.push_back(tag + ":created"); },
            [this, tag](ba::ButtonAreaButton*) { log.push_back(tag + ":destroyed"); }, [this, tag] { log.push_back(tag + ":clicked"); });
    }
    // The model's area changes as "<button template>><area>".
    void WatchMoves() {
        // Records moves from this call on. Tests therefore call it before or after pushing areas,
        // depending on whether those first moves matter to them.
        subscriptions += model.ButtonChangedArea().Subscribe([this](ba::ButtonAreaButton* button, ba::ButtonArea* area) {
            moves.push_back(button->name() + ">" + area->gameObject()->name());
        });
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        // Takes the name from the template and not from the instance, which is null while no
        // matching area is pushed.
        for (const auto& registration : model.Registrations()) names.push_back(registration->Template()->gameObject()->name());
        return names;
    }

    // `repository` belongs to the base fixture, so it is already built when this initializer uses
    // it.
    ba::ButtonAreaModel model{repository};
    std::vector<std::string> log;
    std::vector<std::string> moves;
    engine::Subscriptions subscriptions;
};

TEST_F(ButtonAreaModelTest, TheSectionReadsItsKeysAndStartsEmpty) {
    // The three entries cover a lower-case category, a missing category and a missing button list.
    auto config = JsonSerializer::Decode<std::shared_ptr<ba::ButtonAreaCategoryConfig>>(
        R"({"buttonsPerAreaCategory": [{"category": "lives", "buttons": ["a", "b"]}, {"buttons": ["c"]}, {"category": "Lives"}]})");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->ButtonsPerAreaCategory.size(), 3u);
    EXPECT_EQ(config->ButtonsPerAreaCategory[0].Category, "lives");
    EXPECT_THAT(config->ButtonsPerAreaCategory[0].Buttons, ElementsAre("a", "b"));
    ASSERT_NE(config->ButtonsFor(Category::Lives), nullptr);
    // Entry 2 spells "Lives" exactly but has no buttons. Getting "a" and "b" shows that the search
    // ignores case and stops at entry 0.
    EXPECT_THAT(*config->ButtonsFor(Category::Lives), ElementsAre("a", "b")) << "the first entry, ignoring case";
    // None has the empty ID, and an absent category is not treated as equal to it.
    EXPECT_EQ(config->ButtonsFor(Category::None), nullptr) << "an entry without a category matches none";
    EXPECT_THAT(config->ButtonsPerAreaCategory[2].Buttons, IsEmpty());
    EXPECT_THAT(ba::ButtonAreaCategoryConfig().ButtonsPerAreaCategory, IsEmpty());
}

TEST_F(ButtonAreaModelTest, AButtonFollowsTwoAreasAndIsDestroyedWithTheLast) {
    WatchMoves();
    Register(Category::Coins, Template("Coins"), "coins");
    ba::ButtonArea* map = Area("Map", Category::Coins);
    ba::ButtonArea* dialog = Area("Dialog", Category::Coins);
    // Refers to the registration object itself, which stays put as long as the button is
    // registered. Its Instance() changes as areas are pushed and popped.
    const auto& registration = *model.Registrations().front();

    // The first matching area creates the instance.
    model.PushArea(map);
    ASSERT_NE(registration.Instance(), nullptr);
    ba::ButtonAreaButton* instance = registration.Instance();
    EXPECT_NE(instance, &Template("Coins")) << "an instance, not the template";
    // The second area takes over the same instance, and popping it hands the instance back to the
    // map. Neither step calls the created or destroyed callback again.
    model.PushArea(dialog);
    model.PopArea(dialog);
    EXPECT_EQ(registration.Instance(), instance);
    EXPECT_THAT(log, ElementsAre("coins:created"));
    model.PopArea(map);
    EXPECT_EQ(registration.Instance(), nullptr);
    EXPECT_THAT(log, ElementsAre("coins:created", "coins:destroyed"));
    // The third entry is the way back after the dialog's pop. The final destruction is not
    // reported as a move.
    EXPECT_THAT(moves, ElementsAre("Coins>Map", "Coins>Dialog", "Coins>Map"));
}

TEST_F(ButtonAreaModelTest, AButtonRegisteredWhileAreasArePushedIsMadeAtOnceAndEndsInTheNewest) {
    WatchMoves();
    // Two Coins areas with a Lives area between them, so the replay on registration has something
    // to skip.
    model.PushArea(Area("Map", Category::Coins));
    model.PushArea(Area("Other", Category::Lives));
    model.PushArea(Area("Dialog", Category::Coins));
    Register(Category::Coins, Template("Coins"), "coins");
    EXPECT_THAT(log, ElementsAre("coins:created"));
    // A late registration goes through the matching areas from oldest to newest, as if it had been
    // there from the start. It is created once, in the first, and ends in the last.
    EXPECT_THAT(moves, ElementsAre("Coins>Map", "Coins>Dialog"));
}

TEST_F(ButtonAreaModelTest, AnInstanceAreaTakesOnlyTheRegistrationOfItsOwnTemplate) {
    WatchMoves();
    Template("Coins");
    Register(Category::Stars, Template("Coins"), "coins");
    Register(Category::Lives, Template("Hearts"), "hearts");
    // The area's category matches "Hearts" and its template matches "Coins", which is registered
    // for Stars. A template name on the area takes precedence, so "Coins" is made and "Hearts" is
    // not.
    model.PushArea(Area("Slot", Category::Lives, "Buttons/Coins"));
    EXPECT_THAT(log, ElementsAre("coins:created")) << "whatever the categories";
    EXPECT_THAT(moves, ElementsAre("Coins>Slot"));
}

TEST_F(ButtonAreaModelTest, ClicksReachTheFeature) {
    Register(Category::Coins, Template("Coins"), "coins");
    model.PushArea(Area("Map", Category::Coins));
    // Drops the "coins:created" entry, so that only the click remains to be compared.
    log.clear();
    model.Registrations().front()->Instance()->ButtonClicked(OmbrelUI::UIEvent{});
    EXPECT_THAT(log, ElementsAre("coins:clicked"));
}

TEST_F(ButtonAreaModelTest, TheConfigurationOrdersItsCategoryByPriorityIdsAndKeepsTheRestBehind) {
    // The section says "lives" and still applies to Category::Lives, because the section's lookup
    // ignores case.
    Configure(R"({"buttonsPerAreaCategory": [{"category": "lives", "buttons": ["b", "a", "b"]}]})");
    // Registered out of order on purpose. In the Lives group "b" ranks first and "a" second, while
    // "Plain" without an ID and "Unlisted" with an unknown one follow in the order they were
    // registered.
    Register(Category::Lives, Template("Plain"), "plain");
    Register(Category::Lives, Template("A", "a"), "a");
    // Has the listed ID "a" but belongs to Coins, so the Lives list must not rank it among the
    // Lives buttons.
    Register(Category::Coins, Template("Coin", "a"), "coin");
    Register(Category::Lives, Template("Unlisted", "zzz"), "unlisted");
    Register(Category::Lives, Template("B", "b"), "b");
    // The category differs from Lives by case alone. The same section entry is found for it, yet
    // its button is not sorted in with the Lives ones.
    Register(Category("lives"), Template("LowerA", "a"), "lower");
    // "b" listed twice counts once; "lives" is a category of its own, ordered apart.
    EXPECT_THAT(Order(), ElementsAre("Coin", "B", "A", "Plain", "Unlisted", "LowerA"));

    WatchMoves();
    model.PushArea(Area("Bar", Category::Lives));
    // The area is filled in the sorted order. "LowerA" stays out, because areas and registrations
    // match by exact category.
    EXPECT_THAT(moves, ElementsAre("B>Bar", "A>Bar", "Plain>Bar", "Unlisted>Bar"));
}

TEST_F(ButtonAreaModelTest, AConfigurationReceivedWhileButtonsShowChangesOnlyAreasPushedAfterwards) {
    Register(Category::Lives, Template("A", "a"), "a");
    Register(Category::Lives, Template("B", "b"), "b");
    WatchMoves();
    model.PushArea(Area("Map", Category::Lives));
    // Sorts the registrations again at once, but leaves the instances in the area already pushed
    // as they are.
    Configure(R"({"buttonsPerAreaCategory": [{"category": "Lives", "buttons": ["b"]}]})");
    EXPECT_THAT(Order(), ElementsAre("B", "A"));
    EXPECT_THAT(moves, ElementsAre("A>Map", "B>Map")) << "nothing moved on the update";
    model.PushArea(Area("Dialog", Category::Lives));
    // The new area takes B before A. The order of moves matters because the controller adds each
    // button as the area's last child.
    EXPECT_THAT(moves, ElementsAre("A>Map", "B>Map", "B>Dialog", "A>Dialog"));
}

TEST_F(ButtonAreaModelTest, UnregisteringATemplateRegisteredTwiceRemovesTheFirstRegistrationOnly) {
    ba::ButtonAreaButton& coins = Template("Coins");
    Register(Category::Coins, coins, "first");
    // Registering a template again adds a second registration with its own callbacks and its own
    // instance.
    Register(Category::Coins, coins, "second");
    model.PushArea(Area("Map", Category::Coins));
    model.PushArea(Area("Dialog", Category::Coins));
    log.clear();
    // The template fits both registrations, and the older one goes.
    model.UnregisterButton(coins);
    EXPECT_THAT(log, ElementsAre("first:destroyed")) << "moved back through the earlier area, destroyed at the last";
    ASSERT_EQ(model.Registrations().size(), 1u);
    // The second registration keeps its instance, since both Coins areas are still pushed.
    EXPECT_NE(model.Registrations().front()->Instance(), nullptr);

    Register(Category::Lives, Template("Hearts"), "hearts");
    log.clear();
    // Removes what is left of the category, while the Lives registration stays. "Hearts" never had
    // an instance, because no Lives area was pushed.
    model.UnregisterButtons(Category::Coins);
    EXPECT_THAT(log, ElementsAre("second:destroyed"));
    EXPECT_THAT(Order(), ElementsAre("Hearts"));
}

TEST_F(ButtonAreaModelTest, AnAreaPoppedTwiceOrDestroyedWhilePushedLetsItsButtonGoOnce) {
    Register(Category::Coins, Template("Coins"), "coins");
    ba::ButtonArea* map = Area("Map", Category::Coins);
    ba::ButtonArea* dialog = Area("Dialog", Category::Coins);
    model.PushArea(map);
    model.PushArea(dialog);
    // Subscribed after both pushes, so the list starts with the first pop.
    WatchMoves();
    model.PopArea(dialog);
    // The dialog is no longer pushed, so this does nothing. Were it to take off the newest area
    // instead, the map would go and the button would be destroyed here.
    model.PopArea(dialog);
    EXPECT_THAT(moves, ElementsAre("Coins>Map"));
    EXPECT_THAT(log, ElementsAre("coins:created"));

    // Nobody calls PopArea for the map. Its destruction alone has to release the button, and the
    // immediate form makes that visible without running a frame.
    engine::Object::DestroyImmediate(map->gameObject());
    EXPECT_THAT(log, ElementsAre("coins:created", "coins:destroyed"));
    EXPECT_THAT(model.PushedAreas(), IsEmpty()) << "a destroyed area leaves the model";
    // A registration goes through the pushed areas, so a map still listed would make a button in a
    // destroyed object.
    Register(Category::Coins, Template("More"), "more");
    EXPECT_THAT(log, ElementsAre("coins:created", "coins:destroyed")) << "no area left to make it in";
}

}  // namespace
}  // namespace buttonarea_test
