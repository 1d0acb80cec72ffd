// The commands that show views: the rewarded-video tests' outcome boxes and deleting the cloud
// user, over the game's shipped message box and progress notice.
#include "tests/game/boot/dialogs/DialogsTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "game/boot/devtools/commands/GameConsoleCommands.h"
#include "runtime/json/JsonSerializer.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/boot/devtools/commands/CommandFakes.h"
#include "tests/services/web/api/ApiFakes.h"

namespace devcmd_test {
namespace {

namespace Api = VantrelModules::VantrelCloud::Api;
using VantrelModules::Foundation::ManagerRepository;

// Answers as RecordingRunner does, once `holding` is false.
struct HeldRunner : webapi_test::RecordingRunner {
    // Read again each time the fiber resumes, so a test can start a request, look at the views,
    // and then let it go by clearing this between frames.
    bool holding = false;
    // The base runner is not called until the hold ends, so while held the request has neither an
    // answer nor a result in its target. With `holding` false from the start the loop is skipped
    // and the base runner is called at once.
    Fibers::Coroutine ExecuteRequest(std::string endpoint, VantrelModules::JSON::JsonValue body, webapi_test::RM::RequestPriority priority,
                                     webapi_test::RM::AuthenticationMode mode, webapi_test::RM::ResponseTarget target) override {
        while (holding) co_yield nullptr;
        Fibers::Coroutine answering = RecordingRunner::ExecuteRequest(std::move(endpoint), std::move(body), priority, mode, std::move(target));
        // Yielding the nested coroutine hands it to whatever drives this one, so the base runner's
        // steps run as part of the same request.
        co_yield std::move(answering);
    }
};

// Base order matters: the dialogs base is built before the registry base and destroyed after it,
// so the repository is emptied while the dialogs' view manager still exists.
class CommandViewsTest : public dialogs_test::ShippedDialogsTest, public CommandRegistry {
protected:
    CommandViewsTest() {
        JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(scope.Get());
        // The deleter does nothing because the repository only borrows this raw pointer. An
        // ordinary shared_ptr would delete a manager it does not own.
        ManagerRepository::Register(std::shared_ptr<OmbrelUI::UIViewManager>(manager, [](OmbrelUI::UIViewManager*) {}));
        // The explicit type argument files the recording fake under the interface. Left to
        // deduction, it would be filed under RecordingAds.
        ManagerRepository::Register<Fablewick::DevTools::IRewardedVideoPresenter>(ads);
        ManagerRepository::Register<Api::IRequestFactory>(std::make_shared<Api::RequestFactory>(runner));
        FillDispatcher();
    }
    ~CommandViewsTest() override {
        // Fibers end first, while the ads, the runner and the views they may be using are still
        // alive; members and bases are destroyed only after this body.
        Fibers::FiberCtrl::TerminateAll();
        JsonSerializer::Reset();
    }

    // The views on the stack, top first, as "<class>: <title> | <message> | <button>".
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        // The highest index is the top of the stack, so counting down gives the top view first.
        for (int i = manager->StackCount() - 1; i >= 0; --i) {
            OmbrelUI::IUIView* view = manager->GetAtIndex(i);
            if (auto* box = dynamic_cast<menus::MessageBoxView*>(view))
                shown.push_back("box: " + TextAt(*box, "Dialog/Title") + " | " + TextAt(*box, "Message") + " | " + TextAt(*box, "Button0/Title"));
            else if (dynamic_cast<menus::ProgressView*>(view))
                shown.push_back("progress: " + TextAt(*view, "Title"));
            else
                shown.push_back("other");
        }
        return shown;
    }
    // Frames until the pool has nothing running. A response is decoded on a worker thread, so a
    // frame that finds it unfinished waits a little for that thread.
    void RunPool(int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            // The first eleven frames run without a pause, enough for work that needs no thread.
            // Later frames sleep 100 microseconds each, so the default limit gives a worker about
            // two seconds in all.
            if (i > 10) std::this_thread::sleep_for(std::chrono::microseconds(100));
            bool running = false;
            // The pool's list can hold null entries and ended fibers; neither counts as running.
            for (const auto& fiber : Fibers::FiberCtrl::Pool().Running()) running = running || (fiber && !fiber->IsTerminated());
            if (!running) return;
        }
        // This failure is not fatal: the caller goes on to its own checks, which then show what
        // state the views were left in.
        ADD_FAILURE() << "the pool was still running after " << limit << " frames";
    }

    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    std::shared_ptr<HeldRunner> runner = std::make_shared<HeldRunner>();
};

