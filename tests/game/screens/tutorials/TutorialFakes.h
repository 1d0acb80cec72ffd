// Shared by the view-tutorial tests: a user-settings store that holds one "menuTutorial" object and
// counts saves, and test conditions, models and handlers with and without identifier attributes.
#pragma once

#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "services/sync/settings/IUserSettings.h"

#include <memory>
#include <stdexcept>

namespace tutorials_test {

using namespace VantrelModules::ViewTutorials;

// Only what the tutorials use is served; the rest of the store's face fails loudly.
class RecordingUserSettings : public Vantrel::IUserSettings {
public:
    std::shared_ptr<TutorialPersistableState> state = std::make_shared<TutorialPersistableState>();
    int saves = 0;

    engine::EventView<> SettingsSynced() override { return synced; }
    engine::EventView<> SettingsSaved() override { return saved; }
    std::vector<std::pair<std::string, Vantrel::PersistableStatePtr>> GetAllSettings() override { return {{"menuTutorial", state}}; }
    Vantrel::PersistableStatePtr GetSettingsOfClass(const Vantrel::SettingsClassId& settingsClass) override {
        return settingsClass == Vantrel::SettingsClassId::Of<TutorialPersistableState>() ? state : nullptr;
    }
    Vantrel::PersistableStatePtr GetSettingsForKey(std::string_view key) override { return key == "menuTutorial" ? state : nullptr; }
    Vantrel::PersistableStatePtr GetFriendSettingsOfClass(const Vantrel::SettingsClassId&,
                                                          const VantrelModules::VantrelCloud::Api::CloudUser&) override {
        return nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
    void SyncUserSettings() override { Unused(); }
    void UserSettingsToHashTable(VantrelModules::JSON::HashtablePtr&, VantrelModules::JSON::HashtablePtr&) override { Unused(); }
    bool Restore(std::string_view) override { return Unused(), false; }
    bool Restore(const VantrelModules::JSON::HashtablePtr&, const VantrelModules::JSON::HashtablePtr&) override { return Unused(), false; }
    Vantrel::PersistableStatePtr GetSettingsFromRawDataOfClass(const Vantrel::SettingsClassId&, std::string_view) override {
        return Unused(), nullptr;
    }
    Vantrel::PersistableStatePtr GetSettingsFromRawDataOfClass(const Vantrel::SettingsClassId&, const VantrelModules::JSON::HashtablePtr&,
                                                              const VantrelModules::JSON::HashtablePtr&) override {
        return Unused(), nullptr;
    }
    Fibers::Coroutine SyncUserSettingsAndWaitForFinish() override {
        Unused();
        return {};
    }
    void ResetSettingsOfClass(const Vantrel::SettingsClassId&) override { Unused(); }

private:
    static void Unused() { throw std::logic_error("not used by the tutorials"); }
    engine::Event<> synced, saved;
};

struct FirstCondition : ITutorialCondition {
    static constexpr std::string_view QualifiedName = "TutorialsTest.FirstCondition";
    bool CanRun() override { return true; }
};
struct SecondCondition : ITutorialCondition {  // carries the same identifier as FirstCondition
    static constexpr std::string_view QualifiedName = "TutorialsTest.SecondCondition";
    bool CanRun() override { return true; }
};
struct UnmarkedCondition : ITutorialCondition {
    static constexpr std::string_view QualifiedName = "TutorialsTest.UnmarkedCondition";
    bool CanRun() override { return true; }
};
struct TestProvider : ITutorialDataProvider {
    static constexpr std::string_view QualifiedName = "TutorialsTest.TestProvider";
    void InitializeElement(TutorialDataProviderElement&) override {}
};
struct UnmarkedProvider : ITutorialDataProvider {
    static constexpr std::string_view QualifiedName = "TutorialsTest.UnmarkedProvider";
    void InitializeElement(TutorialDataProviderElement&) override {}
};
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
    static constexpr std::string_view QualifiedName = "TutorialsTest.OtherDefaultModel";
};
// A model whose tutorials always read as completed and record nothing.
struct AlwaysDoneModel : ITutorialModel {
    static constexpr std::string_view QualifiedName = "TutorialsTest.AlwaysDoneModel";
    struct Logic : ITutorialPersistLogic {
        bool HasCompletedTutorial() override { return true; }
        void AddCompletedTutorial() override {}
        void RemoveCompletedTutorial() override {}
    };
    std::shared_ptr<ITutorialPersistLogic> CreatePersistLogic(std::shared_ptr<TutorialSettingsGetter>, const std::string&) override {
        return std::make_shared<Logic>();
    }
    void OnTutorialWillStart(ITutorialViewEventHandlerRegistry&, ITutorialDataProviderRegistry&) override {}
};
struct UnmarkedModel : AlwaysDoneModel {
    static constexpr std::string_view QualifiedName = "TutorialsTest.UnmarkedModel";
};

}  // namespace tutorials_test
