// The star tournament's flows over the shipped templates: the screens' world with requests whose
// answers the test scripts, a dialog provider that records every box, and a presenter that keeps
// the views it showed, so a test can click them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/tournaments/star/feature/FiberRunner.h"
#include "game/tournaments/star/flows/ControllerFactory.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "tests/game/tournaments/star/views/StarTournamentViewsFakes.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"

namespace startour_flows_test {

using namespace startour_screens_test;
using ST::PresentResult;
using ST::RequestPriority;

// Each request as made; each answers after `framesPerRequest` frames with the script in force
// then. A present's answer is set one frame before its coroutine ends, so a test can stop there.
class ScriptedRequests final : public ST::IStarTournamentCloudRequestFactory {
public:
    // Compared field by field, so a test can check the whole list of requests, with order and
    // priority, in one equality.
    struct Sent {
        std::string kind;
        std::string featureId;
        RequestPriority priority = RequestPriority::Default;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
    // Read when a request answers and not when it is made, so changing it between the two changes
    // the outcome of a request already under way.
    bool succeed = true;
    // Reaches the caller only while `succeed` is true; a failed request answers Unknown whatever
    // is set here.
    PresentResult presentResult = PresentResult::Presented;
    // With 0 the answer is built on the coroutine's first step; with 3 the coroutine yields three
    // times before it.
    int framesPerRequest = 0;
    // Runs on over all requests of this factory and is not reset here, so a test that reuses the
    // factory has to compare against an earlier value.
    int answered = 0;
    ST::StarTournamentResponse rows;  // the update's answer on success

    std::shared_ptr<ST::IStarTournamentCloudRequest> CreateJoinRequest() override { return Make("join", "", RequestPriority::Default); }
    // The number of stars is dropped, so tests can check that a submit was made and how urgent it
    // was, but not its amount.
    std::shared_ptr<ST::IStarTournamentCloudRequest> CreateSubmitStarsRequest(int, RequestPriority priority) override {
        return Make("submit", "", priority);
    }
    std::shared_ptr<ST::IStarTournamentPresentRequest> CreatePresentRequest(const std::string& featureId, RequestPriority priority) override {
        return Make("present", featureId, priority);
    }
    // The interface passes no priority for an update; Interactive is filled in here so that the
    // record has a value to compare.
    std::shared_ptr<ST::IStarTournamentCloudRequest> CreateUpdateResultsRequest(const std::string& featureId) override {
        return Make("update", featureId, RequestPriority::Interactive);
    }
    std::shared_ptr<ST::IStarTournamentCloudRequest> CreateGetUnclaimedInstancesRequest(RequestPriority priority) override {
        return Make("unclaimed", "", priority);
    }
    std::size_t Count(const std::string& kind) const {
        std::size_t count = 0;
        for (const Sent& s : sent) count += s.kind == kind;
        return count;
    }

private:
    // One class serves all five kinds: the present request's interface also converts to the plain
    // cloud request the other four creators return.
    class Request final : public ST::IStarTournamentPresentRequest {
    public:
        // Keeps a reference to the factory, not a share in it, so the factory must outlive any
        // request whose coroutine is still being stepped.
        Request(ScriptedRequests& script, std::string kind) : script(script), kind(std::move(kind)) {}
        // Null until Execute has stored an answer.
        std::shared_ptr<const ST::StarTournamentResponse> GetResponse() const override { return response; }
        // The cast of a null response gives null, so this too is null before the answer.
        std::shared_ptr<const ST::StarTournamentPresentResponse> GetPresentResponse() const override {
            return std::dynamic_pointer_cast<const ST::StarTournamentPresentResponse>(response);
        }
        // False both before the answer and after a failed one; a caller that needs to tell them
        // apart must look at the response.
        bool IsSuccessful() const override { return response && response->ReturnCode == ST::RM::ReturnCode(0); }
        Fibers::Coroutine Execute() override {
            for (int i = 0; i < script.framesPerRequest; ++i) co_yield nullptr;
            auto answer = std::make_shared<ST::StarTournamentPresentResponse>();
            // Assigns just the base part of the answer. The rows' own return code comes along with
            // it, which is why the code is set afterwards: in the other order `succeed` would have
            // no effect on an update.
            if (kind == "update") static_cast<ST::StarTournamentResponse&>(*answer) = script.rows;
            answer->ReturnCode = ST::RM::ReturnCode(script.succeed ? 0 : 1);
            answer->PresentResult = script.succeed ? script.presentResult : PresentResult::Unknown;
            // Stored once it is fully filled in, so GetResponse gives either null or a complete
            // answer.
            response = answer;
            // Counted after the response is stored, so a test that waits for the count finds the
            // answer in place while the awaiting flow has not yet gone on.
            ++script.answered;
            co_yield nullptr;
        }

