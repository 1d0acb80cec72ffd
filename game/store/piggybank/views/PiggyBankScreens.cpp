/*
 * Brings the piggy bank's views up, waits for them to close and connects their buttons to the
 * manager. A controller makes its view from a template, subscribes to its clicks where it handles
 * any, initialises it, then yields until the view is released. Paid openings and offers go through
 * one purchaser shared by the controllers, and the outcome returns through callbacks that first
 * check that the controller still lives. The screens object wraps a controller in a coroutine, and
 * the two map popups string such coroutines together with the camera pan.
 */
#include "game/store/piggybank/views/PiggyBankScreens.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::PiggyBank {

namespace {

// Shows the view and waits until it has been released; a view never shown ends at once.
Fibers::Coroutine ShowAndWait(OmbrelUI::UIView* view) {
    OmbrelUI::UIViewManager* viewManager = OmbrelUI::UIViewManager::Instance();
    if (!view || !viewManager) co_return;
    std::shared_ptr<OmbrelUI::UIViewState> state = viewManager->ShowViewInstance(*view);
    if (!state) co_return;
    // The state is a local of the coroutine, so its frame keeps it alive for the whole wait.
    co_yield state->WaitForClose();
}

// A new instance of the view's template; none when the template or its view is missing.
template <class View>
View* InstantiateView(std::string_view templateName) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(templateName);
    if (!instance) return nullptr;
    if (auto* view = instance->GetComponent<View>()) return view;
    // An instance without the wanted component is removed at once; otherwise it would stay in the
    // scene with nobody to close it.
    engine.DestroyImmediate(instance);
    return nullptr;
}

}  // namespace

// Not a coroutine itself: the offer's items are read at the call and the view's own coroutine is
// handed back. Without a view or a manager the result is an empty coroutine.
Fibers::Coroutine PiggyBankPurchaseDefaultRewardFlow::Run(engine::Ref<PiggyBankOfferView> view, std::shared_ptr<PiggyBankManager> manager) {
    return view && manager ? view->AnimateItemsToInventory(manager->GetOfferItems()) : Fibers::Coroutine();
}

// Keeps the manager weakly: the manager holds the screens and the screens hold this purchaser, so
// a strong pointer here would close a cycle.
PiggyBankPurchaser::PiggyBankPurchaser(std::shared_ptr<PiggyBankManager> manager) : manager(manager) {
    if (!manager) throw std::invalid_argument("manager");
}

