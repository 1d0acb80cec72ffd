// The season on the map's test world: the real model over the recording feature manager, an engine
// made current and stepped frame by frame with the fibers, texts in brackets once translated, a
// device clock the test sets, and tutorial, view and account stand-ins whose answers a test sets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/fibers/FiberCtrl.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRunner.h"
#include "game/seasonpass/mapbutton/SeasonPassSideMapButton.h"
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"
#include "runtime/util/time/DateHelper.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/localisation/L.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"
#include "tests/support/BracketLocalization.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIFillModifier.h"

namespace seasonmap_test {

namespace SP = VantrelModules::SeasonPass;
namespace VT = VantrelModules::ViewTutorials;

// Reports whatever a test puts in `running` as the running tutorial, none by default. It refuses
// to run a tutorial and ignores requests to start one, so no tutorial begins by itself during a
// test.
class Tutorials final : public VT::ITutorials {
public:
    std::shared_ptr<VT::TutorialDefinition> RunningTutorial() const override { return running; }
    bool CanRunTutorialDefinition(const VT::TutorialDefinition&) override { return false; }
    void TryToRunTutorialDefinition(const std::shared_ptr<VT::TutorialDefinition>&) override {}
    std::shared_ptr<VT::TutorialDefinition> running;
};

// Keeps completed ids in memory for one test. As they form a set, adding an id twice or removing
// an absent one changes nothing.
class Persistence final : public VT::ITutorialPersistence {
public:
    bool HasCompletedTutorial(const std::string& id) override { return completed.contains(id); }
    void AddCompletedTutorial(const std::string& id) override { completed.insert(id); }
    void RemoveCompletedTutorial(const std::string& id) override { completed.erase(id); }
    std::set<std::string> completed;
};

// Sets just the two ids and leaves the rest of the definition at its defaults.
inline std::shared_ptr<VT::TutorialDefinition> Definition(const std::string& conditionId, const std::string& persistId) {
    auto definition = std::make_shared<VT::TutorialDefinition>();
    definition->tutorialConditionId = conditionId;
    definition->persistId = persistId;
    return definition;
}

// Counts the points info and main views asked for; each view ends at once.
class Views final : public SP::ISeasonPassViewControllersFactory {
public:
    // Holds a reference to the factory so that the count outlives the controller. The factory
    // therefore has to live longer than the controllers it makes.
    struct PointsInfo final : SP::ISeasonPassPointsInfoViewController {
        explicit PointsInfo(Views& owner) : owner(owner) {}
        Fibers::Coroutine ShowView() override {
            // Counted when the view is shown and not when its controller is created, so a
            // controller made but left unused does not raise the number.
            ++owner.pointsInfoShown;
            co_return;
        }
        Views& owner;
    };
    struct MainView final : SP::ISeasonPassMainViewController {
        explicit MainView(Views& owner) : owner(owner) {}
        // The break result passed in is left untouched, so this view never reports a purchase.
        Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool>) override {
            ++owner.mainViewShown;
            co_return;
        }
        void ToggleListPanel(bool) override {}
        Views& owner;
    };
    using Presenter = std::shared_ptr<OmbrelUI::IViewPresenter>;
    // Both overloads give the same kind of view, and the presenter is ignored.
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController(Presenter) override { return std::make_shared<MainView>(*this); }
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController() override { return std::make_shared<MainView>(*this); }
    // The kinds of view these tests do not open are answered with null, so code that reaches one
    // of them must not use the result unchecked.
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController(Presenter) override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassEndedViewController> CreateEndedViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassInfoViewController> CreateInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassBuyPassViewController> CreateBuyPassViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPointsInfoViewController> CreatePointsInfoViewController() override {
        return std::make_shared<PointsInfo>(*this);
    }
    std::shared_ptr<SP::ISeasonPassUpdateToPlayViewController> CreateUpdateToPlayViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPurchaseRewardViewController> CreatePurchaseRewardViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassIntroViewController> CreateIntroViewController(Presenter) override { return nullptr; }
    int pointsInfoShown = 0;
    int mainViewShown = 0;
};

