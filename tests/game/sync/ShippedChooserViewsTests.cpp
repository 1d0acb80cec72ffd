// The four chooser views as shipped: each template makes its view, the descriptions take their
// placeholders, and each template button raises its view's event; the choose flow runs over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/fibers/Fiber.h"
#include "engine/scene/Transform.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/sync/UserSettingsProvider.h"
#include "game/sync/UserSettingsProviderClient.h"
#include "game/sync/UserSettingsProviderViews.h"
#include "runtime/json/MiniJSON.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/game/sync/SyncScreenFakes.h"
#include "tests/services/web/request/RequestFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace {

namespace USP = VantrelModules::UserSettingsProvider;
using namespace Fablewick::UserSettings;

// Tests run against templates in the shipped data directory. The asset model makes a view, `Press`
// finds a button by its path below that view, and `Text` reads what the view wrote to its labels.
// A view is cast to its concrete class first, because the labels are not on the interface.
class ShippedChooserViewsTest : public toolkit_test::ViewsTest {
protected:
    ShippedChooserViewsTest() {
        // Must be set before a test body asks `assets` for a view. The inherited engine,
        // `widgetState` and `assets` already exist here, since bases and members are constructed
        // before this body runs.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        RegisterUserSettingsProviderViews(engine.registry());
    }

    // Presses the template button at `path` under the view; false when there is none.
    static bool Press(const OmbrelUI::UIView& view, const std::string& path) {
        // The path is relative to the view's own transform. A missing node and a node without a
        // button component both end in false, so a renamed template node fails the expectation
        // instead of dereferencing null.
        engine::Transform* found = view.transform()->Find(path);
        auto* button = found ? found->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr;
        if (!button) return false;
        // Goes through the button rather than invoking the view's event, so the wiring between the
        // two is part of what is tested.
        button->FireEvent();
        return true;
    }
    // The placeholder text keeps a missing label from being dereferenced and shows up in the
    // failure message.
    static std::string Text(const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : "<no label>"; }

    // Declared before `assets`, so it is set up first and torn down after it.
    widgets_test::ScopedWidgetState widgetState{engine};
    USP::AssetModel assets;
};

TEST_F(ShippedChooserViewsTest, EachTemplateMakesItsViewAndItsButtonsRaiseTheViewsEvents) {
    // The cast gives null both for no view and for a view of another class; the assertion stops
    // the test before either is dereferenced.
    auto* quit = dynamic_cast<UserSettingsProviderApplicationQuitView*>(assets.CreateUserSettingsProviderApplicationQuitView());
    ASSERT_NE(quit, nullptr);
    int accepted = 0;
    // The lambda holds the counter by reference, so the counter is declared first and outlives the
    // subscription.
    auto acceptSubscription = quit->OnAcceptClicked().Subscribe([&] { ++accepted; });
    EXPECT_TRUE(Press(*quit, "AcceptButton"));
    EXPECT_EQ(accepted, 1);

    auto* login = dynamic_cast<UserSettingsProviderSecondaryLoginView*>(assets.CreateUserSettingsProviderSecondaryLoginView());
    ASSERT_NE(login, nullptr);
    login->Initialize("Apple");
    EXPECT_NE(Text(login->description).find("Your Apple account"), std::string::npos) << Text(login->description);
    // The second call would fail if the first had used the label's own text as its pattern: by
    // then the label reads "Your Apple account" and has no placeholder left to fill.
    login->Initialize("Facebook");
    EXPECT_NE(Text(login->description).find("Your Facebook account"), std::string::npos) << "a second showing formats the template again";
    int compared = 0;
    auto compareSubscription = login->OnShowDiffClicked().Subscribe([&] { ++compared; });
    EXPECT_TRUE(Press(*login, "ShowDiffButton"));
    EXPECT_EQ(compared, 1);

    auto* incompatible = dynamic_cast<UserSettingsProviderIncompatibilityView*>(assets.CreateUserSettingsProviderIncompatibilityView());
    ASSERT_NE(incompatible, nullptr);
    // The running version comes first, the required one second. The two checks below pin each to
    // its place in the sentence, so swapped arguments fail both.
    incompatible->Initialize("5.1.3", "5.2.0");
    const std::string description = Text(incompatible->descriptionLabel);
    EXPECT_NE(description.find("version 5.2.0 or later"), std::string::npos) << description;
    EXPECT_NE(description.find("this is version 5.1.3"), std::string::npos) << description;
    int updates = 0, closes = 0;
    auto updateSubscription = incompatible->OnUpdateGameClicked().Subscribe([&] { ++updates; });
    auto closeSubscription = incompatible->OnCloseClicked().Subscribe([&] { ++closes; });
    EXPECT_TRUE(Press(*incompatible, "UpdateButton"));
    EXPECT_TRUE(Press(*incompatible, "CloseButton"));
    // Checked after both presses, so a button that raised both events would leave a count of 2.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(closes, 1);

    // The class name says "Settings" twice while the creating method says it once; both spellings
    // are the real identifiers.
    auto* diff = dynamic_cast<UserSettingsProviderSettingsSettingsDiffView*>(assets.CreateUserSettingsProviderSettingsDiffView());
    ASSERT_NE(diff, nullptr);
    diff->Initialize("mine", "theirs");
    // Compared whole, unlike the descriptions above: these labels take the given text with nothing
    // around it.
    EXPECT_EQ(Text(diff->localLabel), "mine");
    EXPECT_EQ(Text(diff->remoteLabel), "theirs");
    int diffCloses = 0, confirms = 0;
    auto diffCloseSubscription = diff->OnCloseClicked().Subscribe([&] { ++diffCloses; });
    auto confirmSubscription = diff->OnConfirmClicked().Subscribe([&] { ++confirms; });
    EXPECT_TRUE(Press(*diff, "CloseButton"));
    EXPECT_TRUE(Press(*diff, "ConfirmButton"));
    EXPECT_EQ(diffCloses, 1);
    EXPECT_EQ(confirms, 1);
}