void PiggyBankPurchaser::Buy(std::shared_ptr<InAppPurchase::InAppProduct> product, std::function<void()> onSucceeded,
                             std::function<void()> onCancelled) {
    // With the manager gone nothing starts either, and neither callback is called.
    const auto bank = manager.lock();
    if (!product || !bank) return;
    // Ended fibers are removed here, at the next purchase, and not when they end. The unique_ptr
    // keeps a running fiber at its address while the vector grows or closes its gaps.
    std::erase_if(purchases, [](const std::unique_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
    auto fiber = std::make_unique<Fibers::Fiber>();
    // The purchase and Run are given the same result: the purchase fills it, and Run reads it once
    // the purchase has ended.
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    // The shop's purchase holds the shop, not the manager: a purchase still waiting when the run
    // ends keeps nothing of the piggy bank alive.
    fiber->Start(Run(bank->Buy(std::move(product), result), result, std::move(onSucceeded), std::move(onCancelled)));
    purchases.push_back(std::move(fiber));
}

// The list may still hold ended fibers, so they are left out of the count: two ended and one
// waiting give 1, though the vector has three entries.
int PiggyBankPurchaser::Running() const {
    return static_cast<int>(std::count_if(purchases.begin(), purchases.end(), [](const auto& fiber) { return !fiber->IsTerminated(); }));
}

// Static, with its arguments taken by value, so the waiting frame refers to neither the purchaser
// nor the screen that asked. The result has no meaning before the yield returns.
Fibers::Coroutine PiggyBankPurchaser::Run(Fibers::Coroutine purchase, Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                          std::function<void()> onSucceeded, std::function<void()> onCancelled) {
    co_yield std::move(purchase);
    if (result.value().Success) {
        if (onSucceeded) onSucceeded();
    } else if (onCancelled) {
        onCancelled();
    }
}

PiggyBankViewController::PiggyBankViewController(std::shared_ptr<PiggyBankManager> manager, std::shared_ptr<PiggyBankPurchaser> purchaser)
    : manager(std::move(manager)), purchaser(std::move(purchaser)) {
    // this-> is needed: the parameters of the same names have been moved from and are null by now.
    if (!this->manager || !this->purchaser) throw std::invalid_argument("The piggy bank view needs the manager and the purchaser");
}

Fibers::Coroutine PiggyBankViewController::Run() {
    view = InstantiateView<PiggyBankView>(PiggyBankView::kTemplate);
    if (!view) co_return;
    // The clicks are subscribed and the view is filled in before it is shown, so the first press
    // already finds its handler.
    clicks += view->OpenButtonClicked().Subscribe([this] { OpenClicked(); });
    clicks += view->TutorialButtonClicked().Subscribe([this] { TutorialClicked(); });
    view->Initialize(manager);
    auto shown = ShowAndWait(view.Get());
    co_yield std::move(shown);
}

// The click handlers capture this, so they go first. The two fibers carry the free opening, the
// tutorial and the emptying animation; a paid purchase runs on the purchaser's fiber and goes on.
void PiggyBankViewController::OnExit() {
    clicks.Clear();
    iapFiber.Terminate();
    animateContentFiber.Terminate();
}

void PiggyBankViewController::OpenClicked() {
    if (manager->GetCurrentState() == PiggyBankState::FreeOpening) {
        iapFiber.Start(FreeOpening(this));
        return;
    }
    // Read before the purchase, since the bank may be empty by the time the success callback runs
    // and the animation needs the old amount.
    coinsToAnimate = manager->CollectedCoins();
    // The purchase can outlast this controller, and the callbacks hold a bare this. The weak
    // pointer expires with the controller's lifeline, so it must be tested before view or any
    // other member is touched.
    const std::weak_ptr<int> alive = lifeline;
    purchaser->Buy(
        manager->GetBuyOpenInAppProduct(),
        [this, alive] {
            if (!alive.expired() && view) animateContentFiber.Start(view->ShowPiggyBankBought(coinsToAnimate));
        },
        [this, alive] {
            if (!alive.expired() && view) view->PurchaseCancelled();
        });
}

// The amount is read first and the content claimed next, before the view is looked at: a view that
// has gone costs the player the animation, not the claim.
Fibers::Coroutine PiggyBankViewController::FreeOpening(PiggyBankViewController* self) {
    const int coins = self->manager->CollectedCoins();
    self->manager->ClaimContent(false);
    if (!self->view) co_return;
    auto emptying = self->view->ShowPiggyBankFreeOpened(coins);
    co_yield std::move(emptying);
}

// Shares iapFiber with the free opening; the view shows no tutorial button in its FreeOpening
// state.
void PiggyBankViewController::TutorialClicked() { iapFiber.Start(Tutorial(manager)); }

Fibers::Coroutine PiggyBankViewController::Tutorial(std::shared_ptr<PiggyBankManager> manager) {
    // Shown from inside the view: the tutorial is not marked shown by this path.
    std::shared_ptr<Fibers::IFiberRunnable> tutorial = std::make_shared<PiggyBankTutorialViewController>(std::move(manager));
    co_yield tutorial;
}

// No clicks are subscribed here, because the tutorial view closes itself from its own buttons. The
// bare view pointer is not used after the wait.
Fibers::Coroutine PiggyBankTutorialViewController::Run() {
    PiggyBankTutorialView* view = InstantiateView<PiggyBankTutorialView>(PiggyBankTutorialView::kTemplate);
    if (!view) co_return;
    view->Initialize(manager);
    auto shown = ShowAndWait(view);
    co_yield std::move(shown);
}

PiggyBankOfferViewController::PiggyBankOfferViewController(std::shared_ptr<PiggyBankManager> manager, std::shared_ptr<PiggyBankPurchaser> purchaser,
                                                           std::shared_ptr<IRewardFlow> rewardFlow)
    : manager(std::move(manager)), purchaser(std::move(purchaser)), rewardFlow(std::move(rewardFlow)) {
    // The reward flow may be null; BuyClicked then skips it after a successful purchase.
    if (!this->manager || !this->purchaser) throw std::invalid_argument("The piggy bank offer needs the manager and the purchaser");
}

Fibers::Coroutine PiggyBankOfferViewController::Run() {
    view = InstantiateView<PiggyBankOfferView>(PiggyBankOfferView::kTemplate);
    if (!view) co_return;
    buyClicked = view->BuyOfferClicked().Subscribe([this] { BuyClicked(); });
    view->Initialize(manager);
    auto shown = ShowAndWait(view.Get());
    co_yield std::move(shown);
}

// A success starts the reward flow on this controller's fiber, so leaving the screen ends it. The
// view is not tested on that path: it is passed on as a Ref for the flow to test. A cancelled
// purchase gives the buy button back.
void PiggyBankOfferViewController::BuyClicked() {
    const std::weak_ptr<int> alive = lifeline;
    purchaser->Buy(
        manager->GetOfferInAppProduct(),
        [this, alive] {
            if (!alive.expired() && rewardFlow) fiber.Start(rewardFlow->Run(view, manager));
        },
        [this, alive] {
            if (!alive.expired() && view) view->PurchaseCancelled();
        });
}

// The purchaser is made here, once for all controllers, and it throws std::invalid_argument on a
// null manager, so this constructor does too.
PiggyBankScreens::PiggyBankScreens(const std::shared_ptr<PiggyBankManager>& manager, std::shared_ptr<IRewardFlow> rewardFlow)
    : manager(manager), rewardFlow(std::move(rewardFlow)), purchaser(std::make_shared<PiggyBankPurchaser>(manager)) {
    if (!this->rewardFlow) this->rewardFlow = std::make_shared<PiggyBankPurchaseDefaultRewardFlow>();
}

// Takes the controller by value: this frame keeps it alive while its Run is under way.
Fibers::Coroutine PiggyBankScreens::RunController(std::shared_ptr<Fibers::IFiberRunnable> controller) { co_yield controller; }

// The weak manager is turned into a strong one for the controller's lifetime. If the manager has
// gone, the caller gets an empty coroutine to yield.
Fibers::Coroutine PiggyBankScreens::RunPiggyBankViewController() {
    const auto bank = manager.lock();
    return bank ? RunController(std::make_shared<PiggyBankViewController>(bank, purchaser)) : Fibers::Coroutine();
}

Fibers::Coroutine PiggyBankScreens::RunPiggyBankTutorialViewController() {
    const auto bank = manager.lock();
    return bank ? RunController(std::make_shared<PiggyBankTutorialViewController>(bank)) : Fibers::Coroutine();
}

Fibers::Coroutine PiggyBankScreens::RunPiggyBankOfferViewController() {
    const auto bank = manager.lock();
    return bank ? RunController(std::make_shared<PiggyBankOfferViewController>(bank, purchaser, rewardFlow)) : Fibers::Coroutine();
}

void PiggyBankTutorialPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (manager->GetCurrentState() == PiggyBankState::Tutorial) popupFlow.AddPopup(Show(manager));
}

// Static and given its own pointer to the manager, so the queued sequence does not depend on the
// popup object. The pan is requested after the tutorial has closed.
Fibers::Coroutine PiggyBankTutorialPopup::Show(std::shared_ptr<PiggyBankManager> manager) {
    auto tutorial = manager->RunPiggyBankTutorialViewController();
    co_yield std::move(tutorial);
    auto pan = manager->PanCameraAndDropLevelDotIndicator();
    co_yield std::move(pan);
}

// The two popups ask for different states, so one state never queues both.
void PiggyBankFreeOpenPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (manager->GetCurrentState() == PiggyBankState::FreeOpening) popupFlow.AddPopup(Show(manager));
}

// Each coroutine is made just before it is yielded, so the pan and the offer start from the state
// the closed view leaves behind.
Fibers::Coroutine PiggyBankFreeOpenPopup::Show(std::shared_ptr<PiggyBankManager> manager) {
    auto view = manager->RunPiggyBankViewController();
    co_yield std::move(view);
    auto pan = manager->PanCameraAndDropLevelDotIndicator();
    co_yield std::move(pan);
    auto offer = manager->RunPiggyBankOfferViewController();
    co_yield std::move(offer);
}

void RegisterPiggyBankScreenTypes(core::reflection::Registry& registry) {
    registry.Class<PiggyBankTutorialPopup>().Implements<placements::IMapPopup>();
    registry.Class<PiggyBankFreeOpenPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::PiggyBank
