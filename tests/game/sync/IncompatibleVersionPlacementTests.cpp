// The update notice through the real placement runner: shown at the first placement that lists it
// once it is due, and at no later one in the same run of the app; a placement that does not list
// it never shows it.
#include <gtest/gtest.h>

#include "game/sync/IncompatibleVersionPlacement.h"
#include "game/sync/UserSettingsProvider.h"
#include "tests/game/screens/placements/PlacementFakes.h"
#include "tests/game/sync/SyncScreenFakes.h"
#include "tests/services/web/request/RequestFakes.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"

namespace {

namespace USP = VantrelModules::UserSettingsProvider;
using placements::PlacementIdentifier;

class IncompatibleVersionPlacementTest : public placements_test::PlacementsTest {
protected:
    void BuildWith(const std::string& placementsJson) {
        Build(placementsJson);
        auto systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
        systemInfo->versionName = "5.1.3";
        // The choose flow's name and summary are not asked for here.
        provider = USP::UserSettingsProviderSystemBuilder(system->placementRunnableRegistry, store, systemInfo, views, nullptr, nullptr, assets)
                       .BuildSystem();
    }
    // Runs the placement on a fiber of its own; the notice's close button is pressed once it shows.
    bool RunAndClose(const placements::BreakablePlacementIdentifier& placement) {
        Fibers::EnumeratorResult<bool> broken(false);
        Fibers::Fiber fiber(system->placementRunner->Run(placement, broken), Fibers::FiberBucket::Manual);
        const std::size_t before = assets->incompatibilityViews.size();
        for (int i = 0; i < 50 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            if (assets->incompatibilityViews.size() > before) assets->incompatibilityViews.back()->close.Invoke();
        }
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_FALSE(broken.value()) << "the notice never breaks the placement";
        return assets->incompatibilityViews.size() > before;
    }

    std::shared_ptr<sync_test::RecordingStoreLauncher> store = std::make_shared<sync_test::RecordingStoreLauncher>();
    std::shared_ptr<viewframework_test::RecordingViewPresentation> views = std::make_shared<viewframework_test::RecordingViewPresentation>();
    std::shared_ptr<sync_test::RecordingAssetModel> assets = std::make_shared<sync_test::RecordingAssetModel>();
    std::shared_ptr<USP::UserSettingsProviderSystem> provider;
};

TEST_F(IncompatibleVersionPlacementTest, TheNoticeShowsOnceAtTheFirstPlacementListingItWhileDue) {
    BuildWith(R"({"MapIdle": {"Unskippable": [{"ID": "IncompatibleVersionPlacement", "Enabled": true}]},
                  "SessionStart": {"Unskippable": [{"ID": "IncompatibleVersionPlacement", "Enabled": true}]}})");
    EXPECT_FALSE(RunAndClose(PlacementIdentifier::MapIdle)) << "not due before the service refused the settings";
    provider->userSettingsProvider->ShowIncompatibilityInfo("5.2.0");
    EXPECT_FALSE(RunAndClose(PlacementIdentifier::PostAnimateAvatar)) << "a placement that does not list it";
    EXPECT_TRUE(RunAndClose(PlacementIdentifier::MapIdle));
    EXPECT_EQ(assets->journal->lines.front(), "incompatibility shows app 5.1.3 needs 5.2.0");
    EXPECT_FALSE(RunAndClose(PlacementIdentifier::SessionStart)) << "once per run of the app";
    EXPECT_FALSE(RunAndClose(PlacementIdentifier::MapIdle));
}

}  // namespace
