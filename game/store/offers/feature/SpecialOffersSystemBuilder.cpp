/*
 * Wires the special offers module together and registers its types for reflection. The constructor
 * checks the services, and Build creates the parts in dependency order, since each one receives
 * shared pointers to those made before it. The feature manager and the one handler are passed to
 * most parts, so they all work on the same feature type. Build also has effects outside its
 * result: it registers with the game items registry and with the feature manager.
 */
#include "game/store/offers/feature/SpecialOffersSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/store/offers/feature/SpecialOffer.h"
#include "game/store/offers/model/OfferValidation.h"
#include "game/store/offers/model/SpecialOfferSelection.h"

namespace VantrelModules::SpecialOffers {

SpecialOffersSystemBuilder::SpecialOffersSystemBuilder(Services services) : services(std::move(services)) {
    // The checks read the member, as the parameter of the same name has been moved from.
    const auto& s = this->services;
    if (!s.products) throw std::invalid_argument("products");
    if (!s.featureManager) throw std::invalid_argument("featureManager");
    if (!s.configurationGetterFactory) throw std::invalid_argument("configurationGetterFactory");
    if (!s.rewardInformationProvider) throw std::invalid_argument("rewardInformationProvider");
    if (!s.analytics) throw std::invalid_argument("analytics");
    if (!s.supportedGameItemsRegistry) throw std::invalid_argument("supportedGameItemsRegistry");
    if (!s.mainLevels) throw std::invalid_argument("mainLevels");
    // This is a raw pointer that Build dereferences for the context listener, so null has to be
    // stopped here.
    if (!s.activationContext) throw std::invalid_argument("activationContext");
    if (!s.textureFromUrlLoader) throw std::invalid_argument("textureFromUrlLoader");
    if (!s.specialOffersHandler) throw std::invalid_argument("specialOffersHandler");
}

std::shared_ptr<SpecialOffersSystem> SpecialOffersSystemBuilder::Build() {
    const auto& s = services;
    const auto config = s.configurationGetterFactory->GetConfiguration<Common::SpecialOffersConfig>();
    // The same handler object seen through its base interface, which is what the feature manager
    // registers.
    const std::shared_ptr<FM::IFeatureTypeHandler> handler = s.specialOffersHandler;

    const auto offerValidator = std::make_shared<Common::OfferValidator>(s.rewardInformationProvider, s.products);
    const auto formatter = std::make_shared<Common::ValidationResultsFormatter>();
    // Both validators share one formatter, so the internal validator's text is already formatted
    // when the composite formats it again as one of its entries.
    const auto internalValidator = std::make_shared<SpecialOfferInternalValidator>(s.rewardInformationProvider, formatter, offerValidator, s.products);
    const auto validator = std::make_shared<CompositeSpecialOfferValidator>(formatter);
    validator->Register(internalValidator);

    auto system = std::make_shared<SpecialOffersSystem>();
    const auto factory = std::make_shared<SpecialOfferFactory>(s.featureManager, handler, s.products, validator, s.textureFromUrlLoader);
    // The cooldown comes first because the reporter takes it, and the reporter precedes the
    // activation for the same reason. The pointers are copied when each part is made, so a part
    // created too late would reach its user as null.
    system->globalCoolDown = std::make_shared<Common::SpecialOffersGlobalCoolDown>(s.featureManager, handler, config);
    system->analyticsReporter = std::make_shared<Common::AnalyticsReporter>(s.analytics, system->globalCoolDown);
    system->offerActivation = std::make_shared<Common::OfferActivation>(s.featureManager, handler, system->analyticsReporter);
    system->availableSpecialOffers = std::make_shared<Common::AvailableSpecialOffers>(s.featureManager, handler, factory);
    // Needs the available offers and the cooldown from above. The cooldown and this selector read
    // the same configuration getter.
    system->specialOfferSelector = std::make_shared<Common::SpecialOfferSelector>(
        system->availableSpecialOffers, system->globalCoolDown, std::make_shared<Common::SpecialOffersSorter>(), s.mainLevels, config,
        std::make_shared<Common::PersonalisedOffersActivation>());

    // These two calls change the services that were passed in, so every further call to Build
    // repeats them: a new supported-items object is registered each time, along with the same
    // handler.
    s.supportedGameItemsRegistry->RegisterSupportedGameItems(std::make_shared<Common::SpecialOffersSupportedGameItems>(s.featureManager, handler));
    s.featureManager->RegisterFeatureHandler(handler);

    system->specialOfferActivator = std::make_shared<Common::SpecialOfferActivator>(system->offerActivation, system->specialOfferSelector);
    system->activationContextListener = std::make_shared<Common::SpecialOfferActivationContextListener>(
        system->specialOfferActivator, std::make_shared<Common::SpecialOfferDeactivator>(system->offerActivation), *s.activationContext);
    system->specialOffersHandler = s.specialOffersHandler;
    // The same composite the offer factory holds, seen as a registry. A validator registered here
    // after Build therefore also takes part in the checks of the factory's offers.
    system->specialOfferValidatorRegistry = validator;
    return system;
}

void RegisterStoreOffersTypes(core::reflection::Registry& registry) {
    // Records before the classes that hold them.
    Common::SpecialOffersConfig::Describe(registry);
    Common::OfferOverviewBase::Describe(registry);
    Common::LabelConfig::Describe(registry);
    Common::SpecialOfferNewPrice::Describe(registry);
    Common::SpecialOfferDiscount::Describe(registry);
    Common::SpecialOfferTimer::Describe(registry);
    Common::SpecialOfferRewards::Describe(registry);
    // Follows its base, OfferOverviewBase; the old price and buy-now records likewise come after
    // LabelConfig. SpecialOfferMetaData comes after all seven records it holds as members.
    SpecialOfferOverview::Describe(registry);
    SpecialOfferOldPrice::Describe(registry);
    SpecialOfferBuyNow::Describe(registry);
    SpecialOfferMetaData::Describe(registry);
    Common::SpecialOfferCustomData::Describe(registry);
    Common::SpecialOfferInstanceCustomDataBase::Describe(registry);
    Common::SpecialOfferInstanceCustomData::Describe(registry);
    SpecialOffersHandler::Describe(registry);
    Common::DescribeSpecialOfferEvents(registry);
}

}  // namespace VantrelModules::SpecialOffers
