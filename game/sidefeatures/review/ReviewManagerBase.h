// ReviewManagerBase: when to ask the player for a review, what is stored of it, and the sequence of
// the prompt: five stars open the store page (and may offer a reward), four or fewer ask for written
// feedback that goes to user support, and closing may ask not to be asked again. A new version of
// the app asks again. The views come from the derived class.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "runtime/util/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::UserSupport {
class IUser;
class ICloudRequestFactory;
}  // namespace VantrelModules::UserSupport

namespace VantrelModules::Review {

// What the manager reads of the device and the engine; each unset member reads the real one
// (SystemInfoHelper's bundle version and identifier, engine::Application::OpenURL). Without
// reportClientError, a client error is only logged.
struct ReviewDevice {
    std::function<std::string()> bundleVersion;
    std::function<std::string()> bundleIdentifier;
    std::function<void(const std::string&)> openUrl;
    std::function<void(const std::string& errorName, const std::string& detail)> reportClientError;
};

class ReviewManagerBase : public std::enable_shared_from_this<ReviewManagerBase> {
public:
    enum class AskForReviewViewResult { FIVE_STARS = 0, FOUR_OR_LESS = 1, EXIT = 2 };
    enum class FeedbackResult { NOW = 0, NOT_NOW = 1, NEVER = 2 };
    enum class FeedbackKeyboardResult { ENTERED = 0, CANCELLED = 1 };

    // Plain stored preferences (hashed names, not signed).
    static constexpr const char* PREFS_PERSISTED_RUNS_COUNT = "ReviewManagerRunsCount";
    static constexpr const char* PREFS_LAST_ASK_TIME = "ReviewManagerLastAskTime";
    static constexpr const char* PREFS_SHOULD_ASK_AGAIN = "ReviewManagerShouldAskAgain";
    static constexpr const char* PREFS_LAST_VERSION = "ReviewManagerLastVersion";
    static constexpr std::string_view kStoreUrlPrefix = "market://details?id=";
    static constexpr std::string_view kFeedbackContext = "review";
    static constexpr std::string_view kUnreadableVersionError = "ReviewManagerVersionUnreadable";

    // Checks the version at once: a version code other than the stored one restarts the count and
    // asks again. A version text that is not a whole number counts as no version known: the stored
    // entries stay as they are and a client error is reported.
    ReviewManagerBase(std::string appleID, int askEveryNthRun, int minIntervalSeconds, std::shared_ptr<UserSupport::IUser> user,
                      std::shared_ptr<UserSupport::ICloudRequestFactory> requestFactory, ReviewDevice device = {});
    virtual ~ReviewManagerBase() = default;

    void UpdateConfig(int askEveryNthRun, int minIntervalSeconds);
    // Counts the run and, when it is time, runs the whole prompt before calling didShow(true);
    // otherwise calls didShow(false) at once. The routine keeps the manager alive (made by
    // make_shared).
    [[nodiscard]] Fibers::Coroutine MarkRun(std::function<void(bool)> didShow);
    // Counts a run and decides whether to ask now; see the steps in the source.
    bool MarkRunInternally();
    // Opens the store page and stops asking.
    void ReviewNow();
    void MaybeLater();
    void NeverReview();
    // Sends the feedback to user support with the context "review" and writes whether the service
    // accepted it (false without a request factory).
    [[nodiscard]] Fibers::Coroutine SubmitFeedbackMessage(std::string message, Fibers::EnumeratorResult<bool> sent);

    // A date-time's packed 64-bit form: ticks since 0001-01-01 in the low 62 bits, the kind (1 for
    // UTC) in the top two.
    static std::int64_t PackUtc(runtime::util::DateTime utc);
    static runtime::util::DateTime Unpack(std::int64_t packed);
    // The stored last ask time; packed 0 when absent or unreadable.
    static runtime::util::DateTime LastAskTime();

    int AskEveryNthRun() const { return askEveryNthRun; }
    int MinIntervalSeconds() const { return minIntervalSeconds; }

protected:
    // Each shows its view and waits until it closes; the routines must not outlive the manager's
    // shared owner (the sequence holds it).
    [[nodiscard]] virtual Fibers::Coroutine ShowAskForReviewView(std::function<void(AskForReviewViewResult, bool)> callback) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowRewardForReviewView() = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowAskForFeedbackView(std::function<void(FeedbackResult)> callback) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowThankYouView() = 0;
    // The keyboard: calls back with how it closed and, when entered, the text.
    [[nodiscard]] virtual Fibers::Coroutine ShowFeedbackKeyboardView(std::function<void(FeedbackKeyboardResult, std::string)> callback) = 0;
    // Told when the service did not take the feedback.
    [[nodiscard]] virtual Fibers::Coroutine ShowFeedbackFailedView() = 0;

    void ReportClientError(const std::string& errorName, const std::string& detail);

    std::string appleID;
    int askEveryNthRun = 0;
    int minIntervalSeconds = 0;
    std::shared_ptr<UserSupport::IUser> user;
    std::shared_ptr<UserSupport::ICloudRequestFactory> requestFactory;
    ReviewDevice device;

private:
    static Fibers::Coroutine Run(std::shared_ptr<ReviewManagerBase> self, std::function<void(bool)> didShow);
    static Fibers::Coroutine AskSequenceCr(std::shared_ptr<ReviewManagerBase> self);
    static Fibers::Coroutine AskFeedback(std::shared_ptr<ReviewManagerBase> self);
    static Fibers::Coroutine FeedbackEntry(std::shared_ptr<ReviewManagerBase> self);
    void CheckVersion();
};

}  // namespace VantrelModules::Review
