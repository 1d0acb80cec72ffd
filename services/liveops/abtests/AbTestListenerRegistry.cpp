/*
 * Matches tests and listeners by comparing type ids with definition hashes as exact text. Each
 * lookup first turns the weak list into a list of living listeners and then searches it in
 * registration order. The type id is asked of the listener's definition each time, so a listener
 * without a definition makes the call throw.
 */
#include "services/liveops/abtests/AbTestListenerRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::AbTesting {

namespace {
std::string TypeIdOf(IAbTestListener& listener) {
    const std::shared_ptr<IAbTestDefinition> definition = listener.GetAbTestDefinition();
    if (!definition) throw std::invalid_argument("AbTestResponder " + listener.ToString() + " has no test definition");
    return definition->GetTypeId();
}
}  // namespace

void AbTestListenerRegistry::RegisterAbTestResponder(std::shared_ptr<IAbTestListener> listener) {
    if (!listener) throw std::invalid_argument("Value cannot be null. Parameter name: IAbTestListener");
    const std::string typeId = TypeIdOf(*listener);
    // The new type id is checked against living listeners alone, so a replacement can register
    // once the old listener is gone. The push comes last, so a refused listener leaves no trace.
    for (const std::shared_ptr<IAbTestListener>& registered : GetAllRegisteredAbTestHandlers()) {
        if (TypeIdOf(*registered) == typeId) throw std::invalid_argument("AbTestResponder " + listener->ToString() + " is already registered!");
    }
    // Dead entries are removed only here; the lookups skip them.
    std::erase_if(responders, [](const std::weak_ptr<IAbTestListener>& responder) { return responder.expired(); });
    responders.push_back(listener);
}

std::shared_ptr<IAbTestListener> AbTestListenerRegistry::FindResponderForTest(const AbTest& test) {
    if (!test.DefinitionHash) return nullptr;
    for (const std::shared_ptr<IAbTestListener>& listener : GetAllRegisteredAbTestHandlers()) {
        if (TypeIdOf(*listener) == *test.DefinitionHash) return listener;
    }
    return nullptr;
}

std::vector<std::string> AbTestListenerRegistry::GetSupportedAbTestTypeIds() {
    std::vector<std::string> typeIds;
    for (const std::shared_ptr<IAbTestListener>& listener : GetAllRegisteredAbTestHandlers()) typeIds.push_back(TypeIdOf(*listener));
    return typeIds;
}

AbTestPtr AbTestListenerRegistry::GetTestForHandler(IAbTestListener& listener, const std::vector<AbTestPtr>& tests) {
    const std::string typeId = TypeIdOf(listener);
    // A test without a hash equals no type id, since an empty optional differs from every text.
    const auto found = std::find_if(tests.begin(), tests.end(),
                                    [&](const AbTestPtr& test) { return test && test->DefinitionHash == typeId; });
    return found == tests.end() ? nullptr : *found;
}

// The returned pointers own the listeners, so none can die while a caller walks the list.
std::vector<std::shared_ptr<IAbTestListener>> AbTestListenerRegistry::GetAllRegisteredAbTestHandlers() const {
    std::vector<std::shared_ptr<IAbTestListener>> living;
    for (const std::weak_ptr<IAbTestListener>& responder : responders) {
        if (std::shared_ptr<IAbTestListener> listener = responder.lock()) living.push_back(std::move(listener));
    }
    return living;
}

}  // namespace VantrelModules::AbTesting
