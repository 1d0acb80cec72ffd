// Listeners and their registry: registration and its refusals, finding a listener by the exact
// type id, the active test of a listener, its metadata and its conversions; and the records'
// conversion from the service's form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "AbTestFakes.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/records/LiveOpsRecords.h"

namespace {

using namespace abtests_test;
using ::testing::ElementsAre;
namespace JSON = VantrelModules::JSON;

// The registry is declared before the model, so it is destroyed after it and the types outlive the
// listeners' model.
class AbTestListenerTest : public ::testing::Test {
protected:
    AbTestListenerTest() {
        // Both listener classes have to be known to the reflection registry, since the refusal
        // message prints a listener's registered name.
        registry.Get().Class<BeehiveListener>();
        registry.Get().Class<EndlessListener>();
    }

    // Builds a new definition on each call. Equal arguments give equal type ids, so separate calls
    // can be compared by id though the objects differ.
    std::shared_ptr<AB::IAbTestDefinition> Beehive(std::int32_t version = 1) {
        return std::make_shared<TestDefinition<BeehiveAbTestMetaData>>(version, "BeehiveAbTest", "Enables the beehive mechanic feature");
    }
    std::shared_ptr<AB::IAbTestDefinition> Endless() {
        return std::make_shared<TestDefinition<EndlessChallengeAbTestMetaData>>(1, "EndlessChallengeAbTest");
    }
    // Goes through a temporary definition of version 1, the default, so it matches listeners made
    // with Beehive() and not those made with Beehive(2).
    std::string BeehiveId() { return Beehive()->GetTypeId(); }

    AbTestsRegistry registry;
    std::shared_ptr<FakeAbTestModel> model = std::make_shared<FakeAbTestModel>();
};

// Covers three refusals, a null, another listener of a taken type and the same listener again, and
// then checks that none of them altered the registry.
TEST_F(AbTestListenerTest, NoneAndASecondListenerOfATypeAreRefusedAndTheRegistryKeepsItsContents) {
    EXPECT_THROW(model->registry.RegisterAbTestResponder(nullptr), std::invalid_argument);
    // Both listeners are kept in variables for the whole test. The registry holds them weakly, so
    // a dropped result would free its type id at once.
    auto first = AB::MakeAbTestListener<BeehiveListener>(model, Beehive());
    auto endless = AB::MakeAbTestListener<EndlessListener>(model, Endless());
    try {
        (void)AB::MakeAbTestListener<EndlessListener>(model, Beehive());
        // Reached only if no exception came. FAIL leaves the test at once, so the later checks do
        // not run on a registry in the wrong state.
        FAIL() << "a second listener of the beehive type was registered";
    } catch (const std::invalid_argument& error) {
        // The clash is decided by the definition's type id and not by the listener's class: an
        // EndlessListener with the beehive definition collides with the BeehiveListener. The
        // message names the newcomer, not the one already there.
        EXPECT_STREQ(error.what(), "AbTestResponder AbTestsTest.EndlessListener is already registered!");
    }
    EXPECT_THROW(model->registry.RegisterAbTestResponder(first), std::invalid_argument);
    // ElementsAre also checks the order, which is the order of registration.
    EXPECT_THAT(model->registry.GetSupportedAbTestTypeIds(), ElementsAre(BeehiveId(), Endless()->GetTypeId()));
    EXPECT_THAT(model->registry.GetAllRegisteredAbTestHandlers(),
                ElementsAre(std::shared_ptr<AB::IAbTestListener>(first), std::shared_ptr<AB::IAbTestListener>(endless)));

    // Another version of the same test type is another type id.
    auto second = AB::MakeAbTestListener<BeehiveListener>(model, Beehive(2));
    EXPECT_THAT(model->registry.GetSupportedAbTestTypeIds(), ElementsAre(BeehiveId(), Endless()->GetTypeId(), Beehive(2)->GetTypeId()));
}

TEST_F(AbTestListenerTest, AResponderMatchesTheExactHashAndAListenerThatIsGoneNoLonger) {
    auto beehive = AB::MakeAbTestListener<BeehiveListener>(model, Beehive());
    // Same characters as the real id except for the case of its letters, to show that the hash is
    // compared exactly.
    std::string upper = BeehiveId();
    // The cast to unsigned char is required: toupper is undefined for a negative char value other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* what;
        AB::AbTestPtr test;
        bool found;
    };
    // MakeTest always sets a hash, even an empty one, so the hash is removed afterwards to get a
    // record that has none.
    AB::AbTestPtr noHash = MakeTest("t4", "", "g");
    noHash->DefinitionHash.reset();
    const Case cases[] = {
        {"the same hash", MakeTest("t1", BeehiveId(), "g"), true},
        {"upper-case digits", MakeTest("t2", upper, "g"), false},
        {"another type", MakeTest("t3", Endless()->GetTypeId(), "g"), false},
        {"no hash", noHash, false},
    };
    // Each case is asked both ways, from test to listener through the registry and from listener
    // to test through the model. The two answers have to agree.
    for (const Case& c : cases) {
        EXPECT_EQ(model->registry.FindResponderForTest(*c.test) != nullptr, c.found) << c.what;
        model->activeTests = {c.test};
        EXPECT_EQ(beehive->IsTestActive(), c.found) << c.what;
    }

