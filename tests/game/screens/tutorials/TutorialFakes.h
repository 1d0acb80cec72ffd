// Shared by the view-tutorial tests: a user-settings store that holds one "menuTutorial" object and
// counts saves, and test conditions, models and handlers with and without identifier attributes.
#pragma once

#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <memory>

namespace tutorials_test {

using namespace VantrelModules::ViewTutorials;

// The "menuTutorial" object.
class RecordingUserSettings : public settings_test::OneObjectUserSettings<TutorialPersistableState> {
public:
    RecordingUserSettings() : OneObjectUserSettings("the tutorials") {}
};

// The identifier is not part of the class: a test attaches it as an attribute in its own registry.
// QualifiedName is the name that the registries' error messages quote.
struct FirstCondition : ITutorialCondition {
    static constexpr std::string_view QualifiedName = "TutorialsTest.FirstCondition";
    bool CanRun() override { return true; }
};
// A class of its own rather than a second FirstCondition object, so a refusal shows that the clash
// is over the identifier and not the class.
struct SecondCondition : ITutorialCondition {  // carries the same identifier as FirstCondition
    static constexpr std::string_view QualifiedName = "TutorialsTest.SecondCondition";
    bool CanRun() override { return true; }
};
// Registered as a class but given no attribute, so adding it is refused.
struct UnmarkedCondition : ITutorialCondition {
    static constexpr std::string_view QualifiedName = "TutorialsTest.UnmarkedCondition";
    bool CanRun() override { return true; }
};
// Leaves the element untouched, as the tests look at how a provider is stored and found, not at
// what it supplies.
struct TestProvider : ITutorialDataProvider {
    static constexpr std::string_view QualifiedName = "TutorialsTest.TestProvider";
    void InitializeElement(TutorialDataProviderElement&) override {}
};
struct UnmarkedProvider : ITutorialDataProvider {
    static constexpr std::string_view QualifiedName = "TutorialsTest.UnmarkedProvider";
    void InitializeElement(TutorialDataProviderElement&) override {}
};
// An empty identifier differs from a missing one: this handler is accepted when added, whereas
// UnmarkedHandler is refused.
struct EmptyIdHandler : ITutorialViewEventHandler {  // registered under ""
    static constexpr std::string_view QualifiedName = "TutorialsTest.EmptyIdHandler";
    void OnTutorialStarted(OmbrelUI::IUIView*) override {}
    void OnTutorialEnded(OmbrelUI::IUIView*) override {}
};
struct TestHandler : ITutorialViewEventHandler {
    static constexpr std::string_view QualifiedName = "TutorialsTest.TestHandler";
    void OnTutorialStarted(OmbrelUI::IUIView*) override {}
    void OnTutorialEnded(OmbrelUI::IUIView*) override {}
};
struct UnmarkedHandler : ITutorialViewEventHandler {
    static constexpr std::string_view QualifiedName = "TutorialsTest.UnmarkedHandler";
    void OnTutorialStarted(OmbrelUI::IUIView*) override {}
    void OnTutorialEnded(OmbrelUI::IUIView*) override {}
};
// A second model under the default model's identifier.
struct OtherDefaultModel : DefaultTutorialModel {
    // Hides the inherited name, so this class has a name distinct from its base although both are
    // registered under one identifier.
    static constexpr std::string_view QualifiedName = "TutorialsTest.OtherDefaultModel";
};
// A model whose tutorials always read as completed and record nothing.
struct AlwaysDoneModel : ITutorialModel {
    static constexpr std::string_view QualifiedName = "TutorialsTest.AlwaysDoneModel";
    // Keeps no state. It reads as completed even before an add, so a test can tell from a true
    // result with an empty settings list that this logic was used.
    struct Logic : ITutorialPersistLogic {
        bool HasCompletedTutorial() override { return true; }
        void AddCompletedTutorial() override {}
        void RemoveCompletedTutorial() override {}
    };
    // Ignores the settings getter and the id, so nothing reaches the settings through this logic.
    std::shared_ptr<ITutorialPersistLogic> CreatePersistLogic(std::shared_ptr<TutorialSettingsGetter>, const std::string&) override {
        return std::make_shared<Logic>();
    }
    void OnTutorialWillStart(ITutorialViewEventHandlerRegistry&, ITutorialDataProviderRegistry&) override {}
};
// Its base class is registered with an identifier and this class is still refused, which shows
// that the identifier is not inherited.
struct UnmarkedModel : AlwaysDoneModel {
    static constexpr std::string_view QualifiedName = "TutorialsTest.UnmarkedModel";
};

}  // namespace tutorials_test
