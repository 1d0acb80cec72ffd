// The reminders: who gets one and which, the about-to-end window, gap and limit, the targeted
// stages' records, and the reminder view's end and break result.
#include <gtest/gtest.h>

#include "runtime/util/time/DeviceClock.h"
#include "tests/game/seasonpass/views/controllers/SeasonPassControllersFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace seasoncontrollers_test {
namespace {

// Runs the reminder resolver against fakes, then the real reminder view through its factory. In
// the first part a test sets stage, purchase, time left or assets, and Resolve() reports whether a
// reminder was shown and what break result came out. The activation's record and the progression
// fake outlive a single run, so earlier reminders influence later ones within a test. In the
// second part Show() starts the view's routine and leaves it running, and the test presses buttons
// and steps frames until it ends.
constexpr std::int32_t kHour = 3600;

// A season that is always active and enabled, so the tests vary only the seconds left and the
// stored record. Both activation events share one source, which nothing here raises.
class SeasonActivation final : public SP::ISeasonPassActivation {
public:
    std::string FeatureID() override { return "season-7"; }
    void ActivateFeature() override {}
    void ActivateLocalFeature() override {}
    void DeactivateFeature() override {}
    bool ShouldActivateFeature() override { return false; }
    bool ShouldActivateLocalFeature(std::int32_t) override { return false; }
    bool ShouldDeactivateFeature() override { return false; }
    bool HasActiveFeature() override { return true; }
    std::int32_t GetSecondsLeft() override { return secondsLeft; }
    bool FeatureEnabled() override { return true; }
    engine::EventView<InstancePtr> FeatureActivated() override { return activated; }
    engine::EventView<InstancePtr> FeatureDeactivated() override { return activated; }
    std::shared_ptr<SP::SeasonPassInstanceCustomData> GetInstanceCustomData() override { return record; }
    engine::EventView<> AboutToDeactivateFeature() override { return aboutToDeactivate; }
    void OnBeginFeatureDeactivation() override {}
    // Ten days are 864000 seconds, far outside the two-day window used below. A test that leaves
    // this alone sees targeted-stage reminders without the about-to-end rule interfering.
    std::int32_t secondsLeft = 10 * 24 * kHour;
    // The same record is handed out at every call, so what one run writes into it is seen by the
    // next. That is what makes a target remind once.
    std::shared_ptr<SP::SeasonPassInstanceCustomData> record = std::make_shared<SP::SeasonPassInstanceCustomData>();
    engine::Event<InstancePtr> activated;
    engine::Event<> aboutToDeactivate;
};

// Counts the reminders it is asked to show; each reports a purchase when `buy` is set.
class Reminders final : public SP::ISeasonPassViewControllersFactory {
public:
    struct Reminder final : SP::ISeasonPassReminderViewController {
        // Keeps a plain reference, so the factory must outlive its reminders. The fixture holds it
        // for the whole test.
        explicit Reminder(Reminders& owner) : owner(owner) {}
        Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool> initiated) override {
            ++owner.shown;
            // The result is set even when nothing was bought, and the coroutine ends without
            // waiting for a frame. Resolve() relies on that when it expects the fiber to be
            // finished straight after Run.
            initiated.Set(owner.buy);
            co_return;
        }
        Reminders& owner;
    };
    using Presenter = std::shared_ptr<OmbrelUI::IViewPresenter>;
    // Both overloads count in the same place, so the tests do not depend on whether a presenter is
    // passed. The other views are not needed here and come back null.
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController(Presenter) override { return std::make_shared<Reminder>(*this); }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController() override { return std::make_shared<Reminder>(*this); }
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController(Presenter) override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassEndedViewController> CreateEndedViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassInfoViewController> CreateInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassBuyPassViewController> CreateBuyPassViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPointsInfoViewController> CreatePointsInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassUpdateToPlayViewController> CreateUpdateToPlayViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPurchaseRewardViewController> CreatePurchaseRewardViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassIntroViewController> CreateIntroViewController(Presenter) override { return nullptr; }
    int shown = 0;
    bool buy = false;
};

