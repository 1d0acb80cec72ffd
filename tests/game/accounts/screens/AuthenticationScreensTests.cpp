// The shipped authentication screens on a real view manager: the buttons each screen builds, their
// captions and pivots, the benefit rows' check marks, the information screen's close, the result
// and already-logged-in texts, and a whole login tapped through the screens' own buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/fibers/Fiber.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/accounts/screens/AssetModel.h"
#include "game/accounts/screens/AuthenticationViews.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "services/localisation/L.h"
#include "tests/game/accounts/screens/AuthenticationFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewLayer.h"

namespace auth_screens_test {
namespace {

namespace PAV = VantrelModules::PlatformAuthenticationViews;
namespace Game = Fablewick::PlatformAuthenticationViews;
using PAV::AuthenticationResult;
using PAV::AuthenticationType;
using PAV::Types;
// Thirty steps make one simulated second, which the frame counts further down depend on: 15 steps
// are half of a one-second fade, 31 are just past its end.
constexpr float kFrame = 1.0f / 30.0f;

// Fixture for tests that build authentication screens from their shipped templates. The base class
// supplies `engine` and `manager`. A screen from Make exists in the scene but is not on the
// manager's stack until a test calls ShowViewInstance, so tests that tap or draw show it first,
// while tests that only read parts skip that and destroy the object themselves where they loop.
class AuthenticationScreensTest : public toolkit_test::ViewsTest {
protected:
    // Data path and component types are set up before any test body runs, because Make
    // instantiates templates by name and then looks up their components by type.
    AuthenticationScreensTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        PAV::RegisterAuthenticationViewComponents(engine.registry());
        // The table is keyed by the untranslated phrase with its placeholder still in it. "Sign in
        // with {0}" becomes "Entrar con {0}", and the provider name goes in afterwards, giving
        // "Entrar con Google". The runtime is static state, so tests that want the English phrases
        // set it to null themselves.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(std::map<std::string, std::string>{
            {"Sign in with {0}", "Entrar con {0}"},
            {"Sign out of {0}", "Salir de {0}"},
            {"You have succesfully signed in to {0}.", "Has entrado en {0}."},
            {"An error occurred when trying to sign out.", "No se pudo salir."}}));
    }
    // Views are closed and given one frame to finish while the translations are still installed.
    // The runtime is cleared last, because it is static and would otherwise carry over into the
    // next test.
    ~AuthenticationScreensTest() override {
        manager->CloseAll();
        engine.Step(kFrame);
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    template <class View>
    View* Make(std::string_view templateName) {
        // Returns null in two cases: the template could not be instantiated, or its root has no
        // View component. In the first case the engine's console entries are added as test
        // failures, so the log tells why; in the second nothing is reported, and the caller's own
        // null check has to catch it.
        engine::GameObject* object = engine.Instantiate(templateName);
        if (!object)
            for (const auto& entry : engine.console().entries()) ADD_FAILURE() << entry.text;
        return object ? object->GetComponent<View>() : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Runs until no view animates, for at most 200 frames (about 6.7 simulated seconds), then two
    // more. The limit keeps an endless animation from hanging the test, but running into it is not
    // reported here.
    void Settle() {
        for (int i = 0; i < 200 && manager->AnyViewsAnimating(); ++i) engine.Step(kFrame);
        Frames(2);
    }
    // Presses and releases the pointer over `part` through the camera of the layer that shows it.
    void Tap(const engine::GameObject* part) {
        // A fatal assertion in a helper leaves the helper and not the test, so after a failed Tap
        // the test goes on and its next expectation fails as well.
        ASSERT_NE(part, nullptr);
        OmbrelUI::UIViewLayer* layer = nullptr;
        // A layer matches when its camera's culling mask contains the bit of the part's layer. The
        // loop does not stop at the first match, so with several matches the last one in the
        // manager's list is used.
        for (OmbrelUI::UIViewLayer* shown : manager->Layers())
            if (shown->ViewCamera && (shown->ViewCamera->cullingMask & engine::LayerMask::Of(part->layer())) != 0) layer = shown;
        ASSERT_NE(layer, nullptr) << part->name() << " is on no shown layer";
        toolkit_test::TapThroughCamera(engine, *layer->ViewCamera, *part->transform(), kFrame);
        // One long step puts half a second between this press and whatever the test does next.
        engine.Step(0.5f);
    }
    // The path is relative to the owner's transform, with slashes between levels as in
    // "Slots/Check0". The result is null when nothing lies there; Tap and Text cope with that,
    // while tests that dereference it directly count on the template having the part.
    static engine::GameObject* Part(const engine::Component& owner, std::string_view path) {
        engine::Transform* found = owner.transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    static std::string Text(const engine::Component& owner, std::string_view path) {
        engine::GameObject* part = Part(owner, path);
        auto* label = part ? part->GetComponent<OmbrelUI::UILabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    // Keeps the buttons' order, so comparing the result with a Types value checks count, content
    // and order at once.
    static std::vector<std::string> TypesOf(const std::vector<engine::Ref<PAV::PlatformButton>>& buttons) {
        std::vector<std::string> types;
        for (const auto& button : buttons) types.push_back(button->ExternalAccountType());
        return types;
    }
    // Runs a coroutine to its end on a manual fiber, at most `frames` engine frames.
    void Run(Fibers::Coroutine routine, int frames = 5) {
        // The Manual bucket leaves stepping to the loop below, so the test decides exactly how far
        // the routine gets.
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        // The fiber goes first and an engine frame follows, so a routine that waits for time sees
        // it pass before its next step. The default of five frames suits routines that just build
        // a screen; the one-second fade needs a larger `frames`.
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            engine.Step(kFrame);
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }
};

// Each case builds a fresh screen and compares the buttons with the offered list itself. With
// nothing offered the button list must be empty and the loop over buttons has nothing to check;
// the disclaimer turns on at two types, not at one.
TEST_F(AuthenticationScreensTest, TheLoginScreenShowsOneButtonPerOfferedTypeInOrderAndTheDisclaimerOnlyForTwoOrMore) {
    struct Case {
        const char* what;
        Types offered;
        bool disclaimer;
    } cases[] = {
        {"none: only closing", {}, false},
        {"one", {"google"}, false},
        {"two, in the order offered", {"apple", "google"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = Make<Game::LoginView>("PlatformAuthentication/LoginView");
        ASSERT_NE(view, nullptr);
        Run(view->Initialize(c.offered));
        EXPECT_EQ(TypesOf(view->Buttons()), c.offered);
        EXPECT_EQ(Part(*view, "Disclaimer")->activeSelf(), c.disclaimer);
        // Starts far above any real position, so the first button passes and each later one must
        // lie lower than the one before it.
        float lastY = 1e9f;
        for (const auto& button : view->Buttons()) {
            EXPECT_EQ(button->transform()->parent(), view->grid->transform()) << "laid out in the grid";
            // The layer decides which camera shows a part, and Tap finds its camera the same way,
            // so a button on another layer than its screen could be neither seen nor pressed with
            // it.
            EXPECT_EQ(button->gameObject()->layer(), view->gameObject()->layer());
            EXPECT_LT(button->transform()->localPosition().y, lastY) << "in the order offered, top to bottom";
            lastY = button->transform()->localPosition().y;
        }
        // Removed at once, without waiting for a frame, so the next case starts without this
        // screen in the scene.
        engine.DestroyImmediate(view->gameObject());
    }
}

// Follows a type string to what the button shows. For Login with "google", GooglePivot alone is
// active, SigninLabel is shown and SignoutLabel hidden, and the caption carries the display name
// "Google" instead of the lower-case type.
TEST_F(AuthenticationScreensTest, AButtonShowsItsProvidersPivotAndTranslatedCaption) {
    struct Case {
        AuthenticationType type;
        const char* account;
        const char* pivot;
        const char* shownLabel;
        const char* hiddenLabel;
        const char* caption;
    } cases[] = {
        {AuthenticationType::Login, "google", "GooglePivot", "SigninLabel", "SignoutLabel", "Entrar con Google"},
        {AuthenticationType::Logout, "apple", "ApplePivot", "SignoutLabel", "SigninLabel", "Salir de Apple"},
        {AuthenticationType::Login, "facebook", "FacebookPivot", "SigninLabel", "SignoutLabel", "Entrar con Facebook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto* button = Make<PAV::PlatformButton>("PlatformAuthentication/PlatformButton");
        ASSERT_NE(button, nullptr);
        button->Initialize(c.type, c.account);
        // Goes over all three pivots, so a pivot wrongly left on fails as surely as a missing one.
        for (const char* pivot : {"ApplePivot", "FacebookPivot", "GooglePivot"})
            EXPECT_EQ(Part(*button, pivot)->activeSelf(), std::string(pivot) == c.pivot) << pivot;
        EXPECT_TRUE(Part(*button, c.shownLabel)->activeSelf());
        EXPECT_FALSE(Part(*button, c.hiddenLabel)->activeSelf());
        EXPECT_EQ(Text(*button, c.shownLabel), c.caption);
        engine.DestroyImmediate(button->gameObject());
    }
}

// The current type is "facebook" in both cases. The first list does not contain it and must come
// through unchanged; the second has it in the middle, and taking it out must keep the others in
// order. Both therefore end as google, apple.
TEST_F(AuthenticationScreensTest, TheSwitchScreenLeavesOutTheCurrentType) {
    for (const Types& offered : {Types{"google", "apple"}, Types{"google", "facebook", "apple"}}) {
        auto* view = Make<Game::SwitchView>("PlatformAuthentication/SwitchView");
        ASSERT_NE(view, nullptr);
        // The inner braces pair the offered types with the current one.
        Run(view->Initialize({offered, "facebook"}));
        EXPECT_EQ(TypesOf(view->Buttons()), (Types{"google", "apple"}));
        engine.DestroyImmediate(view->gameObject());
    }
}

// The login grid gives each account's button its own size, one under the other, and a player reads
// each caption on its white face: the grid's square cells once stretched the first button's face
// over its caption.
TEST_F(AuthenticationScreensTest, TheLoginScreenStacksItsButtonsAtTheirSizeWithTheirCaptionsReadable) {
    // The screen goes onto the manager's stack before it is filled, because this test reads a
    // drawn frame and needs a camera that shows the screen.
    auto* login = Make<Game::LoginView>("PlatformAuthentication/LoginView");
    manager->ShowViewInstance(*login);
    Run(login->Initialize({"google", "apple"}));
    Settle();
    ASSERT_EQ(login->Buttons().size(), 2u);
    // Drawn after Settle, so the picture has the buttons at rest and not part of the way through
    // an opening animation.
    const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
    std::vector<float> rows;
    for (const auto& button : login->Buttons()) {
        SCOPED_TRACE(button->ExternalAccountType());
        const auto* element = button->gameObject()->GetComponent<OmbrelUI::UIElement>();
        // This is the button's own size; a layout that forced its cell size onto its children
        // would change it.
        EXPECT_EQ(element->Size(), engine::Vector2(380, 90));
        rows.push_back(button->transform()->localPosition().y);
        // Right of the account's coloured pivot, along the caption.
        EXPECT_GT(toolkit_test::ColoursAcross(*frame, *button->gameObject(), -100, 170), 2u) << "the caption does not show";
    }
    // The distance between centres must be at least one button height. With equal buttons 90 high,
    // centres 90 apart just touch, and anything less overlaps.
    EXPECT_GE(std::abs(rows[0] - rows[1]), 90.0f) << "the buttons overlap";
}

// Checks the path from a pointer press to the screen's event for the login and logout screens. The
// handlers here merely record, so nothing in the test closes the login screen, and the logout
// screen is later shown on top of it.
TEST_F(AuthenticationScreensTest, APressOnAShownScreensButtonRaisesItsEventOnce) {
    auto* login = Make<Game::LoginView>("PlatformAuthentication/LoginView");
    manager->ShowViewInstance(*login);
    Run(login->Initialize({"google", "apple"}));
    Settle();
    std::vector<std::string> chosen;
    int closes = 0;
    engine::Subscription choosing = login->ExternalAccountTypeLoginClicked().Subscribe([&](const std::string& type) { chosen.push_back(type); });
    engine::Subscription closing = login->CloseViewClicked().Subscribe([&] { ++closes; });
    // Index 1 is the second type offered, so the event has to carry "apple". Comparing the whole
    // vector also catches a press that raises the event twice.
    Tap(login->Buttons().at(1)->gameObject());
    EXPECT_EQ(chosen, std::vector<std::string>{"apple"});
    Tap(Part(*login, "CloseButton"));
    EXPECT_EQ(closes, 1);

    auto* logout = Make<PAV::LogoutView>("PlatformAuthentication/LogoutView");
    manager->ShowViewInstance(*logout);
    // The logout screen takes one type, not a list, and creates its single button while
    // initialising, so Button() is read after Run.
    Run(logout->Initialize("apple"));
    Settle();
    ASSERT_NE(logout->Button(), nullptr);
    EXPECT_EQ(logout->Button()->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, -20.0f));
    EXPECT_EQ(Text(*logout->Button(), "SignoutLabel"), "Salir de Apple");
    int logouts = 0;
    engine::Subscription loggingOut = logout->LogoutClicked().Subscribe([&] { ++logouts; });
    Tap(logout->Button()->gameObject());
    EXPECT_EQ(logouts, 1);
}

// The last value of an entry is the number of benefits. With 2, slots 0 and 1 swap their ring for
// a check mark and slots 2 and 3 keep their ring. The fiber is stepped by hand so that the fade
// can be looked at half way.
TEST_F(AuthenticationScreensTest, ABenefitsRowFadesItsCheckMarksInOverOneSecondAndKeepsTheOtherRings) {
    auto* row = Make<PAV::PlatformBenefitsComponent>("PlatformAuthentication/PlatformBenefitsComponent");
    ASSERT_NE(row, nullptr);
    auto* look = row->gameObject()->GetComponent<PAV::PlatformBenefitsComponentExtension>();
    ASSERT_NE(look, nullptr);
    // The template must bring entries of its own; they are then replaced, so that the expected
    // sprites and count do not depend on the shipped data.
    ASSERT_FALSE(look->platformBenefitInfos.empty()) << "the template's entries";
    look->platformBenefitInfos = {{"google", "Bubble", "White", 2}};
    row->Initialize("google");
    Fibers::Fiber fiber(row->Animate(), Fibers::FiberBucket::Manual);
    // The first step alone must choose the marks and set both sprites, before any engine time has
    // passed.
    fiber.Step();
    auto check = [&](int i) { return Part(*row, "Slots/Check" + std::to_string(i)); };
    auto ring = [&](int i) { return Part(*row, "Slots/Ring" + std::to_string(i)); };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(check(i)->activeSelf(), i < 2) << i;
        EXPECT_EQ(ring(i)->activeSelf(), i >= 2) << i;
    }
    EXPECT_EQ(Part(*row, "Icon")->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "Bubble");
    EXPECT_EQ(Part(*row, "Background")->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "White");
    auto alpha = [&] { return check(0)->GetComponent<OmbrelUI::UISprite>()->Alpha(); };
    // Here the engine moves before the fiber, the reverse of Run, so the routine has already used
    // the latest frame's time when the alpha is read.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kFrame);
            fiber.Step();
        }
    };
    // 15 steps of 1/30 s make 0.5 s, so a linear fade stands at 0.5. One frame is worth about
    // 0.033, and the tolerance of 0.05 thus allows for being one frame off.
    frames(15);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f) << "half way through the second";
    EXPECT_NEAR(check(1)->GetComponent<OmbrelUI::UISprite>()->Alpha(), alpha(), 1e-6f);
    EXPECT_FALSE(fiber.IsTerminated());
    // That makes 31 steps in all, about 1.03 s. The extra frame keeps rounding in the summed frame
    // times from leaving the fade just short of its end.
    frames(16);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "full after one second";
    // The nested routines unwind within a frame or two.
    for (int i = 0; i < 3 && !fiber.IsTerminated(); ++i) frames(1);
    EXPECT_TRUE(fiber.IsTerminated());

    // A provider the row does not know ends at once and leaves the row as it was.
    auto* unknown = Make<PAV::PlatformBenefitsComponent>("PlatformAuthentication/PlatformBenefitsComponent");
    // The row's one entry is for "apple", so the lookup for "google" finds nothing.
    unknown->gameObject()->GetComponent<PAV::PlatformBenefitsComponentExtension>()->platformBenefitInfos = {{"apple", "Avatar", "Panel", 3}};
    unknown->Initialize("google");
    Fibers::Fiber none(unknown->Animate(), Fibers::FiberBucket::Manual);
    // A single step has to end it, with no engine frame in between; the first ring still on and
    // the first check still off show that no slot was touched.
    none.Step();
    EXPECT_TRUE(none.IsTerminated());
    EXPECT_TRUE(Part(*unknown, "Slots/Ring0")->activeSelf());
    EXPECT_FALSE(Part(*unknown, "Slots/Check0")->activeSelf());
}

// The entry claims 9 benefits for four slots. The count has to stop at the slots there are: checks
// 0 to 3 on, rings 0 to 3 off, and nothing looked up beyond them.
TEST_F(AuthenticationScreensTest, ARowClaimingMoreBenefitsThanItHasSlotsFillsEverySlotAndNoMore) {
    auto* row = Make<PAV::PlatformBenefitsComponent>("PlatformAuthentication/PlatformBenefitsComponent");
    ASSERT_NE(row, nullptr);
    row->gameObject()->GetComponent<PAV::PlatformBenefitsComponentExtension>()->platformBenefitInfos = {{"google", "Bubble", "Panel", 9}};
    row->Initialize("google");
    // 60 frames are two seconds, enough for the one-second fade and the nested routines to finish.
    Run(row->Animate(), 60);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Part(*row, "Slots/Check" + std::to_string(i))->activeSelf()) << i;
        EXPECT_FALSE(Part(*row, "Slots/Ring" + std::to_string(i))->activeSelf()) << i;
    }
}

