// The support module as start-up composes it: the bootstrapper builds it from what the other
// modules offer, the five objects it offers are the ones its screens use, the synchronizer joins
// the cloud runs during the build, and the session start's placement leads from an answer of the
// support agent through the popup to the inbox, with the settings screen's badge following.
#include "tests/game/support/views/popup/PopupTestSupport.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/support/UserSupportSystem.h"
#include "game/support/sync/PushNotificationsHandler.h"
#include "game/support/views/popup/MessagesBadgeBehaviour.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "game/support/views/ConversationView.h"
#include "services/accounts/api/RecordingAccount.h"
#include "services/notifications/push/PushNotification.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "tests/runtime/config/TestSupport.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace support_system_test {
namespace {

using namespace support_views_test;
using namespace VantrelModules::UserSupport;
namespace CS = VantrelModules::CloudSynchronization;
namespace N = VantrelModules::Notifications;
using VantrelModules::Foundation::GetBuildResult;
using VantrelModules::Foundation::ManagerRepository;

class SilentPush final : public N::IPushNotification {
public:
    VantrelModules::Foundation::EventView<const N::PushNotificationData&> PushNotificationReceived() override { return received; }
    VantrelModules::Foundation::EventView<const N::PushNotificationData&> PushNotificationOpened() override { return opened; }
    bool ShouldAskForPermission() override { return false; }
    bool IsRegisteredForNotifications() override { return true; }
    std::string GetPlayerId() override { return ""; }
    void RegisterForPush() override {}
    void RegisterTagsProvider(std::shared_ptr<N::IPushTagProvider>) override {}
    void EnableSubscription() override {}
    void DisableSubscription() override {}

private:
    engine::Event<const N::PushNotificationData&> received;
    engine::Event<const N::PushNotificationData&> opened;
};

// Keeps what registers, and runs a new-session run of all of it.
class RecordingSynchronizer final : public CS::ICloudSynchronizer {
public:
    // Kept in the order of registration; the priority is recorded for the tests and does not
    // change the order of a run.
    std::vector<std::pair<std::shared_ptr<CS::ICloudSynchronizable>, std::int32_t>> registered;
    void RegisterCloudSynchronizable(std::shared_ptr<CS::ICloudSynchronizable> s, std::int32_t priority) override {
        registered.emplace_back(std::move(s), priority);
    }
    // Runs the registered objects one after another, each with a result of its own, whatever the
    // flag says, and leaves the outer result untouched. The loop holds references into the list
    // while it is suspended, so nothing may register until the run has ended.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool>, bool) override {
        for (auto& [synchronizable, priority] : registered) {
            Fibers::EnumeratorResult<std::any> data;
            co_yield synchronizable->Synchronize(data);
        }
    }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
};

// Raises the boot event when BootWasCompleted is called. The foreground event can be subscribed to
// but is not raised by this class.
class FoundationLifeCycle final : public VantrelModules::Foundation::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Invoke(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    engine::Event<> foreground;
    engine::Event<> boot;
};

// The built-in configuration's session start: the new-messages flow among its skippable runnables.
class SessionStartRunnables final : public placements::IPlacementRunnableDataProvider {
public:
    std::vector<placements::PlacementRunnableData> Get(const placements::PlacementIdentifier& placement,
                                                       placements::PlacementBehavior behavior) override {
        // The placement is recognised by its address, so a copy of SessionStart would not match.
        // Other placements and behaviours get an empty list.
        if (&placement != &placements::PlacementIdentifier::SessionStart || behavior != placements::PlacementBehavior::Skippable) return {};
        // The ID has to equal the one the support module registers its runnable under, as the
        // registry brings the two together by this string.
        return {{"UserSupportNewMessages", true, placements::PlacementCategory::Default}};
    }
};

// Adds to the popup fixture what a full composition needs: the bootstrap types, a secret for
// signed preferences, and the modules the builders ask for. A test has to call Compose itself,
// because the constructor only prepares the ground.
class UserSupportCompositionTest : public PopupFlowTest {
protected:
    UserSupportCompositionTest() {
        // The support user and the backup status are signed with the game's secret.
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        // The builders are created through their reflected constructors, so the core types and the
        // support types must both be registered before Compose runs.
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(types.Get());
        RegisterUserSupportTypes(types.Get());
    }
    // The console data and the manager repository are static and hold objects of the composed
    // system, so they are emptied while the fixture's members still exist. The secret source and
    // the preferences go back to a blank state for the next test.
    ~UserSupportCompositionTest() override {
        UserSupportConsoleCommandData::Reset();
        ManagerRepository::Reset();
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }
    // What the composed module's own mediator put on the view manager.
    template <class View>
    View* Showing() {
        // Searches the engine's objects, so it finds a view whoever opened it, and gives null when
        // there is none.
        return engine.FindObjectOfType<View>();
    }

