// The tournament map's objects: a dot over the tournament's level database and the cloud's
// scores, the background holder, and the rank button's selection look.
#include "game/tournaments/map/TournamentMapObjects.h"

#include "game/map/streaming/dots/MapDotServices.h"
#include "game/map/streaming/dots/MapDotStars.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "services/localisation/L.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace tournament_map_objects_test {

namespace T = VantrelModules::Tournament;
namespace MS = VantrelModules::PuzzleGame::MapStreaming;
using Fablewick::Tournament::TournamentDot;
using Fablewick::Tournament::TournamentRankSelectButton;

// Keeps the level index and source of each play click and drops client errors.
class RecordingAnalytics final : public MS::IMapStreamingAnalytics {
public:
    void LogClientError(const std::string&, const std::string&, const std::string&) override {}
    void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& source) override { clicks.emplace_back(level.Index(), source); }
    std::vector<std::pair<int, std::string>> clicks;
};

// Builds a full tournament map world around the toolkit's engine: stub levels, a database reading
// the stub cloud, and the process-wide services that the dots look up. Tests change the cloud or
// the stubs and then refresh a dot.
class MapObjectsTest : public toolkit_test::ToolkitTest {
protected:
    MapObjectsTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        Fablewick::Tournament::RegisterTournamentMapObjects(engine.registry());
        for (int i = 0; i < T::TournamentLevelDatabase::kNumberOfLevels; ++i) {
            // Every level gets the star thresholds 100, 200 and 300. The level number is one above
            // the index, so the first dot, index 0, holds level 1.
            levels::LevelStub stub = levels::testing::LevelEntryStub("Assets/Tournament/level" + std::to_string(i) + ".asset", i + 1, {100, 200, 300});
            stub.index = i;
            database->levelStubs.push_back(stub);
        }
        // Comes after the stubs are in place. The database gets the same cloud object the tests
        // hold, so scores set later in a test body are the ones it reads.
        database->Initialize(tournament->cloud);
        collection->databases[levels::MapIdentifier("Tournament")] = database;
        MS::MapDotServices services;
        services.levelDatabases = collection;
        services.analytics = analytics;
        // Installed for the whole process, not for this fixture alone, hence the matching Reset in
        // the destructor.
        MS::MapDotServices::Install(services);
        levels::ILevelDatabaseCollection::SetCurrent(collection);
    }
    ~MapObjectsTest() override {
        MS::MapDotServices::Reset();
        levels::ILevelDatabaseCollection::SetCurrent(nullptr);
        VantrelModules::Localization::L::SetRuntime(nullptr);
        // Only the rank button test sets these services, but clearing them here also covers a test
        // that leaves early on a failed assertion.
        Fablewick::Tournament::TournamentScreenServices::Set(nullptr);
    }

    // Plain pointers into the scene for the checks; this struct owns none of the objects.
    struct Dot {
        TournamentDot* dot;
        engine::GameObject *enabled, *disabled;
        OmbrelUI::UILabel* label;
        MS::MapDotStars* stars;
    };
    Dot MakeDot(int index, bool withLabel = true) {
        engine::GameObject* root = Make("Dot" + std::to_string(index));
        // Starts with every pointer null, so label stays null when no label is asked for and the
        // caller must not read it.
        Dot made{};
        made.enabled = Make("EnabledRoot", root);
        made.disabled = Make("DisabledRoot", root);
        if (withLabel) made.label = Make("Name", root)->AddComponent<OmbrelUI::UILabel>();
        made.stars = Make("Stars", root)->AddComponent<MS::MapDotStars>();
        // Added after the children exist. The dot is handed nothing but its index, so it has to
        // find the roots, the label and the stars in its own hierarchy.
        made.dot = root->AddComponent<TournamentDot>();
        made.dot->dotIndex = index;
        return made;
    }

    std::shared_ptr<tournament_stubs::StubTournament> tournament = std::make_shared<tournament_stubs::StubTournament>();
    std::shared_ptr<T::TournamentLevelDatabase> database = std::make_shared<T::TournamentLevelDatabase>();
    std::shared_ptr<levels::testing::FakeCollection> collection = std::make_shared<levels::testing::FakeCollection>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(MapObjectsTest, ADotShowsTheCloudsScoreItsUnlockAndTheStarsItsThresholdsGive) {
    tournament->cloud->myScores = {{0, 1250}, {1, 150}};
    struct Case {
        int dot;
        int score;
        bool unlocked;
        int stars;
    };
    // 1250 passes all three thresholds and earns 3 stars; 150 passes only 100 and earns 1. Dot 2
    // has no score yet but is open, following a dot that has one, while dot 3 comes after a dot
    // without a score and is locked.
    for (const Case& c : {Case{0, 1250, true, 3}, Case{1, 150, true, 1}, Case{2, 0, true, 0}, Case{3, 0, false, 0}}) {
        // Each case runs again without a label, because a missing label must not stop the roots
        // and the stars from being updated.
        for (const bool withLabel : {true, false}) {
            Dot d = MakeDot(c.dot, withLabel);
            d.dot->UpdateUI(true);
            if (withLabel) {
                EXPECT_EQ(d.label->Text(), VantrelModules::Localization::L::FormatNumber(c.score)) << c.dot;
            }
            EXPECT_EQ(d.enabled->activeSelf(), c.unlocked) << c.dot << withLabel;
            EXPECT_EQ(d.disabled->activeSelf(), !c.unlocked) << c.dot << withLabel;
            EXPECT_EQ(d.stars->numStars, c.stars) << c.dot << withLabel;
        }
    }
}

