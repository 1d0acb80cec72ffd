// The jars' pindle counts, placement and hand-out order, the bought cat's fill and the instant feed.
#include "tests/game/powers/BoosterFakes.h"

#include "game/powers/boosters/PindleJarBoosters.h"

namespace powers::testing {
namespace {

using board::LevelSession;
using board::MatchFlag;

// Records the jar's pindles and the order in which they are handed out.
class RecordingJar : public IPindleJarView {
public:
    // The rectangle is x, y, width, height, so this jar starts at the origin and is 100 wide and
    // 200 high.
    engine::Rect PindleArea() const override { return {0.0f, 0.0f, 100.0f, 200.0f}; }
    void SetPindleMovementHook(bool installed) override { hook = installed; ++hookChanges; }
    // Positions are stored in call order, which lets a test compare the order of creation with the
    // order of hand-out recorded in PindleHidden.
    void PindleCreated(const Pindle& p) override { created.push_back(p.localPosition); }
    engine::Vector3 PindleWorldPosition(const Pindle& p) const override { return p.localPosition; }
    void PindleHidden(const Pindle& p) override { handedOut.push_back(p.localPosition); }
    void GlassShown(bool shown) override { glass = shown; }
    // This coroutine, MoveGlass and HideJar finish without waiting, so the fake adds no animation
    // time and the frame counts measure the booster's own pacing.
    Fibers::Coroutine ShowJar() override { ++shown; co_return; }
    Fibers::Coroutine MoveGlass() override { co_return; }
    Fibers::Coroutine HideJar() override { ++hidden; co_return; }
    void DestroyPindles() override { ++destroyed; }

