// The request core's builder in the composition: built from the five services and the set-up record
// that start-up hands over, it offers its eight faces to later builders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/web/request/RegisterWebRequestTypes.h"
#include "services/web/request/setup/VantrelQrvCoreSystem.h"
#include "tests/services/web/request/RequestFakes.h"

namespace {

using namespace VantrelModules;
using namespace VantrelModules::VantrelCloud;
using core::reflection::TypeOf;
using core::reflection::Value;

class CountingInstallTime : public InstallTimeTracking::IInstallTime {
public:
    int GetSecondsSinceFirstInstall() override { return 90; }
};

class QrvCoreCompositionTest : public ::testing::Test {
protected:
    QrvCoreCompositionTest() {
        ::VantrelPrefStore::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("test-secret"); });
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        Bootstrapping::RegisterCoreBootstrapTypes(r);
        // What earlier builders offer, here as stand-ins.
        r.Interface<InstallTimeTracking::IInstallTime>();
        r.Interface<SystemInfoHelperModule::ISystemInfo>();
        r.Interface<BuildSupport::IBuildProperties>();
        r.Interface<InstallIdentification::IInstallId>();
        r.Class<CountingInstallTime>("Test.CountingInstallTime").Implements<InstallTimeTracking::IInstallTime>();
        r.Class<webrequest_test::FakeSystemInfo>("Test.FakeSystemInfo").Implements<SystemInfoHelperModule::ISystemInfo>();
        r.Class<webrequest_test::FixedBuildProperties>("Test.FixedBuildProperties").Implements<BuildSupport::IBuildProperties>();
        r.Class<webrequest_test::MemoryInstallId>("Test.MemoryInstallId").Implements<InstallIdentification::IInstallId>();
        RegisterWebRequestTypes(r);
        objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
    }
    ~QrvCoreCompositionTest() override {
        ::VantrelPrefsExtensions::SetGameSecretSource({});
        ::VantrelPrefStore::ResetForNewRun();
    }

    template <class T> std::shared_ptr<T> Result() const {
        const Value* value = objects.automaticBootstrapper->GetBuildResults()->Find(TypeOf<T>());
        return value ? value->As<std::shared_ptr<T>>() : nullptr;
    }

    engine::Engine eng;
    core::reflection::ScopedRegistry registry;
    Bootstrapping::BootstrapperObjects objects;
};

}  // namespace

TEST_F(QrvCoreCompositionTest, BuilderTakesTheSetUpRecordAndOffersItsEightFacesInOrder) {
    namespace Setup = GameWebServiceRequest;
    auto& bootstrapper = *objects.automaticBootstrapper;
    objects.composerRepository->AddComposerTypes(std::vector{TypeOf<Setup::VantrelQrvCoreSystemBuilder>()});
    bootstrapper.AddBuildResult(Value::From(Setup::QrvCoreSetupData{"https://qrv.example", webrequest_test::kSharedSecret, 10, 30}));
    bootstrapper.AddBuildResult(std::make_shared<CountingInstallTime>());
    bootstrapper.AddBuildResult(std::make_shared<webrequest_test::FakeSystemInfo>());
    bootstrapper.AddBuildResult(std::make_shared<webrequest_test::FixedBuildProperties>());
    bootstrapper.AddBuildResult(std::make_shared<webrequest_test::MemoryInstallId>());

    auto results = bootstrapper.Boot();

    std::vector<std::string> names;
    for (const auto& [key, value] : *results) names.push_back(key->name);
    const std::vector<std::string> offered(names.end() - 8, names.end());
    EXPECT_THAT(offered, ::testing::ElementsAre("IContextDecorator", "ICloudResponseEvents", "IAuthenticationProviderRepository",
                                                "ITargetingParametersHandler", "IServerInformation",
                                                "IRequestMetaDataDecoratorRegistry", "ICloudRequestRunner",
                                                "IDeviceRegistratorPropertyInjector"));
    EXPECT_TRUE(std::dynamic_pointer_cast<RequestManagement::RequestInterception::CloudRequestRunnerInterceptor>(
        Result<RequestManagement::ICloudRequestRunner>()))
        << "later builders get the interceptor, not the bare runner";
    ASSERT_TRUE(Result<TargetingParameters::ITargetingParametersHandler>());
    EXPECT_EQ(Result<TargetingParameters::ITargetingParametersHandler>()->GetTargetingParameters()->getInt("secondsSinceInstall"), 90);
    EXPECT_EQ(bootstrapper.GetOrderAfterBuild(), std::vector{TypeOf<Setup::VantrelQrvCoreSystemBuilder>()});
}

TEST_F(QrvCoreCompositionTest, WithoutTheSetUpRecordTheBuilderIsNotBuilt) {
    objects.composerRepository->AddComposerTypes(std::vector{TypeOf<GameWebServiceRequest::VantrelQrvCoreSystemBuilder>()});
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<CountingInstallTime>());
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<webrequest_test::FakeSystemInfo>());
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<webrequest_test::FixedBuildProperties>());
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<webrequest_test::MemoryInstallId>());
    EXPECT_THROW(objects.automaticBootstrapper->Boot(), Bootstrapping::BootstrapException);
}
