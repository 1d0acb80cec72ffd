/*
 * Keeps a map from install id to tests and turns its entries into the JSON that clients receive.
 * Assign and End change the map under the mutex and hand the whole of it to the state file before
 * they release the lock, so states are handed over in the order of the changes. AnswerFor and
 * InfoFor work on a copy from TestsOf and filter it without the lock. The state file holds tests
 * in the same JSON shape as the answers, and the constructor reads it back.
 */
#include "peers/AbTestAssignments.h"

#include <algorithm>

#include "peers/StateFile.h"
#include "runtime/json/MiniJSON.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

const char* kStateFile = "ab-tests.json";

// The group's id doubles as its name. The config is deep-copied so that the JSON handed out shares
// no table with the held test, and a null config becomes an empty table.
JSON::HashtablePtr GroupJson(const PeerAbTest& test) {
    return JSON::Hashtable::Make({{"_id", test.group},
                                  {"control", test.control},
                                  {"config", test.config ? JSON::JsonValue(test.config).DeepCopy() : JSON::JsonValue(JSON::Hashtable::Make())},
                                  {"name", test.group}});
}

JSON::HashtablePtr TestJson(const PeerAbTest& test) {
    return JSON::Hashtable::Make({{"_id", test.id},
                                  {"publishId", test.publishId},
                                  {"definitionVersion", test.definitionVersion},
                                  {"definitionHash", test.definitionHash},
                                  {"definitionName", test.definitionName},
                                  {"group", GroupJson(test)}});
}

// Reverses TestJson. A missing version reads as 1, the struct's own default; without a "group"
// table the test keeps an empty group, control off and a null config.
PeerAbTest FromJson(const JSON::Hashtable& table) {
    PeerAbTest test;
    test.id = table.getString("_id");
    test.publishId = table.getString("publishId");
    test.definitionVersion = static_cast<std::int32_t>(table.getInt64("definitionVersion", 1));
    test.definitionHash = table.getString("definitionHash");
    test.definitionName = table.getString("definitionName");
    if (const JSON::HashtablePtr group = table.getHashtable("group")) {
        test.group = group->getString("_id");
        test.control = group->getBool("control");
        test.config = group->getHashtable("config");
    }
    return test;
}

// Entries that are not strings are skipped, and a missing list gives no texts, so the callers then
// match no test.
std::vector<std::string> Texts(const JSON::Hashtable& body, const char* key) {
    std::vector<std::string> texts;
    if (const JSON::ArrayListPtr list = body.getArrayList(key)) {
        for (const JSON::JsonValue& value : *list) {
            if (const std::string* text = value.tryString()) texts.push_back(*text);
        }
    }
    return texts;
}

}  // namespace

AbTestAssignments::AbTestAssignments(std::string stateFolder) : stateFolder_(std::move(stateFolder)) { Load(); }

AbTestAssignments::~AbTestAssignments() {
    if (!stateFolder_.empty()) AwaitStateFiles();
}

void AbTestAssignments::Assign(const std::string& installId, PeerAbTest test) {
    std::lock_guard lock(mutex_);
    std::vector<PeerAbTest>& tests = byInstall_[installId];
    // The test id decides between adding and replacing: assigning "t1" with group "a" and then
    // with "b" leaves one entry, in its old place, with group "b".
    const auto found = std::find_if(tests.begin(), tests.end(), [&](const PeerAbTest& held) { return held.id == test.id; });
    if (found == tests.end()) {
        tests.push_back(std::move(test));
    } else {
        *found = std::move(test);
    }
    Save();
}

void AbTestAssignments::End(const std::string& testId) {
    std::lock_guard lock(mutex_);
    // An install whose last test ends keeps an empty list in the map, which TestsOf treats like no
    // entry.
    for (auto& [install, tests] : byInstall_) std::erase_if(tests, [&](const PeerAbTest& test) { return test.id == testId; });
    Save();
}

std::vector<PeerAbTest> AbTestAssignments::TestsOf(const std::string& installId) const {
    std::lock_guard lock(mutex_);
    auto found = byInstall_.find(installId);
    // The two lists are never merged: one test of its own hides all those under "*" from an
    // install, and they show again once its own list is empty.
    if (found == byInstall_.end() || found->second.empty()) found = byInstall_.find(kEveryInstall);
    return found == byInstall_.end() ? std::vector<PeerAbTest>() : found->second;
}

JSON::ArrayListPtr AbTestAssignments::AnswerFor(const std::string& installId, const JSON::Hashtable& body) const {
    const std::vector<std::string> supported = Texts(body, "supportedHashes");
    auto list = JSON::ArrayList::Make();
    for (const PeerAbTest& test : TestsOf(installId)) {
        if (std::find(supported.begin(), supported.end(), test.definitionHash) != supported.end()) list->push_back(TestJson(test));
    }
    return list;
}

JSON::ArrayListPtr AbTestAssignments::InfoFor(const std::string& installId, const JSON::Hashtable& body) const {
    const std::vector<std::string> ids = Texts(body, "ids");
    auto list = JSON::ArrayList::Make();
    for (const PeerAbTest& test : TestsOf(installId)) {
        if (std::find(ids.begin(), ids.end(), test.id) == ids.end()) continue;
        JSON::HashtablePtr info = TestJson(test);
        // TestJson builds a new table on every call, so swapping "group" for a one-element
        // "groups" here leaves the held test as it was.
        info->erase("group");
        info->set("groups", JSON::ArrayList::Make({GroupJson(test)}));
        list->push_back(info);
    }
    return list;
}

void AbTestAssignments::Load() {
    if (stateFolder_.empty()) return;
    const JSON::HashtablePtr state = ReadStateFile(stateFolder_, kStateFile);
    if (!state) return;  // an unreadable file starts with no assignments and is replaced at the next write
    for (const auto& [install, value] : *state) {
        const JSON::ArrayListPtr tests = value.tryArrayList();
        if (!tests) continue;
        for (const JSON::JsonValue& entry : *tests) {
            // The map entry is created only when a table turns up, so a list without one adds no
            // install.
            if (const JSON::HashtablePtr table = entry.tryHashtable()) byInstall_[install].push_back(FromJson(*table));
        }
    }
}

// Called with the lock held.
void AbTestAssignments::Save() const {
    if (stateFolder_.empty()) return;
    auto state = JSON::Hashtable::Make();
    for (const auto& [install, tests] : byInstall_) {
        auto list = JSON::ArrayList::Make();
        for (const PeerAbTest& test : tests) list->push_back(TestJson(test));
        state->set(install, list);
    }
    SaveStateFile(stateFolder_, kStateFile, state);
}

}  // namespace peers
