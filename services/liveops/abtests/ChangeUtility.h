// What changed between the tests the device holds and the tests an answer lists: new, ended and
// regrouped tests, for client and server tests. Every list keeps the order of its first argument;
// ids and group ids compare exactly.
#pragma once

#include <string_view>
#include <vector>

#include "services/liveops/abtests/AbTestRecords.h"

namespace VantrelModules::AbTesting {

class IChangeUtility {
public:
    virtual ~IChangeUtility() = default;
    // The cloud tests whose id no active test has.
    virtual std::vector<AbTestPtr> GetNewTests(const std::vector<AbTestPtr>& activeTests, const std::vector<AbTestPtr>& cloudTests) = 0;
    // The active tests whose id no cloud test has.
    virtual std::vector<AbTestPtr> GetEndedTests(const std::vector<AbTestPtr>& activeTests, const std::vector<AbTestPtr>& cloudTests) = 0;
    // The cloud server tests whose test id no stored server test has.
    virtual std::vector<AbServerTestPtr> GetNewServerTests(const std::vector<AbServerTestPtr>& activeTests,
                                                           const std::vector<AbServerTestPtr>& cloudTests) = 0;
    // For each received test, then each active test with its id and another group id: one change.
    // Duplicates in `receivedAbTests` each make their own change.
    virtual std::vector<AbTestChange> GetChangedTests(const std::vector<AbTestPtr>& activeAbTests,
                                                      const std::vector<AbTestPtr>& receivedAbTests) = 0;
    // The stored server tests of that endpoint whose test id no cloud test has.
    virtual std::vector<AbServerTestPtr> GetEndedServerTests(const std::vector<AbServerTestPtr>& activeTests,
                                                             const std::vector<AbServerTestPtr>& cloudTests, std::string_view endPoint) = 0;
    virtual std::vector<AbServerTestChange> GetChangedAbServerTests(const std::vector<AbServerTestPtr>& abServerTests,
                                                                    const std::vector<AbServerTestPtr>& receivedAbServerTests) = 0;
};

class ChangeUtility final : public IChangeUtility {
public:
    std::vector<AbTestPtr> GetNewTests(const std::vector<AbTestPtr>& activeTests, const std::vector<AbTestPtr>& cloudTests) override;
    std::vector<AbTestPtr> GetEndedTests(const std::vector<AbTestPtr>& activeTests, const std::vector<AbTestPtr>& cloudTests) override;
    std::vector<AbServerTestPtr> GetNewServerTests(const std::vector<AbServerTestPtr>& activeTests,
                                                   const std::vector<AbServerTestPtr>& cloudTests) override;
    std::vector<AbTestChange> GetChangedTests(const std::vector<AbTestPtr>& activeAbTests, const std::vector<AbTestPtr>& receivedAbTests) override;
    std::vector<AbServerTestPtr> GetEndedServerTests(const std::vector<AbServerTestPtr>& activeTests,
                                                     const std::vector<AbServerTestPtr>& cloudTests, std::string_view endPoint) override;
    std::vector<AbServerTestChange> GetChangedAbServerTests(const std::vector<AbServerTestPtr>& abServerTests,
                                                            const std::vector<AbServerTestPtr>& receivedAbServerTests) override;
};

}  // namespace VantrelModules::AbTesting
