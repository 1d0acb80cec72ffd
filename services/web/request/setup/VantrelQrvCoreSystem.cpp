/*
 * Wires the request core together and publishes it to other modules. The builder stores the
 * services it is given, and BuildSystem creates the parts from the inside out, since each takes
 * its collaborators in its constructor. Several parts must share one instance, above all the
 * persisted state, the authentication repository and the clock. The finished system exposes some
 * of those same instances, so what other modules register there reaches the request path.
 */
#include "services/web/request/setup/VantrelQrvCoreSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/random/EngineRandom.h"
#include "services/web/request/envelope/BodyParts.h"
#include "services/web/request/envelope/RequestSignature.h"
#include "services/web/request/setup/CloudUrl.h"

namespace VantrelModules::VantrelCloud::GameWebServiceRequest {

using namespace RequestManagement;

// Other modules see these members by their interface types, so the concrete classes chosen in
// BuildSystem can change without touching them. A new member needs a Field here as well as an
// assignment in BuildSystem.
void VantrelQrvCoreSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<VantrelQrvCoreSystem>()
        .Implements<Foundation::ISystem>()
        .Field("contextDecorator", &VantrelQrvCoreSystem::contextDecorator)
        .Field("cloudResponseEvents", &VantrelQrvCoreSystem::cloudResponseEvents)
        .Field("authenticationProviderRepository", &VantrelQrvCoreSystem::authenticationProviderRepository)
        .Field("targetingParametersHandler", &VantrelQrvCoreSystem::targetingParametersHandler)
        .Field("serverInformation", &VantrelQrvCoreSystem::serverInformation)
        .Field("requestMetaDataDecoratorRegistry", &VantrelQrvCoreSystem::requestMetaDataDecoratorRegistry)
        .Field("cloudRequestRunner", &VantrelQrvCoreSystem::cloudRequestRunner)
        .Field("deviceRegistratorPropertyInjector", &VantrelQrvCoreSystem::deviceRegistratorPropertyInjector);
}

// The types listed must match the leading constructor parameters in order. The clock is left out,
// so its default of null applies.
void VantrelQrvCoreSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<VantrelQrvCoreSystemBuilder>(registry)
        .Constructor<std::shared_ptr<InstallTimeTracking::IInstallTime>, std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<BuildSupport::IBuildProperties>, QrvCoreSetupData,
                     std::shared_ptr<InstallIdentification::IInstallId>>();
}

// A null clock is replaced by SystemDateTime here, so BuildSystem can pass dateTime on without
// checking it.
VantrelQrvCoreSystemBuilder::VantrelQrvCoreSystemBuilder(std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
                                                         std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                                         std::shared_ptr<BuildSupport::IBuildProperties> buildProperties,
                                                         QrvCoreSetupData qrvCoreSetupData,
                                                         std::shared_ptr<InstallIdentification::IInstallId> installId,
                                                         std::shared_ptr<IDateTime> dateTime)
    : installTime(std::move(installTime)), systemInfo(std::move(systemInfo)), buildProperties(std::move(buildProperties)),
      qrvCoreSetupData(std::move(qrvCoreSetupData)), installId(std::move(installId)),
      dateTime(dateTime ? std::move(dateTime) : std::make_shared<SystemDateTime>()) {}

