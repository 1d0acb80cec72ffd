// Handlers of deep links by domain (exact match). Features register theirs while the game is
// composed; the first handler registered for a domain keeps it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/device/deeplinks/DeepLink.h"

namespace VantrelModules::DeepLinking {

class IDeepLinkHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.IDeepLinkHandler";
    virtual ~IDeepLinkHandler() = default;
    virtual std::string GetDomain() const = 0;
    virtual void Handle(const DeepLink& deepLink) = 0;
};

class IDeepLinkHandlersRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.IDeepLinkHandlersRegistry";
    virtual ~IDeepLinkHandlersRegistry() = default;
    // Ignored when the domain has a handler already.
    virtual void Add(std::shared_ptr<IDeepLinkHandler> deepLinkHandler) = 0;
};

class DeepLinkHandlersRegistry : public IDeepLinkHandlersRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.DeepLinkHandlersRegistry";
    void Add(std::shared_ptr<IDeepLinkHandler> deepLinkHandler) override;
    bool DoesHandlerExist(const std::string& domain) const { return handlers_.count(domain) != 0; }
    std::shared_ptr<IDeepLinkHandler> GetHandler(const std::string& domain) const;

private:
    std::map<std::string, std::shared_ptr<IDeepLinkHandler>> handlers_;
};

}  // namespace VantrelModules::DeepLinking
