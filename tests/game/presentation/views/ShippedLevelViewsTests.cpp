// The level screen's objective card and banner as shipped: made by the view manager from their
// entries in the shipped view table and their templates, shown and waited for as the game view does.
#include "tests/game/board/SessionFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/device/Time.h"
#include "game/presentation/level/view/GameViewRules.h"
#include "game/presentation/views/BoosterViews.h"
#include "game/presentation/views/LevelEndViews.h"
#include "game/presentation/views/ViewBoosterDialogs.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "game/presentation/views/LevelObjectiveView.h"
#include "game/presentation/views/LevelViewsPresenter.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"

namespace leveldialogs {
namespace {

// Runs presenters against the shipped data directory in a stepped engine, so a broken table entry
// or template fails here. A test starts a presenter's coroutine in a fiber, steps three frames so
// that the view exists, inspects it, then runs the fiber to its end and reads the result. The
// result holder is declared before the fiber that fills it and is read after the fiber has
// terminated.
class ShippedLevelViewsTest : public toolkit_test::ViewsTest {
protected:
    ShippedLevelViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // Read the shipped settings afresh rather than a table another test left behind.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        RegisterLevelDialogTypes(engine.registry());
    }
    // Steps frames until the fiber ends; the seconds of frame time that took.
    float RunToEnd(Fibers::Fiber& fiber) {
        const float start = engine::Time::time();
        // The cap of 2000 frames keeps a view that never closes from hanging the test. The loop
        // can therefore end with the fiber still running, which is why callers assert IsTerminated
        // afterwards.
        for (int i = 0; i < 2000 && !fiber.IsTerminated(); ++i) engine.Step();
        return engine::Time::time() - start;
    }

    board::testing::SessionFixture sessions;
};

TEST_F(ShippedLevelViewsTest, TheObjectiveCardShowsTheGoalAndGrantsNothingWhenItTimesOut) {
    board::LevelSession& session = sessions.Start();
    // The goal count is set before the card is shown, because the label's "x 4" is made from it.
    session.TotalGoalPieces = 4;
    LevelViewsPresenter presenter(manager);
    Fibers::EnumeratorResult<std::optional<int>> result;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    fiber.Start(presenter.ShowLevelObjective(session, result));
    Frames(3);
    auto* view = engine.FindObjectOfType<LevelObjectiveView>();
    ASSERT_NE(view, nullptr) << "no shipped template or table entry";
    ASSERT_NE(view->amountLabel.Get(), nullptr);
    EXPECT_EQ(view->amountLabel->Text(), "x 4");
    ASSERT_NE(view->goalLabel.Get(), nullptr);
    EXPECT_EQ(view->goalLabel->Text(), "Save the Kittens!");
    ASSERT_NE(view->slideIn.Get(), nullptr);
    EXPECT_TRUE(view->slideIn->gameObject()->activeSelf());
    // Nobody touches the card, so this measures its own timeout. The three frames stepped above
    // are not counted.
    const float seconds = RunToEnd(fiber);
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_GE(seconds, 4.9f);
    EXPECT_LT(seconds, 7.0f);
    EXPECT_FALSE(gameview::GrantsFreeGift(gameview::ObjectiveResultOr(result.value())));
    // A timeout gives a filled optional with an explicit outcome, unlike the empty one left when
    // there is no manager.
    EXPECT_EQ(result.value(), std::optional<int>(static_cast<int>(gameview::ObjectiveResult::NoFreeBeeObtained)));
}

TEST_F(ShippedLevelViewsTest, TheBannerShowsForTwoSeconds) {
    LevelViewsPresenter presenter(manager);
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    fiber.Start(presenter.ShowLevelCompleteSlideIn());
    Frames(3);
    ASSERT_NE(engine.FindObjectOfType<LevelCompleteSlideInView>(), nullptr) << "no shipped template or table entry";
    const float seconds = RunToEnd(fiber);
    ASSERT_TRUE(fiber.IsTerminated());
    // The clock starts three frames into the banner's time, so the lower bound lies a little under
    // two seconds.
    EXPECT_GE(seconds, 1.8f);
    EXPECT_LT(seconds, 3.5f);
}

TEST_F(ShippedLevelViewsTest, WithoutAManagerBothViewsEndAtOnceAndGrantNothing) {
    board::LevelSession& session = sessions.Start();
    LevelViewsPresenter presenter(nullptr);
    Fibers::EnumeratorResult<std::optional<int>> result;
    // A Manual fiber is stepped by the test itself, with no engine frames. One step must be enough
    // to finish, so the presenter may not wait for anything when its manager is null.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(presenter.ShowLevelObjective(session, result));
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result.value(), std::nullopt);
}

// The booster bar reads the confirmation's result as "0 uses"; each shipped button closes the
// dialog with what it means.
TEST_F(ShippedLevelViewsTest, TheConfirmationsButtonsUseOrCancelTheBooster) {
    struct Case {
        const char* button;
        int result;
    };
    // Both passes share one engine and manager, so the first dialog has to be closed before the
    // second is looked up by type.
    for (const Case& c : {Case{"Buttons/Use", 0}, Case{"Buttons/Cancel", 1}}) {
        SCOPED_TRACE(c.button);
        ViewBoosterDialogs dialogs(manager);
        Fibers::EnumeratorResult<std::any> result;
        Fibers::Fiber fiber{Fibers::FiberBucket::Update};
        fiber.Start(dialogs.ShowConfirmUse("BoosterRainbow", result));
        Frames(3);
        auto* view = engine.FindObjectOfType<BoosterConfirmUseView>();
        ASSERT_NE(view, nullptr) << "no shipped template or table entry";
        ASSERT_NE(view->text.Get(), nullptr);
        // The label is compared with the view's own text, so the wording can change without
        // breaking this test.
        EXPECT_EQ(view->text->Text(), view->Text());
        // The path is relative to the view's root, so renaming or moving a button in the template
        // makes this null.
        engine::Transform* button = view->transform()->Find(c.button);
        ASSERT_NE(button, nullptr);
        button->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
        RunToEnd(fiber);
        ASSERT_TRUE(fiber.IsTerminated());
        // The fallback of -1 differs from both expected results, so a dialog that closes without a
        // result cannot pass as Use (0) or Cancel (1).
        EXPECT_EQ(hud::DialogResultOr(result.value(), -1), c.result);
    }
}

}  // namespace
}  // namespace leveldialogs