// Each call composes a separate set of objects with its own queue. The limit of one running
// request per priority therefore holds within one system, not across two built by hand.
std::shared_ptr<VantrelQrvCoreSystem> VantrelQrvCoreSystemBuilder::BuildSystem() {
    using CloudUrlProviding::PersistableCloudUrl;
    auto urlCache = std::make_shared<CloudUrlProviding::PersistableCloudUrlCache>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistableCloudUrl>>(
            std::make_shared<VantrelPrefs::SignedPrefString>(PersistableCloudUrl::DOMAIN, PersistableCloudUrl::KEY)));
    // A stored override replaces qrvCoreSetupData.cloudUrl, and an empty one leaves it in force.
    // The text is copied out, so the temporary provider can go, and a later SetCloudUrl does not
    // alter this value.
    const std::string baseUrl = CloudUrlProviding::CloudUrlProvider(urlCache, qrvCoreSetupData.cloudUrl).GetCloudUrl();
    auto configuration = std::make_shared<CloudRequestConfiguration>(systemInfo, baseUrl, qrvCoreSetupData.sharedGameSecret);
    auto metaDataRegistry = std::make_shared<RequestMetaDataDecoratorRegistry>();
    // One handler serves the secret generator, the body parts, the nonce, the server time and the
    // exposed serverInformation, so they all work on the same state. Changing the domain or key
    // would leave the state already stored on devices unread.
    auto persistedState = std::make_shared<PersistedStateHandler>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistedState>>(
            std::make_shared<VantrelPrefs::SignedPrefString>(DOMAIN, PERSISTED_STATE_KEY)));
    // Shared by the secret generator, the runner and the finished system: a provider registered
    // through the system has to be visible to both signing and running.
    auto repository = std::make_shared<AuthenticationProviding::AuthenticationProviderRepository>();
    auto signature = std::make_shared<RequestSignature>(
        std::make_shared<SharedSecretGenerator>(configuration, persistedState, repository), std::make_shared<HmacHashGenerator>());
    auto contextDecorator = std::make_shared<ContextDecorator>();
    auto builder = std::make_shared<RequestBuilder>(
        metaDataRegistry, signature,
        std::make_shared<RequestBodyPartFactory>(configuration, persistedState, std::make_shared<Random::EngineRandom>(),
                                                 buildProperties, std::make_shared<SignatureHasher>(systemInfo), installId),
        contextDecorator);
    // The queue must be the single one the runner uses, because ids waiting in another queue would
    // not hold each other back.
    auto queue = std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>());
    // Kept in a variable because it has two roles: the runner passes results to it, and the system
    // offers it as cloudResponseEvents.
    auto resultHandler = std::make_shared<CloudRequestResultHandler>(
        std::make_shared<ErrorMessages>(), std::make_shared<Nonce>(persistedState),
        std::make_shared<ServerTime>(persistedState, dateTime));
    RequestTimeoutSettings timeouts;
    // One entry per defined priority, 10 and 30 seconds unless the set-up data says otherwise. A
    // new priority needs an entry here and a list in RequestPriorityQueue, where it would
    // otherwise share the Default one.
    timeouts.timeoutsInSeconds = {{RequestPriority::Default, qrvCoreSetupData.defaultRequestTimeoutInSeconds},
                                  {RequestPriority::Interactive, qrvCoreSetupData.interactiveRequestTimeoutInSeconds}};
    // Takes the same clock as ServerTime above, so a fake clock drives time-outs and server time
    // together.
    auto processor = std::make_shared<CloudRequestProcessor>(
        timeouts, std::make_shared<RequestWrapper::CloudEngineWebRequestFactory>(), dateTime);
    auto runner = std::make_shared<CloudRequestRunner>(*configuration, builder, queue, resultHandler,
                                                       std::make_shared<ResponseFiller>(), repository, processor, installId);
    // Wraps the runner with a gate built on the install id. The system and the property injector
    // below both receive this wrapper, so callers do not get the bare runner, which would bypass
    // the gate.
    auto interceptor = std::make_shared<RequestInterception::CloudRequestRunnerInterceptor>(
        runner, std::make_shared<RequestInterception::DeviceRegistrationRequestGate>(installId));
    auto targeting = std::make_shared<TargetingParameters::TargetingParametersHandler>();
    // Registered before the system is handed out, so these keys are already taken: another
    // provider that supplies deviceId, for example, makes GetTargetingParameters throw. No
    // language function is passed, so the engine's language is used.
    targeting->RegisterTargetingParametersProvider(
        std::make_shared<TargetingParameters::CloudTargetingParametersProvider>(installTime, systemInfo));

    auto system = std::make_shared<VantrelQrvCoreSystem>();
    // These are the very objects wired in above, not fresh ones; a new ContextDecorator here would
    // accept registrations that the request builder does not see.
    system->contextDecorator = contextDecorator;
    system->cloudResponseEvents = resultHandler;
    system->authenticationProviderRepository = repository;
    system->targetingParametersHandler = targeting;
    system->serverInformation = persistedState;
    system->requestMetaDataDecoratorRegistry = metaDataRegistry;
    system->cloudRequestRunner = interceptor;
    system->deviceRegistratorPropertyInjector = std::make_shared<DeviceRegistratorPropertyInjector>(interceptor);
    return system;
}

}  // namespace VantrelModules::VantrelCloud::GameWebServiceRequest
