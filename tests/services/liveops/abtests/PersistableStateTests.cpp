// The stored A/B state: its signed preference and its form, "atps" rewritten at every change and
// not before, updates and removals by id, copies handed out, and what a damaged entry reads as.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AbTestFakes.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/json/MiniJSON.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace {

using namespace abtests_test;
using Entry = AB::ActiveTestsPersistableState::PersistedActiveAbTest;
using ::testing::ElementsAre;

// Checks the handler that keeps received, activated and server tests in one signed preference and
// mirrors the activated and server ones into "atps". Most tests change the lists through one
// handler, then compare the stored text, the "atps" object or what a second handler reads back.
// The last two leave the fake getter aside and go through the settings registry and the real
// settings store.
constexpr const char* kStoredName = "abTestPersistedStateKey";

class PersistableStateTest : public ::testing::Test {
protected:
    PersistableStateTest() {
        VantrelPrefStore::ResetForNewRun();
        // A fixed secret, so text signed by one handler still verifies when a later one in the
        // same test reads it.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
    }
    ~PersistableStateTest() override {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }

    // A handler as a new run makes it, over the same stored preferences.
    std::unique_ptr<AB::PersistableStateHandler> Start() {
        // Handlers made here share just the preferences and the atps object, so a list that shows
        // up in a second one must have come through the stored text.
        return std::make_unique<AB::PersistableStateHandler>(AB::PersistableStateHandler::MakeStateStore(), atps);
    }
    static std::string Stored() { return VantrelPrefStore::GetSignedString(kStoredName, ""); }
    static std::vector<std::string> Ids(const std::vector<AB::AbTestPtr>& tests) {
        std::vector<std::string> ids;
        for (const auto& test : tests) ids.push_back(test->Id.value_or("?") + "/" + test->GroupId().value_or("?"));
        return ids;
    }

    engine::Engine engine;
    AbTestsRegistry registry;
    std::shared_ptr<MemoryActiveTestsGetter> atps = std::make_shared<MemoryActiveTestsGetter>();
};

TEST_F(PersistableStateTest, AFirstStartIsEmptyAndLeavesAtpsAloneUntilTheFirstChange) {
    auto handler = Start();
    EXPECT_TRUE(handler->GetActiveTests().empty());
    EXPECT_TRUE(handler->GetReceivedTests().empty());
    EXPECT_TRUE(handler->GetReceivedAbServerTests().empty());
    // The getter counts how often the handler fetches the object. Construction and the three list
    // getters leave it at 0.
    EXPECT_EQ(atps->reads, 0);
    EXPECT_FALSE(VantrelPrefStore::HasKey(kStoredName));

    handler->AddReceivedAbTest(MakeTest("r1", "hash", "g1"));
    // A received test adds nothing to the list, yet the change still rewrites it, hence one read.
    EXPECT_EQ(atps->reads, 1);
    // Received tests are stored, never listed in "atps".
    EXPECT_TRUE(atps->object->ActiveTests.empty());
    // Compared character by character, so a renamed, added or reordered key fails here. Empty
    // lists are written as [] and not left out.
    EXPECT_EQ(Stored(),
              R"({"ReceivedTests":[{"_id":"r1","publishId":"publish-r1","definitionVersion":1,"definitionHash":"hash","group":{"_id":"g1","control":false}}],)"
              R"("ActivatedTests":[],"ReceivedServerTests":[]})");
}

TEST_F(PersistableStateTest, AnUpdateToANewGroupLeavesOneEntryLastAndSurvivesARestart) {
    auto handler = Start();
    handler->AddActivatedAbTest(MakeTest("a", "hash", "g1"));
    handler->AddActivatedAbTest(MakeTest("b", "hash", "g1"));
    // An update takes out the entry with the same id and appends the new one: a/g1, b/g1 becomes
    // b/g1, a/g2. Code that relies on positions must expect the move.
    handler->UpdateActivatedAbTest(MakeTest("a", "hash", "g2"));
    EXPECT_THAT(Ids(handler->GetActiveTests()), ElementsAre("b/g1", "a/g2"));
    EXPECT_THAT(atps->object->ActiveTests, ElementsAre(Entry{"b", "g1"}, Entry{"a", "g2"}));

    // An update of an id that is not stored appends; a removal takes the first of the id.
    handler->UpdateActivatedAbTest(MakeTest("c", "hash", "g3"));
    // Adding does not look for the id, so c/g3 and c/g4 are now both stored.
    handler->AddActivatedAbTest(MakeTest("c", "hash", "g4"));
    // Just the id counts: hash and group differ from both entries, and still c/g3, the earlier
    // one, goes.
    handler->RemoveActiveAbTest(MakeTest("c", "other", "other"));
    EXPECT_THAT(Ids(handler->GetActiveTests()), ElementsAre("b/g1", "a/g2", "c/g4"));

    auto restarted = Start();
    EXPECT_THAT(Ids(restarted->GetActiveTests()), ElementsAre("b/g1", "a/g2", "c/g4"));
    EXPECT_EQ(restarted->GetActiveTests()[1]->PublishId, "publish-a");
}

