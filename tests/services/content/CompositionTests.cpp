// The boot composes both modules from their registrations: the URL cache finds the prerequisites
// and registers its resolver, and both results are offered to other modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/content/RegisterContentTypes.h"
#include "services/content/prerequisites/PrerequisitesSystem.h"
#include "services/content/urlcache/UrlCaching.h"

namespace {

namespace fs = std::filesystem;
using core::reflection::TypeOf;
namespace P = VantrelModules::Prerequisites;
namespace U = VantrelModules::UrlCaching;

// Boots the prerequisites and URL cache modules through the real bootstrapper and checks the
// results they offer to others. Types are registered first, then the two builders are named as
// composers and the analytics they need is supplied, and only then does Boot run. The results are
// looked up by interface, as another module would do it. Asking about a URL prerequisite shows
// that the two modules were joined.
TEST(ContentComposition, TheBootOffersThePrerequisitesWithTheUrlResolverAndTheFactory) {
    // Declared first, so the registry outlives the engine and the objects composed from its types.
    core::reflection::ScopedRegistry scope;
    engine::Engine eng;
    // A random suffix keeps the folder apart from those of earlier or parallel runs, whose cached
    // files could change the answers.
    std::random_device random;
    const std::string folder = (fs::temp_directory_path() / ("content-boot-" + std::to_string(random()))).string();
    // Set before the boot, because the prerequisites folder checked below is created under this
    // path.
    eng.application().temporaryCachePath = folder;
    auto& r = scope.Get();
    core::reflection::RegisterCoreReflectionTypes(r);
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(r);
    VantrelModules::Content::RegisterContentTypes(r);
    auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<U::UrlCachingSystemBuilder>(), TypeOf<P::PrerequisitesSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // Converted to the interface first, so the result is offered as IAnalytics and not under the
    // recorder's own type.
    objects.automaticBootstrapper->AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
    const auto results = objects.automaticBootstrapper->Boot();

    const auto prerequisites = VantrelModules::Foundation::GetBuildResult<P::IPrerequisites>(*results);
    const auto factory = VantrelModules::Foundation::GetBuildResult<U::IUrlCacherFactory>(*results);
    ASSERT_NE(prerequisites, nullptr);
    ASSERT_NE(factory, nullptr);
    const P::PrerequisiteList wanted{std::make_shared<U::UrlCacherPrerequisite>("https://cdn.example.com/a.png")};
    // The folder is new and nothing was fetched, so the answer is no. Getting an answer at all
    // needs a resolver for this prerequisite class, which the URL cache module contributes.
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved(wanted)) << "the URL resolver answers for its class";
    EXPECT_TRUE(fs::is_directory(folder + "/prerequisites"));
    EXPECT_EQ(factory->Create(), nullptr);
    // With an error code the removal reports failure without throwing, so a cleanup problem does
    // not fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
