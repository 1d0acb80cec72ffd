// The placements and the "Placements" section: identifiers, the shipped section, each key's
// meaning and default, and the report of a placement that the section lacks.
#include "tests/game/screens/placements/PlacementFakes.h"

#include <gmock/gmock.h>

namespace placements_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A breakable identifier goes only to the breakable Run, a non-breakable one only to the other.
template <class P>
concept RunsBreakable = requires(IPlacementRunner& r, const P& p, Fibers::EnumeratorResult<bool> b) { r.Run(p, b); };
// The one-argument call is the whole non-breakable form: no result is passed, so a runnable in
// such a placement has no way to stop the flow.
template <class P>
concept RunsNonBreakable = requires(IPlacementRunner& r, const P& p) { r.Run(p); };
// Each identifier type is checked both ways, so adding an implicit conversion or a looser overload
// of Run stops the build rather than failing at run time.
static_assert(RunsBreakable<BreakablePlacementIdentifier> && !RunsBreakable<NonBreakablePlacementIdentifier>);
static_assert(RunsNonBreakable<NonBreakablePlacementIdentifier> && !RunsNonBreakable<BreakablePlacementIdentifier>);
// The base type is accepted by neither overload, so a pointer taken from GetPlacements() must be
// brought to its concrete type before it can be run.
static_assert(!RunsBreakable<PlacementIdentifier> && !RunsNonBreakable<PlacementIdentifier>);

TEST(PlacementIdentifierTest, FourPlacementsInDeclarationOrderAndTheEmptyStatesIdentifier) {
    PlacementEnumerator enumerator;
    std::vector<std::string> ids;
    for (const PlacementIdentifier* placement : enumerator.GetPlacements()) ids.push_back(placement->ID());
    EXPECT_THAT(ids, ElementsAre("PreAnimateAvatar", "PostAnimateAvatar", "SessionStart", "MapIdle"));
    EXPECT_EQ(enumerator.GetPlacements()[0], &PlacementIdentifier::PreAnimateAvatar);  // the same objects every call
    EXPECT_NE(dynamic_cast<const NonBreakablePlacementIdentifier*>(enumerator.GetPlacements()[0]), nullptr);
    // Index 0 is the sole non-breakable placement. A dynamic_cast of a pointer gives null on a
    // mismatch, so reordering the list fails here as well as in the ID check.
    for (int i = 1; i < 4; ++i) EXPECT_NE(dynamic_cast<const BreakablePlacementIdentifier*>(enumerator.GetPlacements()[i]), nullptr);
    EXPECT_EQ(StateObject::Null.RunnableId, "");
    EXPECT_EQ(StateObject::Null.PlacementIdentifier->ID(), "NullStateIdentifier");
}

// The shipped section's runnables, in the form each module gives them.
struct ShippedRunnable {
    // Must match the "ID" in the section exactly, since lookups are case-sensitive.
    const char* id;
    // Chooses the form to register: true gives CanBreakRunnable, false gives NoBreakRunnable.
    bool canBreak;
};
constexpr ShippedRunnable kShippedRunnables[] = {
    {"StarTournament", false},         {"SeasonPassActivation", true},    {"SeasonPassMainView", true},
    {"SeasonPassMainViewDeepLink", false}, {"SeasonPassTokens", false},   {"UserSupportNewMessages", false},
    {"IncompatibleVersionPlacement", true}, {"AvailableSpecialOffers", false}, {"LivesExchangeTutorial", false},
    {"EndlessOfferPopup", false},      {"AskForNotificationsPopup", false}, {"LogoutNatively", false},
    {"FacebookExpiringWarning", true}, {"UnsupportedAccountLogout", false}, {"EngagementRewards", false},
};