class SeasonPassRemindersTest : public SeasonControllersTest {
protected:
    SeasonPassRemindersTest() {
        // In the tests below these act as a minimum stage of 3, at most 2 showings, a window of 2
        // days before the end and a gap of 6 hours between showings.
        data->metadata->SeasonPassAboutToEndReminderConfig = {3, 2, 2, 6};
        data->metadata->SeasonPassTargetedStagesReminderConfig.TargetStagesToShowReminder = {5, 10};
        SP::SeasonPassReminderViewConditionsResolver::Services s;
        s.activation = season;
        s.progression = progression;
        s.assetFactory = assets;
        // Both conditions share the season, data and progression objects the fixture holds, so a
        // test can change those after construction and the resolver sees it.
        s.aboutToEndReminderCondition = std::make_shared<SP::SeasonPassAboutToEndReminderCondition>(season, data, progression);
        s.targetedStagesReminderCondition = std::make_shared<SP::SeasonPassTargetedStagesReminderCondition>(season, data, progression);
        s.seasonPassViewControllersFactory = reminders;
        resolver = std::make_unique<SP::SeasonPassReminderViewConditionsResolver>(s);
    }
    // Whether a reminder showed, and the break result the run ends with.
    std::pair<bool, bool> Resolve() {
        // The counter runs over the whole test, so a single run is judged by whether it rose.
        const int before = reminders->shown;
        Fibers::EnumeratorResult<bool> result;
        auto fiber = Run(resolver->ResolveReminderViewConditions(presenter, result));
        EXPECT_TRUE(fiber->IsTerminated());
        return {reminders->shown > before, result.value()};
    }

    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    // Has to stay below clock: members are initialised in declaration order and this one takes the
    // clock as its argument.
    runtime::util::ScopedDeviceClock installed{clock};
    std::shared_ptr<SeasonActivation> season = std::make_shared<SeasonActivation>();
    std::shared_ptr<Reminders> reminders = std::make_shared<Reminders>();
    std::unique_ptr<SP::SeasonPassReminderViewConditionsResolver> resolver;
};

TEST_F(SeasonPassRemindersTest, NoBuyerAndNothingBeforeTheAssets) {
    // An hour left and stage 6 satisfy the about-to-end rule, so the purchase and then the missing
    // assets are the sole obstacles. The final run, with both removed, proves it.
    season->secondsLeft = kHour;
    progression->stage = 6;
    progression->purchased = true;
    EXPECT_FALSE(Resolve().first);
    progression->purchased = false;
    assets->ready = false;
    EXPECT_FALSE(Resolve().first);
    // A blocked run must not use up one of the two showings the season allows.
    EXPECT_EQ(progression->aboutToEndShown, 0);
    assets->ready = true;
    EXPECT_TRUE(Resolve().first);
}

TEST_F(SeasonPassRemindersTest, TheAboutToEndWindowGapAndLimit) {
    SP::SeasonPassAboutToEndReminderCondition condition(season, data, progression);
    struct Window {
        std::int32_t secondsLeft;
        bool aboutToEnd;
    };
    // Two days are 172800 seconds. Exactly that much left is still outside the window, and one
    // second less is inside.
    for (const Window& w : std::vector<Window>{{48 * kHour, false}, {48 * kHour - 1, true}, {kHour, true}, {49 * kHour, false}}) {
        season->secondsLeft = w.secondsLeft;
        EXPECT_EQ(condition.IsAboutToEnd(), w.aboutToEnd) << w.secondsLeft;
    }
    // The seconds left are a fixed number in the fake and do not shrink as the clock advances, so
    // the window stays open through all four steps.
    season->secondsLeft = 47 * kHour;
    // Stage 3 just meets the minimum and is still short of stage 4, where the reminder for target
    // 5 begins. Whatever shows here is the about-to-end one.
    progression->stage = 3;
    struct Step {
        double hoursLater;
        bool shown;
    };
    // The first needs no gap, the next six hours, and two is the season's limit.
    const std::vector<Step> steps = {{0, true}, {5.9, false}, {0.2, true}, {12, false}};
    for (const Step& step : steps) {
        // The waits add up to 0, 5.9, 6.1 and 18.1 hours. The third run comes 6.1 hours after the
        // first showing and passes the gap; the fourth is 12 hours after the second showing, so
        // only the limit can stop it.
        clock->AdvanceSeconds(step.hoursLater * kHour);
        EXPECT_EQ(Resolve().first, step.shown) << step.hoursLater;
    }
    EXPECT_EQ(progression->aboutToEndShown, 2);
}