// A type without a display name goes into the caption exactly as given, in lower case, and none of
// the three pivots lights up. The button stays usable and readable instead of showing an empty
// name.
TEST_F(AuthenticationScreensTest, AButtonForATypeOutsideTheKnownThreeShowsTheTypeItself) {
    auto* button = Make<PAV::PlatformButton>("PlatformAuthentication/PlatformButton");
    ASSERT_NE(button, nullptr);
    button->Initialize(AuthenticationType::Login, "steam");
    EXPECT_EQ(Text(*button, "SigninLabel"), "Entrar con steam");
    for (const char* pivot : {"ApplePivot", "FacebookPivot", "GooglePivot"}) EXPECT_FALSE(Part(*button, pivot)->activeSelf()) << pivot;
}

// A login screen destroyed by someone else ends the flow as a close would, without closing it again.
TEST_F(AuthenticationScreensTest, ALoginScreenDestroyedFromOutsideEndsItsFlowFailed) {
    // Composed holds the fakes for the account, the information flag and the presentation. The
    // fake presentation records its calls, so the test can reach the login view through them and
    // count them.
    auth_test::Composed composed;
    composed.info->shown = true;
    auto assets = std::make_shared<PAV::AssetModel>();
    // The view factory gets a null view manager, as showing goes through the fake presentation in
    // this test.
    auto factory = std::make_shared<PAV::AuthenticationControllerFactory>(
        composed.account, std::make_shared<PAV::AuthenticationViewFactory>(assets, nullptr), composed.info, assets, composed.presentation,
        std::make_shared<PAV::ValidExternalAccountTypesGetter>(composed.account),
        std::make_shared<PAV::AlreadyLoggedInToThisAccountTypeFlow>(composed.presentation, assets));
    auto login = factory->CreateLoginViewController();
    Fibers::EnumeratorResult<AuthenticationResult> result;
    Fibers::Fiber fiber(login->Login(result), Fibers::FiberBucket::Manual);
    // Three steps take the flow to where its screen has been presented and it waits for a choice;
    // the one recorded call confirms that.
    for (int i = 0; i < 3; ++i) fiber.Step();
    ASSERT_EQ(composed.presentation->calls.size(), 1u);
    // The view disappears under the waiting flow. The flow has to notice on its very next step, as
    // no further step is given before the check for termination.
    engine.DestroyImmediate(composed.presentation->calls[0].view->gameObject());
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(result.value().Succeeded);
    EXPECT_EQ(composed.presentation->calls.size(), 1u) << "not closed again";
    // An empty log means the account was never asked to do anything.
    EXPECT_TRUE(composed.account->log.empty());
}