TEST_F(MapObjectsTest, ADotWhoseLevelIsMissingShowsQuestionMarksAndChangesNothingElse) {
    tournament->cloud->myScores = {{0, 1250}};
    // Leaves only indexes 0 and 1, so dot 4 has no level to show.
    database->levelStubs.resize(2);
    Dot d = MakeDot(4);
    // Moves the dot to a state of its own first, with the enabled root off and 2 stars, so that a
    // refresh that wrote to either would be noticed.
    d.enabled->SetActive(false);
    d.stars->SetStars(2, 0);
    d.dot->UpdateUI(true);
    EXPECT_EQ(d.label->Text(), "???");
    EXPECT_FALSE(d.enabled->activeSelf());
    EXPECT_TRUE(d.disabled->activeSelf());
    EXPECT_EQ(d.stars->numStars, 2);

    // Nor does a refresh while the game is not running.
    Dot idle = MakeDot(0);
    // Dot 0 still has its level and a score of 1250, so a refresh that ran would replace this
    // text.
    idle.label->SetText(std::string("before"));
    idle.dot->UpdateUI(false);
    EXPECT_EQ(idle.label->Text(), "before");
}

TEST_F(MapObjectsTest, ADotTapLogsTheDotMapSource) {
    Dot d = MakeDot(2);
    d.dot->LevelDotClicked(OmbrelUI::UIEvent{});
    ASSERT_EQ(analytics->clicks.size(), 1u);
    // The logged index is that of the level behind the dot, which equals the dot's index here
    // because the fixture sets each stub's index to its position.
    EXPECT_EQ(analytics->clicks[0], std::make_pair(2, std::string("dotMap")));
}

TEST_F(MapObjectsTest, TheMapShowsTheNamedBackground) {
    engine::GameObject* root = Make("TournamentMap");
    // The quad sits on a child while the map component sits on the root, so the name has to travel
    // from the map down to the quad.
    auto* quad = Make("Background", root)->AddComponent<OmbrelUI::UIResourceQuad>();
    auto* map = root->AddComponent<Fablewick::Tournament::TournamentMap>();
    map->SetBackground("Tournament/Background2");
    EXPECT_EQ(quad->TextureResource(), "Tournament/Background2");
}

TEST_F(MapObjectsTest, ARankButtonIsDimmedUnlessSelectedAndShowsItsRanksIcon) {
    auto setup = std::make_shared<T::TournamentSetup>();
    for (const auto& [rank, icon] : {std::pair{T::TournamentRank::Bronze, "RankIcon1"}, std::pair{T::TournamentRank::Silver, "RankIcon2"}}) {
        T::TournamentSetup::RankSetup rankSetup;
        rankSetup.tournamentRank = rank;
        rankSetup.iconSpriteName = icon;
        setup->ranks.push_back(rankSetup);
    }
    auto services = std::make_shared<Fablewick::Tournament::TournamentScreenServices>();
    services->setup = setup;
    // In place before Init below, so that the setup is there when the button looks for its rank's
    // icon.
    Fablewick::Tournament::TournamentScreenServices::Set(services);

    engine::GameObject* root = Make("RankButton");
    auto* icon = Make("RankIcon", root)->AddComponent<OmbrelUI::UISprite>();
    auto* background = Make("Background", root)->AddComponent<OmbrelUI::UISprite>();
    engine::GameObject* selection = Make("Selection", root);
    auto* button = root->AddComponent<TournamentRankSelectButton>();
    // Silver is the second entry of the setup, so showing "RankIcon2" proves a search by rank;
    // taking the first entry would show "RankIcon1".
    button->Init(T::TournamentRank::Silver);
    EXPECT_EQ(button->Rank(), T::TournamentRank::Silver);
    EXPECT_EQ(icon->SpriteName(), "RankIcon2");

    struct Case {
        bool selected;
        float brightness;
    };
    // Selecting again after the dimmed step checks that the brightness returns from 0.9 to a full
    // 1.0 and that the dimming does not add up.
    for (const Case& c : {Case{true, 1.0f}, Case{false, 0.9f}, Case{true, 1.0f}}) {
        button->SetSelected(c.selected);
        EXPECT_EQ(button->Selected(), c.selected);
        EXPECT_EQ(selection->activeSelf(), c.selected);
        // The icon and the background have to change together, so both are checked at each step.
        for (const OmbrelUI::UISprite* sprite : {icon, background}) {
            const engine::Color colour = sprite->Color();
            EXPECT_FLOAT_EQ(colour.r, c.brightness);
            EXPECT_FLOAT_EQ(colour.g, c.brightness);
            EXPECT_FLOAT_EQ(colour.b, c.brightness);
            // Dimming lowers red, green and blue only; the alpha stays at 1, so a button that is
            // not selected is darker but not see-through.
            EXPECT_FLOAT_EQ(colour.a, 1.0f);
        }
    }
}

}  // namespace tournament_map_objects_test