TEST_F(SeasonPassRemindersTest, InsideTheWindowBelowTheMinimumStageNothingComesNotEvenATarget) {
    season->secondsLeft = kHour;
    // One stage short of the minimum of 3. The -1 checked below is the record's value before any
    // target was reminded of.
    progression->stage = 2;
    EXPECT_FALSE(Resolve().first);
    EXPECT_EQ(season->record->HighestStageReminderShownFor, -1);
    EXPECT_EQ(progression->aboutToEndShown, 0);
}

TEST_F(SeasonPassRemindersTest, EachTargetRemindsOnceFromOneStageBefore) {
    struct Step {
        int stage;
        bool shown;
        int record;
    };
    // Target 5 comes up at stage 4 and is then recorded, so a second run at 4 stays silent. Stage
    // 8 is one too early for target 10, stage 9 brings it, and at 12 no target is left.
    const std::vector<Step> steps = {{2, false, -1}, {4, true, 5}, {4, false, 5}, {8, false, 5}, {9, true, 10}, {12, false, 10}};
    for (const Step& step : steps) {
        progression->stage = step.stage;
        EXPECT_EQ(Resolve().first, step.shown) << step.stage;
        // The record holds the target and not the stage the player was on: a reminder at stage 4
        // stores 5.
        EXPECT_EQ(season->record->HighestStageReminderShownFor, step.record) << step.stage;
    }
}

TEST_F(SeasonPassRemindersTest, TheBreakResultIsSetOnlyByAShownReminder) {
    progression->stage = 4;
    reminders->buy = true;
    EXPECT_EQ(Resolve(), std::make_pair(true, true));
    // The buy flag is still set, but target 5 is already recorded. With no reminder shown nobody
    // sets the result, and it keeps its initial false.
    EXPECT_EQ(Resolve(), std::make_pair(false, false));
}

class SeasonPassReminderViewTest : public SeasonControllersTest {
protected:
    // Unlike the counting fake above, this factory makes the reminder's actual controller and
    // view.
    std::shared_ptr<SP::SeasonPassViewControllersFactory> factory = Factory();
    Fibers::EnumeratorResult<bool> initiated;
    SP::SeasonPassReminderView* Show() {
        routine = Run(factory->CreateReminderViewController()->ShowView(initiated));
        return presenter->Last<SP::SeasonPassReminderView>();
    }
    // Declared last and therefore destroyed first, so a fiber that is still running goes before
    // the result it was given.
    std::unique_ptr<Fibers::Fiber> routine;
};

TEST_F(SeasonPassReminderViewTest, BuyingFromTheReminderReportsIt) {
    unclaimed->claimablePremium = {Reward("Coin", 100), Reward("Heart", 1)};
    SP::SeasonPassReminderView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->priceText->Text(), "4.99");
    // The list holds one number per filling: the widget was filled once, with the two premium
    // rewards set above.
    EXPECT_EQ(widgets->filled[view->SeasonPassRewardsWidget()], std::vector<std::size_t>{2});
    Press(*view, "BuyButton");
    Frame();
    EXPECT_TRUE(routine->IsTerminated());
    EXPECT_TRUE(initiated.value());
    // Comparing the whole log also shows that one press buys once.
    EXPECT_EQ(gameItems->log, std::vector<std::string>{"BuySeasonPass"});
}

TEST_F(SeasonPassReminderViewTest, AnOpenInfoViewKeepsTheReminderGoingAfterItsViewClosed) {
    SP::SeasonPassReminderView* view = Show();
    ASSERT_NE(view, nullptr);
    Press(*view, "InfoButton");
    Frame();
    // The reminder closes while the info view opened from it is still up. The routine has to wait
    // for that view too, and three frames show that it does not end early.
    Press(*view, "CloseButton");
    Frame(3);
    EXPECT_FALSE(routine->IsTerminated());
    auto* info = presenter->Last<SP::SeasonPassInfoView>();
    ASSERT_NE(info, nullptr);
    Press(*info, "ContinueButton");
    Frame(2);
    EXPECT_TRUE(routine->IsTerminated());
    // Closing is no purchase, so the caller must not be told that one was started.
    EXPECT_FALSE(initiated.value());
}

}  // namespace
}  // namespace seasoncontrollers_test
