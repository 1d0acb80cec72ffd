// The typed face of the game web service: one request class and one creation method per endpoint,
// all expanded from the endpoint list. A request is made fresh for each call and runs once.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <type_traits>

#include "services/web/api/EndpointRequest.h"
#include "services/web/api/EndpointTable.h"
#include "services/web/records/AccountRecords.h"
#include "services/web/records/GenericTournamentRecords.h"
#include "services/web/records/LeaderboardRecords.h"
#include "services/web/records/LiveOpsRecords.h"
#include "services/web/records/ProfileRecords.h"
#include "services/web/records/TeamHelpRecords.h"
#include "services/web/records/TeamRecords.h"
#include "services/web/records/TournamentRecords.h"
#include "services/web/records/UserSettingsDTO.h"
#include "services/web/records/UserSupportRecords.h"

namespace VantrelModules::VantrelCloud::Api {

#define BUBBLES_WEB_ENDPOINT_CLASS(Name, path, mode, P, R)                                      \
    class Name##Request final : public EndpointRequest<P, R> {                                  \
    public:                                                                                     \
        using Parameters = P;                                                                   \
        using Result = R;                                                                       \
        static constexpr std::string_view Path = path;                                          \
        static constexpr AuthenticationMode Mode = AuthenticationMode::mode;                    \
        using EndpointRequest<P, R>::EndpointRequest;                                           \
        std::string Endpoint() const override { return std::string(Path); }                     \
        AuthenticationMode GetAuthenticationMode() const override { return Mode; }              \
    };
BUBBLES_WEB_ENDPOINTS(BUBBLES_WEB_ENDPOINT_CLASS)
#undef BUBBLES_WEB_ENDPOINT_CLASS

// One row of the endpoint list, with the records' names as written in the list.
struct EndpointRow {
    std::string_view name;
    std::string_view path;
    AuthenticationMode mode;
    std::string_view parameters;
    std::string_view result;
};

#define BUBBLES_WEB_ENDPOINT_ROW(Name, path, mode, P, R) EndpointRow{#Name, path, AuthenticationMode::mode, #P, #R},
inline constexpr std::array EndpointRows = {BUBBLES_WEB_ENDPOINTS(BUBBLES_WEB_ENDPOINT_ROW)};
#undef BUBBLES_WEB_ENDPOINT_ROW

class IRequestFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.Api.IRequestFactory";
    virtual ~IRequestFactory() = default;

    // Each returns a new request of its endpoint over `requestBody`, which it keeps and writes when
    // the request runs; an endpoint without parameters takes a fresh NullParameters.
#define BUBBLES_WEB_ENDPOINT_METHOD(Name, path, mode, P, R) \
    virtual CloudRequestFor<R> Create##Name##Request(std::shared_ptr<P> requestBody, RequestPriority requestPriority) = 0;
    BUBBLES_WEB_ENDPOINTS(BUBBLES_WEB_ENDPOINT_METHOD)
#undef BUBBLES_WEB_ENDPOINT_METHOD
};

class RequestFactory final : public IRequestFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.Api.RequestFactory";
    explicit RequestFactory(std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner)
        : cloudRequestRunner(std::move(cloudRequestRunner)) {}

#define BUBBLES_WEB_ENDPOINT_METHOD(Name, path, mode, P, R) \
    CloudRequestFor<R> Create##Name##Request(std::shared_ptr<P> requestBody, RequestPriority requestPriority) override;
    BUBBLES_WEB_ENDPOINTS(BUBBLES_WEB_ENDPOINT_METHOD)
#undef BUBBLES_WEB_ENDPOINT_METHOD

private:
    std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner;
};

}  // namespace VantrelModules::VantrelCloud::Api
