/*
 * Compares two lists of tests by id through two templates, one finding entries missing from the
 * other list and one finding entries whose group differs. The public methods only choose the
 * argument order and the pair of key functions, for client or server tests. Nothing here keeps
 * state or alters the input lists.
 */
#include "services/liveops/abtests/ChangeUtility.h"

#include <algorithm>

namespace VantrelModules::AbTesting {

namespace {

// The entries of `first` whose key none of `second` has. A null entry has no key and is skipped.
template <class P, class Key>
std::vector<P> Missing(const std::vector<P>& first, const std::vector<P>& second, Key key) {
    // Keeps the order and the duplicates of `first`. With stored ids a, b and received ids b, c,
    // passing the received list first gives c (new), and passing the stored list first gives a
    // (ended).
    std::vector<P> result;
    for (const P& entry : first) {
        if (!entry) continue;
        const bool listed = std::any_of(second.begin(), second.end(), [&](const P& other) { return other && key(*other) == key(*entry); });
        if (!listed) result.push_back(entry);
    }
    return result;
}

// Outer loop over the received tests, inner over the stored ones, as the refresh reports changes.
template <class Change, class P, class Id, class Group>
std::vector<Change> Changes(const std::vector<P>& stored, const std::vector<P>& received, Id id, Group group) {
    std::vector<Change> changes;
    for (const P& r : received) {
        if (!r) continue;
        for (const P& s : stored) {
            // The stored test goes first and the received one second, which sets the direction of
            // the change. If x is stored in group 1 and received in groups 1 and 2, only the
            // second pair makes a change. A test missing from either list makes none.
            if (s && id(*s) == id(*r) && group(*s) != group(*r)) changes.emplace_back(s, r);
        }
    }
    return changes;
}

const auto kTestId = [](const AbTest& test) { return test.Id; };
const auto kTestGroup = [](const AbTest& test) { return test.GroupId(); };
const auto kServerId = [](const AbServerTest& test) { return test.AbTestId; };
const auto kServerGroup = [](const AbServerTest& test) { return test.AbTestGroupId; };

}  // namespace

std::vector<AbTestPtr> ChangeUtility::GetNewTests(const std::vector<AbTestPtr>& activeTests, const std::vector<AbTestPtr>& cloudTests) {
    // The received list goes first, so the result follows its order; GetEndedTests swaps the two.
    return Missing(cloudTests, activeTests, kTestId);
}

std::vector<AbTestPtr> ChangeUtility::GetEndedTests(const std::vector<AbTestPtr>& activeTests, const std::vector<AbTestPtr>& cloudTests) {
    return Missing(activeTests, cloudTests, kTestId);
}

std::vector<AbServerTestPtr> ChangeUtility::GetNewServerTests(const std::vector<AbServerTestPtr>& activeTests,
                                                              const std::vector<AbServerTestPtr>& cloudTests) {
    return Missing(cloudTests, activeTests, kServerId);
}

std::vector<AbTestChange> ChangeUtility::GetChangedTests(const std::vector<AbTestPtr>& activeAbTests,
                                                         const std::vector<AbTestPtr>& receivedAbTests) {
    return Changes<AbTestChange>(activeAbTests, receivedAbTests, kTestId, kTestGroup);
}

std::vector<AbServerTestPtr> ChangeUtility::GetEndedServerTests(const std::vector<AbServerTestPtr>& activeTests,
                                                                const std::vector<AbServerTestPtr>& cloudTests, std::string_view endPoint) {
    // Narrowed to the endpoint before comparing, because an answer should end only its own
    // endpoint's tests. With x stored for "/a" and y for "/b", an empty list for "/a" ends x and
    // leaves y. A test without an endpoint is never reported.
    std::vector<AbServerTestPtr> ofEndPoint;
    for (const AbServerTestPtr& test : activeTests) {
        if (test && test->EndPointUrl && *test->EndPointUrl == endPoint) ofEndPoint.push_back(test);
    }
    return Missing(ofEndPoint, cloudTests, kServerId);
}

std::vector<AbServerTestChange> ChangeUtility::GetChangedAbServerTests(const std::vector<AbServerTestPtr>& abServerTests,
                                                                       const std::vector<AbServerTestPtr>& receivedAbServerTests) {
    return Changes<AbServerTestChange>(abServerTests, receivedAbServerTests, kServerId, kServerGroup);
}

}  // namespace VantrelModules::AbTesting
