/*
 * Checks how tutorial definitions are read from JSON: from a fixture asset field by field, from a
 * folder without the asset, from the shipped data and from broken strings. A database built on a
 * resource store hands out the definitions in asset order, and the parser is also called directly
 * on text. An absent asset or an absent list gives an empty result, while content of the wrong
 * shape throws.
 */
#include "game/screens/tutorials/TutorialDefinition.h"

#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::ViewTutorials;

// The directory macro must expand to a string literal, because the path is joined to it by literal
// concatenation.
const engine::ResourceStore kFixtures(BUBBLES_FIXTURES_DIR "/game/screens/tutorials");

TEST(TutorialDatabaseTest, ListsTheAssetsDefinitionsInAssetOrderWithEveryField) {
    TutorialDatabase database(kFixtures);
    const TutorialDefinitions& tutorials = database.RegisteredTutorials();
    // Guards the two indexed reads below: with fewer definitions the test stops here.
    ASSERT_EQ(tutorials.size(), 2u);
    const TutorialDefinition& intro = *tutorials[0];
    EXPECT_EQ(intro.name, "MapIntro");
    EXPECT_EQ(intro.stepsFolderGuid, "3f2a9c1e-0000-4000-8000-000000000001");
    EXPECT_EQ(intro.persistId, "map_intro");
    EXPECT_EQ(intro.persistBehaviour, TutorialPersistBehaviour::OnFinish);
    EXPECT_EQ(intro.tutorialConditionId, "Saga/FirstLevelDone");
    EXPECT_EQ(intro.tutorialEventsId, "MapEvents");
    EXPECT_EQ(intro.tutorialModelId, "DefaultTutorialModel");
    ASSERT_EQ(intro.steps.size(), 2u);
    const TutorialStep& tap = *intro.steps[0];
    EXPECT_EQ(tap.StepName(), "TapPlay");
    EXPECT_EQ(tap.ViewGuid(), "v1");
    EXPECT_EQ(tap.ViewName(), "MapView");
    EXPECT_EQ(tap.TutorialStepContentName(), "Tutorials/TapPlay");
    EXPECT_EQ(tap.TutorialStepContentGuid(), "c1");
    EXPECT_FALSE(tap.HasDarkOverlay());
    // Left out: the overlay is on, as for a step just created.
    EXPECT_TRUE(intro.steps[1]->HasDarkOverlay());

    // An entry with neither steps nor a model is still listed, and both read as empty.
    const TutorialDefinition& bare = *tutorials[1];
    EXPECT_EQ(bare.name, "Bare");
    EXPECT_EQ(bare.persistBehaviour, TutorialPersistBehaviour::OnStart);
    EXPECT_TRUE(bare.steps.empty());
    EXPECT_TRUE(bare.tutorialModelId.empty());
}

TEST(TutorialDatabaseTest, NewObjectsTakeTheirCreatedDefaults) {
    EXPECT_TRUE(TutorialStep().HasDarkOverlay());
    EXPECT_EQ(TutorialDefinition().persistBehaviour, TutorialPersistBehaviour::Never);
    // Pins the numeric values 0 to 2. The next number, 3, is among the inputs that the
    // broken-asset test expects to be refused.
    EXPECT_EQ(static_cast<int>(TutorialPersistBehaviour::Never), 0);
    EXPECT_EQ(static_cast<int>(TutorialPersistBehaviour::OnStart), 1);
    EXPECT_EQ(static_cast<int>(TutorialPersistBehaviour::OnFinish), 2);
    EXPECT_TRUE(TutorialsDatabase().tutorialDefinitions.empty());
}

TEST(TutorialDatabaseTest, AMissingAssetGivesAnEmptySequence) {
    TutorialDatabase database(engine::ResourceStore(BUBBLES_FIXTURES_DIR "/game/screens/tutorials/none"));
    EXPECT_TRUE(database.RegisteredTutorials().empty());
}

TEST(TutorialDatabaseTest, TheShippedAssetReads) {
    // Checks just that construction succeeds, so the shipped tutorials can change without an edit
    // here as long as they still parse.
    EXPECT_NO_THROW(TutorialDatabase(engine::ResourceStore(BUBBLES_DATA_DIR)));
}

TEST(TutorialDatabaseTest, ABrokenAssetIsAClearErrorNotAnEmptyDatabase) {
    // In order: cut-off text, a list as the root, an object in place of the list, a definition
    // without a name, an unknown behaviour word, a behaviour number out of range, text for a
    // boolean and a number for a string.
    const char* broken[] = {
        "{\"tutorialDefinitions\": [",
        "[]",
        "{\"tutorialDefinitions\": {}}",
        "{\"tutorialDefinitions\": [{\"persistId\": \"x\"}]}",
        "{\"tutorialDefinitions\": [{\"name\": \"A\", \"persistBehaviour\": \"Sometimes\"}]}",
        "{\"tutorialDefinitions\": [{\"name\": \"A\", \"persistBehaviour\": 3}]}",
        "{\"tutorialDefinitions\": [{\"name\": \"A\", \"steps\": [{\"hasDarkOverlay\": \"yes\"}]}]}",
        "{\"tutorialDefinitions\": [{\"name\": \"A\", \"persistId\": 5}]}",
    };
    for (const char* json : broken) EXPECT_THROW(TutorialsDatabase::FromJson(json), std::runtime_error) << json;
    // A valid object without the list is not an error, unlike the third input above, where the key
    // is present with the wrong type.
    EXPECT_TRUE(TutorialsDatabase::FromJson("{}").tutorialDefinitions.empty());
}

}  // namespace
