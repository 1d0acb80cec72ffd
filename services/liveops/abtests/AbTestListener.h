// Listeners: what a game module that runs a test type gives the A/B model, the model's side as the
// listeners call it, and the base that concrete listeners derive from.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/fibers/Coroutine.h"
#include "runtime/json/JsonSerializer.h"
#include "services/liveops/abtests/AbTestDefinition.h"
#include "services/liveops/abtests/AbTestRecords.h"

namespace VantrelModules::AbTesting {

// Listeners are held by std::shared_ptr (the registry keeps them weakly, so a listener that dies
// simply stops answering) and made by MakeAbTestListener.
class IAbTestListener : public std::enable_shared_from_this<IAbTestListener> {
public:
    virtual ~IAbTestListener() = default;
    // A test of this type arrived and is not in the control group.
    virtual void TestReceived(const AbTestPtr& test) = 0;
    // The service no longer sends the active test.
    virtual void TestEnded(const AbTestPtr& test) = 0;
    // The player moved to another group; the model has stored the new test already.
    virtual void TestChanged(const AbTestChange& change) = 0;
    virtual std::shared_ptr<IAbTestDefinition> GetAbTestDefinition() = 0;
    virtual bool IsTestActive() = 0;
    // The class's qualified name: its type-registry name when registered, else its C++ name with
    // "." for "::".
    virtual std::string ToString() const;
};

// The A/B model as listeners and their registration reach it.
// Port: filled by AbTestModel (AbTestModel.h); stand-in:
// tests/services/liveops/abtests/AbTestFakes.h (FakeAbTestModel).
class IAbTestModel {
public:
    virtual ~IAbTestModel() = default;
    // Hands the listener to the registry; throws what the registry throws.
    virtual void RegisterAbTestResponder(std::shared_ptr<IAbTestListener> listener) = 0;
    // The model must outlive the returned coroutine.
    virtual Fibers::Coroutine RefreshAbTests() = 0;
    virtual void DeactivateTest(const AbTestPtr& test) = 0;
    virtual void ActivateTest(const AbTestPtr& test) = 0;
    // The first active test, in stored order, whose definition hash is the listener's type id; none
    // when there is none.
    virtual AbTestPtr GetTestForResponder(IAbTestListener& listener) = 0;
    // Logs "abTestConversion" with the conversion description of the listener's definition.
    virtual void ReportTestConversionEvent(const AbTestPtr& test, IAbTestListener& listener) = 0;
};

// What every listener base holds, and its registration with the model.
class AbTestListenerBase : public IAbTestListener {
public:
    std::shared_ptr<IAbTestDefinition> GetAbTestDefinition() override { return definition; }
    bool IsTestActive() override { return ActiveTest() != nullptr; }
    // Throws std::logic_error "Trying to report conversion for an Ab Test that is not active"
    // without an active test.
    void ReportTestConversionEvent();

protected:
    // Throws std::invalid_argument for a none model or definition.
    AbTestListenerBase(std::shared_ptr<IAbTestModel> abTestModel, std::shared_ptr<IAbTestDefinition> definition);
    AbTestPtr ActiveTest() { return abTestModel->GetTestForResponder(*this); }
    // Runs once, right after the listener was registered: a concrete listener may read its active
    // test here, before any refresh.
    virtual void OnRegistered() {}

    std::shared_ptr<IAbTestModel> abTestModel;
    std::shared_ptr<IAbTestDefinition> definition;

private:
    template <class L, class... A>
    friend std::shared_ptr<L> MakeAbTestListener(A&&... arguments);
    void RegisterWithModel();
};

// T is the test type's metadata record.
template <class T>
class AbTestListener : public AbTestListenerBase {
public:
    // The active test's group "config" decoded into a T; none without an active test. A test
    // without a config, or one whose config does not decode, gives a new T (its defaults).
    std::shared_ptr<T> GetMetaData() {
        const AbTestPtr test = ActiveTest();
        if (!test) return nullptr;
        std::shared_ptr<T> metaData;
        if (test->Group && test->Group->MetaData) {
            try {
                metaData = JsonSerializer::HashtableToObject<std::shared_ptr<T>>(JSON::JsonValue(test->Group->MetaData));
            } catch (const std::exception&) {
                // The service's values are outside input: a value of the wrong kind must not stop
                // the module, so the record keeps its defaults.
            }
        }
        return metaData ? metaData : std::make_shared<T>();
    }

protected:
    using AbTestListenerBase::AbTestListenerBase;
};

// Makes a listener and registers it with its model, then calls its OnRegistered. Throws what the
// registration throws (the listener is then dropped).
template <class L, class... A>
std::shared_ptr<L> MakeAbTestListener(A&&... arguments) {
    static_assert(std::is_base_of_v<AbTestListenerBase, L>, "a listener derives from AbTestListener<T>");
    auto listener = std::make_shared<L>(std::forward<A>(arguments)...);
    listener->RegisterWithModel();
    return listener;
}

}  // namespace VantrelModules::AbTesting
