// The request core as the tests over the loopback service build it: the runner over real HTTP with
// fixed device providers and ten- and thirty-second time-outs, wrapped by the registration
// interceptor, and a fiber stepped until its request is done.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "services/web/request/auth/RequestInterception.h"
#include "services/web/request/envelope/BodyParts.h"
#include "services/web/request/envelope/RequestSignature.h"
#include "services/web/request/runner/CloudRequestRunner.h"
#include "tests/services/web/request/RequestFakes.h"

namespace webrequest_test {

struct CoreOverPeerFakes {
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();
    std::shared_ptr<MemoryPersistedState> state = std::make_shared<MemoryPersistedState>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<MemoryInstallId> installId = std::make_shared<MemoryInstallId>();
    std::shared_ptr<VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository> repository =
        std::make_shared<VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository>();
    // Off for tests that register the device registration's own providers.
    bool fixedDeviceProviders = true;
    // Where a test adds members of "context" (the signed-in "userId").
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::ContextDecorator> contextDecorator =
        std::make_shared<VantrelModules::VantrelCloud::RequestManagement::ContextDecorator>();
    // Where a test registers request metadata providers.
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestMetaDataDecoratorRegistry> metaDataRegistry =
        std::make_shared<VantrelModules::VantrelCloud::RequestManagement::RequestMetaDataDecoratorRegistry>();
    // The core's result handler, whose response events a test may listen to; made by MakeCoreOverPeer.
    mutable std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::CloudRequestResultHandler> resultHandler;
    // Seconds a request of the Default priority may take; a test of a stalled service shortens it.
    int defaultTimeoutSeconds = 10;
};

// Registers the device and registration providers on `fakes.repository` (unless told not to) and builds the core
// against the service at `baseUrl`.
inline std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor>
MakeCoreOverPeer(const std::string& baseUrl, const CoreOverPeerFakes& fakes) {
    using namespace VantrelModules::VantrelCloud::RequestManagement;
    using RequestInterception::CloudRequestRunnerInterceptor;
    using RequestInterception::DeviceRegistrationRequestGate;
    if (fakes.fixedDeviceProviders) {
        fakes.repository->Register(std::make_shared<FixedProvider>(AuthenticationMode::Device, fakes.systemInfo->deviceId));
        fakes.repository->Register(
            std::make_shared<FixedProvider>(AuthenticationMode::DeviceRegistration, fakes.systemInfo->deviceId));
    }
    auto configuration = std::make_shared<CloudRequestConfiguration>(fakes.systemInfo, baseUrl + "/", kSharedSecret);
    auto builder = std::make_shared<RequestBuilder>(
        fakes.metaDataRegistry,
        std::make_shared<RequestSignature>(std::make_shared<SharedSecretGenerator>(configuration, fakes.state, fakes.repository),
                                           std::make_shared<HmacHashGenerator>()),
        std::make_shared<RequestBodyPartFactory>(configuration, fakes.state, fakes.random,
                                                 std::make_shared<FixedBuildProperties>(),
                                                 std::make_shared<SignatureHasher>(fakes.systemInfo), fakes.installId),
        fakes.contextDecorator);
    RequestTimeoutSettings timeouts;
    timeouts.timeoutsInSeconds = {{RequestPriority::Default, fakes.defaultTimeoutSeconds}, {RequestPriority::Interactive, 30}};
    fakes.resultHandler = std::make_shared<CloudRequestResultHandler>(
        std::make_shared<ErrorMessages>(), std::make_shared<Nonce>(fakes.state), std::make_shared<ServerTime>(fakes.state, std::make_shared<SystemDateTime>()));
    auto runner = std::make_shared<CloudRequestRunner>(
        *configuration, builder, std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>()), fakes.resultHandler,
        std::make_shared<ResponseFiller>(), fakes.repository,
        std::make_shared<CloudRequestProcessor>(timeouts, std::make_shared<RequestWrapper::CloudEngineWebRequestFactory>(),
                                                std::make_shared<SystemDateTime>()),
        fakes.installId);
    return std::make_shared<CloudRequestRunnerInterceptor>(runner,
                                                           std::make_shared<DeviceRegistrationRequestGate>(fakes.installId));
}

// Steps the request's fiber until it ends, giving the service's thread time to answer.
inline void RunOverPeer(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(fiber.IsTerminated());
}

// Steps the fiber pool (where composition starts its registrations) until it is idle, giving the
// service's thread time to answer.
inline void PumpPoolUntilIdle() {
    for (int i = 0; i < 20000; ++i) {
        Fibers::FiberCtrl::ForceUpdate();
        bool idle = true;
        for (const auto& fiber : Fibers::FiberCtrl::Pool().Running()) idle = idle && (!fiber || fiber->IsTerminated());
        if (idle) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    FAIL() << "the pool did not become idle";
}

}  // namespace webrequest_test