    bool hook = false;
    int hookChanges = 0;
    bool glass = false;
    int shown = 0, hidden = 0, destroyed = 0;
    std::vector<engine::Vector3> created, handedOut;
};

class JarGameView : public RecordingGameView, public IPindleJarGameView {
public:
    IPindleJarView* PindleJarView() override { return &jar; }
    RecordingJar jar;
};

class PindleJarTest : public BoosterFixture {
public:
    JarGameView jarView;
    // Follows the order of AvailablePowers, so a test that does not want to depend on that order
    // sorts the result first.
    std::vector<int> Values() {
        std::vector<int> out;
        for (auto* p : session->Powers()->AvailablePowers()) out.push_back(p->value);
        return out;
    }
};

TEST(PindleCounts, TheJarHalvesFromTheFirstCatAndTheFillUpTopsEveryCat) {
    GamePowers powers;
    powers.Initialize(20, {MatchFlag::Yellow, MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green});
    const auto cats = powers.AvailablePowers();
    PindleJarBoosterLogic jar;
    std::vector<int> counts;
    for (const auto& [color, n] : jar.PindlesToGive(cats)) counts.push_back(n);
    // After the first cat the count halves and rounds down: 11 / 2 = 5, 5 / 2 = 2, 2 / 2 = 1.
    EXPECT_EQ(counts, (std::vector<int>{11, 5, 2, 1}));

    // The list holds pointers, so these writes change the powers that the fill-up reads next.
    cats[0]->value = 20;
    cats[1]->value = 7;
    PindleJarFillUpBoosterLogic fill;
    counts.clear();
    for (const auto& [color, n] : fill.PindlesToGive(cats)) counts.push_back(n);
    // Each count is the maximum of 20 less the cat's value: 20 - 20 = 0, 20 - 7 = 13, and 20 for
    // the two empty cats. The full cat keeps its entry with a count of 0.
    EXPECT_EQ(counts, (std::vector<int>{0, 13, 20, 20}));
    EXPECT_TRUE(jar.PindlesToGive({}).empty());
}

TEST(PindlePlacement, FourColumnsAndRowsElevenPercentApart) {
    const engine::Rect area(10.0f, 20.0f, 100.0f, 200.0f);
    // Column centres: a quarter of the width is 25, and the first centre lies half of that past
    // the left edge, 10 + 12.5 = 22.5.
    const float xs[] = {22.5f, 47.5f, 72.5f, 97.5f};
    // Nine pindles fill two rows and open a third, so index 8 is back in the first column at y =
    // 20 + 2 * 22 = 64.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const engine::Vector3 p = PindlePosition(i, area);
        EXPECT_FLOAT_EQ(p.x, xs[i % 4]);
        EXPECT_FLOAT_EQ(p.y, 20.0f + 200.0f * 0.11f * static_cast<float>(i / 4));
    }
    // Index 40 falls in row 10, which at 11 percent a row would be y = 240; the expected 220 is
    // the far edge of the area.
    EXPECT_FLOAT_EQ(PindlePosition(40, area).y, 20.0f + 200.0f) << "rows stay inside the area";
}

TEST_F(PindleJarTest, JarHandsOutLastCreatedFirstOverItsDurationAndCleansUp) {
    level->enabledPowerupColors = std::vector<std::string>{"Red", "Blue"};
    LevelSession& s = Start();
    Begin(BoosterLogic::ResolveBoosterTemplate("PindleJarBoosterLogic", s, &jarView, env));
    // One step is enough for the booster to install the movement hook and create all its pindles,
    // before the feeding is run to its end.
    Frame();
    RecordingJar& jar = jarView.jar;
    EXPECT_TRUE(jar.hook);
    ASSERT_EQ(jar.created.size(), 16u);  // 11 + 5
    RunToEnd();
    std::vector<int> values = Values();
    // Sorted because the test fixes the two amounts but not which colour comes first.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{5, 11}));
    ASSERT_EQ(jar.handedOut.size(), 16u);
    // The x position repeats every four pindles, so z is compared as well to tell the last one
    // created from others in its column.
    EXPECT_EQ(jar.handedOut.front().x, jar.created.back().x);
    EXPECT_EQ(jar.handedOut.front().z, jar.created.back().z);
    EXPECT_FLOAT_EQ(jar.created[1].z, -0.01f);
    EXPECT_EQ(jar.shown, 1);
    EXPECT_EQ(jar.hidden, 1);
    // The hook was on after the first frame, so this shows that the run takes it off again.
    EXPECT_FALSE(jar.hook);
    EXPECT_EQ(jar.destroyed, 1);
}

TEST_F(PindleJarTest, FillUpStepsAreTheDurationOverThePindlesAndCatsNeverOverfill) {
    level->enabledPowerupColors = std::vector<std::string>{"Red", "Blue"};
    LevelSession& s = Start();
    auto cats = s.Powers()->AvailablePowers();
    cats[0]->value = 20;
    cats[1]->value = 7;
    // One cat is full and the other lacks 13, so with this frame length one pindle is due per
    // frame: about 13 frames plus the start and end steps.
    fibers.deltaTime = 1.0f / 13.0f;
    Begin(BoosterLogic::ResolveBoosterTemplate("PindleJarFillUpBoosterLogic", s, &jarView, env));
    const int frames = RunToEnd();
    EXPECT_EQ(Values(), (std::vector<int>{20, 20}));
    // Checked before the second run, because the same recording jar collects the pindles of both.
    EXPECT_EQ(jarView.jar.handedOut.size(), 13u);
    EXPECT_NEAR(frames, 14, 2) << "one pindle per 1/13 s";

    // A plain jar on full cats: the surplus pindles still fly, the cats stay at their maximum.
    Begin(BoosterLogic::ResolveBoosterTemplate("PindleJarBoosterLogic", s, &jarView, env));
    RunToEnd();
    EXPECT_EQ(Values(), (std::vector<int>{20, 20}));
}

TEST_F(PindleJarTest, JarWithoutCatsEndsAtOnceWithoutShowingTheJar) {
    // An explicitly empty list means no cats, unlike the untouched default, with which the
    // bought-cat test finds Red.
    level->enabledPowerupColors = std::vector<std::string>{};
    LevelSession& s = Start();
    Begin(BoosterLogic::ResolveBoosterTemplate("PindleJarBoosterLogic", s, &jarView, env));
    RunToEnd();
    EXPECT_EQ(jarView.jar.shown, 0);
    EXPECT_FALSE(jarView.jar.hook);
}

TEST_F(PindleJarTest, BoughtCatIsFilledAndActivatedOnlyWhenItIsInTheLevel) {
    LevelSession& s = Start();
    GamePowers::Power* red = (*s.Powers())[MatchFlag::Red];
    // Five short of the maximum of 20, hence the five pindles expected below.
    red->value = 15;
    s.PurchasedPower = red;
    Begin(BoosterLogic::ResolveBoosterTemplate("TutorialFreeInstaFillBoosterLogic", s, &jarView, env));
    RunToEnd();
    EXPECT_EQ(jarView.jar.handedOut.size(), 5u);
    EXPECT_TRUE(red->IsActivated);
    EXPECT_EQ(s.PurchasedPower, nullptr);

    // A separate set of powers has its own Red, equal in colour but a different object from the
    // level's. The booster must therefore end in one step without activating it, and matching by
    // colour would fail here.
    GamePowers stranger;
    stranger.Initialize(20, {MatchFlag::Red});
    s.PurchasedPower = stranger[MatchFlag::Red];
    Begin(BoosterLogic::ResolveBoosterTemplate("TutorialFreeInstaFillBoosterLogic", s, &jarView, env));
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_FALSE(s.PurchasedPower->IsActivated);
    EXPECT_EQ(s.PurchasedPower, stranger[MatchFlag::Red]) << "left for the caller";
}

TEST_F(PindleJarTest, InstantFeedActivatesOneLevelColourAfterTwoSeconds) {
    level->enabledPowerupColors = std::vector<std::string>{"Blue", "Green"};
    LevelSession& s = Start();
    auto logic = std::make_unique<FreebieFeedCatInstantlyLogic>();
    // Ownership moves into the coroutine below, so this raw pointer may be read only while that
    // run is still going.
    auto* feed = logic.get();
    Begin(BoosterLogic::ResolveBooster(std::move(logic), s, &view));
    Frame();
    EXPECT_EQ(feed->title, "FreebieInstafeedText");
    // The test accepts either colour of the level, then uses the icon to learn which one was
    // picked.
    EXPECT_TRUE(feed->iconShopItem == "ShopItemFillBlue" || feed->iconShopItem == "ShopItemFillGreen");
    const std::string icon = feed->iconShopItem;  // the logic object goes with its run
    // Stops just short of the two seconds, so an activation that comes early is caught.
    Advance(1.8f);
    EXPECT_TRUE(s.Powers()->ActivatedPowers().empty());
    RunToEnd();
    ASSERT_EQ(s.Powers()->ActivatedPowers().size(), 1u);
    // Ties the icon that was shown to the cat that was activated: a Blue icon with a Green
    // activation would fail.
    EXPECT_EQ("ShopItemFill" + s.Powers()->ActivatedPowers()[0]->Color.ToString(), icon);
}

TEST_F(PindleJarTest, InstantFeedWithoutPowerColoursDoesNothing) {
    level->enabledPowerupColors = std::vector<std::string>{};
    LevelSession& s = Start();
    Begin(BoosterLogic::ResolveBoosterTemplate("FreebieFeedCatInstantlyLogic", s, &view, env));
    EXPECT_LE(RunToEnd(), 2);
    // Zero outstanding disables means that the early end leaves no hold on the UI input.
    EXPECT_EQ(view.uiInput.Disables(), 0);
}

}  // namespace
}  // namespace powers::testing
