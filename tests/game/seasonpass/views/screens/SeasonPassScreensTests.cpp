// The season's screens over their bundle templates: which buttons close before they raise, the
// buy button's place without the extra-stages offer, the timer and pass texts, refusal of a
// template without one of its parts, and the flow after a pass purchase.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/seasonpass/views/extensions/SeasonPassViewExtensions.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace seasonviews_test {

// The fixture registers what this returns, and the test for broken templates parses it again to
// get a copy it can cut. A file that cannot be opened gives an empty string.
std::string ReadScreenTemplate(const std::string& name) {
    std::ifstream in(std::filesystem::path(BUBBLES_SOURCE_DIR) / "data/Bundles/season-pass/Screens" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The views are driven directly here, without a view manager: Show instantiates and loads one,
// Press fires a button by its path, and Label reads a text back. Engine and frame stepping come
// from the base fixture.
class SeasonPassScreensTest : public SeasonViewsEngineTest {
protected:
    SeasonPassScreensTest() {
        SP::RegisterSeasonPassRewardsWidgetComponents(engine.registry());
        SP::RegisterSeasonPassScreenComponents(engine.registry());
        Fablewick::SeasonPass::RegisterSeasonPassViewExtensionComponents(engine.registry());
        // All eight templates are registered before a test body runs, so a test may show any of
        // them, and the same one more than once. One that does not parse is reported and left out,
        // and the rest still register.
        for (const char* name : {"SeasonPassBuyPassView", "SeasonPassReminderView", "SeasonPassIntroView", "SeasonPassInfoView",
                                 "SeasonPassPointsInfoView", "SeasonPassPurchaseRewardView", "SeasonPassEndedView", "SeasonPassUpdateToPlayView"}) {
            std::optional<engine::AssetValue> description = engine::AssetValue::Parse(ReadScreenTemplate(name));
            EXPECT_TRUE(description) << name;
            if (description) engine.RegisterTemplate(name, *description);
        }
    }
    // The view on the new template's root, loaded as the view manager loads it.
    template <class T>
    T* Show(const char* name) {
        // T may be a base class such as UIView, which lets a table of template names run through
        // one code path.
        T* view = engine.Instantiate<T>(name);
        EXPECT_NE(view, nullptr) << name;
        // Loading is the step that checks the view's parts, and it throws when one is missing, so
        // it has to come before any button is pressed or text is set.
        if (view) view->LoadedFromPool({});
        return view;
    }
    // The path is relative to the view, with a slash between levels, as in
    // "ExtraStagesButton/Button". A missing button ends only this function: the failure is
    // recorded and the calling test goes on.
    static void Press(engine::Component& view, const std::string& path) {
        engine::Transform* button = view.transform()->Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->gameObject()->GetComponent<OmbrelUI::UIButton>()->FireEvent();
    }
    // Gives null when nothing lies at the path, so a renamed child shows up as a null label at the
    // caller.
    static OmbrelUI::UILabel* Label(engine::Component& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        return found ? found->gameObject()->GetComponent<OmbrelUI::UILabel>() : nullptr;
    }
};

namespace {

// Every event of a screen, in the log under its name, and the close as "closed".
void Listen(OmbrelUI::UIView& view, std::vector<std::string>& log, engine::Subscriptions& subscriptions) {
    // Each handler keeps its own copy of the name but only a reference to the log, so the log must
    // outlive the subscriptions.
    auto add = [&](engine::EventView<> event, std::string name) { subscriptions += event.Subscribe([&log, name] { log.push_back(name); }); };
    add(view.OnClosed(), "closed");
    // The order of these subscriptions does not shape the log, because each one is to a different
    // event: entries appear in the order in which the view raises them. The branches test the
    // concrete class, and a view that matches none, such as SeasonPassInfoView, logs only its
    // close.
    if (auto* v = dynamic_cast<SP::SeasonPassBuyPassView*>(&view)) {
        add(v->OnBuyButtonPressed(), "OnBuyButtonPressed");
        add(v->OnInfoButtonPressed(), "OnInfoButtonPressed");
        add(v->OnCloseClicked(), "OnCloseClicked");
        add(v->SeasonPassExtraStagesPurchaseButton()->OnButtonPressed(), "OnButtonPressed");
        // The view itself also has an event called OnInfoButtonPressed. The different log name
        // shows which of the two info buttons was pressed.
        add(v->SeasonPassExtraStagesPurchaseButton()->OnInfoButtonPressed(), "OnExtraStagesInfo");
    } else if (auto* v = dynamic_cast<SP::SeasonPassReminderView*>(&view)) {
        add(v->OnBuyPassClicked(), "OnBuyPassClicked");
        add(v->OnInfoClicked(), "OnInfoClicked");
        add(v->OnViewClosed(), "OnViewClosed");
    } else if (auto* v = dynamic_cast<SP::SeasonPassIntroView*>(&view)) {
        add(v->OnCloseClicked(), "OnCloseClicked");
        add(v->OnContinueClicked(), "OnContinueClicked");
    } else if (auto* v = dynamic_cast<SP::SeasonPassPointsInfoView*>(&view)) {
        // The continue button of this screen is expected to log just "closed", so listening here
        // also proves that pressing it does not raise OnContinue.
        add(v->OnContinue(), "OnContinue");
    } else if (auto* v = dynamic_cast<SP::SeasonPassPurchaseRewardView*>(&view)) {
        add(v->OnContinue(), "OnContinue");
    } else if (auto* v = dynamic_cast<SP::SeasonPassEndedView*>(&view)) {
        add(v->OnInfoButtonPressed(), "OnInfoButtonPressed");
    } else if (auto* v = dynamic_cast<SP::SeasonPassUpdateToPlayView*>(&view)) {
        add(v->OnUpdateButtonPressed(), "OnUpdateButtonPressed");
        add(v->OnClosePressed(), "OnClosePressed");
    }
}

}  // namespace

// The log is compared as a whole list, so a missing event, an extra one and a wrong order all
// fail.
TEST_F(SeasonPassScreensTest, EachButtonClosesAndRaisesInItsOrder) {
    struct Case {
        const char* view;
        const char* button;
        std::vector<std::string> expected;
    };
    // The order matters to listeners and differs between screens. The buy button of
    // SeasonPassBuyPassView closes first and then raises, while the one on SeasonPassReminderView
    // raises OnBuyPassClicked, closes, and then raises OnViewClosed. Info buttons raise their
    // event and leave the screen open.
    const std::vector<Case> cases = {
        {"SeasonPassBuyPassView", "BuyButton", {"closed", "OnBuyButtonPressed"}},
        {"SeasonPassBuyPassView", "InfoButton", {"OnInfoButtonPressed"}},
        {"SeasonPassBuyPassView", "ContinueButton", {"closed", "OnCloseClicked"}},
        {"SeasonPassBuyPassView", "ExtraStagesButton/Button", {"OnButtonPressed"}},
        {"SeasonPassBuyPassView", "ExtraStagesButton/InfoButton", {"OnExtraStagesInfo"}},
        {"SeasonPassReminderView", "BuyButton", {"OnBuyPassClicked", "closed", "OnViewClosed"}},
        {"SeasonPassReminderView", "InfoButton", {"OnInfoClicked"}},
        {"SeasonPassReminderView", "CloseButton", {"closed", "OnViewClosed"}},
        {"SeasonPassIntroView", "CloseButton", {"OnCloseClicked", "closed"}},
        {"SeasonPassIntroView", "ContinueButton", {"OnContinueClicked", "closed"}},
        {"SeasonPassInfoView", "ContinueButton", {"closed"}},
        {"SeasonPassPointsInfoView", "ContinueButton", {"closed"}},
        {"SeasonPassPurchaseRewardView", "ContinueButton", {"closed", "OnContinue"}},
        {"SeasonPassEndedView", "ClaimButton", {"closed"}},
        {"SeasonPassEndedView", "InfoButton", {"OnInfoButtonPressed"}},
        {"SeasonPassUpdateToPlayView", "UpdateButton", {"closed", "OnUpdateButtonPressed"}},
        {"SeasonPassUpdateToPlayView", "ContinueButton", {"closed", "OnClosePressed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.button);
        // Every case gets a new view, so a screen closed by one case cannot affect the next.
        auto* view = Show<OmbrelUI::UIView>(c.view);
        ASSERT_NE(view, nullptr);
        // Declared before the subscriptions so that it is destroyed after them, since the handlers
        // write to it by reference.
        std::vector<std::string> log;
        engine::Subscriptions subscriptions;
        Listen(*view, log, subscriptions);
        Press(*view, c.button);
        EXPECT_EQ(log, c.expected);
        // Buttons that leave the screen open have no result to check. For the others any_cast
        // throws unless the result holds an int, so the type is checked along with the value 0.
        if (view->IsClosing()) {
            EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
        }
    }
}

TEST_F(SeasonPassScreensTest, TheExtraStagesButtonRaisesNothingWithoutAListenerAndTheEndedViewCountsTheClaim) {
    auto* buyPass = Show<SP::SeasonPassBuyPassView>("SeasonPassBuyPassView");
    // Nothing is subscribed to the button's event here, so the press must pass quietly and must
    // not close the screen.
    Press(*buyPass, "ExtraStagesButton/Button");
    EXPECT_FALSE(buyPass->IsClosing());

    auto* ended = Show<SP::SeasonPassEndedView>("SeasonPassEndedView");
    // Starts as true, the opposite of what is expected, so a close handler that never ran would
    // fail the check below.
    bool claimedWhenClosed = true;
    engine::Subscriptions subscriptions;
    // The claim is counted only after the close has been raised. A close listener still reads
    // false from ClaimPressed, and the value turns true by the time the press returns. Code that
    // needs the claim must therefore read it after the close event.
    subscriptions += ended->OnClosed().Subscribe([&] { claimedWhenClosed = ended->ClaimPressed(); });
    EXPECT_FALSE(ended->ClaimPressed());
    Press(*ended, "InfoButton");
    EXPECT_FALSE(ended->ClaimPressed());
    Press(*ended, "ClaimButton");
    EXPECT_FALSE(claimedWhenClosed);
    EXPECT_TRUE(ended->ClaimPressed());
}

// With the offer, the two buttons stand evenly about the middle, at x = -150 and x = 150. Without
// it, the extra-stages button is inactive and the buy button moves to x = 0, with its height
// unchanged.
TEST_F(SeasonPassScreensTest, WithoutExtraStagesTheBuyButtonTakesTheMiddle) {
    for (bool available : {false, true}) {
        SCOPED_TRACE(available);
        auto* buyPass = Show<SP::SeasonPassBuyPassView>("SeasonPassBuyPassView");
        auto* reminder = Show<SP::SeasonPassReminderView>("SeasonPassReminderView");
        buyPass->SetExtraStagesPurchaseAvailable(available);
        reminder->SetPurchaseWithExtraStagesAvailable(available);
        // The casts give both list elements the same type, which the braced list needs.
        for (OmbrelUI::UIView* view : {static_cast<OmbrelUI::UIView*>(buyPass), static_cast<OmbrelUI::UIView*>(reminder)}) {
            const engine::Vector3 buy = view->transform()->Find("BuyButton")->localPosition();
            EXPECT_FLOAT_EQ(buy.x, available ? -150.0f : 0.0f);
            EXPECT_FLOAT_EQ(buy.y, -360.0f);
            EXPECT_EQ(view->transform()->Find("ExtraStagesButton")->gameObject()->activeSelf(), available);
            // The hidden button keeps its place, and Find still returns it while it is inactive,
            // so only the buy button has to move when the offer comes or goes.
            EXPECT_FLOAT_EQ(view->transform()->Find("ExtraStagesButton")->localPosition().x, 150.0f);
        }
    }
}

// The first number goes into the label's text, so 3 gives "+3 stages", and the brackets mark text
// that has been through translation. The second number, 20, does not show in this label.
TEST_F(SeasonPassScreensTest, TheExtraStagesLabelFormatsItsTranslatedTemplateText) {
    auto* buyPass = Show<SP::SeasonPassBuyPassView>("SeasonPassBuyPassView");
    OmbrelUI::UILabel* label = Label(*buyPass, "ExtraStagesButton/ExtraStagesLabel");
    buyPass->SeasonPassExtraStagesPurchaseButton()->UpdateButtonInfo(3, 20);
    EXPECT_EQ(label->Text(), "[+3 stages]");
    // A later update formats the template's text again, not the last result.
    buyPass->SeasonPassExtraStagesPurchaseButton()->UpdateButtonInfo(5, 20);
    EXPECT_EQ(label->Text(), "[+5 stages]");

    // This needs a fresh view, because its text has to be replaced before the first
    // UpdateButtonInfo.
    auto* other = Show<SP::SeasonPassBuyPassView>("SeasonPassBuyPassView");
    OmbrelUI::UILabel* plain = Label(*other, "ExtraStagesButton/ExtraStagesLabel");
    // This text has no place for a number, so it comes back translated but otherwise unchanged.
    plain->SetText(std::string("More stages"));
    other->SeasonPassExtraStagesPurchaseButton()->UpdateButtonInfo(3, 20);
    EXPECT_EQ(plain->Text(), "[More stages]");
}

// The timer label is written at once by UpdateTimer and then again from time to time without
// another call. The test has to tell these two writes apart.
TEST_F(SeasonPassScreensTest, APassedReminderShowsEndedAndKeepsRefreshingWhileItExists) {
    auto* reminder = Show<SP::SeasonPassReminderView>("SeasonPassReminderView");
    OmbrelUI::UILabel* timer = Label(*reminder, "TimerText");
    reminder->UpdateTimer(runtime::util::DateTime::UtcNow().AddSeconds(-5));
    EXPECT_EQ(timer->Text(), "[Ended]");
    // Overwriting the label makes the later refresh visible: without this, "[Ended]" would still
    // be there from the first write. The text must survive 30 frames and be replaced by frame 70,
    // so the refresh is periodic and not done on every frame.
    timer->SetText(std::string("stale"));
    Frame(30);
    EXPECT_EQ(timer->Text(), "stale");
    Frame(40);
    EXPECT_EQ(timer->Text(), "[Ended]");
    // A season still running shows its time left.
    reminder->UpdateTimer(runtime::util::DateTime::UtcNow().AddSeconds(3725));
    EXPECT_NE(timer->Text(), "[Ended]");
    EXPECT_NE(timer->Text().find("1"), std::string::npos);
    // Frames go on after the view is destroyed, for longer than the 70 in which a refresh was seen
    // above. There is no expectation here: the test passes if the refresh does not touch the dead
    // view.
    engine.DestroyImmediate(reminder->gameObject());
    Frame(130);
}

// One view is switched from the golden pass to the free one, so the second call must replace the
// first text. The season's name is shown as given, without the brackets of translated text.
TEST_F(SeasonPassScreensTest, TheEndedViewsPassTextDependsOnlyOnThePass) {
    auto* ended = Show<SP::SeasonPassEndedView>("SeasonPassEndedView");
    ended->UpdateGoldenPass(true);
    EXPECT_EQ(Label(*ended, "PassText")->Text(), "[Here you can claim all the rewards you have earned and not claimed during the Golden Pass!]");
    ended->UpdateGoldenPass(false);
    EXPECT_EQ(Label(*ended, "PassText")->Text(), "[Here you can claim all the rewards you have earned and not claimed during the Free Pass!]");
    ended->UpdateSeasonName("Autumn");
    EXPECT_EQ(Label(*ended, "SeasonName")->Text(), "Autumn");
}

// Each case removes one child of the template's root and expects loading to throw an error that
// names both the view and the part that lacks its object.
TEST_F(SeasonPassScreensTest, ATemplateWithoutOneOfItsPartsIsRefusedWhenTheViewLoads) {
    struct Case {
        const char* view;
        const char* removedChild;
        const char* part;
    };
    for (const Case& c : std::vector<Case>{{"SeasonPassBuyPassView", "PriceText", "priceText"},
                                           {"SeasonPassReminderView", "Rewards", "seasonPassRewardsWidget"},
                                           {"SeasonPassIntroView", "TimeLeftLabel", "timeLeftLabel"},
                                           {"SeasonPassEndedView", "PassText", "passText"}}) {
        SCOPED_TRACE(c.view);
        // The file is parsed again for each case, so cutting this copy leaves the fixture's
        // registered templates whole.
        engine::AssetValue description = *engine::AssetValue::Parse(ReadScreenTemplate(c.view));
        // Find and AsArray give read-only access. The cast is allowed by the language because the
        // description itself is not const.
        auto& children = const_cast<engine::AssetValue::Array&>(*description.Find("children")->AsArray());
        // Only direct children of the root are looked at, and each must have a name, since it is
        // dereferenced. If nothing matches, the template stays whole, the view loads, and the case
        // fails below.
        std::erase_if(children, [&](const engine::AssetValue& child) { return *child.Find("name")->AsString() == c.removedChild; });
        // The prefix keeps the cut template apart from the whole one already registered under the
        // view's name.
        const std::string name = std::string("Broken") + c.view;
        engine.RegisterTemplate(name, description);
        // Show is not used because it would also load the view, and the throw has to happen inside
        // the try block below.
        auto* view = engine.Instantiate<OmbrelUI::UIView>(name);
        ASSERT_NE(view, nullptr);
        try {
            view->LoadedFromPool({});
            // Reached only when loading did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.view), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.part), std::string::npos) << error.what();
        }
    }
}

namespace {

// Screens that stay until a test lets them go; each logs its start and its end, by exit handler.
class WaitingScreens final : public SP::ISeasonPassViewControllersFactory {
public:
    // One type stands for both the reward screen and the main screen, and the name tells them
    // apart in the log. The two ShowView overloads do the same thing, and the result object passed
    // to one of them is ignored.
    struct Screen final : SP::ISeasonPassPurchaseRewardViewController, SP::ISeasonPassMainViewController {
        Screen(WaitingScreens& owner, std::string name) : owner(owner), name(std::move(name)) {}
        Fibers::Coroutine ShowView() override { return Wait(owner, name); }
        Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool>) override { return Wait(owner, name); }
        void ToggleListPanel(bool) override {}
        // Static, with the name taken by value, so the running coroutine keeps its own copy and
        // does not need the Screen to stay alive. The owner is held by reference and must outlive
        // the coroutine.
        static Fibers::Coroutine Wait(WaitingScreens& owner, std::string name) {
            owner.log.push_back(name + " shown");
            // The handler runs when the coroutine ends by itself and also when it is stopped while
            // waiting, so "gone" is logged in both cases. It has to be handed over before the
            // waiting loop starts, or a screen stopped early would leave no entry.
            Fibers::OnExitHandler gone = [&owner, name] { owner.log.push_back(name + " gone"); };
            co_yield Fibers::Fiber::OnExit(std::move(gone));
            while (!owner.release) co_yield nullptr;
            // Clearing the flag lets one release free one screen. If it stayed set, the next
            // screen would end as soon as it was shown.
            owner.release = false;
        }
        WaitingScreens& owner;
        std::string name;
    };
    // The counter gives each controller its own name, so a flow that starts over shows up as
    // reward2.
    std::shared_ptr<SP::ISeasonPassPurchaseRewardViewController> CreatePurchaseRewardViewController() override {
        return std::make_shared<Screen>(*this, "reward" + std::to_string(++rewards));
    }
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController() override { return std::make_shared<Screen>(*this, "main"); }
    // The flow asks for nothing else.
    using Presenter = std::shared_ptr<OmbrelUI::IViewPresenter>;
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController(Presenter) override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController(Presenter) override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassEndedViewController> CreateEndedViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassInfoViewController> CreateInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassBuyPassViewController> CreateBuyPassViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPointsInfoViewController> CreatePointsInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassUpdateToPlayViewController> CreateUpdateToPlayViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassIntroViewController> CreateIntroViewController(Presenter) override { return nullptr; }
    std::vector<std::string> log;
    // Set by the test and cleared by the screen that leaves because of it.
    bool release = false;
    int rewards = 0;
};

}  // namespace

// The second purchase arrives while reward1 is still waiting. The flow stops that screen before it
// shows reward2, and only the new run goes on to the main screen.
TEST_F(SeasonPassScreensTest, APurchaseWhileTheFlowShowsItsScreensStartsItOver) {
    auto screens = std::make_shared<WaitingScreens>();
    // Declared before the flow, so it is destroyed after it.
    FakeProgression progression;
    SP::SeasonPassPurchasedRewardFlow flow(screens, progression);
    progression.none.Invoke();
    // The flow advances with the engine's frames, so a few must pass before the log is read or the
    // next purchase is made.
    Frame(3);
    progression.none.Invoke();
    Frame(3);
    EXPECT_EQ(screens->log, (std::vector<std::string>{"reward1 shown", "reward1 gone", "reward2 shown"}));
    screens->release = true;
    Frame(3);
    // The reward screen cleared the flag as it left, so the main screen needs a release of its
    // own.
    screens->release = true;
    Frame(3);
    EXPECT_EQ(screens->log, (std::vector<std::string>{"reward1 shown", "reward1 gone", "reward2 shown", "reward2 gone", "main shown", "main gone"}));
    // The flow must also report that it has finished, not merely run out of screens to show.
    EXPECT_FALSE(flow.IsRunning());
}

}  // namespace seasonviews_test
