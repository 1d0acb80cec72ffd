/*
 * Decides on each counted run whether to ask the player for a review and drives the prompt that
 * follows. MarkRun starts Run, which lets MarkRunInternally update the stored count and time and,
 * on a yes, waits for AskSequenceCr; that one branches into store page and reward, written
 * feedback, or a plain close. What must last between runs sits in four preference entries: run
 * count, last ask time, ask-again flag and last version. The constructor compares versions before
 * a run can be counted, so an update resets the count first.
 */
#include "game/sidefeatures/review/ReviewManagerBase.h"

#include "engine/console/Debug.h"
#include "engine/device/Application.h"
#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/support/model/SupportUser.h"
#include "game/support/requests/CloudRequests.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/device/info/SystemInfoHelper.h"

#include <charconv>

namespace VantrelModules::Review {

namespace {
using Prefs = ::VantrelPrefStore;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
// Bit 62 set and bit 63 clear, so a packed UTC time stays a positive number.
constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
}  // namespace

ReviewManagerBase::ReviewManagerBase(std::string appleID, int askEveryNthRun, int minIntervalSeconds, std::shared_ptr<UserSupport::IUser> user,
                                     std::shared_ptr<UserSupport::ICloudRequestFactory> requestFactory, ReviewDevice device)
    : appleID(std::move(appleID)), askEveryNthRun(askEveryNthRun), minIntervalSeconds(minIntervalSeconds), user(std::move(user)),
      requestFactory(std::move(requestFactory)), device(std::move(device)) {
    using SystemInfoHelperModule::SystemInfoHelper;
    // Filled in before CheckVersion, which calls bundleVersion at once; an empty std::function
    // would throw there. The plain name device is the moved-from parameter, hence this->.
    if (!this->device.bundleVersion) this->device.bundleVersion = &SystemInfoHelper::BundleVersion;
    if (!this->device.bundleIdentifier) this->device.bundleIdentifier = &SystemInfoHelper::BundleIdentifier;
    if (!this->device.openUrl) this->device.openUrl = &engine::Application::OpenURL;
    CheckVersion();
}

void ReviewManagerBase::CheckVersion() {
    const std::string text = device.bundleVersion();
    const std::optional<int> version = LiveVersion::ParseVersionCode(text);
    if (!version) {
        // Counting on against an unknown version is safer than restarting it on every run.
        ReportClientError(std::string(kUnreadableVersionError), "the bundle version \"" + text + "\" is not a whole number");
        return;
    }
    if (!Prefs::HasKey(PREFS_LAST_VERSION)) {
        // Kept from the first run on, so the first update is seen as one.
        Prefs::SetInt(PREFS_LAST_VERSION, *version);
        Prefs::Save();
        return;
    }
    if (Prefs::GetInt(PREFS_LAST_VERSION, *version) == *version) return;
    // Any difference counts, a lower version code too, and it also lifts an earlier NeverReview.
    // The last ask time is left alone, so the minimum interval still holds after an update.
    Prefs::SetInt(PREFS_PERSISTED_RUNS_COUNT, 0);
    Prefs::SetBool(PREFS_SHOULD_ASK_AGAIN, true);
    Prefs::SetInt(PREFS_LAST_VERSION, *version);
    Prefs::Save();
}

void ReviewManagerBase::ReportClientError(const std::string& errorName, const std::string& detail) {
    engine::Debug::LogWarning("Review prompt: " + detail);
    if (device.reportClientError) device.reportClientError(errorName, detail);
}

void ReviewManagerBase::UpdateConfig(int askEveryNthRun, int minIntervalSeconds) {
    this->askEveryNthRun = askEveryNthRun;
    this->minIntervalSeconds = minIntervalSeconds;
}

// The argument's own kind is not looked at; the UTC mark is put on regardless, so pass a UTC time.
std::int64_t ReviewManagerBase::PackUtc(DateTime utc) { return (utc.Ticks() & kTicksMask) | kUtcKind; }

DateTime ReviewManagerBase::Unpack(std::int64_t packed) {
    const std::int64_t ticks = packed & kTicksMask;
    // A damaged entry can hold more ticks than a date can; it becomes the earliest date, which
    // reads as asked long ago.
    if (ticks > DateTime::MaxTicks) return DateTime::MinValue;
    // Shifted as unsigned so that a set top bit is not smeared downwards. Top bits 01 give Utc;
    // 00, 10 and 11 give Unspecified.
    const auto kind = static_cast<std::uint64_t>(packed) >> 62 == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    return DateTime(ticks, kind);
}

DateTime ReviewManagerBase::LastAskTime() {
    const std::string text = Prefs::GetString(PREFS_LAST_ASK_TIME, "0");
    std::int64_t packed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // The whole text has to be the number: "12x" parses as 12 but stops at the x, so it falls back
    // to 0, as do an empty text and one too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) packed = 0;
    return Unpack(packed);
}

bool ReviewManagerBase::MarkRunInternally() {
    // A negative setting switches the prompt off, and runs are not counted meanwhile. With 0 or 1
    // the count is reached on the first run.
    if (askEveryNthRun < 0) return false;
    const int runs = Prefs::GetInt(PREFS_PERSISTED_RUNS_COUNT, 0) + 1;
    Prefs::SetInt(PREFS_PERSISTED_RUNS_COUNT, runs);
    bool ask = false;
    if (Prefs::GetBool(PREFS_SHOULD_ASK_AGAIN, true)) {
        const DateTime now = DateTime::UtcNow();
        // With no stored time the last ask lies at tick 0, so the interval has long passed and the
        // run count alone decides.
        const std::int64_t sinceLastAsk = now.Ticks() - LastAskTime().Ticks();
        const bool countReached = runs >= askEveryNthRun;
        const bool intervalPassed = sinceLastAsk > std::int64_t{minIntervalSeconds} * runtime::util::TimeSpan::TicksPerSecond;
        // Both must hold. With 5 runs and 86400 seconds, a fifth run one hour after the last ask
        // gives no prompt; the count goes on to 6, 7 and so on, and the first run after the full
        // day asks.
        ask = countReached && intervalPassed;
        if (ask) {
            // Stored before any view opens, so an app closed in the middle of the prompt has still
            // used up this ask.
            Prefs::SetInt(PREFS_PERSISTED_RUNS_COUNT, 0);
            Prefs::SetString(PREFS_LAST_ASK_TIME, std::to_string(PackUtc(now)));
        }
    }
    Prefs::Save();
    return ask;
}

void ReviewManagerBase::ReviewNow() {
    device.openUrl(std::string(kStoreUrlPrefix) + device.bundleIdentifier());
    // The flag goes off once the page has been requested; whether a review was written is not
    // known here.
    NeverReview();
}

void ReviewManagerBase::MaybeLater() {
    // Only the count restarts, so the next ask takes another askEveryNthRun runs; the ask-again
    // flag is untouched.
    Prefs::SetInt(PREFS_PERSISTED_RUNS_COUNT, 0);
    Prefs::Save();
}

void ReviewManagerBase::NeverReview() {
    Prefs::SetBool(PREFS_SHOULD_ASK_AGAIN, false);
    Prefs::Save();
}

Fibers::Coroutine ReviewManagerBase::MarkRun(std::function<void(bool)> didShow) { return Run(shared_from_this(), std::move(didShow)); }

// Static, with the owner taken by value: a coroutine keeps its parameters in its frame, so the
// manager lives across each co_yield.
Fibers::Coroutine ReviewManagerBase::Run(std::shared_ptr<ReviewManagerBase> self, std::function<void(bool)> didShow) {
    if (!self->MarkRunInternally()) {
        if (didShow) didShow(false);
        co_return;
    }
    auto sequence = AskSequenceCr(self);
    co_yield std::move(sequence);
    if (didShow) didShow(true);
}

Fibers::Coroutine ReviewManagerBase::AskSequenceCr(std::shared_ptr<ReviewManagerBase> self) {
    // Shared between this routine and the callback. The starting value makes a view that closes
    // without calling back count as EXIT with the box unticked.
    auto answer = std::make_shared<std::pair<AskForReviewViewResult, bool>>(AskForReviewViewResult::EXIT, false);
    auto ask = self->ShowAskForReviewView([answer](AskForReviewViewResult result, bool dontAskAgain) { *answer = {result, dontAskAgain}; });
    co_yield std::move(ask);
    if (answer->first == AskForReviewViewResult::FIVE_STARS) {
        // Comes before the reward view, so asking has stopped even if the app closes while the
        // reward is shown.
        self->ReviewNow();
        auto reward = self->ShowRewardForReviewView();
        co_yield std::move(reward);
    } else if (answer->first == AskForReviewViewResult::FOUR_OR_LESS) {
        auto feedback = AskFeedback(self);
        co_yield std::move(feedback);
    } else {
        // The box is stored in this branch only; the other two settle the flag through ReviewNow
        // or AskFeedback.
        Prefs::SetBool(PREFS_SHOULD_ASK_AGAIN, !answer->second);
        Prefs::Save();
    }
}

Fibers::Coroutine ReviewManagerBase::AskFeedback(std::shared_ptr<ReviewManagerBase> self) {
    auto choice = std::make_shared<FeedbackResult>(FeedbackResult::NOT_NOW);
    auto ask = self->ShowAskForFeedbackView([choice](FeedbackResult result) { *choice = result; });
    co_yield std::move(ask);
    if (*choice == FeedbackResult::NOW) {
        auto entry = FeedbackEntry(self);
        co_yield std::move(entry);
        // Reached when the entry routine ends, whether the text was sent, refused or cancelled.
        self->NeverReview();
    } else if (*choice == FeedbackResult::NOT_NOW) {
        self->MaybeLater();
    } else {
        self->NeverReview();
    }
}

Fibers::Coroutine ReviewManagerBase::FeedbackEntry(std::shared_ptr<ReviewManagerBase> self) {
    auto closed = std::make_shared<std::pair<FeedbackKeyboardResult, std::string>>(FeedbackKeyboardResult::CANCELLED, "");
    auto keyboard = self->ShowFeedbackKeyboardView([closed](FeedbackKeyboardResult result, std::string text) { *closed = {result, std::move(text)}; });
    co_yield std::move(keyboard);
    if (closed->first != FeedbackKeyboardResult::ENTERED) co_return;
    // The thanks wait for the service's answer, so a lost message is not thanked for.
    Fibers::EnumeratorResult<bool> sent(false);
    auto submit = self->SubmitFeedbackMessage(closed->second, sent);
    co_yield std::move(submit);
    if (sent.value()) {
        auto thanks = self->ShowThankYouView();
        co_yield std::move(thanks);
    } else {
        auto failed = self->ShowFeedbackFailedView();
        co_yield std::move(failed);
    }
}

Fibers::Coroutine ReviewManagerBase::SubmitFeedbackMessage(std::string message, Fibers::EnumeratorResult<bool> sent) {
    // Set first, so the return without a factory reads as not sent.
    sent.Set(false);
    if (!requestFactory) co_return;
    auto request = requestFactory->Create<UserSupport::SubmitCloudRequestWithContext>();
    request->MessageData.Message = std::move(message);
    request->MessageData.Name = user ? user->Name() : std::nullopt;
    request->MessageData.Context = std::string(kFeedbackContext);
    auto execute = request->Execute();
    co_yield std::move(execute);
    // A request that ended without a response counts as not sent.
    sent.Set(request->GetResponse() && request->GetResponse()->WasSuccessful());
}

}  // namespace VantrelModules::Review
