// A second device through `bubbles game`: a fresh play folder over the first folder's game web
// service state signs in with the same Google account, receives the first's progress, and the
// first resumes with the second's.
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::GameOutput;

class GameSecondDevice : public e2e::GameProcessTest {
protected:
    GameSecondDevice() : GameProcessTest("game-second-device") {}
};

TEST_F(GameSecondDevice, AFreshFolderOverTheFirstsServiceGoesOnFromItsProgressAndBack) {
    const std::string a = Folder("a").string();
    const GameOutput first = Game("--seed 3 --levels 2 --data " + a);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_LINE(first, "\nprogress  farthest completed level 3 ");
    EXPECT_LINE(first, "\naccount  google  user user-1  signed in this run\n");

    const GameOutput second = Game("--seed 3 --levels 2 --data " + Folder("b").string() + " --service-data " + a + "/game-web-service");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    // The same Google account signs in on the second device and is the same cloud user.
    EXPECT_LINE(second, "\naccount  google  user user-1  signed in this run\n");
    // The map opens at the first device's next level: the second plays on from it.
    EXPECT_EQ(second.out.find("\nlevel  Main 2 "), std::string::npos) << second.out;
    EXPECT_LINE(second, "\nlevel  Main 4  Completed ");
    EXPECT_LINE(second, "\nprogress  farthest completed level 5 ");

    const GameOutput again = Game("--seed 3 --levels 1 --data " + a);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_LINE(again, "\nlevel  Main 6  Completed ");
    EXPECT_LINE(again, "\nprogress  farthest completed level 6 ");
}

TEST_F(GameSecondDevice, AServiceStateFolderIsRefusedBesideAServiceOfTheRunsOwn) {
    const GameOutput run = Game("--service http://127.0.0.1:9 --service-data " + Folder("state").string() + " --data " + Folder("a").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--service-data"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Folder("state"))) << "nothing is made for a refused run";
}

}  // namespace
