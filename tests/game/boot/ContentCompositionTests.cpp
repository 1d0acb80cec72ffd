// The content modules as the boot composes them: the automatic bundles over the build constants,
// the view asset linker and the view bundles' downloader factory, and the map's automatic bundle
// manager over the real module (the shipped first map segment is inside the package).
#include <gtest/gtest.h>

#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Constants.h"
#include "game/boot/AutomaticAssetBundlesAdapters.h"
#include "game/boot/Boot.h"
#include "game/content/linking/AssetsDownloader.h"
#include "game/content/linking/ViewAssetLinking.h"
#include "game/map/streaming/bundles/MapAssetBundles.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

using Fablewick::Boot;
using boot_test::GameRun;
using boot_test::TempFolder;
namespace Automatic = VantrelModules::AutomaticAssetBundles;
namespace MapPorts = VantrelModules::Content::Automatic;

// Boots the game on its own temporary prefs folder and then looks at the two places where composed
// objects are found: the boot's build results, looked up by type, and the manager repository.
TEST(ContentCompositionTest, TheBootComposesTheContentModulesAndTheMapsManager) {
    TempFolder prefs{"content-boot"};
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr);
    run.Frames(3);
    // Checked before any lookup, so that an exception during the boot or its first frames is
    // reported as itself and not as a missing build result.
    ASSERT_EQ(run.FirstException(), "");
    const auto& results = *boot->BuildResults();

    const auto parameters = VantrelModules::Foundation::GetBuildResult<Automatic::AutomaticAssetBundlesParameters>(results);
    // Fatal, unlike the expectations around it, because the next lines dereference the result.
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->Host, ::Constants::AUTOMATIC_ASSETBUNDLES_HOST);
    EXPECT_EQ(parameters->GameName, "fablewick");
    EXPECT_TRUE(VantrelModules::Foundation::GetBuildResult<VantrelModules::ViewAssetBundles::IViewAssetLinker>(results));
    EXPECT_TRUE(VantrelModules::Foundation::GetBuildResult<VantrelModules::ViewAssetBundles::IAssetsDownloaderFactory>(results));
    const auto existence = VantrelModules::Foundation::GetBuildResult<Automatic::IExistenceQuerier>(results);
    ASSERT_TRUE(existence);
    EXPECT_TRUE(existence->DoesAssetBundleExist(Automatic::AssetIdentifier("season-pass")));

    // The map's manager is looked for in the repository, not in the build results read above.
    ASSERT_TRUE(VantrelModules::Foundation::ManagerRepository::Has<VantrelModules::PuzzleGame::MapStreaming::MapAutomaticAssetBundleManager>());
    const auto manager = VantrelModules::PuzzleGame::MapStreaming::MapAutomaticAssetBundleManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->IsAssetBundleElementCached("worldmap_000"));
    // Paired with the line before: a manager giving the same answer for every name would fail one
    // of the two.
    EXPECT_FALSE(manager->IsAssetBundleElementCached("no-such-bundle"));
}

// Needs no boot: the two map adapters are built directly over a stub that throws where they must
// not.
TEST(ContentCompositionTest, TheMapsPortsAnswerUnknownBundlesWithoutThrowing) {
    // One object implements both ports, so the same instance can stand behind both adapters. Its
    // existence answer depends on the tags as well as the id, while the other two calls throw
    // whatever they are asked.
    struct Unknown final : Automatic::IExistenceQuerier, Automatic::IDownloadRequestFactory {
        bool DoesAssetBundleExist(const Automatic::IAssetIdentifier& id) override { return id.Id() == "known" && id.Tags().size() == 1; }
        bool IsAssetBundleCached(const Automatic::IAssetIdentifier&) override { throw std::out_of_range("asked for an unknown bundle"); }
        std::shared_ptr<Automatic::IDownloadRequest> CreateRequest(const Automatic::IAssetIdentifier&) override {
            throw std::out_of_range("No entry found in any database for asset ID x");
        }
    };
    auto unknown = std::make_shared<Unknown>();
    Fablewick::Content::MapExistenceQuerier existence(unknown);
    // The id matches and there is one tag, so the stub says true; without the tag the count is 0
    // and it says false. Together the two lines show that the adapter carries the tags over when
    // it converts the identifier.
    EXPECT_TRUE(existence.DoesAssetBundleExist(MapPorts::AssetIdentifier("known", {"tag"})));
    EXPECT_FALSE(existence.DoesAssetBundleExist(MapPorts::AssetIdentifier("known")));
    // The stub's out_of_range has to end in the adapter as a plain "not cached"; if it escaped,
    // the test would fail.
    EXPECT_FALSE(existence.IsAssetBundleCached(MapPorts::AssetIdentifier("x")));
    // Here the same exception becomes a null request, so a caller of this factory has to check for
    // null.
    EXPECT_EQ(Fablewick::Content::MapDownloadRequestFactory(unknown).CreateRequest(MapPorts::AssetIdentifier("x")), nullptr);
}

}  // namespace