TEST_F(AuthenticationScreensTest, TheInformationScreenClosesOnlyOnceItsRowsHaveAnimatedAndAPressFirstFinishesItsSkeleton) {
    auto* view = Make<PAV::InfoView>("PlatformAuthentication/InfoView");
    ASSERT_NE(view, nullptr);
    int closes = 0;
    engine::Subscription closing = view->CloseViewClicked().Subscribe([&] { ++closes; });
    // Stepped by hand instead of through Run, because the test has to press close while the rows
    // are still fading.
    Fibers::Fiber fiber(view->Initialize({"google", "apple"}, std::make_shared<PAV::AssetModel>()), Fibers::FiberBucket::Manual);
    fiber.Step();
    ASSERT_EQ(view->Rows().size(), 2u);
    for (const auto& row : view->Rows()) EXPECT_EQ(row->transform()->parent()->gameObject()->name(), "Grid");
    // This early press is dropped, not stored: the count is still 0 after the rows have finished,
    // when it is checked again below.
    view->CloseView();
    EXPECT_EQ(closes, 0) << "the rows still animate";
    // 40 frames are about 1.3 s, enough for the rows' one-second fade.
    for (int i = 0; i < 40 && !fiber.IsTerminated(); ++i) {
        engine.Step(kFrame);
        fiber.Step();
    }
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(view->canCloseView);

    // A skeleton still playing takes the first press to jump to its end.
    engine::GameObject* skeletonObject = engine.CreateGameObject("Skeleton");
    // The object is inactive while the asset name is set, so the component first becomes active
    // with an asset to load.
    skeletonObject->SetActive(false);
    auto* skeleton = skeletonObject->AddComponent<effects::SkeletonAnimation>();
    skeleton->skeletonDataAsset = "Skeletons/Frog";
    skeletonObject->SetActive(true);
    ASSERT_NE(skeleton->AnimationState(), nullptr);
    // The last argument turns looping off, which gives the animation an end that IsComplete can
    // report.
    auto entry = skeleton->AnimationState()->SetAnimation(0, "FrogIntoBubble", false);
    ASSERT_NE(entry, nullptr);
    // Put in after the rows have finished and canCloseView is true, so the skeleton is the one
    // thing left that can hold the close back.
    view->skeletonAnimation = skeleton;
    // The first press completes the animation and raises no event. The second finds it complete
    // and closes, which brings the count to 1.
    view->CloseView();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(entry->IsComplete());
    view->CloseView();
    EXPECT_EQ(closes, 1);
}

