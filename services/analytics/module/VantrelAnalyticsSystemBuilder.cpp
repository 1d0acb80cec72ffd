#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"

#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/ConstantsProvider.h"
#include "engine/scene/Engine.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/PersonalData.h"
#include "runtime/prefs/FileSystem.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/module/PersonalDataAnalytics.h"
#include "services/analytics/upload/CountRequests.h"
#include "services/analytics/upload/EventsUploader.h"
#include "services/analytics/upload/UnregisteredDevices.h"
#include "services/device/info/SystemInfo.h"
#include "services/diagnostics/crash/CrashRepository.h"

#include <charconv>
#include <stdexcept>

namespace VantrelModules::Analytics {

namespace {

int ParseVersionCode(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("VantrelAnalytics needs an integer version code, not '" + text + "'");
    return value;
}

std::string RequiredConstant(const Foundation::IConstantsProvider& constants, const char* name) {
    std::string value = constants.GetConstantValue(name);
    // Never the value itself: the secret is one of these.
    if (value.empty()) throw std::runtime_error(std::string("VantrelAnalytics needs the constant ") + name);
    return value;
}

}  // namespace

VantrelAnalyticsSettings& VantrelAnalyticsSettings::Current() { return engine::Engine::Current().RunState<VantrelAnalyticsSettings>(); }

VantrelAnalyticsSystemBuilder::VantrelAnalyticsSystemBuilder(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_,
                                                             std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_,
                                                             std::shared_ptr<CrashReporting::ICrashReporter> crashReporter_,
                                                             std::shared_ptr<Foundation::IConstantsProvider> constantsProvider_,
                                                             std::shared_ptr<InstallIdentification::IInstallId> installId_)
    : systemInfo(std::move(systemInfo_)),
      configurationGetterFactory(std::move(configurationGetterFactory_)),
      crashReporter(std::move(crashReporter_)),
      constantsProvider(std::move(constantsProvider_)),
      installId(std::move(installId_)) {
    if (!systemInfo || !configurationGetterFactory || !crashReporter || !constantsProvider || !installId)
        throw std::invalid_argument("VantrelAnalyticsSystemBuilder needs every one of its five services");
}

std::shared_ptr<Foundation::ISystem> VantrelAnalyticsSystemBuilder::Build() {
    const VantrelAnalyticsSettings settings = VantrelAnalyticsSettings::Current();
    const std::string versionName = systemInfo->GetVersionName();
    const int versionCode = ParseVersionCode(systemInfo->GetVersionCode());
    const std::string userId = systemInfo->GetDeviceId();
    const auto configurationGetter = configurationGetterFactory->GetConfiguration<Module::VantrelAnalyticsConfiguration>();
    const VantrelAnalyticsModule::ApplicationData applicationData{RequiredConstant(*constantsProvider, AppIdConstant), versionName, versionCode};
    SigningSecret signing;
    signing.secret = RequiredConstant(*constantsProvider, SecretConstant);

    auto scanner = ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
    auto eventDefinitions = std::make_shared<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);

    auto clock = settings.clock ? settings.clock : std::make_shared<RuntimeTools::VantrelDateTime>();
    auto files = settings.fileSystem ? settings.fileSystem : std::make_shared<RuntimeTools::FileSystem>();
    const CollectorEndpointSettings& endpoints = settings.endpoints;

    auto signatures = std::make_shared<AndroidSignatureHeadersGenerator>(signing, systemInfo->GetSignature());
    const PackageFacts package = PackageFacts::FromSystemInfo(*systemInfo);
    auto withInstallId = std::make_shared<UploadHeadersBuilderWithInstallId>(package, signatures, installId);
    // One runner for both environments' events; the environment names its log lines.
    auto runner = std::make_shared<UploadRequestRunner>(withInstallId, std::string(Module::VantrelAnalytics::productionEnvironmentName),
                                                        settings.requestTimeoutSeconds);
    auto uploader = [&](std::string_view environment, const std::vector<std::string>& collectUrls) {
        EventsUploader::Setup setup;
        setup.uploadRunner = runner;
        setup.installId = installId;
        setup.environment = std::string(environment);
        setup.appId = applicationData.AppId;
        setup.userId = userId;
        setup.collectUrls = collectUrls;
        setup.fileSystem = files;
        setup.clock = clock;
        return EventsUploader::Create(std::move(setup));
    };
    auto production = uploader(Module::VantrelAnalytics::productionEnvironmentName, endpoints.productionCollectUrls);
    auto staging = uploader(Module::VantrelAnalytics::stagingEnvironmentName, endpoints.stagingCollectUrls);