    // The two support builders, composed over what the other modules would offer.
    void Compose() {
        using core::reflection::TypeOf;
        composition = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        // The placements builder is listed first although it needs the controller factory that the
        // other one makes, so the boot has to work out the build order from the dependencies.
        const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<UserSupportForPlacementsSystemBuilder>(),
                                                                      TypeOf<UserSupportSystemBuilder>()};
        composition.composerRepository->AddComposerTypes(composers);
        auto& boot = *composition.automaticBootstrapper;
        // Each object is converted to a pointer to its interface first, because that is the type
        // the builder's constructor asks for; the concrete type would not match it.
        boot.AddBuildResult(std::shared_ptr<IAttachmentsListener>(listener));
        boot.AddBuildResult(std::shared_ptr<IClientMessageMetaDataProvider>(std::make_shared<support_model_test::FakeMetaDataProvider>()));
        // The view manager is not owned by the table, so this pointer gets a deleter that does
        // nothing. With the default one, the last release would delete the manager.
        boot.AddBuildResult(std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](auto*) {}));
        boot.AddBuildResult(std::shared_ptr<ISupportedAttachments>(std::make_shared<CoinCatalogue>()));
        // One object stands behind both backup interfaces, so it is added twice, once under each
        // type.
        boot.AddBuildResult(std::shared_ptr<IUserSupportBackupRestorer>(backupSide));
        boot.AddBuildResult(std::shared_ptr<IUserSupportBackupDetailsProvider>(backupSide));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::VantrelCloud::Api::IRequestFactory>(
            std::make_shared<VantrelModules::VantrelCloud::Api::RequestFactory>(core)));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::AccountModule::IAccount>(account));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents>(lifeCycle));
        boot.AddBuildResult(std::shared_ptr<CS::ICloudSynchronizer>(synchronizer));
        boot.AddBuildResult(std::shared_ptr<N::IPushNotification>(pushNotification));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController>(spinner));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::InstallIdentification::IInstallId>(fakes.installId));
        // The fifteenth entry is not for the main builder, which takes the fourteen above; the
        // placements builder registers its runnable here.
        boot.AddBuildResult(std::shared_ptr<placements::IPlacementRunnableRegistry>(placementRegistry));
        // Offered dereferences this table, so it may be called only after Compose.
        results = boot.Boot();
    }
    template <class T>
    std::shared_ptr<T> Offered() const {
        // Looks a result up by the interface it was offered under.
        return GetBuildResult<T>(*results);
    }

    // The fixture keeps its own pointers to these objects, so a test can look at what the composed
    // module did to them, such as what it registered with the synchronizer.
    std::shared_ptr<VantrelModules::AccountModule::RecordingAccount> account = std::make_shared<VantrelModules::AccountModule::RecordingAccount>();
    std::shared_ptr<FoundationLifeCycle> lifeCycle = std::make_shared<FoundationLifeCycle>();
    std::shared_ptr<RecordingSynchronizer> synchronizer = std::make_shared<RecordingSynchronizer>();
    std::shared_ptr<SilentPush> pushNotification = std::make_shared<SilentPush>();
    // The provider says which runnable IDs belong to a placement, and the registry adds the
    // runnables registered under those IDs.
    std::shared_ptr<placements::PlacementRunnableRegistry> placementRegistry =
        std::make_shared<placements::PlacementRunnableRegistry>(std::make_shared<SessionStartRunnables>());
    // Held as members so that the bootstrapper's objects and the results live on after Compose
    // returns.
    VantrelModules::Bootstrapping::BootstrapperObjects composition;
    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> results;
};

TEST_F(UserSupportCompositionTest, TheBuilderTakesItsFourteenDependenciesInOrder) {
    using core::reflection::TypeOf;
    const core::reflection::TypeInfo* builder = TypeOf<UserSupportSystemBuilder>();
    // Asserted before front() is read below. A single constructor also leaves no doubt about which
    // one is used to create the builder.
    ASSERT_EQ(builder->constructors.size(), 1u);
    const std::vector<const core::reflection::TypeInfo*> expected{
        TypeOf<std::shared_ptr<IAttachmentsListener>>(),
        TypeOf<std::shared_ptr<IClientMessageMetaDataProvider>>(),
        TypeOf<std::shared_ptr<OmbrelUI::IUIViewManager>>(),
        TypeOf<std::shared_ptr<ISupportedAttachments>>(),
        TypeOf<std::shared_ptr<IUserSupportBackupRestorer>>(),
        TypeOf<std::shared_ptr<IUserSupportBackupDetailsProvider>>(),
        TypeOf<std::shared_ptr<VantrelModules::Analytics::IAnalytics>>(),
        TypeOf<std::shared_ptr<VantrelModules::VantrelCloud::Api::IRequestFactory>>(),
        TypeOf<std::shared_ptr<VantrelModules::AccountModule::IAccount>>(),
        TypeOf<std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents>>(),
        TypeOf<std::shared_ptr<CS::ICloudSynchronizer>>(),
        TypeOf<std::shared_ptr<N::IPushNotification>>(),
        TypeOf<std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController>>(),
        TypeOf<std::shared_ptr<VantrelModules::InstallIdentification::IInstallId>>(),
    };
    // The lists are compared position by position, so swapping two parameters fails just as a
    // missing one does.
    EXPECT_EQ(builder->constructors.front().parameterTypes, expected);
    EXPECT_EQ(UserSupportSystemBuilder::MAX_USER_NAME_LENGTH, 50);
}