// First the English texts straight from ResultText, then one translated text through the real
// screen. The sign-out texts name no provider even when the result carries one, and a type without
// a display name is inserted as it is.
TEST_F(AuthenticationScreensTest, TheResultScreenTellsTheOutcomeTranslatedThenFilled) {
    VantrelModules::Localization::L::SetRuntime(nullptr);
    struct Case {
        AuthenticationResult result;
        const char* text;
    } cases[] = {
        {{AuthenticationType::Login, true, "apple"}, "You have succesfully signed in to Apple."},
        {{AuthenticationType::Login, false, "google"}, "An error occurred when trying to sign in to Google."},
        {{AuthenticationType::Logout, true, ""}, "You have succesfully signed out."},
        {{AuthenticationType::Logout, false, "google"}, "An error occurred when trying to sign out."},
        {{AuthenticationType::Switch, true, "facebook"}, "You have succesfully switched to Facebook."},
        {{AuthenticationType::Switch, false, "google"}, "An error occurred when trying to switch to Google."},
        {{AuthenticationType::Login, true, "steam"}, "You have succesfully signed in to steam."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PAV::ResultText(c.result), c.text);
    }

    // The phrase has to be looked up before the name goes in. "You have succesfully signed in to
    // {0}." is in the table and yields "Has entrado en {0}."; the same phrase already filled with
    // "Apple" would not be found.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(
        std::map<std::string, std::string>{{"You have succesfully signed in to {0}.", "Has entrado en {0}."}}));
    auto* view = Make<PAV::AuthenticationResultView>("PlatformAuthentication/AuthenticationResultView");
    ASSERT_NE(view, nullptr);
    int closes = 0;
    engine::Subscription closing = view->CloseViewClicked().Subscribe([&] { ++closes; });
    // Show ends once the text is in place and does not wait for the player, which is why the close
    // can be raised after Run.
    Run(view->Show({AuthenticationType::Login, true, "apple"}));
    EXPECT_EQ(Text(*view, "Info"), "Has entrado en Apple.");
    view->CloseView();
    EXPECT_EQ(closes, 1);
}

