/*
 * Runs a purchase from the progress view down to the platform request and settles its outcome. The
 * flow shows the view and calls the store; the store opens the single session, waits for
 * initialisation and products, records the purchase as active and hands over to the purchaser,
 * which executes the request and reports the result. Results travel back through holders whose
 * copies share one value. Exit handlers release the session, the busy flag and the view, even when
 * a fiber is ended early.
 */
#include "game/store/iap/store/Store.h"

#include "core/fibers/FiberHelper.h"
#include "game/store/iap/views/PurchaseViews.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

namespace {

// No answer is not pending, so Store::Purchase treats it like a failure and drops the active
// entry.
bool IsPending(const PurchaseResultPtr& answer) {
    return answer && (answer->Status() == PurchaseStatus::Initiated || answer->Status() == PurchaseStatus::Deferred);
}

PurchaseResultPtr Answer(PurchaseStatus status, std::string_view error, std::string sessionId) {
    return std::make_shared<PurchaseResult>(status, std::string(error), std::move(sessionId), nullptr);
}

}  // namespace

Purchaser::Purchaser(std::shared_ptr<IStoreRequestFactory> requestFactory, std::shared_ptr<IAnalyticsReporter> reporter)
    : requestFactory_(std::move(requestFactory)), reporter_(std::move(reporter)) {
    if (!requestFactory_ || !reporter_) throw std::invalid_argument("The purchaser needs the request factory and the reporter");
}

Fibers::Coroutine Purchaser::Purchase(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) {
    // A refused call leaves before the exit handler is registered, so it cannot clear the flag of
    // the purchase that is running.
    if (isProcessing_) {
        result.Set(Answer(PurchaseStatus::Failed, kAlreadyPurchasing, session->Id()));
        co_return;
    }
    isProcessing_ = true;
    // The handler uses this object, so the purchaser has to outlive the fiber.
    co_yield Fibers::OnExit([this] { isProcessing_ = false; });
    // A holder of its own tells a request without an answer apart from a value already in the
    // caller's holder.
    PurchaseResultHolder requestResult;
    co_yield requestFactory_->CreatePurchaseRequest()->Execute(session, requestResult);
    // A request that ended without an answer failed.
    PurchaseResultPtr answer = requestResult.value() ? requestResult.value()
                                                     : Answer(PurchaseStatus::Failed, "The store gave no answer to the purchase.", session->Id());
    // The answer is handed over before the yield, and reporting follows after it; a fiber ended at
    // that yield has given its answer but logs nothing.
    result.Set(answer);
    co_yield nullptr;
    // The reference stays valid because this coroutine holds the session, which holds the product.
    const InAppProduct& product = *session->Product();
    switch (answer->Status()) {
        case PurchaseStatus::Succeeded:
            reporter_->LogPurchaseSucceeded(answer->SessionId(), product, answer->TransactionData()->Id());
            break;
        case PurchaseStatus::Cancelled:
            reporter_->LogPurchaseCancelled(answer->SessionId(), product, answer->Error());
            break;
        case PurchaseStatus::Failed:
            reporter_->LogPurchaseFailed(answer->SessionId(), product, answer->Error());
            break;
        // Initiated and Deferred are not final, so they are not logged as an outcome.
        default:
            break;
    }
}

Store::Store(std::shared_ptr<IStoreInitializer> storeInitializer, std::shared_ptr<IPurchaser> purchaser, std::shared_ptr<IProductUpdater> productUpdater,
             std::shared_ptr<IUser> user, std::shared_ptr<IAnalyticsReporter> reporter, std::shared_ptr<IActivePurchases> activePurchases,
             std::shared_ptr<IActivePurchaseCompletedNotifier> completedNotifier, std::shared_ptr<IActiveSessionId> activeSessionId)
    : storeInitializer_(std::move(storeInitializer)),
      purchaser_(std::move(purchaser)),
      productUpdater_(std::move(productUpdater)),
      user_(std::move(user)),
      reporter_(std::move(reporter)),
      activePurchases_(std::move(activePurchases)),
      completedNotifier_(std::move(completedNotifier)),
      activeSessionId_(std::move(activeSessionId)) {
    // Checked once here, so the methods use their collaborators without null checks.
    if (!storeInitializer_ || !purchaser_ || !productUpdater_ || !user_ || !reporter_ || !activePurchases_ || !completedNotifier_ || !activeSessionId_)
        throw std::invalid_argument("The store needs its initialiser, purchaser, product updater, user, reporter, active purchases, "
                                    "completed notifier and session id");
}

// Used only before the purchase is recorded as active, so there is no entry to take out; the
// completed notifier is not called either.
void Store::Fail(const IPurchaseSession& session, const InAppProduct& product, const std::string& error, PurchaseResultHolder& result) {
    reporter_->LogPurchaseFailed(session.Id(), product, error);
    result.Set(Answer(PurchaseStatus::Failed, error, session.Id()));
}

