// The store's purchase session (one purchase at a time across all flows), the purchaser between it
// and the platform's purchase request, and the purchase flow callers run, with its progress view.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <string_view>

namespace VantrelModules::InAppPurchase {

class IViewControllerFactory;

inline constexpr std::string_view kAnotherPurchaseInProgress = "In App Purchase already in progress.";

class Purchaser final : public IPurchaser {
public:
    static constexpr std::string_view kAlreadyPurchasing = "A purchase is already in progress.";
    // std::invalid_argument without the request factory or the reporter.
    Purchaser(std::shared_ptr<IStoreRequestFactory> requestFactory, std::shared_ptr<IAnalyticsReporter> reporter);
    bool IsProcessing() const override { return isProcessing_; }
    // One platform purchase; its outcome is logged by status.
    Fibers::Coroutine Purchase(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) override;

private:
    std::shared_ptr<IStoreRequestFactory> requestFactory_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
    bool isProcessing_ = false;
};

class Store final : public IStore {
public:
    // How long a purchase waits for the platform store and for its products.
    static constexpr float MAX_WAIT_TIME = 15.0f;

    // std::invalid_argument without any of them.
    Store(std::shared_ptr<IStoreInitializer> storeInitializer, std::shared_ptr<IPurchaser> purchaser, std::shared_ptr<IProductUpdater> productUpdater,
          std::shared_ptr<IUser> user, std::shared_ptr<IAnalyticsReporter> reporter, std::shared_ptr<IActivePurchases> activePurchases,
          std::shared_ptr<IActivePurchaseCompletedNotifier> completedNotifier, std::shared_ptr<IActiveSessionId> activeSessionId);

    engine::EventView<const SucceededPurchase&> PurchaseSucceededEvent() override { return purchaseSucceeded_; }
    bool IsSessionActive() const override { return session_ != nullptr; }
    std::shared_ptr<IUser> User() const override { return user_; }
    // The session stays open until this coroutine ends or its fiber is terminated.
    Fibers::Coroutine Purchase(std::shared_ptr<InAppProduct> product, PurchaseResultHolder result) override;
    Fibers::Coroutine UpdateStoreProducts(ResultHolder result) override;

private:
    void Fail(const IPurchaseSession& session, const InAppProduct& product, const std::string& error, PurchaseResultHolder& result);

    std::shared_ptr<IStoreInitializer> storeInitializer_;
    std::shared_ptr<IPurchaser> purchaser_;
    std::shared_ptr<IProductUpdater> productUpdater_;
    std::shared_ptr<IUser> user_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
    std::shared_ptr<IActivePurchases> activePurchases_;
    std::shared_ptr<IActivePurchaseCompletedNotifier> completedNotifier_;
    std::shared_ptr<IActiveSessionId> activeSessionId_;
    std::shared_ptr<IPurchaseSession> session_;
    engine::Event<const SucceededPurchase&> purchaseSucceeded_;
};

class PurchaseFlow final : public IPurchaseFlow {
public:
    // Long enough for the progress view not to flicker.
    static constexpr float MIN_AMOUNT_OF_PROGRESS_VIEW_TIME = 0.5f;
    PurchaseFlow(std::shared_ptr<IStore> store, std::shared_ptr<IViewControllerFactory> viewControllerFactory);
    // While a session is open, answers AnotherPurchaseInProgress at once, without a view.
    Fibers::Coroutine DoPurchase(std::shared_ptr<InAppProduct> product, PurchaseResultHolder result) override;

private:
    // Holds what it uses, as callers may drop the flow while its purchase runs.
    static Fibers::Coroutine Run(std::shared_ptr<IStore> store, std::shared_ptr<IViewControllerFactory> viewControllerFactory,
                                 std::shared_ptr<InAppProduct> product, PurchaseResultHolder result);

    std::shared_ptr<IStore> store_;
    std::shared_ptr<IViewControllerFactory> viewControllerFactory_;
};

class PurchaseFlowFactory final : public IPurchaseFlowFactory {
public:
    // std::invalid_argument without the store or the view controller factory.
    PurchaseFlowFactory(std::shared_ptr<IStore> store, std::shared_ptr<IViewControllerFactory> viewControllerFactory);
    std::shared_ptr<IPurchaseFlow> CreatePurchaseFlow() override;

private:
    std::shared_ptr<IStore> store_;
    std::shared_ptr<IViewControllerFactory> viewControllerFactory_;
};

}  // namespace VantrelModules::InAppPurchase