TEST_F(ShippedChooserViewsTest, TheChooseFlowRunsOverTheShippedViewsAndClosesThemWithResultZero) {
    auto presentation = std::make_shared<viewframework_test::RecordingViewPresentation>();
    // No asset model is passed as a seventh argument, so the system makes its own shipped views,
    // which the casts below confirm.
    auto system = USP::UserSettingsProviderSystemBuilder(
                      std::make_shared<placements::PlacementRunnableRegistry>(nullptr), std::make_shared<sync_test::RecordingStoreLauncher>(),
                      std::make_shared<webrequest_test::FakeSystemInfo>(), presentation,
                      std::make_shared<USP::LoggedAccountNameGetter>(std::make_shared<sync_test::FixedPlatformLogins>(std::set<std::string>{"apple"})),
                      std::make_shared<USP::SettingsStateStringBuilder>())
                      .BuildSystem();
    // With an empty table the summaries keep their untranslated words, which is why "Coins: 7" can
    // be looked for below.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(std::map<std::string, std::string>{}));
    // Starts at Cancel, so the Continue expected at the end has to be written by the flow. It is
    // declared before the fiber and so outlives it.
    Fibers::EnumeratorResult<USP::LoginPickResult> pick(USP::LoginPickResult::Cancel);
    Fibers::Fiber flow(system->userSettingsProvider->ChooseUserSettingsForUserSwitch(
                           VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(R"({"in": {"it": {"Coin": 7}}})"),
                           VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson("{}"), pick),
                       Fibers::FiberBucket::Manual);
    // The manual bucket leaves stepping to the test. The first step shows the login view, the
    // second, after its button, shows the diff view, and the third, after the confirm, ends the
    // flow.
    flow.Step();
    ASSERT_EQ(presentation->calls.size(), 1u);
    auto* login = dynamic_cast<UserSettingsProviderSecondaryLoginView*>(presentation->calls[0].view);
    ASSERT_NE(login, nullptr);
    EXPECT_NE(Text(login->description).find("Apple"), std::string::npos);
    ASSERT_TRUE(Press(*login, "ShowDiffButton"));
    flow.Step();
    ASSERT_EQ(presentation->calls.size(), 2u);
    auto* diff = dynamic_cast<UserSettingsProviderSettingsSettingsDiffView*>(presentation->calls[1].view);
    ASSERT_NE(diff, nullptr);
    // The first table passed is the local one and holds 7 coins; the empty remote table counts as
    // 0.
    EXPECT_NE(Text(diff->localLabel).find("Coins: 7"), std::string::npos) << Text(diff->localLabel);
    EXPECT_NE(Text(diff->remoteLabel).find("Coins: 0"), std::string::npos) << Text(diff->remoteLabel);
    ASSERT_TRUE(Press(*diff, "ConfirmButton"));
    flow.Step();
    EXPECT_TRUE(flow.IsTerminated());
    EXPECT_EQ(pick.value(), USP::LoginPickResult::Continue);
    for (const OmbrelUI::UIView* view : {static_cast<const OmbrelUI::UIView*>(login), static_cast<const OmbrelUI::UIView*>(diff)}) {
        // The pointer form of `any_cast` gives null for an empty or differently typed result, so a
        // view closed without a result is told apart from one closed with 0.
        const int* result = std::any_cast<int>(&view->ClosingResult());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*result, 0);
    }
}

}  // namespace
