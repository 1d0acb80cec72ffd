/*
 * Keeps two lists that share their product objects: a configuration update edits the first, and a
 * store answer selects the second from it. The first is keyed by the configuration's full
 * identifier, the second by what the product answers once its store record is attached, so one
 * product can stand under two different keys.
 */
#include "game/store/iap/catalogue/Products.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/iap/catalogue/IAPConfig.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

#include <algorithm>
#include <set>

namespace VantrelModules::InAppPurchase {

void IAPConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<IAPConfig>(registry, std::string(SectionName)).BUBBLES_JSON_PROPERTY(IAPConfig, InAppProducts);
}

namespace {

template <class Entries>
auto Find(Entries& entries, const std::string& key) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
}

template <class Entries>
void KeepOnly(Entries& entries, const std::set<std::string>& keys) {
    std::erase_if(entries, [&](const auto& entry) { return !keys.contains(entry.first); });
}

}  // namespace

void Products::UpdateFromConfig(const IAPConfig& config) {
    if (config.InAppProducts.empty()) return;
    std::set<std::string> valid;
    for (const InAppProductVantrelInfo& record : config.InAppProducts) {
        const std::string key = record.FullIdentifier();
        // For a known product only the configuration's part is replaced, so whoever already holds
        // the object sees the new values.
        if (auto found = Find(configDefined_, key); found != configDefined_.end())
            found->second->VantrelInfo = record;
        else
            configDefined_.emplace_back(key, std::make_shared<InAppProduct>(record));
        valid.insert(key);
    }
    // With A and B in the list and a new section naming B and D, the loop adds D and this removes
    // A, leaving B and D.
    KeepOnly(configDefined_, valid);
}

void Products::UpdateFromStoreInfo(const std::vector<std::shared_ptr<const IProductStoreInfo>>& storeInfo) {
    std::vector<std::shared_ptr<InAppProduct>> matched;
    for (const auto& [key, product] : configDefined_) {
        bool productMatched = false;
        for (const auto& record : storeInfo) {
            // Asked afresh for each record: attaching one changes what the product answers.
            if (!record || product->Identifier() != record->ProductIdentifier()) continue;
            product->AddStoreInfo(record);
            productMatched = true;
        }
        if (productMatched) matched.push_back(product);
    }
    if (matched.empty()) return;
    std::set<std::string> valid;
    for (const auto& product : matched) {
        const std::string key = product->Identifier();
        if (auto found = Find(storeReady_, key); found != storeReady_.end())
            found->second = product;
        else
            storeReady_.emplace_back(key, product);
        valid.insert(key);
    }
    // A product the store returned earlier but not this time can no longer be looked up by
    // GetProductFromIdentifier.
    KeepOnly(storeReady_, valid);
    // Raised last, so that a listener already finds the finished list.
    storeProductsUpdated_.Invoke();
}

std::shared_ptr<InAppProduct> Products::GetProductFromIdentifier(const std::string& identifier) const {
    // Searches only the store-ready list: a configured product the store has not returned gives
    // null.
    const auto found = Find(storeReady_, identifier);
    return found == storeReady_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<InAppProduct>> Products::GetConfigDefinedProducts() const {
    std::vector<std::shared_ptr<InAppProduct>> products;
    products.reserve(configDefined_.size());
    // The vector is the caller's own, but its products are the catalogue's objects.
    for (const auto& entry : configDefined_) products.push_back(entry.second);
    return products;
}

}  // namespace VantrelModules::InAppPurchase
