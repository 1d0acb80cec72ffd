// The games-club gift: who counts as a Marlov phone, the gift given once per device and recorded
// before its view, the claim animation run once, and the check for the club edition's marker.
#include "game/map/features/gamesclub/QuenbyGamesClub.h"
#include "game/map/features/gamesclub/QuenbyGiftRewardView.h"
#include "core/fibers/FiberHelper.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/game/map/features/mapmodules/MapModulesFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/support/UniqueTestFolder.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace VantrelModules::QuenbyGamesClub;

// What happened, in order: "add <item> <amount> <source>", "view <rewarded preference> <rewards>".
using Log = std::vector<std::string>;

// Checks the games-club gift from the phone maker's name to the closing of its view. The inventory
// and the gift view write to one shared log, which makes the order between granting and showing
// visible. The fixture builds a club manager from chosen settings and a popup manager that
// registers itself with a popup manager keeping what it gets. Running what that popup offers then
// drives the grant, the stored preference and the view. The edition check reads a marker file on a
// worker thread, so its test waits by the clock and not by frames.
class RecordingInventory final : public IClubInventory {
public:
    explicit RecordingInventory(Log& log) : log(log) {}
    void Add(const std::string& item, int amount, const std::string& source) override {
        log.push_back("add " + item + " " + std::to_string(amount) + " " + source);
    }
    Log& log;
};

class RecordingGiftView final : public IGiftView {
public:
    explicit RecordingGiftView(Log& log) : log(log) {}
    // A plain function and not a coroutine, so the entry is written at the moment of the call. The
    // preference is read there too, which shows whether the gift was recorded before the view
    // opened.
    Fibers::Coroutine ShowAndWait(std::vector<economy::ItemAmount> rewards) override {
        std::string entry = std::string("view ") + (VantrelPrefStore::GetBool("QuenbyUserRewarded", false) ? "rewarded" : "not rewarded");
        for (const auto& reward : rewards) entry += " " + reward.ItemId + "x" + std::to_string(reward.Amount);
        log.push_back(entry);
        return OneFrame();
    }
    Log& log;

private:
    static Fibers::Coroutine OneFrame() { co_yield nullptr; }
};

class GamesClubTest : public widgets_test::WidgetsTest {
protected:
    // The preferences are shared by the whole process. A rewarded flag left by another test would
    // suppress the gift, so they are reset on both sides of each test.
    GamesClubTest() { VantrelPrefStore::ResetForNewRun(); }
    ~GamesClubTest() override { VantrelPrefStore::ResetForNewRun(); }

