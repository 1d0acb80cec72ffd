// Signing in with Google through `bubbles game`, each run a process of its own: a fresh folder's
// player signs in from the map's settings before its first level there and stays signed in on the
// next run, as it signs in over a folder whose earlier runs the program signed in; `--sign-in none`
// keeps it signed out; a service that fails the user's creation leaves it signed out and told so,
// its levels played and nothing lost, and a later run signs in.
#include "peers/GameWebServicePeer.h"
#include "tests/e2e/support/BadAnswers.h"
#include "tests/e2e/support/GameProcess.h"
#include "tests/e2e/support/GameSharedSecret.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using e2e::GameOutput;

class GameSignIn : public e2e::GameProcessTest {
protected:
    GameSignIn() : GameProcessTest("game-sign-in") {}
};

constexpr const char* kSignInSeed = "--seed 3 ";

TEST_F(GameSignIn, AFreshPlayerSignsInWithGoogleFromTheSettingsAndStaysSignedIn) {
    const std::string folder = Folder("a").string();
    const GameOutput first = Game(std::string(kSignInSeed) + "--levels 2 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_LINE(first, "\naccount  google  user user-1  signed in this run\nprogress  ");
    // The settings went up in the new user's name, signed with the secret issued at the sign-in.
    EXPECT_LINE(first, "\nservice  settings version [0-9]+  last sync ok \\(HTTP 200\\)\n");
    const long version = NumberAfter(first.out, "service", "settings version");

    const GameOutput second = Game(std::string(kSignInSeed) + "--levels 1 --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_LINE(second, "\naccount  google  user user-1  signed in since an earlier run\n");
    EXPECT_GT(NumberAfter(second.out, "service", "settings version"), version) << second.out;
}

TEST_F(GameSignIn, APlayerWhoDoesNotSignInPlaysItsLevelsSignedOut) {
    const GameOutput run = Game(std::string(kSignInSeed) + "--levels 2 --sign-in none --data " + Folder("none").string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_LINE(run, "\naccount  not signed in\n");
    EXPECT_LINE(run, "\nprogress  farthest completed level 3 ");
    // Nobody's settings record: the user-signed settings never went up.
    EXPECT_LINE(run, "\nservice  settings version unknown  ");
}

TEST_F(GameSignIn, AFolderOfTheNamedPlayerKeepsItsProgressAndItsPlayerSignsInLikeANewOne) {
    const std::string folder = Folder("earlier").string();
    // An earlier run in which the program named the player, as `bubbles map` still does.
    ASSERT_EQ(std::system((std::string(BUBBLES_EXE) + " map --levels 3 --prefs " + folder + " >/dev/null 2>&1").c_str()), 0);
    const GameOutput run = Game(std::string(kSignInSeed) + "--levels 1 --data " + folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_LINE(run, "\naccount  google  user user-1  signed in this run\n");
    // The earlier run's levels stay the device's: the map opens past them.
    EXPECT_LINE(run, "\nlevel  Main 5  Completed ");
    EXPECT_LINE(run, "\nprogress  farthest completed level 5 ");
}

TEST_F(GameSignIn, AServiceFailingTheUsersCreationLeavesThePlayerSignedOutAndALaterRunSignsIn) {
    peers::GameWebServicePeer service(e2e::GameSharedSecret());
    service.ServeUsersAndFriends();
    service.ServeUserSettings();
    e2e::AnswerServerError(service, {peers::GameWebServicePeer::kUserCreateOrUpdatePath});
    ASSERT_GT(service.Start(0), 0);
    const std::string arguments = std::string(kSignInSeed) + "--levels 1 --data " + Folder("play").string() + " --service " + service.BaseUrl();

    const GameOutput failed = Game(arguments);
    ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
    EXPECT_LINE(failed, "\naccount  not signed in  \\(the sign-in said: An error occurred when trying to sign in to Google\\.\\)\n");
    const long farthest = NumberAfter(failed.out, "progress", "farthest completed level");
    EXPECT_GT(farthest, 1) << "the levels played on: " << failed.out;

    service.ClearScript(peers::GameWebServicePeer::kUserCreateOrUpdatePath);
    const GameOutput later = Game(arguments);
    ASSERT_EQ(later.status, 0) << later.out << later.err;
    EXPECT_LINE(later, "\naccount  google  user user-1  signed in this run\n");
    // What the signed-out run stored is there: the later run goes on from its progress.
    EXPECT_GT(NumberAfter(later.out, "progress", "farthest completed level"), farthest) << later.out;
}

}  // namespace