// One provider name fills two places in the text. Unlike the button and the result screen, this
// screen puts nothing in for a type it does not know, which leaves two spaces in a row where the
// name would stand.
TEST_F(AuthenticationScreensTest, TheAlreadyLoggedInScreenNamesTheProviderTwiceOnSeparateLines) {
    VantrelModules::Localization::L::SetRuntime(nullptr);
    auto* view = Make<Game::AlreadyLoggedInToThisAccountTypeView>("PlatformAuthentication/AlreadyLoggedInToThisAccountTypeView");
    ASSERT_NE(view, nullptr);
    view->Initialize({"google"});
    EXPECT_EQ(Text(*view, "Description"),
              "The Google account you want to use is already connected to Vantrel.\nYou can try using a different one, or if you want to use the "
              "same Google account, please contact user support.\nPlease include the email address associated with the account you wish to use.");
    view->Initialize({"steam"});
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with check.
    EXPECT_EQ(Text(*view, "Description").rfind("The  account you want", 0), 0u) << "an unknown type names no provider";
    EXPECT_NE(Text(*view, "Description").find("same  account"), std::string::npos);
}

// The whole login through the shipped screens, each press a pointer tap on the screen's own button.
TEST_F(AuthenticationScreensTest, AFirstLoginTappedThroughTheShippedScreens) {
    auth_test::Composed composed;
    // The deleter does nothing: the pointer is there to fit the interfaces, and letting go of it
    // must not destroy the fixture's manager.
    std::shared_ptr<OmbrelUI::IUIViewManager> views(manager, [](auto*) {});
    auto presentation = std::make_shared<VantrelModules::ViewFrameworkForOmbrelUI::OmbrelUIWrapper>(views);
    auto assets = std::make_shared<PAV::AssetModel>();
    // The view factory and the presentation share one manager, so the screens that the flow
    // creates and shows end up on the stack that `top` reads.
    auto factory = std::make_shared<PAV::AuthenticationControllerFactory>(
        composed.account, std::make_shared<PAV::AuthenticationViewFactory>(assets, views), composed.info, assets, presentation,
        std::make_shared<PAV::ValidExternalAccountTypesGetter>(composed.account),
        std::make_shared<PAV::AlreadyLoggedInToThisAccountTypeFlow>(presentation, assets));
    auto controller = factory->CreateAuthenticationController();
    Fibers::EnumeratorResult<AuthenticationResult> result;
    Fibers::Fiber fiber(controller->AuthenticateBasedOnLoginState(result), Fibers::FiberBucket::Manual);
    // Makes at least three passes even when nothing animates, because the flow may need a few
    // steps before it puts up its next screen. The fiber is left alone once it has ended.
    auto settle = [&] {
        for (int i = 0; i < 200 && (manager->AnyViewsAnimating() || i < 3); ++i) {
            if (!fiber.IsTerminated()) fiber.Step();
            engine.Step(kFrame);
        }
    };
    auto top = [&]() -> OmbrelUI::UIView* { return dynamic_cast<OmbrelUI::UIView*>(manager->GetAtIndex(manager->StackCount() - 1)); };
    settle();
    auto* info = dynamic_cast<PAV::InfoView*>(top());
    ASSERT_NE(info, nullptr) << "the first login starts with the information screen";
    settle();
    // At least 60 times 3 frames, or six seconds, pass here. The information screen ignores its
    // close button until its rows have faded in, so tapping earlier would do nothing.
    for (int i = 0; i < 60; ++i) settle();
    Tap(Part(*info, "CloseButton"));
    settle();
    // Closing the information screen has to mark it as seen, and the login screen follows in the
    // same flow.
    EXPECT_TRUE(composed.info->shown);
    auto* login = dynamic_cast<Game::LoginView*>(top());
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(TypesOf(login->Buttons()), (Types{"google", "apple"}));
    Tap(login->Buttons()[0]->gameObject());
    settle();
    auto* told = dynamic_cast<PAV::AuthenticationResultView*>(top());
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(Text(*told, "Info"), "Has entrado en Google.");
    Tap(Part(*told, "CloseButton"));
    settle();
    EXPECT_TRUE(fiber.IsTerminated());
    // The tap on the first button must reach the account as exactly one login with that button's
    // type.
    EXPECT_EQ(composed.account->log, std::vector<std::string>{"login google"});
    EXPECT_TRUE(result.value().Succeeded);
    EXPECT_EQ(manager->StackCount(), 0) << "every screen closed";
}

}  // namespace
}  // namespace auth_screens_test