TEST_F(PersistableStateTest, RemovingAnUnknownIdRewritesBothStoresUnchanged) {
    auto handler = Start();
    handler->AddActivatedAbTest(MakeTest("a", "hash", "g1"));
    handler->AddReceivedAbServerTest(MakeServerTest("s", "sg"));
    const std::string before = Stored();
    const int reads = atps->reads;
    // Put into the object behind the handler's back. It is gone at the end because the list is
    // rebuilt from the stored tests rather than edited entry by entry.
    atps->object->ActiveTests.push_back(Entry{"stale", "x"});

    handler->RemoveActiveAbTest(MakeTest("nobody", "hash", "g"));
    handler->RemoveReceivedAbTest(MakeTest("nobody", "hash", "g"));
    handler->RemoveReceivedAbServerTest(MakeServerTest("nobody", "g"));
    // Each of the three removals fetches the object once, though none finds its id.
    EXPECT_EQ(atps->reads, reads + 3);
    EXPECT_EQ(Stored(), before);
    EXPECT_THAT(atps->object->ActiveTests, ElementsAre(Entry{"a", "g1"}, Entry{"s", "sg"}));
}

TEST_F(PersistableStateTest, AtpsListsTheClientTestsFirstThenTheServerTests) {
    auto handler = Start();
    // Added before the client tests on purpose: its place at the end of the list then comes from
    // its kind, not from the order of the calls.
    handler->AddReceivedAbServerTest(MakeServerTest("server", "sg1"));
    handler->AddActivatedAbTest(MakeTest("client1", "hash", "g1"));
    handler->AddActivatedAbTest(MakeTest("client2", "hash", "g2"));
    EXPECT_THAT(atps->object->ActiveTests, ElementsAre(Entry{"client1", "g1"}, Entry{"client2", "g2"}, Entry{"server", "sg1"}));

    // The first call replaces sg1 by sg2 under the same id; the second finds no server2 and
    // appends it, which leaves two entries and not three.
    handler->UpdateAbServerTest(MakeServerTest("server", "sg2"));
    handler->UpdateAbServerTest(MakeServerTest("server2", "sg3"));
    EXPECT_THAT(atps->object->ActiveTests,
                ElementsAre(Entry{"client1", "g1"}, Entry{"client2", "g2"}, Entry{"server", "sg2"}, Entry{"server2", "sg3"}));
    ASSERT_EQ(handler->GetReceivedAbServerTests().size(), 2u);
    EXPECT_EQ(handler->GetReceivedAbServerTests()[0]->EndPointUrl, "/game/v3/configuration/get");
}

TEST_F(PersistableStateTest, TheListsHandedOutAreCopiesOfSharedTests) {
    auto handler = Start();
    handler->AddActivatedAbTest(MakeTest("a", "hash", "g1"));
    handler->AddReceivedAbTest(MakeTest("r", "hash", "g1"));
    handler->AddReceivedAbServerTest(MakeServerTest("s", "sg"));
    auto active = handler->GetActiveTests();
    auto received = handler->GetReceivedTests();
    auto server = handler->GetReceivedAbServerTests();
    // Clearing or extending the returned vectors must not reach the handler, whose three lists
    // keep one test each.
    active.clear();
    received.push_back(MakeTest("extra", "hash", "g"));
    server.clear();
    EXPECT_EQ(handler->GetActiveTests().size(), 1u);
    EXPECT_EQ(handler->GetReceivedTests().size(), 1u);
    EXPECT_EQ(handler->GetReceivedAbServerTests().size(), 1u);

    const auto held = handler->GetActiveTests();
    handler->AddActivatedAbTest(MakeTest("b", "hash", "g2"));
    EXPECT_EQ(held.size(), 1u);
    // Compares pointers: the vector is a copy, but its elements are the handler's own tests.
    // Changing a field of a test taken from such a list therefore changes the handler's test too.
    EXPECT_EQ(handler->GetActiveTests()[0], held[0]);
}

