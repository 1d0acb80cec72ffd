// The maker's OAuth Android plug-in, as a stand-in a test steers: an OpenID Connect client over one
// scripted identity-provider account. Its object (class ClassName, handed out by the plug-in
// manager) answers "InitializeSDK", "IsInitialized", "PerformAuthentication",
// "PerformTokenExchange", "PerformTokenRefresh" (each of those four and the first with a runnable
// callback), "GetAuthorizationObject", "SetAuthorizationObject" (JSON text or null) and
// "GetUserInformation".
//
// Each step changes the authorisation state at the call and runs its callback from a thread of its
// own, as the real plug-in does; AwaitCallbacks() lets a test wait for those threads. A script per
// method says how its next calls end (success when nothing is scripted). The state carries, beside
// what the game reads, additional parameters and a registration response, as the plug-in's does.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/storage/AssetJson.h"
#include "platform/android/JavaObject.h"

namespace platform::android {

class JavaRunnable;

class OAuthPlugin {
public:
    static constexpr const char* ClassName = "com.vantrel.android.oauth.OAuthPlugin";
    // Codes of the plug-in's authorisation errors that the scripts use.
    static constexpr int kUserCanceled = 1;
    static constexpr int kNetworkError = 3;
    static constexpr int kAuthorizationOther = 1008;
    static constexpr int kInvalidGrant = 2002;

    enum class Outcome { Success, Cancelled, Failed, Silent };
    struct Step {
        Outcome outcome = Outcome::Success;
        int code = -1;  // the exception's code when Failed
        // A failed refresh: whether the earlier token response stays in the state.
        bool keepTokenResponse = true;
    };

    // The person signed in at the identity provider.
    struct Account {
        std::string subject = "108234567890123456789";
        std::string email = "ann.lee@example.com";
        std::string name = "Ann Lee";
        std::string givenName = "Ann";
        std::string familyName = "Lee";
        std::string picture = "https://images.example.com/ann.png";
        // A three-part base64url token whose payload carries the claims above.
        std::string IdToken() const;
    };

    // The current engine's plug-in.
    static OAuthPlugin& Current();
    static void DefineClasses(JavaRuntime& runtime);
    ~OAuthPlugin();

    // The next call of `method` ends as `step`; steps queue up in order.
    void Script(std::string method, Step step) { scripts_[std::move(method)].push_back(step); }
    // Blocks until every callback handed to a thread so far has run; held callbacks stay held.
    void AwaitCallbacks();
    // Held, a callback's thread starts only at the next ReleaseCallbacks(), as the consent form's
    // answers do for a run that steps its frames in lockstep. Not held by default.
    void HoldCallbacks(bool hold);
    void ReleaseCallbacks();

    Account account;
    // "GetUserInformation" answers null even when signed in.
    bool withholdUser = false;
    // Replace what "GetAuthorizationObject" and "GetUserInformation" answer (text that may not decode).
    std::optional<std::string> authorizationObjectText;
    std::optional<std::string> userInformationText;

    // Recorded: every method called, in order; the texts "SetAuthorizationObject" was given
    // (none for null); the four strings of each "InitializeSDK".
    std::vector<std::string> calls;
    std::vector<std::optional<std::string>> pushedStates;
    std::vector<std::vector<std::string>> initializations;
    int Count(std::string_view method) const;

    bool initialized() const { return initialized_; }
    // The state as the plug-in holds it, as JSON text ("null" when none).
    std::string StateText() const;

private:
    Step Next(const std::string& method);
    void Callback(const JavaArgs& args, std::size_t index, const char* method);
    void Fail(int code, std::string error);
    void SetMember(std::string_view key, engine::AssetValue value);
    void RemoveMember(std::string_view key);
    engine::AssetValue TokenResponse();
    JavaValue Handle(std::string_view method, const JavaArgs& args);

    std::map<std::string, std::deque<Step>, std::less<>> scripts_;
    bool initialized_ = false;
    std::optional<engine::AssetValue::Object> state_;
    int tokens_ = 0;
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
    bool holding_ = false;
    std::vector<std::shared_ptr<JavaRunnable>> held_;
    // Whether held_ and threads_ may hold any, set and cleared under the lock with them: a run
    // releases and awaits at every frame's start and mostly finds neither, which these tell
    // without the lock.
    std::atomic<bool> anyHeld_{false};
    std::atomic<bool> anyThreads_{false};
};

}  // namespace platform::android
