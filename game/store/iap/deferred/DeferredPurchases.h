// Delivery of the purchases the platform reports outside the flow of a running session: one whose
// session was cut short by a kill, or another purchase of an active product reported while a
// session runs. Only a purchase whose product is still an active purchase is delivered; before boot
// completes and while a purchase runs, reports wait.
#pragma once

#include "engine/scene/Event.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <string_view>
#include <vector>

namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace VantrelModules::InAppPurchase {

class IUnhandledPurchasesObserver {
public:
    virtual ~IUnhandledPurchasesObserver() = default;
    virtual void OnUnhandledPurchase(const PurchaseEventData& purchase) = 0;
};

class IUnhandledPurchasesNotifier {
public:
    virtual ~IUnhandledPurchasesNotifier() = default;
    virtual void Register(std::shared_ptr<IUnhandledPurchasesObserver> observer) = 0;
    virtual void Notify(const PurchaseEventData& purchase) = 0;
};

// Passes on only the purchases of active products.
class UnhandledPurchasesNotifier final : public IUnhandledPurchasesNotifier {
public:
    // std::invalid_argument without the active purchases.
    explicit UnhandledPurchasesNotifier(std::shared_ptr<IActivePurchases> activePurchases);
    // One observer registered twice is told once. Observers are held weakly: the observer reaches
    // back to the platform side that holds this notifier, so owning it would keep both alive
    // forever; whoever registers keeps the observer.
    void Register(std::shared_ptr<IUnhandledPurchasesObserver> observer) override;
    void Notify(const PurchaseEventData& purchase) override;

private:
    std::shared_ptr<IActivePurchases> activePurchases_;
    std::vector<std::weak_ptr<IUnhandledPurchasesObserver>> observers_;
};

class IDeferredPurchaseScheduler {
public:
    virtual ~IDeferredPurchaseScheduler() = default;
    virtual engine::EventView<const PurchaseEventData&> DeferredPurchaseReady() = 0;
    virtual void PurchaseSucceeded(const PurchaseEventData& purchase) = 0;
};

class DeferredPurchaseScheduler final : public IDeferredPurchaseScheduler,
                                        public IActivePurchaseCompletedObserver,
                                        public std::enable_shared_from_this<DeferredPurchaseScheduler> {
public:
    // Listens to the platform's reports and to boot completion (none: boot counts as completed), and
    // registers with the notifier of completed sessions; std::invalid_argument without the others.
    static std::shared_ptr<DeferredPurchaseScheduler> Create(std::shared_ptr<IPurchaser> purchaser, const std::shared_ptr<IStoreEventListener>& eventListener,
                                                             std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                                                             const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& bootCompletedNotifier,
                                                             const std::shared_ptr<IActivePurchaseCompletedNotifier>& currentPurchaseCompletedNotifier,
                                                             std::shared_ptr<IActivePurchases> activePurchases);
    DeferredPurchaseScheduler(std::shared_ptr<IPurchaser> purchaser, std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                              std::shared_ptr<IActivePurchases> activePurchases);

    engine::EventView<const PurchaseEventData&> DeferredPurchaseReady() override { return ready_; }
    // A report of a product that is not active is ignored, unlogged.
    void PurchaseSucceeded(const PurchaseEventData& purchase) override;
    // Releases the waiting reports, less the one of the session's own transaction.
    void OnActivePurchaseCompleted(const PurchaseEventData& completed) override;
    int WaitingCount() const { return static_cast<int>(waiting_.size()); }

private:
    void OnBootCompleted();

    std::shared_ptr<IPurchaser> purchaser_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
    std::shared_ptr<IActivePurchases> activePurchases_;
    bool bootCompleted_ = false;
    std::vector<PurchaseEventData> waiting_;
    engine::Event<const PurchaseEventData&> ready_;
    engine::Subscription reported_;
    engine::Subscription booted_;
};

class UnhandledPurchasesObserver final : public IUnhandledPurchasesObserver {
public:
    // Registers itself with the notifier; std::invalid_argument without one of them.
    static std::shared_ptr<UnhandledPurchasesObserver> Create(const std::shared_ptr<IUnhandledPurchasesNotifier>& unhandledCacheNotifier,
                                                              std::shared_ptr<IDeferredPurchaseScheduler> deferredPurchaseScheduler);
    explicit UnhandledPurchasesObserver(std::shared_ptr<IDeferredPurchaseScheduler> deferredPurchaseScheduler);
    void OnUnhandledPurchase(const PurchaseEventData& purchase) override;

private:
    std::shared_ptr<IDeferredPurchaseScheduler> scheduler_;
};

// Offers each released report to the observers, then settles it: the purchase is consumed only
// after they gave its items.
class DeferredPurchaseNotifier final : public IDeferredPurchaseNotifier {
public:
    static constexpr std::string_view kNoObserver =
        "No Deferred IAP Observer is registered, please add one or more through the IDeferredPurchaseNotifier.Regiser().";
    // Without life-cycle events nothing checks the observers; std::invalid_argument without the others.
    DeferredPurchaseNotifier(const std::shared_ptr<IDeferredPurchaseScheduler>& deferredPurchaseScheduler,
                             const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& bootCompletedNotifier,
                             std::shared_ptr<IActivePurchases> activePurchases, std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                             std::shared_ptr<IPurchaseSettlement> settlement);
    // One observer registered twice is kept once.
    void Register(std::shared_ptr<IDeferredPurchaseObserver> observer) override;
    int ObserverCount() const { return static_cast<int>(observers_.size()); }
    void NotifyAllObservers(const PurchaseEventData& purchase);

private:
    std::shared_ptr<IActivePurchases> activePurchases_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
    std::shared_ptr<IPurchaseSettlement> settlement_;
    std::vector<std::shared_ptr<IDeferredPurchaseObserver>> observers_;
    engine::Subscription ready_;
    engine::Subscription booted_;
};

}  // namespace VantrelModules::InAppPurchase
