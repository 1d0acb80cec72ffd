// A new player's first start through `bubbles game`, each run a process of its own: the consent
// step answered as the device's country asks (the consent view, the age view entered with its
// increase button, or none), before the story's first shot; and a country code that is not one.
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::GameOutput;

class GameFirstStart : public e2e::GameProcessTest {
protected:
    GameFirstStart() : GameProcessTest("game-first-start") {}
};

TEST_F(GameFirstStart, TheConsentStepAsksAsTheCountrySaysBeforeTheStory) {
    struct Case {
        const char* country;
        const char* consent;
        bool json;
    };
    // The stand-in's own country is US, which asks for the consent alone; DE asks for an age of 16;
    // GB is not listed and asks for nothing.
    for (const Case c : {Case{"", "UserConsentView confirmed", false}, Case{"--country DE ", "AgeInfoView confirmed, age 16", false},
                         Case{"--country GB ", "not required", true}}) {
        SCOPED_TRACE(c.country);
        const GameOutput run = Game(std::string(c.country) + (c.json ? "--json " : "") + "--seed 1 --levels 1 --data " + Folder("play").string());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        // Told after the composition, before the story and the levels.
        if (c.json)
            EXPECT_LINE(run, "\n\\{\"consent\":\"" + std::string(c.consent) +
                                 "\"\\}\n\\{\"start\":\"story, played, first shot saved a kitten\"\\}\n\\{\"level\":");
        else
            EXPECT_LINE(run, "^composed  [^\n]*\n(not composed [^\n]*\n)*consent  " + std::string(c.consent) +
                                 "\nstart  story, played, first shot saved a kitten\nlevel  ");
        Clear(Folder("play"));
    }
}

TEST_F(GameFirstStart, ACountryCodeThatIsNotTwoCapitalLettersIsRefused) {
    for (const char* code : {"de", "DEU", "D1", "", "D"}) {
        SCOPED_TRACE(code);
        const GameOutput run = Game(std::string("--country '") + code + "' --data " + Folder("bad").string());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "game: --country wants a two-letter country code, not \"" + std::string(code) + "\"\n");
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
