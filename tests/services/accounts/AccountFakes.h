// Steerable external accounts and the live-ops section for the accounts' tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/accounts/external/ExternalAccountRepository.h"

namespace accounts_test {

namespace EAS = VantrelModules::ExternalAccountsSynchronization;

// An account whose session, support and user a test sets; a login signs in `nextUser` when set.
class FakeAccount : public EAS::IExternalAccount {
public:
    explicit FakeAccount(std::string type) : type(std::move(type)) {}
    engine::EventView<> AccountLoggedOut() override { return loggedOut.View(); }
    std::string AccountType() const override { return type; }
    bool IsAccountSupportedOnPlatform() override { return supported; }
    bool HasValidUser() override { return user != nullptr; }
    bool IsInitialized() override { return initialized; }
    // Needs both the flag and a user, so a test can end the session and keep the user: with
    // `sessionValid` false and `user` set, HasValidUser still says true. A logout that drops
    // `user` makes the session invalid even though the flag stays true.
    bool IsSessionValid() override { return sessionValid && user; }
    std::shared_ptr<EAS::ExternalUser> GetUser() override { return user; }
    std::vector<EAS::ExternalUser> GetFriendsUsers() override { return friends; }
    // Counts the attempt before deciding it, so failed logins count too. Without `nextUser` the
    // old user and session flag stay untouched, and the result is false unless
    // `loginSucceedsWithoutUser` asks for a success that signs nobody in.
    Fibers::Coroutine DoLogin(Fibers::EnumeratorResult<bool> result) override {
        ++logins;
        if (nextUser) {
            user = nextUser;
            sessionValid = true;
        }
        result.Set(nextUser != nullptr || loginSucceedsWithoutUser);
        co_return;
    }
    // Records the call first, so a refused logout shows up in `logouts` as well. It doesn't raise
    // `loggedOut`; a test raises that event by hand to play a logout the account started itself.
    Fibers::Coroutine DoLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override {
        logouts.push_back("logout everywhere=" + std::string(options.LogoutEverywhere ? "true" : "false"));
        if (logoutSucceeds) user = nullptr;
        result.Set(logoutSucceeds);
        co_return;
    }
    // Behaves as DoLogout but writes another prefix into the same list, so one comparison checks
    // both the kind of logout and the order of calls.
    Fibers::Coroutine DoSilentLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override {
        logouts.push_back("silent everywhere=" + std::string(options.LogoutEverywhere ? "true" : "false"));
        if (logoutSucceeds) user = nullptr;
        result.Set(logoutSucceeds);
        co_return;
    }

    // Signs in as `id` with the token and name given.
    void SignIn(const std::string& id, std::optional<std::string> token = "token", std::optional<std::string> name = "Ann Lee") {
        // A new object on each call, so a pointer taken earlier from GetUser keeps the old values.
        user = std::make_shared<EAS::ExternalUser>();
        user->Id = id;
        user->AccessToken = std::move(token);
        user->DisplayName = std::move(name);
        user->AccountType = type;
        sessionValid = true;
    }

    std::string type;
    bool supported = true;
    bool initialized = true;
    bool sessionValid = false;
    bool loginSucceedsWithoutUser = false;
    bool logoutSucceeds = true;
    std::shared_ptr<EAS::ExternalUser> user;
    std::shared_ptr<EAS::ExternalUser> nextUser;
    std::vector<EAS::ExternalUser> friends;
    int logins = 0;
    std::vector<std::string> logouts;
    engine::Event<> loggedOut;
};

// The "AccountTypes" section as a test sets it; none when `section` is null.
class FakeAccountTypes : public EAS::AccountState::Getter {
public:
    // Starts as an empty section, not as null. Enable dereferences it, so a test that wants no
    // section must not call Enable after clearing it.
    std::shared_ptr<EAS::Configuration::ExternalAccountsSynchronizationConfiguration> section =
        std::make_shared<EAS::Configuration::ExternalAccountsSynchronizationConfiguration>();
    std::shared_ptr<EAS::Configuration::ExternalAccountsSynchronizationConfiguration> Get() override { return section; }
    // Appends without looking for an earlier entry, so calling it twice for one type leaves two
    // entries in the order of the calls.
    void Enable(const std::string& type, bool enabled = true) { section->AccountTypeConfigurations.push_back({type, enabled}); }
};

// Runs `code` on a fiber of its own to its end, a frame at a time.
inline void RunToEnd(Fibers::Coroutine code, int frames = 1000) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    // The cap turns a coroutine that never finishes into a failed assertion instead of a hanging
    // test. The assertion leaves this helper only, so the calling test carries on after it fails.
    for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
}

}  // namespace accounts_test
