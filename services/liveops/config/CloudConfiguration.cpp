/*
 * Fetches the remote configuration during cloud synchronisation and passes it on for storage. The
 * builder creates a downloader, wraps it in a synchronizer and registers that with the cloud
 * synchronizer, which drives the work from then on; the system object it returns holds no state.
 * In a run, Synchronize starts Download, which sends the repository's version and the targeting
 * parameters, and the answer's configuration comes back through EnumeratorResult holders.
 * OnNewData then hands the delivered table to the update controller, so downloading by itself
 * changes nothing stored.
 */
#include "services/liveops/config/CloudConfiguration.h"

#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::CloudConfiguration {

namespace RM = VantrelCloud::RequestManagement;

namespace {
const VantrelLogging::NamedLogCategory kLogCategory{kLogCategoryName};
}  // namespace

ConfigurationDownloader::ConfigurationDownloader(std::shared_ptr<Api::IRequestFactory> requestFactory,
                                                 std::shared_ptr<Configuration::IConfigurationRepository> repository,
                                                 std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler)
    : requestFactory(std::move(requestFactory)), repository(std::move(repository)), targetingParametersHandler(std::move(targetingParametersHandler)) {
    // The parameters share their names with the members and have already been moved from, so
    // `this->` is what makes the test look at the stored pointers. Without it every construction
    // would throw.
    if (!this->requestFactory || !this->repository || !this->targetingParametersHandler) {
        throw std::invalid_argument("ConfigurationDownloader needs the web service, the configuration repository and the targeting parameters");
    }
}

Fibers::Coroutine ConfigurationDownloader::Download(Fibers::EnumeratorResult<std::shared_ptr<Api::ConfigurationGetResult>> result) {
    auto parameters = std::make_shared<Api::ConfigurationGetParameters>();
    parameters->TargetingParameters = targetingParametersHandler->GetTargetingParameters();
    parameters->Version = repository->GetVersion();
    Api::CloudRequestFor<Api::ConfigurationGetResult> request = requestFactory->CreateConfigurationGetRequest(parameters, RM::RequestPriority::Default);
    Fibers::Coroutine execution = request->Execute();
    // The response is read only after this yield, once the request's own coroutine has had its
    // turn; asking earlier would look at a request that has not run.
    co_yield std::move(execution);
    const auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    std::shared_ptr<Api::ConfigurationGetResult> answer = response->GetResult() ? *response->GetResult() : nullptr;
    const bool hasConfiguration = answer && answer->Configuration;
    // A configuration is accepted whatever the return code, while its absence is accepted only
    // with NoErrorAlreadyLatestVersion. A successful response with another code and no
    // configuration is logged and leaves `result` unset, just as a failed request does without the
    // log line.
    if (response->GetReturnCode() != RM::ReturnCode::NoErrorAlreadyLatestVersion && !hasConfiguration) {
        VantrelLogging::Log::Error(kLogCategory, [] { return std::string(kMissingConfigurationMessage); });
        co_return;
    }
    // "Already the latest" without a configuration leaves the result's configuration none, so
    // nothing is delivered.
    result.Set(answer ? answer : std::make_shared<Api::ConfigurationGetResult>());
}

ConfigurationSynchronizer::ConfigurationSynchronizer(std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController,
                                                     std::shared_ptr<IConfigurationDownloader> downloader)
    : configurationUpdateController(std::move(configurationUpdateController)), downloader(std::move(downloader)) {
    if (!this->configurationUpdateController || !this->downloader) {
        throw std::invalid_argument("ConfigurationSynchronizer needs the update controller and the downloader");
    }
}

Fibers::Coroutine ConfigurationSynchronizer::Synchronize(Fibers::EnumeratorResult<JSON::HashtablePtr> result) {
    Fibers::EnumeratorResult<std::shared_ptr<Api::ConfigurationGetResult>> download;
    Fibers::Coroutine downloading = downloader->Download(download);
    co_yield std::move(downloading);
    // An unset holder means the download failed or was rejected, and `result` then stays unset
    // too. An already-latest answer without a configuration does reach Set, with a null table.
    if (download.value()) result.Set(download.value()->Configuration);
}

void ConfigurationSynchronizer::OnNewData(JSON::HashtablePtr data) { configurationUpdateController->UpdateRepository(data); }

void CloudConfigurationSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<CloudConfigurationSystem>().Implements<Foundation::ISystem>();
}

CloudConfigurationSystemBuilder::CloudConfigurationSystemBuilder(
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer, std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<Configuration::IConfigurationRepository> repository,
    std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController)
    : cloudSynchronizer(std::move(cloudSynchronizer)),
      requestFactory(std::move(requestFactory)),
      targetingParametersHandler(std::move(targetingParametersHandler)),
      repository(std::move(repository)),
      configurationUpdateController(std::move(configurationUpdateController)) {
    // The three remaining pointers go to ConfigurationDownloader, whose constructor checks them
    // when BuildSystem runs.
    if (!this->cloudSynchronizer || !this->configurationUpdateController) {
        throw std::invalid_argument("CloudConfigurationSystemBuilder needs the synchronizer and the update controller");
    }
}

std::shared_ptr<CloudConfigurationSystem> CloudConfigurationSystemBuilder::BuildSystem() {
    auto downloader = std::make_shared<ConfigurationDownloader>(requestFactory, repository, targetingParametersHandler);
    // The returned system holds no reference to the synchronizer, so the registration is what
    // connects it to the synchronisation runs.
    cloudSynchronizer->RegisterCloudSynchronizable(std::make_shared<ConfigurationSynchronizer>(configurationUpdateController, downloader),
                                                   kSynchronizationPriority);
    return std::make_shared<CloudConfigurationSystem>();
}

void CloudConfigurationSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The type list has to match the constructor's parameters in number and order, so a change to
    // one needs the same change in the other.
    Foundation::RegisterSystemBuilder<CloudConfigurationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<CloudSynchronization::ICloudSynchronizer>, std::shared_ptr<Api::IRequestFactory>,
                     std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<Configuration::IConfigurationUpdateController>>();
}

void RegisterLiveOpsConfigTypes(core::reflection::Registry& registry) {
    CloudConfigurationSystem::Describe(registry);
    CloudConfigurationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::CloudConfiguration
