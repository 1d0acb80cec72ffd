// The catalogue's place in the start-up composition: its builder makes the one request factory
// over the request core's runner, and the composition hands it on to every later builder.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::VantrelCloud::GameWebServiceApi {

class VantrelQrvApiSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.GameWebServiceApi.VantrelQrvApiSystem";
    // Its one member is offered to later builders as the IRequestFactory.
    static void Describe(core::reflection::Registry& registry);

    explicit VantrelQrvApiSystem(std::shared_ptr<Api::IRequestFactory> requestFactory)
        : requestFactory(std::move(requestFactory)) {}

    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

class VantrelQrvApiSystemBuilder final : public Foundation::SystemBuilderFor<VantrelQrvApiSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.VantrelCloud.GameWebServiceApi.VantrelQrvApiSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit VantrelQrvApiSystemBuilder(std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner)
        : cloudRequestRunner(std::move(cloudRequestRunner)) {}

    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner;
};

}  // namespace VantrelModules::VantrelCloud::GameWebServiceApi
