// The game web service's side of the client A/B tests: which tests, in which group, each install
// takes part in. Kept in memory, or in a folder (each write through a rename) so that assignments
// outlive a stopped service. Tests steer it per test: group, control flag, group values, end.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/json/JsonValue.h"

namespace peers {

struct PeerAbTest {
    std::string id;
    std::string publishId;
    std::int32_t definitionVersion = 1;
    std::string definitionHash;
    std::string definitionName;
    std::string group;
    bool control = false;
    VantrelModules::JSON::HashtablePtr config;  // the group's values; none answers {}
};

class AbTestAssignments {
public:
    // Install id that stands for every install without assignments of its own.
    static constexpr const char* kEveryInstall = "*";

    explicit AbTestAssignments(std::string stateFolder = {});
    // What it saved is on disk once it is gone.
    ~AbTestAssignments();
    AbTestAssignments(const AbTestAssignments&) = delete;
    AbTestAssignments& operator=(const AbTestAssignments&) = delete;

    // Puts the install in the test, or moves it to the test's new group, values or control flag.
    void Assign(const std::string& installId, PeerAbTest test);
    // Ends the test for every install.
    void End(const std::string& testId);
    // The install's tests, or those of every install when it has none of its own.
    std::vector<PeerAbTest> TestsOf(const std::string& installId) const;

    // The "tests" of an "/game/v1/ab-tests/get" answer: the install's tests whose definition hash
    // the client listed in "supportedHashes".
    VantrelModules::JSON::ArrayListPtr AnswerFor(const std::string& installId, const VantrelModules::JSON::Hashtable& body) const;
    // The "tests" of an "/game/v1/ab-tests/info" answer: those of "ids", each with its one group.
    VantrelModules::JSON::ArrayListPtr InfoFor(const std::string& installId, const VantrelModules::JSON::Hashtable& body) const;

private:
    void Load();
    void Save() const;

    std::string stateFolder_;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<PeerAbTest>> byInstall_;
};

}  // namespace peers