TEST_F(PlacementsTest, ShippedSectionListsEveryRunnableAndEveryPlacementRunsCleanly) {
    // Built directly because Build() would first download a document and replace the shipped
    // section. log->runningId therefore stays unset, and PlayTurn skips recording running IDs.
    system = std::static_pointer_cast<PlacementSystem>(
        PlacementSystemBuilder(configuration->configurationManager, viewManager, presentation, analytics).Build());
    // Registration needs the system built above and must finish before the first run. The default
    // Script shows no views and never sets breakFlow, which is why each breakable run below
    // answers false.
    for (const ShippedRunnable& shipped : kShippedRunnables) {
        if (shipped.canBreak) Register<CanBreakRunnable>(shipped.id);
        else Register<NoBreakRunnable>(shipped.id);
    }
    RunNonBreakable();
    for (const auto* placement : {&PlacementIdentifier::PostAnimateAvatar, &PlacementIdentifier::SessionStart, &PlacementIdentifier::MapIdle})
        EXPECT_FALSE(RunBreakable(*placement));
    // Every ID found its entry, and no can-break runnable is listed where it cannot run.
    EXPECT_THAT(ClientErrors(), IsEmpty());
    // 18 turns from 15 registered runnables: some of them take more than one turn, so this is not
    // the table's length.
    EXPECT_EQ(log->turns.size(), 2u + 8u + 6u + 2u);
}

TEST_F(PlacementsTest, SectionKeysAndTheirDefaults) {
    // Only the configuration is needed here, so the section is downloaded without building the
    // module, and system stays null.
    Download(R"({
        "PreAnimateAvatar": {"Unskippable": [{"ID": "NoFlags"}, {"ID": "ByName", "Enabled": true, "PlacementCategory": "Default"},
                                             {"ID": "ByNumber", "Enabled": true, "PlacementCategory": 1}]},
        "PostAnimateAvatar": {"ViewLimit": 3, "CategoryViewLimit": [{"ViewLimit": 2}, {"Category": "Default", "ViewLimit": 5}]},
        "SessionStart": {"ViewLimit": -4, "CategoryViewLimit": [{"Category": "Monetization", "ViewLimit": 0}]},
        "MapIdle": {"ViewLimit": 0, "Skippable": [{"ID": "S", "Enabled": false}]}
    })");
    // Reads through the same configuration manager that Download updates, so it sees the section
    // above.
    auto getter = std::make_shared<ConfigPropertyGetter<PlacementsConfig, PlacementConfigData>>(
        std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<PlacementsConfig>>(configuration->configurationManager));

    auto pre = getter->Get("PreAnimateAvatar");
    ASSERT_TRUE(pre);
    ASSERT_EQ(pre->UnskippableRunnables.size(), 3u);
    // "NoFlags" gives nothing but an ID: a missing "Enabled" reads as false and a missing
    // "PlacementCategory" as Monetization.
    EXPECT_FALSE(pre->UnskippableRunnables[0].Enabled);
    EXPECT_EQ(pre->UnskippableRunnables[0].Category, PlacementCategory::Monetization);
    EXPECT_EQ(pre->UnskippableRunnables[1].Category, PlacementCategory::Default);
    // The number 1 and the name "Default" give the same category.
    EXPECT_EQ(pre->UnskippableRunnables[2].Category, PlacementCategory::Default);
    EXPECT_THAT(pre->SkippableRunnables, IsEmpty());
    // A missing "ViewLimit" reads as 0, the same as an explicit 0, and ViewLimitProvider turns
    // both into kUnlimitedViews.
    EXPECT_EQ(pre->ViewLimit, 0);
    // A category limit entry without "Category" limits Monetization.
    EXPECT_EQ(getter->Get("PostAnimateAvatar")->CategoryViewLimits[0].Category, PlacementCategory::Monetization);
    // Property names compare exactly; other names are no property.
    EXPECT_EQ(getter->Get("mapidle"), nullptr);
    // Download writes "Version" beside the "Placements" section, not as a placement inside it.
    EXPECT_EQ(getter->Get("Version"), nullptr);

    struct LimitCase {
        const PlacementIdentifier* placement;
        int placementLimit, monetizationLimit, defaultLimit;
    };
    // PostAnimateAvatar has the only positive limits: 3 for the placement, 2 from the entry
    // without a category, 5 for Default. SessionStart's -4 and its Monetization limit of 0 both
    // become unlimited, and so does Default, which has no entry there.
    const LimitCase cases[] = {
        {&PlacementIdentifier::PreAnimateAvatar, kUnlimitedViews, kUnlimitedViews, kUnlimitedViews},  // keys absent
        {&PlacementIdentifier::PostAnimateAvatar, 3, 2, 5},
        {&PlacementIdentifier::SessionStart, kUnlimitedViews, kUnlimitedViews, kUnlimitedViews},  // negative, 0
        {&PlacementIdentifier::MapIdle, kUnlimitedViews, kUnlimitedViews, kUnlimitedViews},
    };
    ViewLimitProvider limits(getter);
    for (const LimitCase& c : cases) {
        // Names the placement in a failure, since all cases share the same checks.
        SCOPED_TRACE(c.placement->ID());
        EXPECT_EQ(limits.GetPlacementViewLimit(*c.placement), c.placementLimit);
        EXPECT_EQ(limits.GetCategoryViewLimit(*c.placement, PlacementCategory::Monetization), c.monetizationLimit);
        EXPECT_EQ(limits.GetCategoryViewLimit(*c.placement, PlacementCategory::Default), c.defaultLimit);
    }
    EXPECT_THAT(ClientErrors(), IsEmpty());  // limits of present placements report nothing
}