    // The registry holds listeners weakly: one that is gone frees its type id.
    beehive.reset();
    // The same test found its responder in the loop above, so only the release of the listener can
    // explain the null.
    EXPECT_EQ(model->registry.FindResponderForTest(*cases[0].test), nullptr);
    EXPECT_TRUE(model->registry.GetSupportedAbTestTypeIds().empty());
    EXPECT_NO_THROW((void)AB::MakeAbTestListener<BeehiveListener>(model, Beehive()));
}

TEST_F(AbTestListenerTest, TheActiveTestIsTheFirstStoredOfItsTypeAndItsConfigIsTheMetaData) {
    auto other = MakeTest("endless", Endless()->GetTypeId(), "g0");
    auto first = MakeTest("first", BeehiveId(), "g1");
    // "Unknown" has no property in the metadata record. It has to be skipped without spoiling the
    // value of "Enabled".
    first->Group->MetaData = JSON::MiniJsonExtensions::hashtableFromJson(R"({"Enabled":true,"Unknown":3})");
    auto second = MakeTest("second", BeehiveId(), "g2");
    // The endless test comes first to show that the search goes by type and does not simply take
    // the head of the list.
    model->activeTests = {other, first, second};

    auto listener = AB::MakeAbTestListener<BeehiveListener>(model, Beehive());
    // The active tests were set before the listener was made, so it could see its test during
    // registration already.
    EXPECT_TRUE(listener->activeWhenRegistered);
    EXPECT_EQ(model->GetTestForResponder(*listener), first);
    // With the list reversed the other test wins, so the position decides and not the id or the
    // group.
    EXPECT_EQ(model->registry.GetTestForHandler(*listener, {second, first}), second);
    ASSERT_NE(listener->GetMetaData(), nullptr);
    EXPECT_TRUE(listener->GetMetaData()->Enabled);

    // No config, or a config whose value is of another kind: the record's defaults.
    first->Group->MetaData = nullptr;
    // The test is still active, so a metadata object is expected even without a config. The change
    // made to the shared test after registration is seen at the next call.
    ASSERT_NE(listener->GetMetaData(), nullptr);
    EXPECT_FALSE(listener->GetMetaData()->Enabled);
    // An object stands where a bool is expected. Decoding must not throw, and the flag falls back
    // to false although it was true earlier in this test.
    first->Group->MetaData = JSON::MiniJsonExtensions::hashtableFromJson(R"({"Enabled":{"nested":1}})");
    ASSERT_NE(listener->GetMetaData(), nullptr);
    EXPECT_FALSE(listener->GetMetaData()->Enabled);

    model->activeTests = {other};
    EXPECT_FALSE(listener->IsTestActive());
    // Without an active test the metadata is null, not a record of defaults. A caller can thus
    // tell "no test" from "a test without a config".
    EXPECT_EQ(listener->GetMetaData(), nullptr);
}

