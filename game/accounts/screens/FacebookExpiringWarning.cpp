/*
 * Shows the expiring-login warning and, if the player agrees, opens the account switch screen. The
 * composer wires everything at construction and registers a PlacementRunnable; each run of that
 * makes a new flow, which asks the shared condition, breaks the placement and runs a controller.
 * The controller shows the view, turns the pressed button into a bool and closes the view again.
 * The flow then reads that bool to decide whether to go on to the switch screen.
 */
#include "game/accounts/screens/FacebookExpiringWarning.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/accounts/screens/AuthenticationControllers.h"
#include "game/accounts/screens/ScreenTemplates.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick::FacebookExpiringWarning {

namespace parts = widgets::template_parts;

MainView::MainView() {
    OnMessage("CloseClicked", [this] { CloseClicked(); });
    OnMessage("ChangeAccountClicked", [this] { ChangeAccountClicked(); });
}

void MainView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
    parts::Bind(*this, "ChangeAccountButton", gameObject(), "ChangeAccountClicked");
}

// The flag ends the wait in Initialize, and the event carries the answer. Both are done within the
// press, so the answer is set by the time the waiting coroutine next looks at the flag.
void MainView::CloseClicked() {
    closeView = true;
    closeClicked.Invoke();
}

void MainView::ChangeAccountClicked() {
    closeView = true;
    changeAccountClicked.Invoke();
}

// Looks at the flag once per step. The flag is never set back, so a view serves a single wait; the
// controller creates a new view for each run.
Fibers::Coroutine MainView::Initialize() {
    while (!closeView) co_yield nullptr;
}

IMainView* AssetModelResources::CreateFacebookExpiringWarningView() {
    return PlatformAuthenticationViews::InstantiateFromTemplate<IMainView>(kFacebookExpiringWarningView, "IMainView");
}

Fibers::Coroutine MainViewController::Run(Fibers::EnumeratorResult<bool> result) {
    view = resources->CreateFacebookExpiringWarningView();
    // Ends with `result` untouched, since there was no button to answer with.
    if (!view) co_return;
    presentation->ShowView(view->FrameworkView());
    engine::Subscriptions answers;
    // The lambdas take `result` by copy, and the flow reads its own copy after the run, so this
    // relies on copies sharing one value.
    answers += view->ChangeAccountClickedEvent().Subscribe([result] { result.Set(true); });
    answers += view->CloseClickedEvent().Subscribe([result] { result.Set(false); });
    Fibers::Coroutine wait = view->Initialize();
    co_yield std::move(wait);
    // Handlers go before the view does, so nothing answers while it is being closed.
    answers.Clear();
    presentation->CloseAndDestroyView(view->FrameworkView(), true);
    // The member is a raw pointer and would dangle once the view is destroyed.
    view = nullptr;
}

void ShouldRunConditionComposite::RegisterCondition(std::shared_ptr<IShouldRunCondition> condition) {
    // Duplicates are found by pointer, so two separate objects of the same condition class are
    // both kept.
    if (!condition || std::find(conditions.begin(), conditions.end(), condition) != conditions.end()) return;
    conditions.push_back(std::move(condition));
}

// With no conditions registered the answer is yes, as std::all_of is true for an empty range.
bool ShouldRunConditionComposite::ShouldRun() {
    return std::all_of(conditions.begin(), conditions.end(), [](const auto& condition) { return condition->ShouldRun(); });
}

// Asking changes the state, so call it only when a yes will be acted on.
bool AlreadySeenInSessionShouldRunCondition::ShouldRun() {
    if (alreadySeenFlag) return false;
    alreadySeenFlag = true;
    return true;
}

