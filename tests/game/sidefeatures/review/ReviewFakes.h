// A review manager whose views answer from a script and record what was shown, on a fresh engine
// (its stored preferences in memory) and a manual UTC clock.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/sidefeatures/review/ReviewManagerBase.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace review_test {

using VantrelModules::Review::ReviewDevice;
using VantrelModules::Review::ReviewManagerBase;
using Ask = ReviewManagerBase::AskForReviewViewResult;
using Feedback = ReviewManagerBase::FeedbackResult;
using Keyboard = ReviewManagerBase::FeedbackKeyboardResult;

// What the scripted views answer.
struct Script {
    // The defaults close the ask view with the box off, an answer that leaves ShouldAskAgain true,
    // so an unscripted manager can ask again on later runs. Arguments follow the order of the
    // views, so a script may stop at the last answer it needs: {Ask::FOUR_OR_LESS, false,
    // Feedback::NEVER} does not reach the keyboard.
    Script(Ask ask = Ask::EXIT, bool dontAskAgain = false, Feedback feedback = Feedback::NOT_NOW, Keyboard keyboard = Keyboard::CANCELLED,
           std::string text = {})
        : ask(ask), dontAskAgain(dontAskAgain), feedback(feedback), keyboard(keyboard), text(std::move(text)) {}
    Ask ask;
    bool dontAskAgain;
    Feedback feedback;
    Keyboard keyboard;
    std::string text;
};

// Each view answers its callback inside the coroutine body and finishes without suspending, so
// stepping the fiber by hand gets through the whole sequence with no frames and no input.
class ScriptedReviewManager final : public ReviewManagerBase {
public:
    using ReviewManagerBase::ReviewManagerBase;
    Script script;
    // Names in the order the views opened, kept across runs of the same manager; an empty list
    // means that no view was shown.
    std::vector<std::string> shown;

protected:
    Fibers::Coroutine ShowAskForReviewView(std::function<void(Ask, bool)> callback) override {
        shown.push_back("ask");
        callback(script.ask, script.dontAskAgain);
        co_return;
    }
    Fibers::Coroutine ShowRewardForReviewView() override {
        shown.push_back("reward");
        co_return;
    }
    Fibers::Coroutine ShowAskForFeedbackView(std::function<void(Feedback)> callback) override {
        shown.push_back("feedback");
        callback(script.feedback);
        co_return;
    }
    Fibers::Coroutine ShowThankYouView() override {
        shown.push_back("thanks");
        co_return;
    }
    Fibers::Coroutine ShowFeedbackKeyboardView(std::function<void(Keyboard, std::string)> callback) override {
        shown.push_back("keyboard");
        callback(script.keyboard, script.text);
        co_return;
    }
    Fibers::Coroutine ShowFeedbackFailedView() override {
        shown.push_back("failed");
        co_return;
    }
};

struct ReviewFixture {
    // 2026-03-01 00:00:00 UTC.
    static constexpr std::int64_t kStart = 639079200000000000LL;

    // Builds a manager on the current engine's preferences. Construction already compares the
    // version with the stored one, so making a manager can reset the count. The callbacks keep a
    // pointer to this fixture, which must outlive the manager. Without factory and user, entered
    // feedback ends in the failed view.
    std::shared_ptr<ScriptedReviewManager> Make(int everyNthRun, int minIntervalSeconds, std::string version = "7",
                                                std::shared_ptr<VantrelModules::UserSupport::ICloudRequestFactory> factory = nullptr,
                                                std::shared_ptr<VantrelModules::UserSupport::IUser> user = nullptr) {
        ReviewDevice device;
        device.bundleVersion = [version] { return version; };
        device.bundleIdentifier = [] { return std::string("com.example.fablewick"); };
        device.openUrl = [this](const std::string& url) { opened.push_back(url); };
        device.reportClientError = [this](const std::string& name, const std::string&) { errors.push_back(name); };
        return std::make_shared<ScriptedReviewManager>("1234", everyNthRun, minIntervalSeconds, std::move(user), std::move(factory), device);
    }

    // Runs MarkRun to its end; true when it asked.
    static bool MarkRunOnce(ReviewManagerBase& manager) {
        bool didShow = false;
        // Nothing else advances a manual fiber, and the loop has no limit: a view that waited for
        // an outside event would hang here.
        Fibers::Fiber fiber(manager.MarkRun([&didShow](bool shown) { didShow = shown; }), Fibers::FiberBucket::Manual);
        while (!fiber.IsTerminated()) fiber.Step();
        return didShow;
    }

    static int RunsCount() { return VantrelPrefStore::GetInt(ReviewManagerBase::PREFS_PERSISTED_RUNS_COUNT, 0); }
    // A missing entry reads as true, so a device with nothing stored may be asked.
    static bool ShouldAskAgain() { return VantrelPrefStore::GetBool(ReviewManagerBase::PREFS_SHOULD_ASK_AGAIN, true); }

    engine::Engine engine;
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(kStart);
    // Members are built in declaration order, so the clock exists before it is installed here.
    runtime::util::ScopedDeviceClock installed{clock};
    std::vector<std::string> opened;
    std::vector<std::string> errors;
};

}  // namespace review_test
