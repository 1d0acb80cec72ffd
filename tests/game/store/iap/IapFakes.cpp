/*
 * Plays the platform's side of the store from scripted values. Initialisation, the products query
 * and the purchase are coroutines that first report or record the call, then spend their scripted
 * delay and set the caller's result holder. A query scripted to stay silent never sets its holder,
 * so its caller has to give up by itself.
 */
#include "tests/game/store/iap/IapFakes.h"

#include "core/fibers/FiberHelper.h"

namespace iap_test {

Fibers::Coroutine ScriptedPlatform::WaitForStoreInitialization(float maxWaitTime, IAP::ResultHolder result) {
    if (onInitialise) onInitialise();
    if (billing == Billing::Silent) {
        // Silence uses up the caller's whole limit and then fails with an empty error, not with
        // the scripted billing error.
        co_yield Fibers::FiberHelper::Wait(maxWaitTime);
        result.Set(std::make_shared<IAP::Result>(false, std::string()));
        co_return;
    }
    result.Set(std::make_shared<IAP::Result>(billing == Billing::Ready, billing == Billing::Ready ? std::string() : billingError));
}

Fibers::Coroutine ScriptedPlatform::Execute(std::vector<std::string> expectedProductIds, IAP::RequestProductsHolder result) {
    ++productQueries;
    queriedIdentifiers.push_back(expectedProductIds);
    if (!storeIdentifiers) {
        // A platform that never answers.
        for (;;) co_yield nullptr;
    }
    std::vector<std::shared_ptr<const IAP::IProductStoreInfo>> answer;
    for (const std::string& id : *storeIdentifiers)
        answer.push_back(std::make_shared<IAP::ProductStoreInfo>(id, "Store " + id, "", storePrice, "$", "EUR", "1,49 EUR"));
    result.Set(std::make_shared<IAP::RequestProductsResult>(true, std::string(), std::move(answer)));
}

Fibers::Coroutine ScriptedPlatform::Execute(std::shared_ptr<IAP::IPurchaseSession> session, IAP::PurchaseResultHolder result) {
    purchasedSessions.push_back(session->Id());
    if (onPurchaseStarted) onPurchaseStarted();
    // With zero frames the answer comes in the same step as the start.
    for (int frame = 0; frame < purchaseFrames; ++frame) co_yield nullptr;
    result.Set(std::make_shared<IAP::PurchaseResult>(purchaseStatus, purchaseError, session->Id(), std::make_shared<ScriptedTransaction>()));
}

}  // namespace iap_test
