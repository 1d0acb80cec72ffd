// The remote configuration: every synchronisation run tells the game web service which
// configuration version the client uses, and a newer configuration it answers with replaces the
// stored one at the synchroniser's next delivery point.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "runtime/config/configuration/ConfigurationUpdateController.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::CloudConfiguration {

namespace Api = VantrelCloud::Api;

inline constexpr const char* kLogCategoryName = "CloudConfiguration";
inline constexpr const char* kMissingConfigurationMessage = "Was expecting newer configuration but it was null";

class IConfigurationDownloader {
public:
    virtual ~IConfigurationDownloader() = default;
    // Leaves the answer in `result`, or leaves it empty for a failed request (return code below 0)
    // and for an answer other than "already the latest" (1) without a configuration, which is
    // logged as an error. The downloader outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Download(Fibers::EnumeratorResult<std::shared_ptr<Api::ConfigurationGetResult>> result) = 0;
};

class ConfigurationDownloader final : public IConfigurationDownloader {
public:
    // Throws std::invalid_argument for any none.
    ConfigurationDownloader(std::shared_ptr<Api::IRequestFactory> requestFactory,
                            std::shared_ptr<Configuration::IConfigurationRepository> repository,
                            std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler);
    // "/game/v3/configuration/get" at priority Default, with "version" the repository's and the
    // targeting parameters of the moment.
    Fibers::Coroutine Download(Fibers::EnumeratorResult<std::shared_ptr<Api::ConfigurationGetResult>> result) override;

private:
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<Configuration::IConfigurationRepository> repository;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler;
};

// Runs in every synchronisation run, signed as the device. Its data is the answer's
// "configuration"; an answer without one delivers nothing.
class ConfigurationSynchronizer final : public CloudSynchronization::CloudSynchronizable<JSON::HashtablePtr> {
public:
    // Throws std::invalid_argument for any none.
    ConfigurationSynchronizer(std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController,
                              std::shared_ptr<IConfigurationDownloader> downloader);
    VantrelCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return VantrelCloud::RequestManagement::AuthenticationMode::Device;
    }
    CloudSynchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return CloudSynchronization::SynchronizationFrequency::Resume;
    }
    using CloudSynchronizable<JSON::HashtablePtr>::Synchronize;
    using CloudSynchronizable<JSON::HashtablePtr>::OnNewData;
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<JSON::HashtablePtr> result) override;
    // Stores the configuration and rebuilds the sections.
    void OnNewData(JSON::HashtablePtr data) override;

private:
    std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController;
    std::shared_ptr<IConfigurationDownloader> downloader;
};

// Exposes nothing: the synchronizer keeps the module's parts.
class CloudConfigurationSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CloudConfiguration.CloudConfigurationSystem";
    static void Describe(core::reflection::Registry& registry);
};

class CloudConfigurationSystemBuilder final : public Foundation::SystemBuilderFor<CloudConfigurationSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CloudConfiguration.CloudConfigurationSystemBuilder";
    // Before the A/B refresh (0) among the Device-signed synchronizables.
    static constexpr int kSynchronizationPriority = 10;
    static void Describe(core::reflection::Registry& registry);

    // Throws std::invalid_argument for any none.
    CloudConfigurationSystemBuilder(std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                                    std::shared_ptr<Api::IRequestFactory> requestFactory,
                                    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
                                    std::shared_ptr<Configuration::IConfigurationRepository> repository,
                                    std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<CloudConfigurationSystem> BuildSystem();

private:
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler;
    std::shared_ptr<Configuration::IConfigurationRepository> repository;
    std::shared_ptr<Configuration::IConfigurationUpdateController> configurationUpdateController;
};

// Registers the system and its builder with the type registry.
void RegisterLiveOpsConfigTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::CloudConfiguration