TEST_F(UserSupportCompositionTest, TheComposedModuleSharesItsObjectsAndJoinsTheCloudRuns) {
    Compose();
    auto system = UserSupportConsoleCommandData::SystemFacade();
    ASSERT_NE(system, nullptr);
    // The offered interface is cast to the concrete factory because the check below needs
    // Objects(), the parts it makes the screens with.
    auto factory = std::dynamic_pointer_cast<UserSupportViewControllerFactory>(Offered<IUserSupportViewControllerFactory>());
    ASSERT_NE(factory, nullptr);
    // These comparisons are between pointers: an equal copy would fail, since the screens and the
    // system must share one state.
    EXPECT_EQ(factory, system->controllerFactory);
    EXPECT_EQ(Offered<IConversations>(), system->conversations);
    EXPECT_EQ(Offered<ICloudRequestFactory>(), system->requestFactory);
    EXPECT_EQ(Offered<IUser>(), system->user);
    EXPECT_EQ(Offered<IUnreadMessages>(), system->unreadMessages);
    // The very objects the screens are made with.
    const UserSupportViewControllerFactory::Dependencies& parts = factory->Objects();
    EXPECT_EQ(parts.conversations, system->conversations);
    EXPECT_EQ(parts.requestFactory, system->requestFactory);
    EXPECT_EQ(parts.user, system->user);
    EXPECT_EQ(parts.unreadMessages, system->unreadMessages);
    EXPECT_EQ(parts.requestFactory->Context().conversations, system->conversations) << "a load through the requests fills the store the screens read";
    EXPECT_EQ(parts.spinnerViewController, spinner);
    EXPECT_EQ(parts.attachmentsListener, listener);

    // An ASSERT, because front() is read next. Nothing has been run yet, so the registration can
    // only come from the boot.
    ASSERT_EQ(synchronizer->registered.size(), 1u) << "registered during the build";
    EXPECT_NE(std::dynamic_pointer_cast<UserSupportSynchronizer>(synchronizer->registered.front().first), nullptr);
    EXPECT_EQ(synchronizer->registered.front().second, 0);
    // Asking again must return the same system and not build another.
    EXPECT_EQ(UserSupportConsoleCommandData::SystemFacade(), system);
    EXPECT_EQ(UserSupportConsoleCommandData::Synchronizer(), synchronizer->registered.front().first);

    // Changing a preference makes the user save itself, and with no external sign-in it has to
    // land under this key in the local store.
    system->user->SetPrefersTranslation(true);
    EXPECT_TRUE(VantrelPrefStore::HasKey("UserSupport_User")) << "nobody signed in externally";

    EXPECT_TRUE(placementRegistry->IsRegistered("UserSupportNewMessages"));
    // Built by hand over the same registry, so its runnable meets the ID the boot has already
    // taken. Build has to throw. If it returns, ADD_FAILURE reports it, and an exception of
    // another type passes the catch and fails the test as well.
    UserSupportForPlacementsSystemBuilder again(system->controllerFactory, placementRegistry);
    try {
        again.Build();
        ADD_FAILURE() << "a second runnable of the same ID";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "An IPlacementRunnable with ID UserSupportNewMessages is already registered");
    }
}

TEST_F(UserSupportCompositionTest, WithNothingUnreadTheRunnableEndsInItsFirstStep) {
    Compose();
    auto runnables = placementRegistry->GetRunnables(placements::PlacementIdentifier::SessionStart, placements::PlacementBehavior::Skippable);
    ASSERT_EQ(runnables.size(), 1u);
    auto runnable = std::dynamic_pointer_cast<placements::IPlacementRunnableNoBreak>(runnables.front());
    ASSERT_NE(runnable, nullptr);
    // A manual fiber moves only when the test steps it, and Step returns false once the coroutine
    // has ended. One false on the first call therefore shows that the runnable neither waited nor
    // opened anything.
    Fibers::Fiber fiber(runnable->Run(nullptr), Fibers::FiberBucket::Manual);
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(Showing<AvailableMessagesPopupView>(), nullptr);
}

