/*
 * Covers how finished tutorials are remembered: the state object holding the ids, its JSON form
 * and the persistence object that picks the logic for an id. Persistence takes the first
 * definition with the id and the model it names; an id that no definition carries goes to a
 * default logic. The fixture uses one settings fake for both reading and saving, so the tests can
 * compare the ids in its state with its count of saves after each call.
 */
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/game/screens/tutorials/TutorialFakes.h"
#include "tests/game/screens/tutorials/TutorialJsonFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace tutorials_test;
using Ids = std::vector<std::string>;

// Takes the current registry and the serializer resets from its base, which the JSON round trip
// below needs.
class TutorialPersistableStateTest : public TutorialJsonTest {};

TEST_F(TutorialPersistableStateTest, RecordsEachNonEmptyIdOnceInRecordingOrder) {
    TutorialPersistableState state;
    EXPECT_TRUE(state.AddCompletedTutorial("b"));
    EXPECT_TRUE(state.AddCompletedTutorial("a"));
    // The result tells whether the id was newly recorded: a repeated id and an empty one both give
    // false and leave the list as it was.
    EXPECT_FALSE(state.AddCompletedTutorial("b"));
    EXPECT_FALSE(state.AddCompletedTutorial(""));
    EXPECT_EQ(state.CompletedTutorials, (Ids{"b", "a"}));
    EXPECT_FALSE(state.HasCompletedTutorial(""));
    // Ids are compared with their case: "a" is recorded, "A" is not.
    EXPECT_FALSE(state.HasCompletedTutorial("A"));
    state.RemoveCompletedTutorial("b");
    // Removing an id that is not there changes nothing.
    state.RemoveCompletedTutorial("missing");
    EXPECT_EQ(state.CompletedTutorials, (Ids{"a"}));
}

TEST_F(TutorialPersistableStateTest, AMergeOnlyAddsTheNewestIdsAfterItsOwn) {
    TutorialPersistableState local, newest, last;
    local.CompletedTutorials = {"A", "B"};
    newest.CompletedTutorials = {"B", "C"};
    last.CompletedTutorials = {"Z"};
    // B is already present, so only C is appended, giving A, B, C. A stays although the newest
    // state lacks it, and Z, found only in the last state, is not brought in.
    local.MergeFromOther(newest, &last);
    EXPECT_EQ(local.CompletedTutorials, (Ids{"A", "B", "C"}));
    // An empty newest state removes nothing, and the last state may be null.
    local.MergeFromOther(TutorialPersistableState(), nullptr);
    EXPECT_EQ(local.CompletedTutorials, (Ids{"A", "B", "C"}));
}

TEST_F(TutorialPersistableStateTest, IsThePrivateMenuTutorialObjectWithItsJsonKey) {
    Vantrel::SettingsProviderAttribute provider = TutorialPersistableState::SettingsProvider();
    EXPECT_EQ(provider.Name, "menuTutorial");
    EXPECT_FALSE(provider.IsPublic);
    EXPECT_TRUE(provider.MergeDependencies.empty());

    auto state = std::make_shared<TutorialPersistableState>();
    state->CompletedTutorials = {"x", "y"};
    std::string json = VantrelModules::JSON::MiniJsonExtensions::toJson(JsonSerializer::ObjectToHashtable(state));
    // The key starts in lower case, unlike the member's name, and the ids keep their recorded
    // order.
    EXPECT_EQ(json, "{\"completedTutorials\":[\"x\",\"y\"]}");
    auto back = JsonSerializer::HashtableToObject<std::shared_ptr<TutorialPersistableState>>(
        VantrelModules::JSON::MiniJSON::jsonDecode(json));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->CompletedTutorials, (Ids{"x", "y"}));
}

class TutorialPersistenceTest : public ::testing::Test {
protected:
    TutorialPersistenceTest() {
        RegisterScreenTutorialsTypes(types);
        // AddModel reads the identifier from the class's attribute, so this must come before
        // AlwaysDoneModel is added below. DefaultTutorialModel gets its own from the registration
        // call above.
        types.Class<AlwaysDoneModel>().Attribute(TutorialModelIdAttribute("AlwaysDone"));
        models->AddModel(std::make_shared<DefaultTutorialModel>());
        models->AddModel(std::make_shared<AlwaysDoneModel>());
    }

    static std::shared_ptr<TutorialDefinition> Definition(std::string persistId, std::string modelId,
                                                          TutorialPersistBehaviour behaviour = TutorialPersistBehaviour::OnFinish) {
        auto definition = std::make_shared<TutorialDefinition>();
        // The name is built before persistId is moved from on the next line; swapped, it would
        // read a moved-from string.
        definition->name = "T_" + persistId;
        definition->persistId = std::move(persistId);
        definition->tutorialModelId = std::move(modelId);
        definition->persistBehaviour = behaviour;
        return definition;
    }