TEST_F(PlacementsTest, APlacementTheSectionLacksRunsNothingAndReportsOncePerList) {
    // Only MapIdle is present, so SessionStart is a known identifier without an entry.
    Build(R"({"MapIdle": {"Unskippable": [{"ID": "A", "Enabled": true}]}})");
    Register<CanBreakRunnable>("A", Script{1});
    // The run still ends normally and counts as not broken.
    EXPECT_FALSE(RunBreakable(PlacementIdentifier::SessionStart));
    EXPECT_THAT(log->turns, IsEmpty());
    // One report comes from the unskippable list and one from the skippable list. The closing bar
    // means that data1 is empty or absent.
    EXPECT_THAT(ClientErrors(), ElementsAre("PlacementsError|Could not locate config for placement SessionStart|",
                                            "PlacementsError|Could not locate config for placement SessionStart|"));
    // at() throws when the key is missing, so this checks both that the parameter exists and that
    // it has content.
    EXPECT_FALSE(analytics->events[0].Params.at("stackTrace").empty());
    EXPECT_EQ(analytics->events[0].OverrideEventTimestamp, -1);
    EXPECT_FALSE(analytics->events[0].OverrideSessionId.has_value());

    // Its limits count as unlimited, without a report.
    auto getter = std::make_shared<ConfigPropertyGetter<PlacementsConfig, PlacementConfigData>>(
        std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<PlacementsConfig>>(configuration->configurationManager));
    ViewLimitProvider limits(getter);
    EXPECT_EQ(limits.GetPlacementViewLimit(PlacementIdentifier::SessionStart), kUnlimitedViews);
    EXPECT_EQ(limits.GetCategoryViewLimit(PlacementIdentifier::SessionStart, PlacementCategory::Default), kUnlimitedViews);
    // Still the two reports from the run above; asking for limits added none.
    EXPECT_EQ(ClientErrors().size(), 2u);

    // The placement that is configured runs.
    EXPECT_FALSE(RunBreakable(PlacementIdentifier::MapIdle));
    EXPECT_THAT(log->turns, ElementsAre("A"));
}

// The module is built once and A stays registered throughout, so only the downloaded document
// differs between the two runs.
TEST_F(PlacementsTest, ANewConfigurationCountsAtTheNextLookUp) {
    Build(R"({"MapIdle": {"Unskippable": [{"ID": "A", "Enabled": true}]}})");
    Register<NoBreakRunnable>("A");
    RunBreakable(PlacementIdentifier::MapIdle);
    // A is now disabled, and the enabled "a" has no runnable under that exact ID.
    Download(R"({"MapIdle": {"Unskippable": [{"ID": "A", "Enabled": false}, {"ID": "a", "Enabled": true}]}})");
    RunBreakable(PlacementIdentifier::MapIdle);
    // The single turn is from the first run. A second "A" would mean that the old section was
    // still in use or that "a" had matched A regardless of case.
    EXPECT_THAT(log->turns, ElementsAre("A"));
}

}  // namespace
}  // namespace placements_test
