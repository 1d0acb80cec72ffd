/*
 * Checks the services it is given, then builds the whole A/B module around one stored state. The
 * state handler, change utility, reporter and listener registry are each created once and shared,
 * so the model, the requests and the metadata listener work on the same objects. Data leaves
 * through the requests and the metadata providers, and comes back through the model and the
 * response listener. The finished system owns the model and that listener.
 */
#include "services/liveops/abtests/AbTestSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::AbTesting {

void AbTestSystem::Describe(core::reflection::Registry& registry) {
    // Only the model is described as a field; the metadata listener is held by the system but
    // stays out of the reflected description.
    registry.Class<AbTestSystem>().Implements<Foundation::ISystem>().Field("abTestModel", &AbTestSystem::abTestModel);
}

void AbTestSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The type list repeats the constructor's parameters in their order, so a change to one needs
    // the same change to the other.
    Foundation::RegisterSystemBuilder<AbTestSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler>,
                     std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents>,
                     std::shared_ptr<VantrelCloud::RequestManagement::IRequestMetaDataDecoratorRegistry>,
                     std::shared_ptr<Vantrel::IUserSettingsGetterFactory>, std::shared_ptr<Api::IRequestFactory>,
                     std::shared_ptr<CloudSynchronization::ICloudSynchronizer>>();
}

AbTestSystemBuilder::AbTestSystemBuilder(
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
    std::shared_ptr<VantrelCloud::RequestManagement::IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry,
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory, std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer)
    : analytics(std::move(analytics)),
      targetingParametersHandler(std::move(targetingParametersHandler)),
      cloudResponseEvents(std::move(cloudResponseEvents)),
      requestMetaDataDecoratorRegistry(std::move(requestMetaDataDecoratorRegistry)),
      userSettingsGetterFactory(std::move(userSettingsGetterFactory)),
      requestFactory(std::move(requestFactory)),
      cloudSynchronizer(std::move(cloudSynchronizer)) {
    // Tests the members, since the parameters of the same names were emptied by the moves above.
    // One missing service stops construction, so BuildSystem can use them all without checking
    // again.
    if (!this->analytics || !this->targetingParametersHandler || !this->cloudResponseEvents || !this->requestMetaDataDecoratorRegistry ||
        !this->userSettingsGetterFactory || !this->requestFactory || !this->cloudSynchronizer) {
        throw std::invalid_argument("AbTestSystemBuilder needs every service it is given");
    }
}

std::shared_ptr<AbTestSystem> AbTestSystemBuilder::BuildSystem() {
    // Comes first because the requests, the model, both metadata providers and the response
    // listener all take this one handler. A second handler would give some of them a separate view
    // of the active tests.
    auto stateHandler = std::make_shared<PersistableStateHandler>(PersistableStateHandler::MakeStateStore(),
                                                                  userSettingsGetterFactory->GetUserSettings<ActiveTestsPersistableState>());
    auto changeUtility = std::make_shared<ChangeUtility>();
    auto reporter = std::make_shared<AnalyticsReporter>(analytics, std::make_shared<AnalyticsEventFactory>());
    auto listenerRegistry = std::make_shared<AbTestListenerRegistry>();
    // Takes the same listener registry as the model below, so the type ids sent as supported are
    // those of the listeners the model works with.
    auto requests = std::make_shared<RequestFactory>(targetingParametersHandler, stateHandler, listenerRegistry, requestFactory);
    auto model = std::make_shared<AbTestModel>(stateHandler, requests, changeUtility, reporter, listenerRegistry);
    cloudSynchronizer->RegisterCloudSynchronizable(std::make_shared<AbTestCloudSynchronizable>(model), kSynchronizationPriority);

    auto deserializer = std::make_shared<CloudResponseAbServerTestDeserializer>();
    // Both providers read the shared state handler, one for server tests and one for any test, and
    // join the registry passed in by reference.
    RegisterMetaDataProvider<ActiveServerAbTestRequestMetaDataProvider>(stateHandler, *requestMetaDataDecoratorRegistry);
    RegisterMetaDataProvider<ActiveAnyAbTestRequestMetaDataProvider>(stateHandler, *requestMetaDataDecoratorRegistry);
    auto system = std::make_shared<AbTestSystem>();
    // Shares the reporter, change utility and state with the model, so tests arriving in response
    // metadata are compared with the same stored lists.
    system->cloudMetaDataListener = std::make_shared<CloudMetaDataListener>(reporter, changeUtility, stateHandler, deserializer, *cloudResponseEvents);
    system->abTestModel = model;
    return system;
}

}  // namespace VantrelModules::AbTesting