    // The maker's name is supplied through a callback, so no real device is asked. The default
    // data path is for tests that have no marker to read.
    std::shared_ptr<QuenbyGamesClubManager> Club(std::string maker, std::string dataPath = "/nowhere") {
        QuenbyGamesClubManager::Settings settings;
        settings.manufacturer = [maker] { return maker; };
        settings.dataPath = std::move(dataPath);
        settings.markerFileName = "club_marker";
        return std::make_shared<QuenbyGamesClubManager>(settings);
    }
    // Create adds the popup to `popups`, which keeps it alive until the list is cleared or the
    // fixture ends.
    std::shared_ptr<QuenbyGiftPopupManager> Popup(std::shared_ptr<QuenbyGamesClubManager> club) {
        auto provider = std::make_shared<QuenbyClubProvider>(std::make_shared<RecordingInventory>(log), std::make_shared<RecordingGiftView>(log));
        return QuenbyGiftPopupManager::Create(std::move(club), provider, popups);
    }
    // The marker is read on a worker thread: wait for it by the wall clock (a loaded machine can
    // keep the worker off a core for many frames), stepping frames as the game would meanwhile.
    void StepUntil(const std::function<bool()>& done, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        // Giving up is silent: after the deadline the function just returns, so callers have to
        // check the condition again.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.0f / 60.0f);
            // The short sleep yields the core to the worker; stepping without it would spin.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Declared before `popups` and so destroyed after it: the kept popups reach recorders that
    // refer to this log.
    Log log;
    map_modules_test::KeepingPopupManager popups;
};

TEST_F(GamesClubTest, TheMakersNameAnywhereInAnyCaseMakesAMarlovPhone) {
    struct Case {
        const char* maker;
        bool marlov;
    };
    // The match is on an unbroken run of letters: "Tele-Marlov Ltd" contains it, while the space
    // in "Mar lov" breaks it.
    for (const Case& c : {Case{"MARLOV Mobile Communications", true}, Case{"marlov", true}, Case{"Tele-Marlov Ltd", true},
                          Case{"Samsung", false}, Case{"", false}, Case{"Mar lov", false}}) {
        EXPECT_EQ(Club(c.maker)->IsMarlovDevice(), c.marlov) << '"' << c.maker << '"';
    }
}

TEST_F(GamesClubTest, AMarlovPhoneGetsTheGiftOnceRecordedAndGrantedBeforeItsView) {
    // Both editions run the same checks, which shows that the gift depends on the phone and not on
    // the edition.
    for (bool clubEdition : {false, true}) {
        SCOPED_TRACE(clubEdition ? "club edition" : "store edition");
        // The flag set by the previous round would block this one, so each round starts as a
        // device that has had no gift.
        VantrelPrefStore::DeleteKey("QuenbyUserRewarded");
        log.clear();
        popups.registered.clear();
        auto club = Club("MARLOV Mobile");
        club->SetIsQuenbyGamesClubBuild(clubEdition);
        auto popup = Popup(club);
        ASSERT_EQ(popups.registered.size(), 1u);
        EXPECT_TRUE(popup->ShouldShowPopup());
        EXPECT_EQ(map_modules_test::RunOffered(*popup, popup), 1);
        // Both items are granted first, and the view entry says "rewarded", so the flag was
        // already stored when the view opened. Closing the game during the view then cannot earn a
        // second gift.
        EXPECT_EQ(log, (Log{"add BoosterSuperAim 3 quenbyClub", "add BoosterRainbow 3 quenbyClub",
                            "view rewarded BoosterSuperAimx3 BoosterRainbowx3"}));
        EXPECT_TRUE(VantrelPrefStore::GetBool("QuenbyUserRewarded", false));
        EXPECT_EQ(map_modules_test::RunOffered(*popup, popup), 0) << "once per device";
    }
    // Without this the Samsung phone would get nothing merely because the flag is still set, and
    // the maker check would go untested.
    VantrelPrefStore::DeleteKey("QuenbyUserRewarded");
    log.clear();
    popups.registered.clear();
    auto other = Popup(Club("Samsung"));
    EXPECT_EQ(map_modules_test::RunOffered(*other, other), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(GamesClubTest, ThePopupNeedsTheClubManagerAndAProvider) {
    auto provider = std::make_shared<QuenbyClubProvider>(std::make_shared<RecordingInventory>(log), std::make_shared<RecordingGiftView>(log));
    EXPECT_THROW(QuenbyGiftPopupManager::Create(nullptr, provider, popups), std::invalid_argument);
    EXPECT_THROW(QuenbyGiftPopupManager::Create(Club("marlov"), nullptr, popups), std::invalid_argument);
    // The arguments are checked before registration, so a failed Create leaves no popup behind.
    EXPECT_TRUE(popups.registered.empty());
}

TEST_F(GamesClubTest, TheEditionIsTheClubsOnlyWhenItsPackageCarriesAMarkerWithText) {
    const std::filesystem::path dataPath = test_support::UniqueTestFolder("club");
    std::filesystem::create_directories(dataPath / "Package/assets");
    struct Case {
        const char* name;
        // Tells a missing file (nullopt) from a file with nothing in it (empty string); both have
        // to count as the store edition.
        std::optional<std::string> marker;
        bool club;
    };
    for (const Case& c : {Case{"marker with text", std::string("1"), true}, Case{"empty marker", std::string(), false},
                          Case{"no marker", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the marker of the previous case. On the first pass there is none, and remove then
        // just returns false.
        std::filesystem::remove(dataPath / "Package/assets/club_marker");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the club manager starts reading.
        if (c.marker) std::ofstream(dataPath / "Package/assets/club_marker", std::ios::binary) << *c.marker;
        auto club = Club("Samsung", dataPath.string());
        // The URL places the marker inside the package, while the test's file lies under
        // Package/assets in the data folder. The first case passes only if the read leads from one
        // to the other.
        EXPECT_EQ(club->MarkerUrl(), "jar:file://" + dataPath.string() + "!/assets/club_marker");
        EXPECT_FALSE(club->IsQuenbyGamesClubBuild()) << "worked out shortly after start";
        // A club build shows up however long the read takes; the others are given half a second.
        StepUntil([&] { return club->IsQuenbyGamesClubBuild(); }, c.club ? std::chrono::milliseconds(20000) : std::chrono::milliseconds(500));
        EXPECT_EQ(club->IsQuenbyGamesClubBuild(), c.club);
    }
    std::filesystem::remove_all(dataPath);

    QuenbyGamesClubManager::Settings shipped;
    shipped.dataPath = BUBBLES_DATA_DIR;
    // A Marlov phone on purpose: the maker alone must not turn the build into the club's edition.
    shipped.manufacturer = [] { return std::string("Marlov"); };
    auto store = std::make_shared<QuenbyGamesClubManager>(shipped);
    Frames(30);
    EXPECT_FALSE(store->IsQuenbyGamesClubBuild()) << "the shipped package is the store edition";
}

// Counts the grid's animations; each takes `frames` frames.
class CountingGiftView : public QuenbyGiftRewardView {
public:
    std::vector<std::vector<economy::ItemAmount>> filled;
    int animations = 0;
    bool inputOffDuringAnimation = false;

protected:
    void InitializeGrid(const std::vector<economy::ItemAmount>& rewards) override { filled.push_back(rewards); }
    // Input is sampled as the animation starts, and the three-frame wait leaves it open long
    // enough to overlap other calls.
    Fibers::Coroutine AnimateGrid(bool, bool) override {
        ++animations;
        inputOffDuringAnimation = OmbrelUI::UICamera::InputDisabled();
        co_yield Fibers::FiberHelper::WaitForFrames(3);
    }
};

TEST_F(GamesClubTest, ClaimingTwiceRunsTheClaimAnimationOnceAndClosesWithOne) {
    auto* view = MakeWith<CountingGiftView>("Gift");
    // The button is made under the view before loading, so the view can find it among its
    // children.
    auto* button = MakeWith<OmbrelUI::UIButton>("ClaimButton", view->gameObject());
    const std::vector<economy::ItemAmount> rewards = {{"BoosterSuperAim", 3}, {"BoosterRainbow", 3}};
    view->LoadedFromPool({std::any(rewards)});
    ASSERT_EQ(view->filled.size(), 1u);
    EXPECT_EQ(view->filled[0].size(), 2u);
    EXPECT_TRUE(button->gameObject()->activeSelf());

    // Two claims with no frame between them stand for a double tap. The direct call after ten
    // frames covers a claim made when the three-frame animation is already over.
    engine::SendMessage(view->gameObject(), "Claim", std::any(OmbrelUI::UIEvent{nullptr, {}}));
    engine::SendMessage(view->gameObject(), "Claim", std::any(OmbrelUI::UIEvent{nullptr, {}}));
    Frames(10);
    view->Claim();
    Frames(10);
    EXPECT_EQ(view->animations, 1);
    EXPECT_TRUE(view->inputOffDuringAnimation);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "input is back";
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // The pointer form of any_cast gives null for another type, so a wrong result fails the
    // assertion below and does not throw.
    const int* result = std::any_cast<int>(&view->ClosingResult());
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 1);
}

TEST_F(GamesClubTest, AGiftViewGivenSomethingElseShowsAnEmptyGrid) {
    auto* view = MakeWith<CountingGiftView>("Gift");
    view->LoadedFromPool({std::any(std::string("not a list"))});
    // The grid is still filled once, with an empty list, so a wrong argument neither throws nor
    // skips the setup.
    ASSERT_EQ(view->filled.size(), 1u);
    EXPECT_TRUE(view->filled[0].empty());
}

}  // namespace
