// The consent-form SDK of the current run: the consent status, the consent-information update, the
// form's load and show. Like the real one it answers on a thread of its own and keeps the status
// between runs; a test steers the
// answers through the script and may hold the player's answer until it calls Dismiss().
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::ads {

struct FormError {
    int code = 0;
    std::string message;
};

enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// A loaded form; shown once.
class ConsentForm {
public:
    explicit ConsentForm(int id) : id(id) {}
    const int id;
};

struct ConsentScript {
    // The status that the update reports (and keeps).
    ConsentStatus statusAfterUpdate = ConsentStatus::Required;
    // The status once the player has answered the form.
    ConsentStatus statusAfterDismiss = ConsentStatus::Obtained;
    std::optional<FormError> updateError, loadError, dismissError;
    // The player answers only when the test calls Dismiss().
    bool holdDismissal = false;
    // Answers on the calling thread instead of a worker thread.
    bool answerOnCallingThread = false;
};

class ConsentFormSdk {
public:
    using ErrorCallback = std::function<void(std::optional<FormError>)>;
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

    ConsentFormSdk() = default;
    ~ConsentFormSdk();
    ConsentFormSdk(const ConsentFormSdk&) = delete;
    ConsentFormSdk& operator=(const ConsentFormSdk&) = delete;

    // The run's SDK, made on first use in the current engine run.
    static ConsentFormSdk& Current();

    // Set before the calls it steers.
    void SetScript(ConsentScript value);
    void SetStatus(ConsentStatus value) { status.store(static_cast<int>(value)); }

    // For the main thread: like the real SDK it keeps the status for the next run (in the engine's
    // stored preferences, under kStatusKey), written as it is read.
    int GetConsentStatus();
    static constexpr const char* kStatusKey = "ConsentFormSdk.ConsentStatus";
    void RequestConsentInfoUpdate(ConsentRequestParameters parameters, ErrorCallback callback);
    void LoadForm(LoadCallback callback);
    void Show(std::shared_ptr<ConsentForm> form, ErrorCallback onDismissed);

    // Answers a held form; false when none is showing.
    bool Dismiss();
    // Waits until every answer so far has been given (joins the worker threads); held answers
    // stay held.
    void WaitForAnswers();
    // Held, an answer's thread starts only at the next ReleaseAnswers(). A run that steps its
    // frames in lockstep releases them at each frame's start and then waits for them, so the frame
    // an answer comes in does not hang on how fast its thread ran. Answers are not held by default.
    void HoldAnswers(bool hold);
    // Starts the threads of the answers held so far.
    void ReleaseAnswers();
    // "requestConsentInfoUpdate(underAge=false)", "loadForm()", "show(1)" in call order.
    std::vector<std::string> Calls() const;
    int FormsShown() const { return formsShown.load(); }

private:
    void Answer(std::function<void()> work);
    ConsentScript ScriptCopy() const;
    void Record(std::string call);

    mutable std::mutex mutex;
    ConsentScript script;
    std::vector<std::string> calls;
    std::vector<std::thread> threads;
    bool holding = false;
    std::vector<std::function<void()>> held;
    // Whether held and threads may hold any, set and cleared under the lock with them: a run
    // releases and waits at every frame's start and mostly finds neither, which these tell
    // without the lock.
    std::atomic<bool> anyHeld{false};
    std::atomic<bool> anyThreads{false};
    ErrorCallback heldDismissal;
    std::atomic<int> status{0};
    std::atomic<int> formsShown{0};
    int nextFormId = 0;
    int savedStatus = 0;
    friend struct ConsentFormSdkSlot;
};

}  // namespace platform::ads
