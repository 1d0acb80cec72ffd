// The title screen's intro, its fast-forward, the quit question and the sign-in; the start screen flow.
#include "game/screens/menus/IntroView.h"

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/device/Input.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "game/flow/api/IRequestHold.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "runtime/util/tools/EngineLog.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace menus {

namespace {

// Runs the title screen from its appearance to the player's choice. ViewWillAppear hides the logo
// and buttons and readies the band; ViewDidAppear starts the intro fiber, which Update steps once
// a frame or, on a touch, hands to FastForward. The title is revealed by the fiber's exit handler,
// so a finished, skipped or absent drop leads to the same RevealTitle. The choice to play leaves
// as a ViewClosed result, which StartScreenFlow turns into a flag its coroutine waits on. The quit
// question and the sign-in run on the shared fiber pool, apart from the view's own fiber.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Only a press that starts in this frame counts, by mouse or by any finger, so a finger already
// held down when the intro begins does not skip it.
bool TouchBeganThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

IntroView::IntroView() {
    // These names must stay equal to the ones FillInParts binds to the buttons.
    OnMessage<OmbrelUI::UIEvent>("StartGame", [this](const OmbrelUI::UIEvent&) { StartGame(); });
    OnMessage<OmbrelUI::UIEvent>("StartGameDev", [this](const OmbrelUI::UIEvent&) { StartGameDev(); });
    OnMessage<OmbrelUI::UIEvent>("ButtonSocialLoginInfoClicked", [this](const OmbrelUI::UIEvent&) { ButtonSocialLoginInfoClicked(); });
}

// The exit handler reads the view's members: terminate while they are still there.
IntroView::~IntroView() { fiber.Terminate(); }

void IntroView::Awake() {
    UIView::Awake();
    FillInParts();
}

void IntroView::FillInParts() {
    namespace parts = widgets::template_parts;
    parts::FillIn(logo, parts::ChildComponent<OmbrelUI::UIWidget>(*this, "Logo"));
    parts::FillIn(button, parts::Child(*this, "PlayButton"));
    parts::FillIn(logInButtonPivot, parts::Child(*this, "LogInButton"));
    parts::FillIn(BackgroundAnimation, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Background"));
    parts::FillIn(bandAnchor, parts::ChildComponent<engine::Transform>(*this, "Band"));
    parts::Bind(*this, "PlayButton", gameObject(), "StartGame");
    parts::Bind(*this, "DeveloperButton", gameObject(), "StartGameDev");
    parts::Bind(*this, "LogInButton", gameObject(), "ButtonSocialLoginInfoClicked");
}

void IntroView::ViewWillAppear() {
    FillInParts();
    MenuServices& services = MenuServices::Current();
    if (services.audio) services.audio->SetMusic(std::nullopt);
    // Everything hidden here is brought back by RevealTitle, the sign-in button only for a player
    // without a valid cloud user.
    if (logo) SetActive(logo->gameObject(), false);
    SetActive(button.Get(), false);
    SetActive(logInButtonPivot.Get(), false);
    if (services.singingBand) {
        if (bandAnchor) services.singingBand->StandAt(bandAnchor.Get());
        services.singingBand->ConfigureSingers(false, std::nullopt);
        if (services.bandDatabases) services.singingBand->SetMultiTrack(services.bandDatabases->TitleMultiTrack());
        // The drop is prepared with the view's height, after the band has been placed and given
        // its tracks; IntroSequence sets it going later.
        services.singingBand->PrepareForDrop(GetElementSize().y);
    }
    if (BackgroundAnimation && services.bandDatabases)
        if (engine::Skeleton* skeleton = BackgroundAnimation->skeleton())
            skeleton->SetSkin(services.bandDatabases->GetMissingBandMember());
}

void IntroView::ViewDidAppear() {
    // Must be set before the fiber starts: without a band the first step already ends the
    // sequence, and RevealTitle would return early if the flag were still false.
    revealPending = true;
    // The first step is taken at once: the band starts singing as the view appears.
    fiber.Start(IntroSequence());
    fiber.Step();
}

void IntroView::ViewDidDisappear() {
    // Ending an unfinished intro also runs its exit handler, so the title is revealed even now.
    // After that the band is taken off the anchor, which belongs to this view.
    fiber.Terminate();
    MenuServices& services = MenuServices::Current();
    if (services.singingBand && bandAnchor) services.singingBand->StandAt(nullptr);
}

Fibers::Coroutine IntroView::IntroSequence() {
    // Registered before the band is looked up, so that the early return without a band reveals the
    // title too.
    co_yield Fibers::OnExit([this] { RevealTitle(); });
    // Kept here so that the band outlives its drop even when the services change meanwhile.
    const std::shared_ptr<ISingingBand> band = MenuServices::Current().singingBand;
    if (!band) co_return;
    band->StartSinging(false);
    co_yield band->AnimateDropFromAbove();
}

void IntroView::RevealTitle() {
    // Makes the reveal happen once per appearance, however the sequence ends.
    if (!revealPending) return;
    revealPending = false;
    ++reveals;
    if (logo) SetActive(logo->gameObject(), true);
    SetActive(button.Get(), true);
    const auto& account = MenuServices::Current().account;
    // With no account service the sign-in button is shown, just as for an account without a valid
    // cloud user.
    SetActive(logInButtonPivot.Get(), !(account && account->HasValidCloudUser()));
}

void IntroView::FastForward() {
    for (int i = 0; i < kMaxFastForwardSteps && !fiber.IsTerminated(); ++i) fiber.Step();
    // A drop that never ends is cut here; the exit handler still reveals the title.
    fiber.Terminate();
}

void IntroView::Update() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    // The question goes to the pool so that it can wait for its answer while the view's fiber
    // carries on with the intro. AskToQuit is static and uses nothing of the view.
    if (manager && manager->IsEscapeKeyDownAndAvailable(gameObject()->layer())) Fibers::FiberCtrl::Pool().Run(AskToQuit(), true);
    if (!fiber.IsTerminated()) {
        // Touches are looked at only while the intro runs; once it has ended they mean nothing
        // here and are left to the buttons.
        if (TouchBeganThisFrame())
            FastForward();
        else
            fiber.Step();
    }
}

Fibers::Coroutine IntroView::AskToQuit() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    auto state = manager->ShowView<MessageBoxView>(OmbrelUI::ViewParameters{
        std::string(widgets::Translate(kQuitTitle)), std::string(widgets::Translate(kQuitMessage)),
        std::string(widgets::Translate(kQuitButton)), std::string(widgets::Translate(kCancelButton))});
    if (!state) co_return;
    co_yield state->WaitForClose();
    // Only result 0 quits. A box closed without a result counts as 1, so the game goes on.
    if (state->ResultOr<int>(1) == 0) engine::Application::Quit();
}

void IntroView::StartGame() {
    // Set before the result is sent, so that listeners already find the tutorial allowed.
    VantrelModules::ViewTutorials::PlayButtonTutorialCondition::SetAllowTutorial(true);
    viewClosed.Invoke(IntroResult::Play);
}

void IntroView::StartGameDev() { viewClosed.Invoke(IntroResult::PlayDeveloper); }

void IntroView::ButtonSocialLoginInfoClicked() { Fibers::FiberCtrl::Pool().Run(SignIn(engine::Ref<IntroView>(this)), true); }

Fibers::Coroutine IntroView::SignIn(engine::Ref<IntroView> view) {
    const MenuServices& services = MenuServices::Current();
    // The hold and the factory are copied into the coroutine, so it keeps using the same ones if
    // the services change while the player signs in.
    const auto hold = services.requestHold;
    const auto factory = services.authentication;
    Fibers::EnumeratorResult<bool> succeeded;
    if (factory) {
        if (auto controller = factory->CreateAuthenticationController()) {
            // Requests pass while the player signs in; the hold returns right after, and also when
            // the sign-in is cut short.
            auto given = std::make_shared<bool>(false);
            // The flag tells whether a release is still owed a Hold. It is shared because the exit
            // handler and the coroutine body must see the same value.
            if (hold) {
                hold->Release();
                *given = true;
            }
            // A local: g++ 12 destroys a lambda temporary inside a co_yield twice.
            Fibers::OnExitHandler giveBack = [hold, given] {
                if (*given) hold->Hold();
            };
            co_yield Fibers::OnExit(std::move(giveBack));
            co_yield controller->AuthenticateBasedOnLoginState(succeeded);
            // After a normal return the flag is cleared before Hold, so the exit handler finds
            // nothing owed and does not take the hold a second time. If the sign-in is cut short,
            // this is never reached and the handler does it.
            if (*given) {
                *given = false;
                hold->Hold();
            }
        }
    }
    // A failed sign-in leaves the title screen as it was. The view is tested because it may have
    // gone during the wait.
    if (!succeeded.value() || !view) co_return;
    SetActive(view->logInButtonPivot.Get(), false);
    // A successful sign-in goes on into the game exactly as the play button does.
    view->StartGame();
}

Fibers::Coroutine StartScreenFlow::Run() {
    const auto manager = MenuServices::Current().fullScreenManager;
    if (!manager) co_return;
    // Cleared before the push because ScreenAcquired sets it; clearing it afterwards would make a
    // shown title screen look like a failed one.
    introShown = false;
    // The flow must already be owned by a shared_ptr, otherwise shared_from_this throws.
    co_yield manager->Push(shared_from_this());
    isClosed = false;
    // Without a title screen nothing would ever close the flow: hand the screen back at once.
    if (!introShown) runtime::util::EngineLog::Warning("StartScreenFlow could not show the IntroView; the start screen closes at once");
    while (!isClosed && introShown) co_yield nullptr;
    // Dropped before the screen is popped, so that no further result reaches the flow while it
    // closes.
    viewClosedSubscription = {};
    co_yield manager->Pop();
}

Fibers::Coroutine StartScreenFlow::ScreenAcquired() {
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) {
        if (auto state = manager->ShowView<IntroView>()) {
            if (IntroView* view = state->View()) {
                introShown = true;
                // The callback holds the flow weakly, so the view's event does not keep it alive,
                // and a result that comes after the flow has gone is ignored.
                std::weak_ptr<StartScreenFlow> weak = weak_from_this();
                viewClosedSubscription = view->ViewClosed().Subscribe([weak](IntroResult result) {
                    if (auto flow = weak.lock()) flow->HandleViewClosed(result);
                });
            }
        }
    }
    co_return;
}

// Both results close the flow alike. Only the flag is set here; Run sees it at its next step and
// does the popping.
void StartScreenFlow::HandleViewClosed(IntroResult /*result*/) { isClosed = true; }

}  // namespace menus