// First the refusal without an active test, then the same listener reporting once a test is there.
TEST_F(AbTestListenerTest, AConversionGoesToTheModelForTheActiveTestAndFailsWithoutOne) {
    auto listener = AB::MakeAbTestListener<BeehiveListener>(model, Beehive());
    EXPECT_FALSE(listener->activeWhenRegistered);
    try {
        listener->ReportTestConversionEvent();
        FAIL() << "a conversion without an active test was reported";
    } catch (const std::logic_error& error) {
        // The listener raises before it reaches the model, which is why the model's list is still
        // empty below.
        EXPECT_STREQ(error.what(), "Trying to report conversion for an Ab Test that is not active");
    }
    EXPECT_TRUE(model->conversions.empty());

    auto test = MakeTest("t1", BeehiveId(), "g1");
    model->activeTests = {test};
    listener->ReportTestConversionEvent();
    ASSERT_EQ(model->conversions.size(), 1u);
    // Compares pointers: the model receives the very test that is active, not a copy of it.
    EXPECT_EQ(model->conversions[0].first, test);
    EXPECT_EQ(model->conversions[0].second, "Enables the beehive mechanic feature");
}

TEST_F(AbTestListenerTest, TestsConvertFromAndToTheServicesRecordKeepingWhatTheClientUses) {
    // The input holds two names, "definitionName" and the group's "name", that the client's record
    // has no place for. They are there to show what is lost.
    auto dto = JsonSerializer::Decode<std::shared_ptr<VantrelModules::VantrelCloud::Api::AbTestDTO>>(
        R"({"_id":"t1","publishId":"p1","definitionVersion":3,"definitionHash":"h","definitionName":"Beehive",)"
        R"("group":{"_id":"g1","control":true,"config":{"Enabled":true},"name":"Group A"}})");
    ASSERT_NE(dto, nullptr);
    const AB::AbTestPtr test = AB::AbTest::FromDto(*dto);
    EXPECT_EQ(test->Id, "t1");
    EXPECT_EQ(test->PublishId, "p1");
    EXPECT_EQ(test->DefinitionVersion, 3);
    EXPECT_EQ(test->DefinitionHash, "h");
    EXPECT_EQ(test->GroupId(), "g1");
    EXPECT_TRUE(test->Group->IsControlGroup);
    EXPECT_EQ(test->Group->MetaData, dto->Group->Config);
    EXPECT_EQ(test->ToString(), "VantrelModules.AbTesting.AbTest-id-t1");
    // Under its own keys; the definition name and the group name are not kept.
    EXPECT_EQ(JsonSerializer::Encode(test),
              R"({"_id":"t1","publishId":"p1","definitionVersion":3,"definitionHash":"h","group":{"_id":"g1","control":true,"config":{"Enabled":true}}})");

    const auto back = test->ToDto();
    EXPECT_EQ(back->Id, "t1");
    EXPECT_EQ(back->DefinitionHash, "h");
    // The name was dropped by FromDto, so the way back leaves it unset and does not send an empty
    // string.
    EXPECT_EQ(back->DefinitionName, std::nullopt);
    ASSERT_NE(back->Group, nullptr);
    EXPECT_EQ(back->Group->Id, "g1");
    EXPECT_TRUE(back->Group->Control);
    EXPECT_EQ(back->Group->Name, std::nullopt);

    // A record without a group still gives a test with an empty group.
    dto->Group = nullptr;
    // The same record is converted again, now without its group. GroupId() must answer "none" and
    // not dereference a null.
    const AB::AbTestPtr groupless = AB::AbTest::FromDto(*dto);
    ASSERT_NE(groupless->Group, nullptr);
    EXPECT_EQ(groupless->GroupId(), std::nullopt);
    // A newly made test has a group as well, which MakeTest relies on when it fills in the group's
    // id.
    EXPECT_NE(std::make_shared<AB::AbTest>()->Group, nullptr);
}

}  // namespace