    auto withoutInstallId = std::make_shared<UploadHeadersBuilderWithoutInstallId>(package, signatures);
    auto unregisteredRunner = std::make_shared<UploadRequestRunner>(
        withoutInstallId, std::string(Module::VantrelAnalytics::productionEnvironmentName), settings.requestTimeoutSeconds);
    auto unregistered = UnregisteredDeviceEventsUploader::Create(
        unregisteredRunner, std::string(Module::VantrelAnalytics::productionEnvironmentName), applicationData.AppId, userId,
        endpoints.productionCollectUrls, std::make_shared<UnregisteredDeviceEventsStorage>(UnregisteredDeviceEventsStorage::SignedStorage()));

    // Every collector choice, events and counts, returns to the user's at each resume; the reset
    // is subscribed before the module, so the new session's uploads start from there.
    auto balancers = std::make_shared<CollectorLoadBalancers>();
    balancers->Add(production->LoadBalancer());
    balancers->Add(staging->LoadBalancer());
    auto counts = [&](const std::vector<std::string>& countUrls) {
        auto collectors = std::make_shared<CollectorLoadBalancer>(userId, countUrls);
        balancers->Add(collectors);
        return std::make_shared<CountRequestFactory>(withInstallId, collectors, applicationData.AppId, settings.requestTimeoutSeconds);
    };
    Module::VantrelAnalytics::Ports ports;
    ports.productionCountRequests = counts(endpoints.productionCountUrls);
    ports.stagingCountRequests = counts(endpoints.stagingCountUrls);
    auto system = std::make_shared<VantrelAnalyticsSystem>();
    system->collectorLoadBalancers = balancers;
    system->collectorReset = std::make_shared<CollectorResetOnResume>(balancers);

    ports.production = production;
    ports.staging = staging;
    ports.unregisteredDevice = unregistered;
    // Takes the module's first session id when the module starts it.
    ports.unregisteredDeviceSession = std::make_shared<UnregisteredDeviceSession>("", UnregisteredDeviceSession::SignedStorage());
    ports.clock = clock;
    ports.newSessionId = settings.newSessionId;
    ports.deviceFacts = settings.deviceFacts;
    ports.fiberPool = settings.fiberPool;

    const std::shared_ptr<Module::VantrelAnalyticsConfiguration> section = configurationGetter->Get();
    auto analytics = Module::VantrelAnalytics::CreateInstance(applicationData, userId, section ? *section : Module::VantrelAnalyticsConfiguration{},
                                                              crashReporter, eventDefinitions, systemInfo, installId, std::move(ports));
    system->analytics = analytics;
    system->personalDataAnalytics = std::make_shared<Module::PersonalDataAnalytics>(analytics);
    return system;
}

void VantrelAnalyticsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<VantrelAnalyticsSystem>()
        .Implements<Foundation::ISystem>()
        .Field("analytics", &VantrelAnalyticsSystem::analytics)
        .Field("personalDataAnalytics", &VantrelAnalyticsSystem::personalDataAnalytics);
    Foundation::RegisterSystemBuilder<VantrelAnalyticsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<SystemInfoHelperModule::ISystemInfo>, std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<CrashReporting::ICrashReporter>, std::shared_ptr<Foundation::IConstantsProvider>,
                     std::shared_ptr<InstallIdentification::IInstallId>>();
}

void RegisterAnalyticsSystemTypes(core::reflection::Registry& registry) {
    registry.Class<Module::PersonalDataAnalytics>("VantrelModules.Analytics.Module.PersonalDataAnalytics").Implements<Privacy::IPersonalDataAnalytics>();
    VantrelAnalyticsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Analytics
