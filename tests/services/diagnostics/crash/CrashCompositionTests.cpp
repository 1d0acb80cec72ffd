// The crash module in composition: its builder is made from the offered system info, life cycle
// and settings, and offers the crash reporter and the attachment provider registry.
#include <gtest/gtest.h>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "services/device/info/RegisterDeviceInfoTypes.h"
#include "services/device/info/SystemInfo.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/diagnostics/crash/CrashDevice.h"

using namespace crash_test;
using core::reflection::TypeOf;
using core::reflection::Value;
namespace Bootstrapping = VantrelModules::Bootstrapping;
namespace SystemInfoHelperModule = VantrelModules::SystemInfoHelperModule;

namespace {

TEST(CrashComposition, TheBuilderIsComposedAndOffersTheReporterAndTheRegistry) {
    CrashDevice device;
    auto reporter = device.StartWithCrashReporting();
    core::reflection::ScopedRegistry scope;
    auto& r = scope.Get();
    core::reflection::RegisterCoreReflectionTypes(r);
    Bootstrapping::RegisterCoreBootstrapTypes(r);
    SystemInfoHelperModule::RegisterDeviceInfoTypes(r);
    r.Interface<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>();
    r.Class<config_test::FakeLifeCycle>("Test.FakeLifeCycle").Implements<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>();
    CR::RegisterCrashReportingTypes(r);

    auto objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
    objects.composerRepository->AddComposerTypes(std::vector{TypeOf<CR::CrashReportingSystemBuilder>()});
    auto systemInfo = std::make_shared<SystemInfoHelperModule::SystemInfo>();
    objects.automaticBootstrapper->AddBuildResult(systemInfo);
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<config_test::FakeLifeCycle>());
    objects.automaticBootstrapper->AddBuildResult(
        std::make_shared<CR::CrashReportingInitializationData>(CR::CrashReportingInitializationData{kGame, "https://upload.example", kSecret}));
    auto results = objects.automaticBootstrapper->Boot();

    const Value* offered = results->Find(TypeOf<CR::ICrashReporter>());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->As<std::shared_ptr<CR::ICrashReporter>>(), reporter);
    const Value* registry = results->Find(TypeOf<CR::ICrashAttachmentDataProviderRegistry>());
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->As<std::shared_ptr<CR::ICrashAttachmentDataProviderRegistry>>()->GetAll().size(), 2u);
    EXPECT_EQ(device.Sdk().userId(), systemInfo->GetDeviceId());
}

}  // namespace
