// The catalogue's builder in the composition: built over the request core's runner, it offers the
// one request factory to later builders, and the factory's requests run through that runner.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/Fiber.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "services/web/api/RegisterWebApiTypes.h"
#include "services/web/api/VantrelQrvApiSystem.h"
#include "services/web/request/RegisterWebRequestTypes.h"
#include "tests/services/web/api/ApiFakes.h"

using namespace VantrelModules;
using namespace VantrelModules::VantrelCloud;
using core::reflection::TypeOf;
using core::reflection::Value;

TEST(QrvApiCompositionTest, TheBuilderOffersOneFactoryOverTheCoresRunner) {
    core::reflection::ScopedRegistry registry;
    auto& r = registry.Get();
    core::reflection::RegisterCoreReflectionTypes(r);
    Bootstrapping::RegisterCoreBootstrapTypes(r);
    RegisterWebRequestTypes(r);
    RegisterWebApiTypes(r);
    r.Class<webapi_test::RecordingRunner>("Test.RecordingRunner").Implements<RequestManagement::ICloudRequestRunner>();
    auto objects = Bootstrapping::AutomaticBootstrapperFactory::Create();

    auto runner = std::make_shared<webapi_test::RecordingRunner>();
    objects.composerRepository->AddComposerTypes(std::vector{TypeOf<GameWebServiceApi::VantrelQrvApiSystemBuilder>()});
    objects.automaticBootstrapper->AddBuildResult(runner);
    objects.automaticBootstrapper->Boot();

    const Value* value = objects.automaticBootstrapper->GetBuildResults()->Find(TypeOf<Api::IRequestFactory>());
    ASSERT_NE(value, nullptr);
    auto factory = value->As<std::shared_ptr<Api::IRequestFactory>>();
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Api::RequestFactory>(factory), nullptr);

    auto request = factory->CreateLeaveTeamRequest(std::make_shared<Api::NullParameters>(), Api::RequestPriority::Default);
    Fibers::Fiber fiber(request->Execute(), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(fiber.IsTerminated());
    ASSERT_EQ(runner->calls.size(), 1u) << "the request reaches the runner the composition handed over";
    EXPECT_EQ(runner->calls[0].endpoint, "/team/v1/leave");
}
