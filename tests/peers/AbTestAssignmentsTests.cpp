// The service's A/B assignments: per install or for every install, steered per test, answered
// only for supported types, and kept across a restart when given a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "peers/AbTestAssignments.h"
#include "runtime/json/MiniJSON.h"

namespace {

namespace JSON = VantrelModules::JSON;

// Builds A/B assignments in memory or over a folder and reads them back through AnswerFor, InfoFor
// and TestsOf, with no server involved. Assigned makes the test records, and Answer reduces the
// JSON answer to short strings, so a check compares ids and groups and nothing else. What one test
// assigns is unseen by the other, because each builds its own AbTestAssignments object.
peers::PeerAbTest Assigned(const std::string& id, const std::string& hash, const std::string& group, bool control = false) {
    peers::PeerAbTest test;
    test.id = id;
    test.publishId = "p-" + id;
    test.definitionHash = hash;
    test.definitionName = "n";
    test.group = group;
    test.control = control;
    return test;
}

// "id/group" of each test the install is answered with, for a client that supports `hashes`.
std::vector<std::string> Answer(const peers::AbTestAssignments& assignments, const std::string& install,
                                const std::vector<std::string>& hashes) {
    auto supported = JSON::ArrayList::Make();
    for (const auto& hash : hashes) supported->push_back(hash);
    const JSON::Hashtable body{{"supportedHashes", supported}};
    std::vector<std::string> tests;
    const JSON::ArrayListPtr answer = assignments.AnswerFor(install, body);
    for (const JSON::JsonValue& test : *answer) {
        const JSON::HashtablePtr table = test.tryHashtable();
        tests.push_back(table->getString("_id") + "/" + table->getHashtable("group")->getString("_id"));
    }
    return tests;
}

TEST(AbTestAssignments, AssignmentsAreSteeredPerTestAndAnsweredForSupportedTypes) {
    peers::AbTestAssignments assignments;
    // An install with assignments of its own is answered from those alone. With t1 for every
    // install and t2 for install-2, install-2 gets only t2, and asking for h1 alone gives it
    // nothing rather than t1.
    assignments.Assign(peers::AbTestAssignments::kEveryInstall, Assigned("t1", "h1", "a"));
    assignments.Assign("install-2", Assigned("t2", "h2", "b"));
    EXPECT_EQ(Answer(assignments, "install-1", {"h1", "h2"}), (std::vector<std::string>{"t1/a"}));
    EXPECT_EQ(Answer(assignments, "install-2", {"h1", "h2"}), (std::vector<std::string>{"t2/b"}));
    EXPECT_TRUE(Answer(assignments, "install-2", {"h1"}).empty());

    // Assigning an id the install already has replaces the entry: the answer holds t2 once, now in
    // group c, not once per call.
    assignments.Assign("install-2", Assigned("t2", "h2", "c", true));
    EXPECT_EQ(Answer(assignments, "install-2", {"h2"}), (std::vector<std::string>{"t2/c"}));
    const JSON::Hashtable infoBody{{"ids", JSON::ArrayList::Make({JSON::JsonValue("t2")})}};
    // The whole text is compared, so key order counts too. The config left null by Assigned is
    // written as an empty object, and the group's name repeats its id.
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(JSON::JsonValue(assignments.InfoFor("install-2", infoBody))),
              R"([{"_id":"t2","publishId":"p-t2","definitionVersion":1,"definitionHash":"h2","definitionName":"n","groups":[{"_id":"c","control":true,"config":{},"name":"c"}]}])");

    // Once t2 has ended, install-2 has nothing of its own left and falls back to what every
    // install gets.
    assignments.End("t2");
    EXPECT_EQ(Answer(assignments, "install-2", {"h1", "h2"}), (std::vector<std::string>{"t1/a"}));
}

TEST(AbTestAssignments, AFolderKeepsTheAssignmentsForTheNextStart) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("ab-assignments-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // The first object is destroyed at the end of this block, so the second can know the
        // assignment only from the folder.
        peers::AbTestAssignments assignments(folder.string());
        auto test = Assigned("t1", "h1", "a");
        test.config = JSON::Hashtable::Make({{"Enabled", true}});
        assignments.Assign("install-1", test);
    }
    peers::AbTestAssignments restarted(folder.string());
    const auto tests = restarted.TestsOf("install-1");
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].group, "a");
    ASSERT_NE(tests[0].config, nullptr);
    EXPECT_TRUE(tests[0].config->getBool("Enabled"));
    // Without a folder nothing is read back, so the saved assignment must not show up here.
    EXPECT_TRUE(peers::AbTestAssignments().TestsOf("install-1").empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