TEST_F(PersistableStateTest, ADamagedEntryReadsAsAnEmptyStateThatTheNextSaveReplaces) {
    Start()->AddActivatedAbTest(MakeTest("a", "hash", "g1"));
    // Read with the plain getter, which returns the text together with its signature, so that the
    // edit below can leave the signature as it was.
    const std::string signedText = VantrelPrefStore::GetString(kStoredName);
    struct Case {
        const char* what;
        std::string raw;
        // Chooses the writer below. With true the raw text gets a valid signature, so the row gets
        // past that check and tests the parsing; with false the text is stored as it stands.
        bool signedText;
    };
    std::string tampered = signedText;
    // Turns the group g1 into h1. The length and the JSON form stay intact, so the signature is
    // what gives the edit away.
    tampered[tampered.find("g1")] = 'h';
    const Case cases[] = {
        {"an edited value", tampered, false},
        {"no signature", R"({"ActivatedTests":[]})", false},
        {"signed text that is no JSON", "{\"ActivatedTests\":[", true},
        {"signed null entries", R"({"ActivatedTests":[null],"ReceivedTests":null,"ReceivedServerTests":[null]})", true},
    };
    // Rows need no reset between them, since each overwrites the whole entry that the row before
    // left with b/g2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.signedText) VantrelPrefStore::SetSignedString(kStoredName, c.raw);
        else VantrelPrefStore::SetString(kStoredName, c.raw);
        auto handler = Start();
        EXPECT_TRUE(handler->GetActiveTests().empty());
        EXPECT_TRUE(handler->GetReceivedTests().empty());
        EXPECT_TRUE(handler->GetReceivedAbServerTests().empty());
        handler->AddActivatedAbTest(MakeTest("b", "hash", "g2"));
        // A new handler finds b alone: the save replaced the damaged text, and nothing of it, such
        // as a, was recovered.
        EXPECT_THAT(Ids(Start()->GetActiveTests()), ElementsAre("b/g2"));
    }
}

TEST_F(PersistableStateTest, AtpsIsThePrivateSettingsObjectWhoseMergeKeepsTheLocalList) {
    Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
    AB::RegisterLiveOpsAbTestsSettings(settings);
    const Vantrel::SettingsDescriptor* descriptor = settings.FindByKey("atps");
    ASSERT_NE(descriptor, nullptr);
    EXPECT_FALSE(descriptor->IsPublic());
    EXPECT_TRUE(descriptor->attribute.MergeDependencies.empty());
    // Ties the key to the class, so a lookup by type and one by "atps" reach the same settings
    // object.
    EXPECT_TRUE(descriptor->classId == Vantrel::SettingsClassId::Of<AB::ActiveTestsPersistableState>());

    AB::ActiveTestsPersistableState local;
    local.ActiveTests = {Entry{"a", "g1"}, Entry{"s", "sg"}};
    const VantrelModules::JSON::JsonValue tree = descriptor->encode(local);
    EXPECT_EQ(VantrelModules::JSON::MiniJSON::jsonEncode(tree), R"({"ActiveTests":[{"InstanceId":"a","GroupId":"g1"},{"InstanceId":"s","GroupId":"sg"}]})");
    // The descriptor works on the settings base type, so the cast also proves that decoding built
    // the right class.
    auto decoded = std::dynamic_pointer_cast<AB::ActiveTestsPersistableState>(descriptor->decode(tree));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->ActiveTests, local.ActiveTests);

    AB::ActiveTestsPersistableState newest;
    newest.ActiveTests = {Entry{"cloud", "c"}};
    // The cloud entry is neither added nor swapped in: local still holds a/g1 and s/sg afterwards.
    descriptor->merge(local, newest, &newest);
    EXPECT_THAT(local.ActiveTests, ElementsAre(Entry{"a", "g1"}, Entry{"s", "sg"}));
    EXPECT_TRUE(AB::ActiveTestsPersistableState().ActiveTests.empty());
}

TEST_F(PersistableStateTest, TheStoresAtpsCarriesTheActiveTestsIntoItsPrivateTableAndBack) {
    // Each call builds a new registry and manager, so what two of them have in common is what was
    // saved.
    auto boot = [] {
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        AB::RegisterLiveOpsAbTestsSettings(settings);
        return std::make_shared<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
    };
    auto store = boot();
    // Takes the place of the fake getter: the handler now writes straight into the object that the
    // store owns.
    auto getter = Vantrel::UserSettingsGetterFactory(store).GetUserSettings<AB::ActiveTestsPersistableState>();
    AB::PersistableStateHandler handler(AB::PersistableStateHandler::MakeStateStore(), getter);
    handler.AddActivatedAbTest(MakeTest("client", "hash", "g1"));
    handler.AddReceivedAbServerTest(MakeServerTest("server", "sg"));
    // The handler changes the object in memory; this call carries it into the store's private
    // table and the saved settings that the second boot reads.
    store->SaveLocalSettings();
    const VantrelModules::JSON::HashtablePtr privateTable = store->GetPrivateSettings();
    ASSERT_NE(privateTable, nullptr);
    EXPECT_EQ(VantrelModules::JSON::MiniJSON::jsonEncode(privateTable->get("atps")),
              R"({"ActiveTests":[{"InstanceId":"client","GroupId":"g1"},{"InstanceId":"server","GroupId":"sg"}]})");

    store.reset();
    store = boot();
    // The list is back before a handler exists for this second store, so it was loaded and not
    // rebuilt from the stored tests.
    EXPECT_THAT(store->GetSettings<AB::ActiveTestsPersistableState>()->ActiveTests, ElementsAre(Entry{"client", "g1"}, Entry{"server", "sg"}));
}

}  // namespace
