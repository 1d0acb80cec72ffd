#include "game/store/iap/deferred/DeferredPurchases.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::InAppPurchase {

UnhandledPurchasesNotifier::UnhandledPurchasesNotifier(std::shared_ptr<IActivePurchases> activePurchases)
    : activePurchases_(std::move(activePurchases)) {
    if (!activePurchases_) throw std::invalid_argument("The unhandled-purchases notifier needs the active purchases");
}

void UnhandledPurchasesNotifier::Register(std::shared_ptr<IUnhandledPurchasesObserver> observer) {
    if (!observer) return;
    std::erase_if(observers_, [](const std::weak_ptr<IUnhandledPurchasesObserver>& kept) { return kept.expired(); });
    for (const auto& kept : observers_)
        if (kept.lock() == observer) return;
    observers_.push_back(observer);
}

void UnhandledPurchasesNotifier::Notify(const PurchaseEventData& purchase) {
    if (!activePurchases_->HasActivePurchase(purchase.ProductIdentifier)) return;
    for (const auto& kept : std::vector(observers_))
        if (const auto observer = kept.lock()) observer->OnUnhandledPurchase(purchase);
}

std::shared_ptr<DeferredPurchaseScheduler> DeferredPurchaseScheduler::Create(
    std::shared_ptr<IPurchaser> purchaser, const std::shared_ptr<IStoreEventListener>& eventListener, std::shared_ptr<IAnalyticsReporter> analyticsReporter,
    const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& bootCompletedNotifier,
    const std::shared_ptr<IActivePurchaseCompletedNotifier>& currentPurchaseCompletedNotifier, std::shared_ptr<IActivePurchases> activePurchases) {
    if (!eventListener || !currentPurchaseCompletedNotifier)
        throw std::invalid_argument("The deferred-purchase scheduler needs the store's listener and the completed notifier");
    auto made = std::make_shared<DeferredPurchaseScheduler>(std::move(purchaser), std::move(analyticsReporter), std::move(activePurchases));
    std::weak_ptr<DeferredPurchaseScheduler> weak = made;
    made->reported_ = eventListener->PurchaseSucceededEvent().Subscribe([weak](const PurchaseEventData& purchase) {
        if (auto self = weak.lock()) self->PurchaseSucceeded(purchase);
    });
    if (bootCompletedNotifier)
        made->booted_ = bootCompletedNotifier->BootCompleted().Subscribe([weak] {
            if (auto self = weak.lock()) self->OnBootCompleted();
        });
    else
        made->bootCompleted_ = true;
    currentPurchaseCompletedNotifier->Register(made);
    return made;
}

DeferredPurchaseScheduler::DeferredPurchaseScheduler(std::shared_ptr<IPurchaser> purchaser, std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                                                     std::shared_ptr<IActivePurchases> activePurchases)
    : purchaser_(std::move(purchaser)), reporter_(std::move(analyticsReporter)), activePurchases_(std::move(activePurchases)) {
    if (!purchaser_ || !reporter_ || !activePurchases_)
        throw std::invalid_argument("The deferred-purchase scheduler needs the purchaser, the reporter and the active purchases");
}

void DeferredPurchaseScheduler::PurchaseSucceeded(const PurchaseEventData& purchase) {
    if (!activePurchases_->HasActivePurchase(purchase.ProductIdentifier)) return;
    reporter_->LogUnvalidatedPurchase(purchase);
    if (bootCompleted_ && !purchaser_->IsProcessing())
        ready_.Invoke(purchase);
    else
        waiting_.push_back(purchase);
}

void DeferredPurchaseScheduler::OnBootCompleted() {
    bootCompleted_ = true;
    booted_.Unsubscribe();
    const std::vector<PurchaseEventData> released = std::move(waiting_);
    waiting_.clear();
    for (const PurchaseEventData& purchase : released) ready_.Invoke(purchase);
}

void DeferredPurchaseScheduler::OnActivePurchaseCompleted(const PurchaseEventData& completed) {
    const std::string completedId = completed.TransactionData->Id();
    const std::vector<PurchaseEventData> released = std::move(waiting_);
    waiting_.clear();
    for (const PurchaseEventData& purchase : released)
        if (purchase.TransactionData->Id() != completedId) ready_.Invoke(purchase);
}

std::shared_ptr<UnhandledPurchasesObserver> UnhandledPurchasesObserver::Create(const std::shared_ptr<IUnhandledPurchasesNotifier>& unhandledCacheNotifier,
                                                                               std::shared_ptr<IDeferredPurchaseScheduler> deferredPurchaseScheduler) {
    if (!unhandledCacheNotifier) throw std::invalid_argument("The unhandled-purchases observer needs its notifier");
    auto made = std::make_shared<UnhandledPurchasesObserver>(std::move(deferredPurchaseScheduler));
    unhandledCacheNotifier->Register(made);
    return made;
}

UnhandledPurchasesObserver::UnhandledPurchasesObserver(std::shared_ptr<IDeferredPurchaseScheduler> deferredPurchaseScheduler)
    : scheduler_(std::move(deferredPurchaseScheduler)) {
    if (!scheduler_) throw std::invalid_argument("The unhandled-purchases observer needs the scheduler");
}

void UnhandledPurchasesObserver::OnUnhandledPurchase(const PurchaseEventData& purchase) { scheduler_->PurchaseSucceeded(purchase); }

DeferredPurchaseNotifier::DeferredPurchaseNotifier(const std::shared_ptr<IDeferredPurchaseScheduler>& deferredPurchaseScheduler,
                                                   const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& bootCompletedNotifier,
                                                   std::shared_ptr<IActivePurchases> activePurchases, std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                                                   std::shared_ptr<IPurchaseSettlement> settlement)
    : activePurchases_(std::move(activePurchases)), reporter_(std::move(analyticsReporter)), settlement_(std::move(settlement)) {
    if (!deferredPurchaseScheduler || !activePurchases_ || !reporter_ || !settlement_)
        throw std::invalid_argument("The deferred-purchase notifier needs the scheduler, the active purchases, the reporter and the settlement");
    // The notifier lives as long as the scheduler that raises it (both with the store's module).
    ready_ = deferredPurchaseScheduler->DeferredPurchaseReady().Subscribe([this](const PurchaseEventData& purchase) { NotifyAllObservers(purchase); });
    if (bootCompletedNotifier)
        booted_ = bootCompletedNotifier->BootCompleted().Subscribe([this] {
            if (observers_.empty()) throw std::logic_error(std::string(kNoObserver));
        });
}

void DeferredPurchaseNotifier::Register(std::shared_ptr<IDeferredPurchaseObserver> observer) {
    if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(std::move(observer));
}

void DeferredPurchaseNotifier::NotifyAllObservers(const PurchaseEventData& purchase) {
    activePurchases_->Remove(purchase.ProductIdentifier);
    int handled = 0;
    for (const auto& observer : std::vector(observers_)) {
        if (!observer->CanHandlePurchase(purchase)) continue;
        observer->GivePurchaseRewards(purchase);
        ++handled;
    }
    reporter_->LogDeferredPurchase(purchase, handled);
    settlement_->Settle(purchase.ProductIdentifier, purchase.TransactionData->Id());
}

}  // namespace VantrelModules::InAppPurchase
