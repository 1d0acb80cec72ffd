/*
 * Assembles the Play Store side of the shop and starts the billing service. One wrapper is shared
 * by the initialiser, the listener and the request factory, so all three work with the same
 * plug-in events. The listener subscribes in its constructor, before the service is started. The
 * returned object keeps the three parts alive and ends the initialiser's subscriptions when it is
 * destroyed.
 */
#include "game/store/iap/playstore/PlatformSpecificsFactory.h"

#include "game/store/iap/catalogue/Timeout.h"
#include "game/store/iap/playstore/PlayStoreInitializer.h"
#include "runtime/util/tools/RuntimeTools.h"

namespace VantrelModules::InAppPurchase {

namespace {

// The initialiser's subscriptions end with it.
class PlayStoreSpecifics final : public IPlatformSpecifics {
public:
    PlayStoreSpecifics(std::shared_ptr<IStoreRequestFactory> factory, std::shared_ptr<IStoreEventListener> listener,
                       std::shared_ptr<PlayStoreInitializer> initializer)
        : specifics_(PlatformSpecificsFactory::kAnalyticsId, std::move(factory), std::move(listener), initializer), initializer_(std::move(initializer)) {}
    // A caller may still hold the initialiser from StoreInitializer(); after this it receives no
    // more billing answers.
    ~PlayStoreSpecifics() override { initializer_->Destroy(); }
    const std::string& AnalyticsId() const override { return specifics_.AnalyticsId(); }
    std::shared_ptr<IStoreRequestFactory> StoreRequestFactory() const override { return specifics_.StoreRequestFactory(); }
    std::shared_ptr<IStoreEventListener> StoreEventListener() const override { return specifics_.StoreEventListener(); }
    std::shared_ptr<IStoreInitializer> StoreInitializer() const override { return specifics_.StoreInitializer(); }

private:
    // Has to stay declared before initializer_: the constructor copies the shared pointer into
    // this member first and only then moves it away.
    PlatformSpecifics specifics_;
    std::shared_ptr<PlayStoreInitializer> initializer_;
};

}  // namespace

std::shared_ptr<IPlatformSpecifics> PlatformSpecificsFactory::CreateSpecifics(PlayStoreParts parts, std::shared_ptr<IProducts> products,
                                                                              const std::string& publicKey) {
    // Filled in before anything is built, since the initialiser, the listener and the request
    // factory each throw without a wrapper.
    if (!parts.wrapper) parts.wrapper = std::make_shared<GoogleIABWrapper>();
    auto initializer = std::make_shared<PlayStoreInitializer>(
        publicKey, parts.wrapper, std::make_shared<Timeout>(std::make_shared<RuntimeTools::VantrelDateTime>()), parts.logger);
    auto listener = std::make_shared<PlayStoreEventListener>(parts.wrapper, std::move(products), parts.logger, parts.settlement, parts.guids);
    auto factory = std::make_shared<PlayStoreRequestFactory>(parts);
    // Comes after all three constructors, so a missing part throws before the service has been
    // started.
    initializer->Initialize();
    return std::make_shared<PlayStoreSpecifics>(std::move(factory), std::move(listener), std::move(initializer));
}

}  // namespace VantrelModules::InAppPurchase