// The agent answers; the session's synchronisation finds the answer unread; the session start
// shows the popup; the player goes to the inbox, which marks the conversation read, and the
// settings screen's badge goes.
TEST_F(UserSupportCompositionTest, AnAnswerReachesThePlayerAtTheSessionStartAndTheBadgeGoesOnceRead) {
    Compose();
    auto system = UserSupportConsoleCommandData::SystemFacade();
    ASSERT_NE(system, nullptr);
    // As the game's registration does.
    ManagerRepository::Register(system->conversations, core::reflection::TypeOf<IConversations>());
    ManagerRepository::Register(system->unreadMessages, core::reflection::TypeOf<IUnreadMessages>());
    // The reply exists only on the cloud's side for now; the module learns of it through the
    // synchronisation that follows.
    service->AddSupportMessage("install-1", support_cloud_test::Reply("We fixed your game"));

    Fibers::EnumeratorResult<bool> ran;
    Fibers::Fiber run(synchronizer->Synchronize(ran, true), Fibers::FiberBucket::Manual);
    // The condition also does the work: it steps the manual fiber each time it is asked, then
    // looks whether the one reply has been counted as unread.
    ASSERT_TRUE(FramesUntil([&] {
        run.Step();
        return system->unreadMessages->GetNumberOfUnreadMessagesAvailableOnServer() == 1;
    }));

    // The settings screen, with the help button's badge.
    engine::GameObject* settings = engine.CreateGameObject("SettingsView");
    engine::GameObject* help = engine.CreateGameObject("HelpButton");
    help->transform()->SetParent(settings->transform());
    engine::GameObject* badgeObject = engine.CreateGameObject("Badge");
    badgeObject->transform()->SetParent(help->transform());
    badgeObject->AddComponent<OmbrelUI::UISprite>();
    engine::GameObject* count = engine.CreateGameObject("Label");
    count->transform()->SetParent(badgeObject->transform());
    count->AddComponent<OmbrelUI::UILabel>();
    auto* badge = help->AddComponent<MessagesBadgeBehaviour>();
    // One frame lets the new behaviour start and take in the count, which is already 1.
    engine.Step();
    EXPECT_TRUE(badge->IsBadgeShown());
    EXPECT_EQ(badge->label->Text(), "1");

    auto runnables = placementRegistry->GetRunnables(placements::PlacementIdentifier::SessionStart, placements::PlacementBehavior::Skippable);
    ASSERT_EQ(runnables.size(), 1u);
    // The list above keeps the runnable alive. Its coroutine is suspended while the popup is open,
    // and the pointer made by the cast is gone at the end of this statement.
    Fibers::Fiber placement(std::dynamic_pointer_cast<placements::IPlacementRunnableNoBreak>(runnables.front())->Run(nullptr),
                            Fibers::FiberBucket::Manual);
    EXPECT_TRUE(placement.Step()) << "the popup waits for the player";
    auto* popup = Showing<AvailableMessagesPopupView>();
    ASSERT_NE(popup, nullptr);

    // The inbox is looked for right after the click with no frame in between, so the popup's
    // button has to open it at once.
    Click(popup, "GotoMessagesButton");
    auto* inbox = Showing<ConversationView>();
    ASSERT_NE(inbox, nullptr);
    // The placement's fiber is stepped along with the waiting, so the flow behind the inbox keeps
    // moving. Both conditions are needed: a hidden badge alone does not prove that the messages
    // were loaded.
    ASSERT_TRUE(FramesUntil([&] {
        placement.Step();
        return !badge->IsBadgeShown() && !system->conversations->GetConversation()->Messages().empty();
    })) << "the inbox loads the conversation and marks it read, and the next check finds nothing unread";
    // The load and the mark-read go out together, so either may answer first.
    EXPECT_EQ(system->unreadMessages->GetNumberOfUnreadMessagesAvailableOnServer(), 0);
    // Safe to take the last message, because the wait above ended only once the list was no longer
    // empty.
    EXPECT_EQ(system->conversations->GetConversation()->Messages().back()->Body, "We fixed your game");

    Click(inbox, "DismissButton");
    engine.Step();
    // Step turns false only now, after true at the popup: the runnable spans popup and inbox, and
    // the placement is held until the player leaves.
    EXPECT_FALSE(placement.Step()) << "closing the inbox ends the placement's runnable";
}

}  // namespace
}  // namespace support_system_test