// An account with nobody logged in and no profile. Its events are public, so a test raises a login
// itself with loggedIn.Invoke(), and the listeners hear it although IsUserLoggedIn still answers
// false.
class Account final : public VantrelModules::AccountModule::IAccount {
public:
    using Text = VantrelModules::AccountModule::Text;
    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<> ProfileSynced() override { return profileSynced; }
    Text GetDisplayName() override { return std::nullopt; }
    std::optional<VantrelModules::AccountModule::ExternalUser> GetExternalUser() override { return std::nullopt; }
    std::shared_ptr<VantrelModules::AccountModule::IProfile> GetProfile() override { return nullptr; }
    bool HasValidCloudDevice() override { return false; }
    VantrelModules::AccountModule::CloudDevice GetCloudDevice() override { return {}; }
    bool HasValidCloudUser() override { return false; }
    VantrelModules::AccountModule::CloudUser GetCloudUser() override { return {}; }
    bool IsUserLoggedIn() override { return false; }
    engine::Event<> loggedIn, loggedOut, profileSynced;
};

// The real season over the recording feature manager with an engine on top; the clock starts
// `secondsLeft` before the end of the seasons RunSeasonEndingIn offers.
class SeasonOnTheMapTest : public seasonpass_test::SeasonPassModelTest {
protected:
    static constexpr std::int64_t kEnd = 2000000000;  // Unix seconds

    // Component types are registered before a test creates objects that carry them. The
    // localisation runtime is global, so what is installed here has to be taken out again in the
    // destructor.
    SeasonOnTheMapTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        SP::RegisterSeasonPassWidgetComponents(engine.registry());
        SP::RegisterSeasonPassVisualsComponents(engine.registry());
        SP::RegisterSeasonPassSideMapButtonComponents(engine.registry());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        // Three days, 259200 seconds, before kEnd, so a season offered later is still running
        // unless a test moves the clock.
        SetSecondsLeft(3 * 86400);
    }
    ~SeasonOnTheMapTest() override {
        // Fibers are stopped first, while the engine, views and clock they may use still exist:
        // members are destroyed after this body.
        Fibers::FiberCtrl::TerminateAll();
        // Keeps this fixture's bracketed texts from reaching tests that run later in the same
        // process.
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // Offers a season with one stage per entry of stagePoints, ending at kEnd, and starts it. The
    // clock is left alone, so the time left is whatever SetSecondsLeft gave last.
    void RunSeasonEndingIn(const std::vector<int>& stagePoints) {
        manager->Offer("season-1", SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID, seasonpass_test::Table(seasonpass_test::MetadataJson(stagePoints)),
                       7, 0, kEnd);
        activation->ActivateFeature();
    }
    // Places the clock relative to kEnd: the time now is the end minus the seconds given, in
    // ticks. A negative number lands after the end, so -1 means one second past it.
    void SetSecondsLeft(std::int64_t seconds) {
        clock->SetUtcTicks(runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(kEnd).Ticks() -
                           seconds * runtime::util::TimeSpan::TicksPerSecond);
    }
    // Steps the engine and then the fibers, in that order for every frame. A frame lasts 1/60
    // second, so Frame(60) is about one second of engine time.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0f / 60.0f);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    // An object carrying a T, with the broadcaster that reports its moments added after it.
    template <class T>
    T* Place(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine.CreateGameObject(name);
        // Without a parent the object stays where CreateGameObject put it.
        if (parent) object->transform()->SetParent(parent, false);
        T* component = object->AddComponent<T>();
        object->AddComponent<widgets::LifecycleBroadcaster>();
        return component;
    }
    // Unlike Place, this adds no broadcaster. The child is put under its owner before the
    // component is added, so the component is created already in its place in the hierarchy.
    template <class T>
    T* Child(engine::Component& owner, const std::string& name) {
        engine::GameObject* child = engine.CreateGameObject(name);
        child->transform()->SetParent(owner.transform(), false);
        return child->AddComponent<T>();
    }

    engine::Engine engine;
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    // Has to follow `clock`, which it takes in its initialiser. Members go in reverse order, so
    // the clock is uninstalled before the fixture lets go of it.
    runtime::util::ScopedDeviceClock installed{clock};
    std::shared_ptr<Views> views = std::make_shared<Views>();
    std::shared_ptr<Tutorials> tutorials = std::make_shared<Tutorials>();
    std::shared_ptr<Persistence> persistence = std::make_shared<Persistence>();
};

}  // namespace seasonmap_test