    private:
        ScriptedRequests& script;
        std::string kind;
        std::shared_ptr<ST::StarTournamentPresentResponse> response;
    };
    // Records the request when it is made, not when it is executed, so one that is created and
    // then dropped still shows up in `sent`.
    std::shared_ptr<Request> Make(const std::string& kind, const std::string& featureId, RequestPriority priority) {
        sent.push_back(Sent{kind, featureId, priority});
        return std::make_shared<Request>(*this, kind);
    }
};

// Every box shown; a message box stays open until the test closes it, or closes at once with
// `autoClose`; the progress notices are counted as shown and closed.
class RecordingDialogs final : public IDialogViewProvider {
public:
    // Of the second button only its presence is kept, which is enough to tell a plain notice from
    // a question.
    struct Box {
        std::string title, message, button;
        bool secondButton = false;
    };
    std::vector<Box> boxes;
    int progressShown = 0;
    // Counts CloseView calls for any handle, progress notices and message boxes alike.
    int closes = 0;
    // Read when a box is shown; changing it later does not affect a box that is already open.
    bool autoClose = true;
    // A single flag for all boxes: a test that turned `autoClose` off sets this to false to let
    // the waiting flow go on.
    bool open = false;

    DialogViewHandle ShowProgressView(const std::optional<std::string>&) override {
        ++progressShown;
        return {};
    }
    // A missing text is recorded as an empty string, so the record does not tell a missing title
    // from an empty one.
    DialogViewHandle ShowMessageBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::optional<std::string>& button0, const std::optional<std::string>& button1) override {
        boxes.push_back(Box{title.value_or(""), message.value_or(""), button0.value_or(""), button1.has_value()});
        open = !autoClose;
        return {};
    }
    std::any GetViewResult(const DialogViewHandle&) const override { return {}; }
    // Leaves `open` alone, so code that closes a box itself does not end a wait on it.
    void CloseView(const DialogViewHandle&) override { ++closes; }
    // Ignores which box is meant and watches the shared flag. With `autoClose` on, the flag is
    // already false and the coroutine ends on its first step without costing a frame.
    Fibers::Coroutine WaitForClosingView(DialogViewHandle) override {
        while (open) co_yield nullptr;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const Box& box : boxes) messages.push_back(box.message);
        return messages;
    }
};

// Keeps the views it was asked to show.
class KeepingPresenter final : public view_fakes::CountingViewManager {
public:
    // Grows over the whole test; clear it before a second run, or Last can return a view from the
    // first.
    std::vector<engine::Ref<OmbrelUI::UIView>> shown;
    template <class T>
    T* Last() const {
        // Searches from the newest view back, so when the same type was shown twice the later one
        // is returned. An entry whose view is gone casts to null and is passed over.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (auto* view = dynamic_cast<T*>(it->Get())) return view;
        return nullptr;
    }
    template <class T>
    int CountOf() const {
        int count = 0;
        // A null entry fails the cast and is not counted, so the count covers views that still
        // exist.
        for (const auto& view : shown) count += dynamic_cast<T*>(view.Get()) != nullptr;
        return count;
    }

protected:
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState> state, OmbrelUI::UIView* view, OmbrelUI::OptionalViewParameters parameters) override {
        // Recorded before the base class is asked to show the view, so a view appears here even if
        // the base call returns false.
        shown.emplace_back(view);
        return CountingViewManager::ShowInstanceWith(std::move(state), view, std::move(parameters));
    }
};

// A placement's mediator over a presenter, counting the views shown through it.
class PresentingMediator final : public placements::IPlacementViewMediator {
public:
    // Holds the presenter by reference; it must live at least as long as the mediator and the
    // flows that use it.
    explicit PresentingMediator(OmbrelUI::IViewPresenter& presenter) : presenter(presenter) {}
    int GetViewShownCount() const override { return count; }
    void ResetViewShownCount() override { count = 0; }
    // Showing and closing through the mediator do nothing here; views reach the test through the
    // presenter below, and only the counter is kept.
    void ShowView(VantrelModules::ViewFramework::IView&) override {}
    void CloseAndDestroyView(VantrelModules::ViewFramework::IView&, bool) override {}
    // Ends on the first step, since there are no animations to wait for.
    Fibers::Coroutine WaitForAnimatingViews() override { co_return; }

protected:
    void IncrementViewShownCount() override { ++count; }
    OmbrelUI::IViewPresenter& Presenter() override { return presenter; }

private:
    OmbrelUI::IViewPresenter& presenter;
    int count = 0;
};

// Keeps each runnable registered.
class KeepingPlacementRegistry final : public placements::IPlacementRunnableRegistry {
public:
    using IPlacementRunnableRegistry::RegisterRunnable;
    // Kept in order of registration and without a check for duplicates, so registering twice gives
    // two entries.
    void RegisterRunnable(std::shared_ptr<placements::IPlacementRunnable> runnable) override { runnables.push_back(std::move(runnable)); }
    // Returns all runnables whatever placement or behaviour is asked for; a test cannot use this
    // registry to check the filtering.
    std::vector<std::shared_ptr<placements::IPlacementRunnable>> GetRunnables(const placements::PlacementIdentifier&,
                                                                             placements::PlacementBehavior) override {
        return runnables;
    }
    std::vector<std::shared_ptr<placements::IPlacementRunnable>> runnables;
};

