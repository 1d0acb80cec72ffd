// Starts the billing service with the build's public key and tells whether it became ready.
#pragma once

#include "engine/scene/Event.h"
#include "game/store/iap/playstore/GoogleIABWrapper.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <optional>
#include <string>

namespace VantrelModules::InAppPurchase {

class IInitializerStatus {
public:
    virtual ~IInitializerStatus() = default;
    virtual bool IsReady() const = 0;
    // None until the service answered.
    virtual const std::optional<std::string>& Error() const = 0;
};

class InitializerStatus final : public IInitializerStatus {
public:
    bool IsReady() const override { return isReady_; }
    const std::optional<std::string>& Error() const override { return error_; }
    void SetReadyState() { isReady_ = true, error_ = std::string(); }
    void SetErrorState(std::string error) { isReady_ = false, error_ = std::move(error); }

private:
    bool isReady_ = false;
    std::optional<std::string> error_;
};

class PlayStoreInitializer final : public IStoreInitializer {
public:
    // std::invalid_argument without the wrapper, the time-out or the logger.
    PlayStoreInitializer(std::string publicKey, std::shared_ptr<IGoogleIABWrapper> googleIabWrapper, std::shared_ptr<ITimeout> timeout,
                         std::shared_ptr<IIAPLogger> logger);
    void Initialize();
    void Destroy();
    bool IsInitialized() const { return isInitialized_; }
    bool IsPurchasesEnabled() const { return billingSupported_; }
    const IInitializerStatus& Status() const { return status_; }
    // Silence fails after `maxWaitTime` with no error; a service that said it is not supported
    // fails at once with its text.
    Fibers::Coroutine WaitForStoreInitialization(float maxWaitTime, ResultHolder result) override;

private:
    std::string publicKey_;
    std::shared_ptr<IGoogleIABWrapper> wrapper_;
    std::shared_ptr<ITimeout> timeout_;
    std::shared_ptr<IIAPLogger> logger_;
    InitializerStatus status_;
    bool isInitialized_ = false;
    bool billingSupported_ = false;
    engine::Subscription supported_;
    engine::Subscription notSupported_;
};

}  // namespace VantrelModules::InAppPurchase