Fibers::Coroutine Store::Purchase(std::shared_ptr<InAppProduct> product, PurchaseResultHolder result) {
    // The session id is empty because this call opened none. A null product passed during a
    // running session gets this answer too, not the exception below.
    if (session_) {
        result.Set(Answer(PurchaseStatus::AnotherPurchaseInProgress, kAnotherPurchaseInProgress, ""));
        co_return;
    }
    if (!product) throw std::invalid_argument("A purchase needs a product");
    const auto session = std::make_shared<PurchaseSession>(product);
    // No yield lies between the check above and this assignment, so another fiber cannot open a
    // second session in between.
    session_ = session;
    activeSessionId_->Set(session->Id());
    co_yield Fibers::OnExit([this] {
        session_.reset();
        activeSessionId_->Set("");
    });
    reporter_->LogPurchaseStarted(session->Id(), *product);

    ResultHolder initialised;
    // This wait and the one for products each get the full MAX_WAIT_TIME, so together they may
    // take twice that.
    co_yield storeInitializer_->WaitForStoreInitialization(MAX_WAIT_TIME, initialised);
    // An empty holder counts as failure, with an empty error text.
    if (!initialised.value() || !initialised.value()->Succeeded()) {
        Fail(*session, *product, initialised.value() ? initialised.value()->Error() : std::string(), result);
        co_return;
    }
    ResultHolder productsReceived;
    co_yield productUpdater_->EnsureStoreProductsIsReceived(MAX_WAIT_TIME, productsReceived);
    if (!productsReceived.value() || !productsReceived.value()->Succeeded()) {
        Fail(*session, *product, productsReceived.value() ? productsReceived.value()->Error() : std::string(), result);
        co_return;
    }

    // Stored before the platform purchase starts, so that one interrupted by a kill is known later.
    const std::string identifier = product->Identifier();
    // Add, Remove and the succeeded event share the copy taken above. It is read after the
    // products have arrived, since store information can change Identifier(), and a key that
    // changed midway would leave the entry behind.
    activePurchases_->Add(identifier);
    co_yield purchaser_->Purchase(session, result);
    const PurchaseResultPtr answer = result.value();
    // Failed, Cancelled or no answer removes the entry below; Succeeded, Initiated and Deferred
    // keep it.
    const bool succeeded = answer && answer->Status() == PurchaseStatus::Succeeded;
    // A success stays active until its items are stored (the settlement takes it out), and an
    // answer that is not final until the platform reports the purchase: a run that dies before
    // then delivers it at the next start.
    if (!succeeded && !IsPending(answer)) activePurchases_->Remove(identifier);
    if (succeeded && !user_->IsPayingUser()) user_->MarkAsPayingUser();
    // Observers hear before the succeeded event's listeners. The session is still open for both,
    // so a purchase they start at once is answered with AnotherPurchaseInProgress.
    if (answer) completedNotifier_->NotifyAll(*product, *answer);
    if (succeeded) purchaseSucceeded_.Invoke(SucceededPurchase{identifier, static_cast<float>(product->VantrelInfo.Price), answer->SessionId()});
}

// Opens no session and does not check for one, so it can run beside a purchase. After
// initialisation the updater fills the result itself.
Fibers::Coroutine Store::UpdateStoreProducts(ResultHolder result) {
    ResultHolder initialised;
    co_yield storeInitializer_->WaitForStoreInitialization(MAX_WAIT_TIME, initialised);
    if (!initialised.value() || !initialised.value()->Succeeded()) {
        result.Set(std::make_shared<Result>(false, initialised.value() ? initialised.value()->Error() : std::string()));
        co_return;
    }
    co_yield productUpdater_->UpdateProducts(result);
}

PurchaseFlow::PurchaseFlow(std::shared_ptr<IStore> store, std::shared_ptr<IViewControllerFactory> viewControllerFactory)
    : store_(std::move(store)), viewControllerFactory_(std::move(viewControllerFactory)) {}

Fibers::Coroutine PurchaseFlow::DoPurchase(std::shared_ptr<InAppProduct> product, PurchaseResultHolder result) {
    // Run gets its own shared pointers, so the coroutine keeps working after the flow object is
    // released.
    return Run(store_, viewControllerFactory_, std::move(product), std::move(result));
}

Fibers::Coroutine PurchaseFlow::Run(std::shared_ptr<IStore> store, std::shared_ptr<IViewControllerFactory> viewControllerFactory,
                                    std::shared_ptr<InAppProduct> product, PurchaseResultHolder result) {
    // Refuses before a view appears. Store::Purchase checks again, because another session can
    // start during the wait below.
    if (store->IsSessionActive()) {
        result.Set(Answer(PurchaseStatus::AnotherPurchaseInProgress, kAnotherPurchaseInProgress, ""));
        co_return;
    }
    const auto progress = viewControllerFactory->CreateProgressViewController();
    progress->ShowView();
    // A flow that is ended early takes its view with it.
    // Named, not a temporary of the yield: GCC 12 destroys a temporary's captures there twice.
    Fibers::OnExitHandler closeView = [progress] { progress->CloseView(); };
    co_yield Fibers::OnExit(std::move(closeView));
    // The wait precedes the purchase, so the view stays up at least this long even when the store
    // answers at once.
    co_yield Fibers::FiberHelper::Wait(MIN_AMOUNT_OF_PROGRESS_VIEW_TIME);
    co_yield store->Purchase(std::move(product), result);
    // At a normal end the exit handler closes the view as well, so CloseView has to accept a
    // second call.
    progress->CloseView();
}

PurchaseFlowFactory::PurchaseFlowFactory(std::shared_ptr<IStore> store, std::shared_ptr<IViewControllerFactory> viewControllerFactory)
    : store_(std::move(store)), viewControllerFactory_(std::move(viewControllerFactory)) {
    // PurchaseFlow does not check its pointers itself; flows made here rely on this test.
    if (!store_ || !viewControllerFactory_) throw std::invalid_argument("The purchase flows need the store and the view controller factory");
}

std::shared_ptr<IPurchaseFlow> PurchaseFlowFactory::CreatePurchaseFlow() { return std::make_shared<PurchaseFlow>(store_, viewControllerFactory_); }

}  // namespace VantrelModules::InAppPurchase