// Every call makes a new object over the same domain and key. Two claims built here share nothing
// but the stored record, which is what lets a test drop one and read its data through the next.
// The immediate flush policy is asked for so that a record does not depend on a later save.
inline std::shared_ptr<ST::PendingPrizeClaim> StoredPendingClaim() {
    auto stored = std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(ST::PendingPrizeClaimData::kDomain, ST::PendingPrizeClaimData::kKey,
                                                                                VantrelModules::VantrelPrefs::FlushPolicy::Immediate);
    return std::make_shared<ST::PendingPrizeClaim>(std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<ST::PendingPrizeClaimData>>(stored));
}

// The screens' world with the flows' factory over the scripted requests and recording dialogs.
class StarTournamentFlowsWorld : public StarTournamentScreens {
public:
    // The default initialisers below have run by the time of this call, so requests, dialogs and
    // the claim runner exist when the factory takes them.
    StarTournamentFlowsWorld() { RebuildFactory(); }
    // A new factory over a new pending-claim object reading the same stored record, as after a restart.
    void RebuildFactory() {
        // Replaced before the factory is built, because the factory is handed the claim object
        // that is current at that moment.
        pendingClaim = StoredPendingClaim();
        // The factory gets the present values of these pointers. A test that replaces `activation`
        // or `rewards` must call RebuildFactory again, or the flows go on working with the old
        // ones.
        controllers = std::make_shared<ST::StarTournamentControllerFactory>(ST::ControllerFactoryServices{
            activation, viewFactory, rewards, requests, dialogs, claimRunner, groupRewards, pendingClaim, save});
    }
    // The player at `rank` among four rivals, in the results of `featureId`.
    void RanksAt(int rank, const std::string& featureId = kInstance) {
        std::vector<ST::Entry> entries;
        // Gives the player a value halfway between two steps of ten, so there is no tie. For rank
        // 2 that is 50 - 20 + 5 = 35; for rank 5 it is 5. Ranks 1 to 5 are meaningful with four
        // rivals.
        const ST::Entry me = startour_screens_test::Row("me", "d-me", 50 - rank * 10 + 5);
        // Rivals ahead of the player are lifted by ten to leave a gap. For rank 2 they get 50, 30,
        // 20 and 10, so 35 comes second; for rank 5 they get 50, 40, 30 and 20, and 5 comes last.
        for (int i = 1; i <= 4; ++i) entries.push_back(startour_screens_test::Row("r" + std::to_string(i), "d" + std::to_string(i), 50 - i * 10 + (i >= rank ? 0 : 10)));
        // The player is appended last whatever the rank, so the list is not sorted and the rank
        // has to come from the values.
        entries.push_back(me);
        ST::StarTournamentResponse response;
        response.Entries = entries;
        response.OwnEntry = me;
        response.FeatureId = featureId;
        // The same instance is named in the response and in the call, so the two agree even when a
        // test asks for results of an older instance.
        results->SetResults(response, featureId);
    }
    // Steps the fiber and the engine until `done` or a thousand frames.
    void FramesUntil(Fibers::Fiber& fiber, const std::function<bool()>& done) {
        // The condition is tested before each frame, so nothing is stepped when it already holds.
        // Running out of frames, about 17 seconds of game time, is not reported; callers check the
        // outcome themselves.
        for (int i = 0; i < 1000 && !done(); ++i) {
            // The engine goes first, so the fiber sees the state of the frame just made.
            engine.Step(1.0f / 60.0f);
            fiber.Step();
        }
    }
    void RunToEnd(Fibers::Fiber& fiber) {
        // Returns after the frame limit even if the fiber still runs, for example when it waits
        // for a click; tests that depend on the end check IsTerminated.
        FramesUntil(fiber, [&] { return fiber.IsTerminated(); });
    }

    std::shared_ptr<ScriptedRequests> requests = std::make_shared<ScriptedRequests>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<KeepingPresenter> presenter = std::make_shared<KeepingPresenter>();
    // Separate from the end flow's own fiber, so work handed to it can outlast that flow; a test
    // can stop it with Terminate.
    std::shared_ptr<ST::FiberRunner> claimRunner = std::make_shared<ST::FiberRunner>();
    // Set by RebuildFactory together with `controllers`, which uses this same object.
    std::shared_ptr<ST::PendingPrizeClaim> pendingClaim;
    std::shared_ptr<ST::StarTournamentControllerFactory> controllers;
};

}  // namespace startour_flows_test
