#include "services/device/deeplinks/DeepLinkHandlersRegistry.h"

namespace VantrelModules::DeepLinking {

void DeepLinkHandlersRegistry::Add(std::shared_ptr<IDeepLinkHandler> deepLinkHandler) {
    if (!deepLinkHandler) return;
    std::string domain = deepLinkHandler->GetDomain();
    handlers_.try_emplace(std::move(domain), std::move(deepLinkHandler));
}

std::shared_ptr<IDeepLinkHandler> DeepLinkHandlersRegistry::GetHandler(const std::string& domain) const {
    const auto found = handlers_.find(domain);
    return found == handlers_.end() ? nullptr : found->second;
}

}  // namespace VantrelModules::DeepLinking