    // The same settings object goes in twice, wrapped in a getter for reading the state and
    // directly for saving it.
    TutorialPersistence Persistence(TutorialDefinitions definitions) {
        return TutorialPersistence(std::make_shared<Vantrel::UserSettingsGetter<TutorialPersistableState>>(settings), settings,
                                   std::make_shared<TutorialDatabase>(std::move(definitions)), models);
    }

    // Must stay above the model registry, which is constructed from it and still relies on it when
    // models are added.
    core::reflection::Registry types;
    std::shared_ptr<TutorialModelRegistry> models = std::make_shared<TutorialModelRegistry>(types);
    std::shared_ptr<RecordingUserSettings> settings = std::make_shared<RecordingUserSettings>();
};

TEST_F(TutorialPersistenceTest, TheDefaultModelRecordsInTheSettingsAndSavesAfterEachChange) {
    TutorialPersistence persistence = Persistence({Definition("intro", "DefaultTutorialModel")});
    EXPECT_FALSE(persistence.HasCompletedTutorial("intro"));
    persistence.AddCompletedTutorial("intro");
    // Adding the same id again leaves one entry in the list but still saves, so the count is 2
    // here and 3 after the removal.
    persistence.AddCompletedTutorial("intro");
    EXPECT_TRUE(persistence.HasCompletedTutorial("intro"));
    EXPECT_EQ(settings->state->CompletedTutorials, (Ids{"intro"}));
    EXPECT_EQ(settings->saves, 2);
    persistence.RemoveCompletedTutorial("intro");
    EXPECT_FALSE(persistence.HasCompletedTutorial("intro"));
    EXPECT_EQ(settings->saves, 3);
}

TEST_F(TutorialPersistenceTest, ADefinitionWithoutARegisteredModelNeverReadsAsCompleted) {
    // Tries six combinations, two model ids by three behaviours, since the behaviour must not make
    // a difference when no model is found.
    for (const char* modelId : {"", "NoSuchModel"}) {
        for (TutorialPersistBehaviour behaviour : {TutorialPersistBehaviour::Never, TutorialPersistBehaviour::OnStart,
                                                   TutorialPersistBehaviour::OnFinish}) {
            // The settings fake is shared by all rounds, so the list and the count are set again
            // for each.
            settings->state->CompletedTutorials = {"orphan"};  // even a record made elsewhere is not read
            settings->saves = 0;
            TutorialPersistence persistence = Persistence({Definition("orphan", modelId, behaviour)});
            persistence.AddCompletedTutorial("orphan");
            EXPECT_FALSE(persistence.HasCompletedTutorial("orphan")) << modelId;
            EXPECT_EQ(settings->saves, 0) << modelId;
        }
    }
}

TEST_F(TutorialPersistenceTest, TheFirstDefinitionWithTheIdChoosesTheModel) {
    // The second definition has no model and would read as not completed, so a true result means
    // the first was chosen.
    TutorialPersistence persistence = Persistence({Definition("shared", "AlwaysDone"), Definition("shared", "")});
    EXPECT_TRUE(persistence.HasCompletedTutorial("shared"));
    // The AlwaysDone logic writes nothing, so the list stays empty, yet the call still saves once.
    persistence.AddCompletedTutorial("shared");
    EXPECT_TRUE(settings->state->CompletedTutorials.empty());
    EXPECT_EQ(settings->saves, 1);  // the model's logic reads it as completed
}

TEST_F(TutorialPersistenceTest, AnIdNoDefinitionCarriesGoesThroughTheDefaultLogic) {
    // Unlike a definition without a model, which records nothing, an id with no definition at all
    // is recorded and saved.
    TutorialPersistence persistence = Persistence({Definition("intro", "")});
    persistence.AddCompletedTutorial("feature_tip");
    EXPECT_TRUE(persistence.HasCompletedTutorial("feature_tip"));
    EXPECT_EQ(settings->state->CompletedTutorials, (Ids{"feature_tip"}));
    EXPECT_EQ(settings->saves, 1);
}

TEST_F(TutorialPersistenceTest, AnEmptyIdIsNeverRecordedNorSaved) {
    // With no definitions the empty id matches none, as "feature_tip" does above, but it is
    // neither recorded nor followed by a save.
    TutorialPersistence persistence = Persistence({});
    persistence.AddCompletedTutorial("");
    EXPECT_FALSE(persistence.HasCompletedTutorial(""));
    EXPECT_TRUE(settings->state->CompletedTutorials.empty());
    EXPECT_EQ(settings->saves, 0);
}

TEST_F(TutorialPersistenceTest, WithoutASettingsObjectNothingReadsAsCompleted) {
    // With the state gone, an add neither throws nor saves, and a read gives false.
    settings->state = nullptr;
    TutorialPersistence persistence = Persistence({});
    EXPECT_NO_THROW(persistence.AddCompletedTutorial("intro"));
    EXPECT_FALSE(persistence.HasCompletedTutorial("intro"));
    EXPECT_EQ(settings->saves, 0);
}

}  // namespace