TEST_F(CommandViewsTest, RewardedVideoTestsShowTheirOutcome) {
    struct Case {
        const char* line;
        bool completed;
        std::string call;
        std::string box;
    };
    // Both outcomes are run for both commands because each command words its box differently: the
    // same skipped video reads "Video completed: False" in one and "Completed: False" in the
    // other.
    const Case cases[] = {
        {"AdTest.ShowRewardedVideo", true, "ShowRewardedVideo 'Debug' '' 0", "box: Rewarded Video | Video completed: True | OK"},
        {"AdTest.ShowRewardedVideo", false, "ShowRewardedVideo 'Debug' '' 0", "box: Rewarded Video | Video completed: False | OK"},
        {"AdTest.FetchAndShowRewardedVideo", true, "FetchAndShowRewardedVideo 'Debug' '' 0 10", "box: Video completed | Completed: True | OK"},
        {"AdTest.FetchAndShowRewardedVideo", false, "FetchAndShowRewardedVideo 'Debug' '' 0 10",
         "box: Video completed | Completed: False | OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(c.completed ? " completed" : " skipped"));
        ads->log.clear();
        ads->completed = c.completed;
        EXPECT_TRUE(dispatcher.Execute(c.line));
        EXPECT_TRUE(Shown().empty()) << "nothing shown before the video ends";
        RunPool();
        Frames(3);
        EXPECT_EQ(ads->log, (Log{c.call}));
        // Fatal on a mismatch because the next line takes index 0 and casts by reference, which
        // would throw if the view there were not a message box.
        ASSERT_EQ(Shown(), (std::vector<std::string>{c.box}));
        dynamic_cast<menus::MessageBoxView&>(*manager->GetAtIndex(0)).Button0Clicked();
        // Gives the clicked box time to leave the stack; the next case begins by expecting it
        // empty.
        Frames(30);
    }
}

TEST_F(CommandViewsTest, DeleteCloudUserShowsProgressThenAnyError) {
    struct Case {
        const char* name;
        std::string answer;
        std::vector<std::string> after;
    };
    // A return code of 0 leaves no view behind. With -4 the answer's errorInfo becomes the message
    // of an error box.
    const Case cases[] = {
        {"deleted", R"({"returnCode":0,"errorInfo":"","time":1700000000})", {}},
        {"refused", R"({"returnCode":-4,"errorInfo":"User not found","time":1700000000})", {"box: Error | User not found | Ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner->calls.clear();
        runner->answer = c.answer;
        EXPECT_TRUE(dispatcher.Execute("DeleteCloudUser"));
        Frames(3);
        // Fatal because the following lines index the first call.
        ASSERT_EQ(runner->calls.size(), 1u);
        EXPECT_EQ(runner->calls[0].endpoint, "/users/v1/delete");
        EXPECT_EQ(static_cast<int>(runner->calls[0].priority), 100);
        RunPool();
        Frames(30);
        EXPECT_EQ(Shown(), c.after) << "the progress notice closes when the request ends";
        // Goes from the top down so that a view leaving the stack does not shift the indices still
        // to be visited. In the "deleted" case the stack is empty and the loop does nothing.
        for (int i = manager->StackCount() - 1; i >= 0; --i)
            if (auto* box = dynamic_cast<menus::MessageBoxView*>(manager->GetAtIndex(i))) box->Button0Clicked();
        Frames(30);
    }
}

TEST_F(CommandViewsTest, TheProgressNoticeStaysWhileTheRequestRuns) {
    // Set before the command runs, so the request is held from its first step and cannot finish
    // within the five frames below.
    runner->holding = true;
    EXPECT_TRUE(dispatcher.Execute("DeleteCloudUser"));
    Frames(5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"progress: Deleting CloudUser"}));
    runner->holding = false;
    RunPool();
    Frames(30);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace devcmd_test