Fibers::Coroutine ViewControllerFlow::Run(Fibers::EnumeratorResult<bool> breakFlow) {
    if (!condition->ShouldRun()) co_return;
    // Set before the warning is shown and whatever the player answers. When the condition says no,
    // breakFlow is left untouched.
    breakFlow.Set(true);
    std::shared_ptr<IMainViewController> controller = viewControllerFactory->CreateMainViewController();
    Fibers::EnumeratorResult<bool> changeAccount;
    Fibers::Coroutine warning = controller->Run(changeAccount);
    co_yield std::move(warning);
    if (!changeAccount.value()) co_return;
    std::shared_ptr<PAV::ISwitchViewController> switching = authenticationControllerFactory->CreateSwitchViewController();
    // ShowView needs somewhere to put its result, but nothing here depends on how the switch
    // ended.
    Fibers::EnumeratorResult<PAV::AuthenticationResult> unread;
    Fibers::Coroutine flow = switching->ShowView(unread);
    co_yield std::move(flow);
}

// The local `flow` has to stay alive until the yield returns, because the running coroutine uses
// the flow's members.
Fibers::Coroutine PlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator>, Fibers::EnumeratorResult<bool> breakFlow) {
    std::shared_ptr<IViewControllerFlow> flow = flowFactory->CreateViewControllerFlow();
    Fibers::Coroutine run = flow->Run(breakFlow);
    co_yield std::move(run);
}

// Traced for a player who is not detached at first: the first call sets the flag and then gets a
// no from the second condition; the second call stops at the flag, even if the player is detached
// by then.
std::shared_ptr<ShouldRunConditionComposite> CreateShouldRunCondition(std::shared_ptr<PAV::IAuthenticationAccount> account) {
    auto composite = std::make_shared<ShouldRunConditionComposite>();
    composite->RegisterCondition(std::make_shared<AlreadySeenInSessionShouldRunCondition>());
    composite->RegisterCondition(std::make_shared<IsLoggedIntoFacebookShouldRunCondition>(std::move(account)));
    return composite;
}

FacebookExpiringWarningSystemComposer::FacebookExpiringWarningSystemComposer(
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry, std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory, std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account,
    std::shared_ptr<VantrelModules::ExternalAccountsSynchronization::IExternalAccountRepository> repository) {
    // Checked before anything is moved or registered, so a throw leaves the runnable registry
    // unchanged.
    if (!placementRunnableRegistry || !viewPresentation || !authenticationControllerFactory || !account || !repository)
        throw std::invalid_argument("The expiring-login warning needs the placement runnables, the view presentation, the screens and the account");
    auto factory = std::make_shared<ViewControllerFactory>(std::make_shared<AssetModelResources>(), std::move(viewPresentation));
    // Created once and shared by every flow the factory makes. A condition per flow would start
    // with a fresh flag and show the warning again.
    auto condition = CreateShouldRunCondition(std::make_shared<PAV::FacadeAuthenticationAccount>(std::move(account), std::move(repository)));
    auto flows = std::make_shared<ViewControllerFlowFactory>(factory, condition, std::move(authenticationControllerFactory));
    // The runnable holds the flow factory, which holds the rest through shared pointers, so the
    // composer itself needs no members.
    placementRunnableRegistry->RegisterRunnable(std::make_shared<PlacementRunnable>(flows));
}

// The type list has to repeat the constructor's parameters in the same order, so a service added
// there must be added here as well.
void FacebookExpiringWarningSystemComposer::Describe(core::reflection::Registry& registry) {
    registry.Class<FacebookExpiringWarningSystemComposer>()
        .Implements<VantrelModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<placements::IPlacementRunnableRegistry>, std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation>,
                     std::shared_ptr<PAV::IAuthenticationControllerFactory>, std::shared_ptr<VantrelModules::AccountModule::IAccountFacade>,
                     std::shared_ptr<VantrelModules::ExternalAccountsSynchronization::IExternalAccountRepository>>();
}

void RegisterFacebookExpiringWarningComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<MainView>(registry, std::string(MainView::ClassName), "Fablewick.FacebookExpiringWarning.MainView");
}

}  // namespace Fablewick::FacebookExpiringWarning
