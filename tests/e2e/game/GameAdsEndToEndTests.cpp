// The ads through `bubbles game`, each run a process of its own: the first level's out-of-moves
// offer is answered with a video that wins its moves, the map's returns ask for interstitials, and
// a stand-in that fills nothing or closes the video early gives no continue while the levels play on.
#include "engine/storage/PlayerPrefs.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using e2e::GameOutput;

// Whether the play folder's stored preferences hold the out-of-moves video's cooldown record.
bool HoldsVideoCooldown(const std::filesystem::path& folder) {
    const auto values = engine::PlayerPrefsStore::Parse(e2e::ReadFile(folder / "playerprefs.dat"));
    return values && values->count(VantrelPrefStore::HashName("RewardedVideoStoreWatchVideoCooldown_OutOfMoves")) > 0;
}

class GameAds : public e2e::GameProcessTest {
protected:
    GameAds() : GameProcessTest("game-ads") {}
};

// Seed 3's first level is finished by the aimer with the video's moves.
constexpr const char* kSeed = "--seed 3 --levels 2";

TEST_F(GameAds, TheFirstLevelsOfferPlaysAVideoAndTheLevelIsWonWithItsMoves) {
    const GameOutput run = Game(std::string(kSeed) + " --data " + Folder("a").string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The first level's one offer is answered with the video, and that level is won.
    EXPECT_LINE(run, "\nlevel  DailyQuest 1  Completed  stars 0  points [1-9][0-9]*  turns [1-9][0-9]*  continues video 1 declined 0\n");
    EXPECT_LINE(run, "\nlevel  Main 2  Completed  [^\n]*  continues video 0 declined 0\n");
    EXPECT_LINE(run, "\nlevel  Main 3  Completed ");
    // The map came back after each level; the run's real-money purchases make a paying player,
    // whom no interstitial is shown.
    EXPECT_LINE(run, "\nads  rewarded watched 1 \\(OutOfMoves, 5 moves\\)  interstitials shown 0, held back [1-9][0-9]*\naccount  ");
    EXPECT_LINE(run, "\nprogress  farthest completed level 3 ");
    EXPECT_TRUE(HoldsVideoCooldown(Folder("a")));
}

TEST_F(GameAds, NoFillOrAVideoClosedEarlyGivesNoContinueAndTheLevelsPlayOn) {
    struct Case {
        const char* ads;
        const char* why;
    };
    for (const Case c : {Case{"none", "nothing fills: the offer has no ad button"}, Case{"cancel", "the video closes before its reward"}}) {
        SCOPED_TRACE(c.why);
        const GameOutput run = Game(std::string(kSeed) + " --ads " + c.ads + " --data " + Folder(c.ads).string());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.out.find("continues video 1"), std::string::npos) << run.out;
        // The offer was declined instead, and the first level played again until won.
        EXPECT_LINE(run, "\nlevel  DailyQuest 1  Completed  [^\n]*  continues video 0 declined [0-9]+\n");
        EXPECT_LINE(run, "\nads  rewarded watched 0  interstitials shown 0, held back [0-9]+\n");
        EXPECT_LINE(run, "\nprogress  farthest completed level 3 ");
        EXPECT_FALSE(HoldsVideoCooldown(Folder(c.ads))) << "no video was watched through";
    }
}

TEST_F(GameAds, AnUnknownAdsOrSignInAnswerIsRefused) {
    struct Case {
        const char* arguments;
        const char* told;
    };
    for (const Case c : {Case{"--ads sometimes", "--ads wants fill, none, cancel"}, Case{"--sign-in facebook", "--sign-in wants google or none"}}) {
        SCOPED_TRACE(c.arguments);
        const GameOutput run = Game(std::string(c.arguments) + " --data " + Folder("bad").string());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
