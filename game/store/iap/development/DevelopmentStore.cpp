#include "game/store/iap/development/DevelopmentStore.h"

#include "runtime/json/NumberFormat.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

namespace {

std::shared_ptr<const ITransactionData> DevelopmentTransaction() { return std::make_shared<DevelopmentStoreTransactionData>(); }

}  // namespace

Fibers::Coroutine DevelopmentStoreInitializer::WaitForStoreInitialization(float, ResultHolder result) {
    result.Set(std::make_shared<Result>(true, std::string()));
    co_yield nullptr;
}

DevelopmentProductsRequest::DevelopmentProductsRequest(std::shared_ptr<IProducts> products) : products_(std::move(products)) {
    if (!products_) throw std::invalid_argument("The development products request needs the products");
}

Fibers::Coroutine DevelopmentProductsRequest::Execute(std::vector<std::string>, RequestProductsHolder result) {
    std::vector<std::shared_ptr<const IProductStoreInfo>> described;
    for (const std::shared_ptr<InAppProduct>& product : products_->GetConfigDefinedProducts())
        described.push_back(std::make_shared<ProductStoreInfo>(product->Identifier(), product->Title(), product->VantrelInfo.Description,
                                                               JSON::FormatGeneral(product->VantrelInfo.Price), "", product->VantrelInfo.CurrencyCode,
                                                               product->FormattedPrice()));
    result.Set(std::make_shared<RequestProductsResult>(true, std::string(), std::move(described)));
    co_yield nullptr;
}

DevelopmentPurchaseRequest::DevelopmentPurchaseRequest(std::shared_ptr<IIAPLogger> logger, GuidSource guids)
    : logger_(std::move(logger)), guids_(guids ? std::move(guids) : DefaultGuidSource()) {
    if (!logger_) throw std::invalid_argument("The development purchase request needs the logger");
}

Fibers::Coroutine DevelopmentPurchaseRequest::Execute(std::shared_ptr<IPurchaseSession>, PurchaseResultHolder result) {
    const std::string id = guids_();
    logger_->Log("[Editor Purchase Request] with id: " + id);
    result.Set(std::make_shared<PurchaseResult>(returnStatus_, std::string(), id, DevelopmentTransaction()));
    co_return;
}

DevelopmentRequestFactory::DevelopmentRequestFactory(std::shared_ptr<DevelopmentProductsRequest> productsRequester,
                                                     std::shared_ptr<DevelopmentPurchaseRequest> purchaseRequester)
    : products_(std::move(productsRequester)), purchase_(std::move(purchaseRequester)) {
    if (!products_ || !purchase_) throw std::invalid_argument("The development request factory needs both requests");
}

DevelopmentStoreEventListener::DevelopmentStoreEventListener(GuidSource guids) : guids_(guids ? std::move(guids) : DefaultGuidSource()) {}

void DevelopmentStoreEventListener::TriggerPurchaseSucceededEvent(const InAppProduct& product) {
    succeeded_.Invoke(PurchaseEventData(product.Identifier(), guids_(), DevelopmentTransaction(), PurchaseStatus::Succeeded));
}

}  // namespace VantrelModules::InAppPurchase
