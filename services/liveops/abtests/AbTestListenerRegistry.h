// The registry that maps type ids to listeners; the A/B model is its only caller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/liveops/abtests/AbTestListener.h"

namespace VantrelModules::AbTesting {

class IAbTestListenerRegistry {
public:
    virtual ~IAbTestListenerRegistry() = default;
    // Throws std::invalid_argument for none, and "AbTestResponder {listener} is already
    // registered!" when a listener of the same type id is registered; the registry is then unchanged.
    virtual void RegisterAbTestResponder(std::shared_ptr<IAbTestListener> listener) = 0;
    // The first listener whose type id is the test's definition hash (exact); none when there is none.
    virtual std::shared_ptr<IAbTestListener> FindResponderForTest(const AbTest& test) = 0;
    // In registration order.
    virtual std::vector<std::string> GetSupportedAbTestTypeIds() = 0;
    // The first of `tests` whose definition hash is the listener's type id; none when there is none.
    virtual AbTestPtr GetTestForHandler(IAbTestListener& listener, const std::vector<AbTestPtr>& tests) = 0;
};

// One ordered list, in registration order. Listeners are kept weakly: the listener holds the model,
// which holds the registry; a listener that is gone is left out of every answer.
class AbTestListenerRegistry final : public IAbTestListenerRegistry {
public:
    void RegisterAbTestResponder(std::shared_ptr<IAbTestListener> listener) override;
    std::shared_ptr<IAbTestListener> FindResponderForTest(const AbTest& test) override;
    std::vector<std::string> GetSupportedAbTestTypeIds() override;
    AbTestPtr GetTestForHandler(IAbTestListener& listener, const std::vector<AbTestPtr>& tests) override;
    // A copy of the list of living listeners.
    std::vector<std::shared_ptr<IAbTestListener>> GetAllRegisteredAbTestHandlers() const;

private:
    std::vector<std::weak_ptr<IAbTestListener>> responders;
};

}  // namespace VantrelModules::AbTesting
