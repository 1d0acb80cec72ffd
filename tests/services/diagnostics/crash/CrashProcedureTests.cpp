// The crash procedure: which failures start it, that it runs once per run, the alert's texts,
// the quit when the alert closes, and that failing attachments never stop the alert.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "tests/services/diagnostics/crash/CrashDevice.h"

using namespace crash_test;

namespace {

struct Observed {
    std::string type, message;
};

class CrashProcedureTest : public ::testing::Test {
protected:
    void Boot(CR::PlatformAlertViewText texts = PassThroughTexts(), CR::PreBootOptions options = CrashDevice::DefaultOptions()) {
        device.StartWithCrashReporting(std::move(texts), std::move(options));
        // Subscribed after the module's own handlers, so it sees what they saw.
        observed = device.Slots().scriptExceptionObserver->ScriptException().Subscribe(
            [this](const std::string& type, const std::string& message, const std::string&) { seen.push_back({type, message}); });
    }
    bool FlagSaved() { return device.Slots().repository->Container().DidCrashInCurrentSession; }

    CrashDevice device;
    engine::Subscription observed;
    std::vector<Observed> seen;
};

TEST_F(CrashProcedureTest, OnlyExceptionsAndAssertionsStartIt) {
    struct Case {
        engine::LogType kind;
        bool starts;
    };
    for (const Case c : {Case{engine::LogType::Log, false}, Case{engine::LogType::Warning, false}, Case{engine::LogType::Error, false},
                         Case{engine::LogType::Assert, true}, Case{engine::LogType::Exception, true}}) {
        seen.clear();
        Boot();
        engine::Debug::Write(c.kind, "index out of range", "  at Somewhere\n");
        EXPECT_EQ(FlagSaved(), c.starts) << engine::LogTypeName(c.kind);
        EXPECT_EQ(device.Alert().shown().size(), c.starts ? 1u : 0u) << engine::LogTypeName(c.kind);
        if (!c.starts) continue;
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, "index out of range");  // the text is both type and message
        EXPECT_EQ(seen[0].message, "index out of range");
    }
}

TEST_F(CrashProcedureTest, AnExceptionEscapingAFiberRunsItOnceAndOnlyTheFirstOfTwoCounts) {
    Boot();
    Fibers::Fiber fiber;
    auto failing = []() -> Fibers::Coroutine {
        co_yield nullptr;
        throw std::runtime_error("fiber fault");
    };
    fiber.Start(failing());
    device.running->Step();  // the fiber throws in the controller's update: an "exception" log line
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].type.find("FiberUnhandledException"), std::string::npos) << seen[0].type;
    EXPECT_TRUE(FlagSaved());
    ASSERT_EQ(device.Alert().shown().size(), 1u);
    EXPECT_EQ(device.AttachmentFiles().size(), 1u);

    // A second failure reaches nobody: no second alert, no second file.
    engine::Debug::LogException(std::logic_error("second fault"));
    device.running->Step();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(device.Alert().shown().size(), 1u);
    EXPECT_EQ(device.AttachmentFiles().size(), 1u);
    EXPECT_FALSE(device.Slots().scriptExceptionObserver->Observing());
}

TEST_F(CrashProcedureTest, AnExceptionEscapingAFrameHookGivesItsTypeAndMessage) {
    Boot();
    device.running->AddFrameHook(engine::FramePhase::Update, [] { throw std::out_of_range("no such tile"); });
    device.running->Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, "std::out_of_range");
    EXPECT_EQ(seen[0].message, "no such tile");
    EXPECT_TRUE(FlagSaved());
}

TEST_F(CrashProcedureTest, AReportThatHoldsNoExceptionObjectIsIgnored) {
    Boot();
    auto& observer = *device.Slots().scriptExceptionObserver;
    observer.OnUnhandledException(nullptr);
    observer.OnUnhandledException(std::make_exception_ptr(42));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(observer.Observing());
    EXPECT_FALSE(FlagSaved());
}

TEST_F(CrashProcedureTest, TheAlertQuitsWhetherPressedOrCancelled) {
    for (const bool press : {true, false}) {
        Boot();
        engine::Debug::LogException(std::runtime_error("boom"));
        ASSERT_TRUE(device.Alert().open());
        const platform::AlertRequest& shown = *device.Alert().open();
        EXPECT_EQ(shown.title, "The game crashed");
        EXPECT_EQ(shown.message, "The game crashed and will now close");
        EXPECT_EQ(shown.positiveButton, "Ok");
        EXPECT_FALSE(shown.negativeButton);
        device.running->StepFrames(3);
        EXPECT_FALSE(device.running->quitRequested());  // the game keeps running under the alert
        ASSERT_TRUE(press ? device.Alert().Press(0) : device.Alert().Cancel());
        device.running->Step();
        EXPECT_TRUE(device.running->quitRequested()) << (press ? "pressed" : "cancelled");
    }
}

TEST_F(CrashProcedureTest, AFailingTranslationShowsTheFixedEnglishTexts) {
    int calls = 0;
    CR::PlatformAlertViewText texts([&] { return ++calls, std::string("Title"); },
                                    [&]() -> std::string { throw std::runtime_error("no translation runtime"); },
                                    [&] { return ++calls, std::string("Button"); });
    Boot(std::move(texts));
    EXPECT_EQ(calls, 0);  // read only when the alert is shown
    engine::Debug::LogException(std::runtime_error("boom"));
    ASSERT_TRUE(device.Alert().open());
    EXPECT_EQ(device.Alert().open()->title, "Unexpected Error");
    EXPECT_EQ(device.Alert().open()->message,
              "Unfortunately an unexpected error occurred. The developers have been notified of the error. The game will now quit.");
    EXPECT_EQ(device.Alert().open()->positiveButton, "OK");
}

TEST_F(CrashProcedureTest, FailingAttachmentsAreDroppedAndTheAlertStillFollows) {
    // The attachment folder cannot exist: a plain file stands where its parent should be.
    const std::filesystem::path blocker = device.folder / "blocker";
    CrashDevice::Write(blocker, "not a folder");
    device.Start();
    device.running->application().persistentDataPath = blocker.string();
    CR::CrashReportingSystemBuilder::PreBootBuild(PassThroughTexts(), kGame, CrashDevice::DefaultOptions());
    engine::Debug::LogException(std::runtime_error("boom"));
    EXPECT_TRUE(device.Slots().repository->Container().DidCrashInCurrentSession);
    EXPECT_EQ(device.Alert().shown().size(), 1u);
    // The session parts went out before the store failed; the download URL did not.
    EXPECT_TRUE(device.Sdk().sessionProperties().count("IsShuttingDown"));
    EXPECT_FALSE(device.Sdk().sessionProperties().count("CRASH_ATTACHMENT_URL"));
}

}  // namespace
