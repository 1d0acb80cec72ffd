// Neighbours of the synchronisation triggers and the settings chooser screens: a play flow, the
// life-cycle events, the store launcher and platform logins, and views that record what they were
// told and let a test press their buttons.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/sync/UserSettingsProvider.h"
#include "tests/game/screens/tutorials/saga/SagaTutorialFakes.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"

namespace sync_test {

namespace USP = VantrelModules::UserSettingsProvider;

// A play flow as the full-screen manager sees it, and the life-cycle events a test raises.
using PlayFlow = saga_tutorials_test::HookOnlyFlow;
using FakeLifeCycle = usersettings_test::FakeLifeCycle;

class RecordingStoreLauncher final : public USP::IStoreLauncher {
public:
    void OpenCurrentStore() override { ++opened; }
    int opened = 0;
};

class FixedPlatformLogins final : public USP::IAccountPlatformLogins {
public:
    explicit FixedPlatformLogins(std::set<std::string> platforms) : platforms(std::move(platforms)) {}
    bool IsLoggedInToPlatform(const std::string& platform) override { return platforms.contains(platform); }
    std::set<std::string> platforms;
};

// What the views were told, in order, by every view of one test.
struct ViewJournal {
    std::vector<std::string> lines;
};

// A view that is no scene object: it records Initialize and Close, and a test raises its events.
template <class Interface>
class RecordingView : public Interface {
public:
    RecordingView(std::string name, std::shared_ptr<ViewJournal> journal) : name(std::move(name)), journal(std::move(journal)) {}
    engine::GameObject* gameObject() const override { return nullptr; }
    void Close() override { journal->lines.push_back(name + " closed"); }

protected:
    void Record(const std::string& line) { journal->lines.push_back(name + " " + line); }
    std::string name;
    std::shared_ptr<ViewJournal> journal;
};

class QuitView final : public RecordingView<USP::IUserSettingsProviderApplicationQuitView> {
public:
    using RecordingView::RecordingView;
    engine::EventView<> OnAcceptClicked() override { return accept; }
    engine::Event<> accept;
};

class LoginView final : public RecordingView<USP::IUserSettingsProviderSecondaryLoginView> {
public:
    using RecordingView::RecordingView;
    engine::EventView<> OnShowDiffClicked() override { return showDiff; }
    void Initialize(const std::string& externalAccountType) override { Record("shows " + externalAccountType); }
    engine::Event<> showDiff;
};

class IncompatibilityView final : public RecordingView<USP::IUserSettingsProviderIncompatibilityView> {
public:
    using RecordingView::RecordingView;
    engine::EventView<> OnUpdateGameClicked() override { return update; }
    engine::EventView<> OnCloseClicked() override { return close; }
    void Initialize(const std::string& currentVersion, const std::string& minVersion) override {
        Record("shows app " + currentVersion + " needs " + minVersion);
    }
    engine::Event<> update;
    engine::Event<> close;
};

class DiffView final : public RecordingView<USP::IUserSettingsProviderSettingsDiffView> {
public:
    using RecordingView::RecordingView;
    engine::EventView<> OnCloseClicked() override { return close; }
    engine::EventView<> OnConfirmClicked() override { return confirm; }
    void Initialize(const std::string& localChanges, const std::string& remoteChanges) override {
        Record("shows local [" + localChanges + "] remote [" + remoteChanges + "]");
    }
    engine::Event<> close;
    engine::Event<> confirm;
};

// Makes a new recording view per call and keeps them all, the latest last.
class RecordingAssetModel final : public USP::IAssetModel {
public:
    USP::IUserSettingsProviderApplicationQuitView* CreateUserSettingsProviderApplicationQuitView() override {
        return Keep(quitViews, "quit");
    }
    USP::IUserSettingsProviderSecondaryLoginView* CreateUserSettingsProviderSecondaryLoginView() override {
        return Keep(loginViews, "login");
    }
    USP::IUserSettingsProviderIncompatibilityView* CreateUserSettingsProviderIncompatibilityView() override {
        return Keep(incompatibilityViews, "incompatibility");
    }
    USP::IUserSettingsProviderSettingsDiffView* CreateUserSettingsProviderSettingsDiffView() override { return Keep(diffViews, "diff"); }

    std::shared_ptr<ViewJournal> journal = std::make_shared<ViewJournal>();
    std::vector<std::unique_ptr<QuitView>> quitViews;
    std::vector<std::unique_ptr<LoginView>> loginViews;
    std::vector<std::unique_ptr<IncompatibilityView>> incompatibilityViews;
    std::vector<std::unique_ptr<DiffView>> diffViews;

private:
    template <class View>
    View* Keep(std::vector<std::unique_ptr<View>>& views, const std::string& name) {
        views.push_back(std::make_unique<View>(name, journal));
        return views.back().get();
    }
};

}  // namespace sync_test
