// Recording stand-ins of the play flow's neighbours: the lives manager and device tier, a scripted
// game (IPlayLevel) and caller context, a scripted start-view controller, a full-screen manager
// that notes its changes, and the fixture that runs a flow on a manual fiber. Everything they are
// asked is written to one shared log, so a test compares the whole order at once.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/core/ControllerFactory.h"
#include "game/flow/core/CorePlayFlow.h"
#include "game/flow/core/PlayFlowFactory.h"
#include "game/flow/core/NormalLivesChecker.h"
#include "game/screens/flows/FullScreenManager.h"
#include "runtime/util/time/DeviceClock.h"
#include "tests/core/fibers/FiberTestSupport.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "services/diagnostics/crash/CrashRepository.h"
#include "services/diagnostics/tiers/DeviceTier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flow_test {

using namespace VantrelModules::PuzzleCore::LevelPlaying;
using Fibers::Coroutine;
using Fibers::EnumeratorResult;
using Log = std::vector<std::string>;

inline const char* Name(LevelEndState s) { return ToString(s); }

// Lives and unlimited seconds set by tests; every UseLifeIfNotUnlimited is noted with its tag.
class RecordingLivesManager final : public ILivesManager {
public:
    explicit RecordingLivesManager(Log* log) : log(log) {}
    // Looks at the lives alone. With no lives and 60 unlimited seconds, both this and
    // HasUnlimitedLives answer true, and it is up to the caller to weigh them.
    bool IsOutOfLives() const override { return lives < 1; }
    bool HasUnlimitedLives() const override { return GetTimeLeftForInfiniteLives() > 0; }
    int GetTimeLeftForInfiniteLives() const override { return unlimitedSeconds; }
    // The tag is noted even when no life is taken, so a log entry alone doesn't prove that the
    // count went down. With 5 lives and no unlimited time 4 remain; with 60 unlimited seconds it
    // stays at 5. There is no floor: a use at 0 gives -1, which still counts as out of lives.
    void UseLifeIfNotUnlimited(const std::string& analyticsTag) override {
        tags.push_back(analyticsTag);
        log->push_back("UseLife '" + analyticsTag + "'");
        if (unlimitedSeconds < 1) --lives;
    }

    Log* log;
    int lives = 5;
    int unlimitedSeconds = 0;
    std::vector<std::string> tags;
};

// The crash module's answer for the previous run, set by the test.
class FixedCrashReporter final : public VantrelModules::CrashReporting::ICrashReporter {
public:
    bool DidCrashInLastSession() override { return crashedLastSession; }
    bool crashedLastSession = false;
};

// A tier known from the start; choosing one by hand only records it (nothing quits).
class FixedDeviceTier final : public IDeviceTier {
public:
    engine::EventView<const VantrelModules::TieredPerformance::Tier&> TierChanged() override { return tierChanged; }
    VantrelModules::TieredPerformance::Tier GetTier() override { return tier; }
    // Changes the tier in place and raises no event, so a test that wants listeners told has to
    // raise tierChanged itself.
    void SetTierAndQuit(VantrelModules::TieredPerformance::Tier::TierType chosen) override { tier.CurrentTier = chosen; }
    void UseDefaultTierAndQuit() override { SetTierAndQuit(VantrelModules::TieredPerformance::Tier::TierType::None); }

    VantrelModules::TieredPerformance::Tier tier{VantrelModules::TieredPerformance::Tier::TierType::Normal, VantrelModules::TieredPerformance::DeviceToTierMappingInfo::NoMapping, 0, ""};
    engine::Event<const VantrelModules::TieredPerformance::Tier&> tierChanged;
};

// Open for tests of features whose statistics add their own side to it.
class FakeStats : public ILevelSessionStats {
public:
    std::string LevelGuid() const override { return guid; }
    void SetLevelGuid(std::string g) override { guid = std::move(g); }
    std::int32_t Score() const override { return 0; }
    std::int32_t Stars() const override { return 0; }
    std::int32_t IngameBoostersUsed() const override { return 0; }
    std::int32_t PresentsCollected() const override { return 0; }
    bool FreebiePaid() const override { return false; }
    bool FreebieVideoWatched() const override { return false; }
    std::string FreebieType() const override { return {}; }
    std::int32_t MovesLeftBeforeAftermath() const override { return 0; }
    // One of the few numbers here that is not fixed at zero. ScriptedPlayLevel writes it at the
    // end of each play.
    std::int32_t MovesUsed() const override { return movesUsed; }
    std::int32_t GoalPiecesCollected() const override { return 0; }
    std::int32_t Shuffles() const override { return 0; }
    std::int32_t DeadMoves() const override { return 0; }
    // A reference to the map itself, so what the caller writes into it stays in these statistics.
    std::map<std::string, std::int32_t>& GoalAmountsLeft() override { return goals; }
    const std::vector<LevelReward>& RewardsCollected() const override { return rewards; }
    LevelEndState EndState() const override { return endState; }
    void SetEndState(LevelEndState s) override { endState = s; }
    std::int32_t GetMovesAddedBySource(std::string_view) const override { return 0; }

    std::string guid;
    int movesUsed = 0;
    std::map<std::string, std::int32_t> goals;
    std::vector<LevelReward> rewards;
    // Stays Undetermined until somebody calls SetEndState; the scripted game leaves that to the
    // flow and doesn't copy its own result here.
    LevelEndState endState = LevelEndState::Undetermined;
};

// One attempt of the script: the end results of its plays in order (the first, then one after
// each continue taken), the continue offers' results in order, and the moves it makes.
struct AttemptScript {
    // An attempt that is lost, continued once and then won needs two plays and one continue: the
    // loss, the taken offer, the win. The two lists are read by separate counters, so each must be
    // in its own order.
    std::vector<LevelEndResult> plays;
    std::vector<KeepPlayingResult> continues;
    int moves = 1;
};

// The common script: a single play with this result and no continue offers.
// Ends(LevelEndState::Completed) is also what the game falls back on when no script is left.
inline AttemptScript Ends(LevelEndState state, int moves = 1) { return AttemptScript{{LevelEndResult(state, false)}, {}, moves}; }

// The game: plays attempts as scripted, one frame per play and per continue offer, moving the
// device clock on by the seconds set.
class ScriptedPlayLevel : public IPlayLevel {
public:
    ScriptedPlayLevel(Log* log, runtime::util::ManualDeviceClock* clock) : log(log), clock(clock) {}

    engine::EventView<std::int32_t> MovesUsed() override { return movesUsed_; }
    LevelInformation GetLevelInformation() override { return information; }
    void Initialize(const levels::LevelProxy&, std::shared_ptr<IPlayFlowContext>) override { log->push_back("Initialize"); }
    void CreateViews(std::shared_ptr<ILevelStartInfo> levelStartInfo) override {
        // The number is the place of the start info among those made here, so #0 is the first. It
        // lets a test see that the views were built from the info it expects; an info from
        // elsewhere shows as #-1.
        log->push_back("CreateViews #" + std::to_string(IndexOf(levelStartInfo)));
    }
    void DestroyViews() override { log->push_back("DestroyViews"); }
    // Begins the next script and must come before any play: it makes the statistics that Play
    // writes to and sets both counters back, so that the new script is read from its start. With
    // no script left, the attempt is completed in one move.
    LevelAttemptInfo StartAttempt() override {
        log->push_back("StartAttempt");
        // The script is copied out before it is popped, as the entry at the front ends with the
        // pop.
        current_ = attempts.empty() ? Ends(LevelEndState::Completed) : attempts.front();
        if (!attempts.empty()) attempts.pop_front();
        play_ = 0;
        continue_ = 0;
        // New statistics for each attempt, so those handed out for an earlier one keep their
        // numbers. A newStats function must not return null, because Play writes to the result
        // unchecked.
        stats_ = newStats ? newStats() : std::make_shared<FakeStats>();
        LevelAttemptInfo info;
        // Counts up before use: the first attempt has seed 1 and the next 2, which lets a test
        // tell attempts apart.
        info.LevelSeed = ++seed;
        return info;
    }
    // The coroutine works through a bare pointer to this object, so the game must live until it
    // has finished. The same holds for the continue offer and the out-of-lives view.
    Coroutine PlayUntilImmediateEndState(EnumeratorResult<LevelEndResult> outEndState) override { return Play(this, outEndState); }
    std::shared_ptr<ILevelSessionStats> ConcludeAttemptAndGetStats() override {
        log->push_back("Conclude");
        return stats_;
    }
    // Gives the same object as ConcludeAttemptAndGetStats and changes nothing. Only the log entry
    // differs, which shows a test which of the two was asked.
    std::shared_ptr<ILevelSessionStats> GetStats() override {
        log->push_back("GetStats");
        return stats_;
    }
    Coroutine RunContinueFlow(EnumeratorResult<KeepPlayingResult> result) override { return Continue(this, result); }
    Coroutine ShowOutOfLivesView(EnumeratorResult<bool> outDidCancel) override { return OutOfLives(this, outDidCancel); }
    std::shared_ptr<ILevelStartInfo> CreateLevelStartInfo() override {
        log->push_back("CreateLevelStartInfo");
        auto info = std::make_shared<LevelStartInfo>();
        info->SetUnlimitedLivesTimeLeft(startInfoUnlimitedSeconds);
        // Kept so that tests can inspect what the flow did to each info, and so that IndexOf can
        // number them.
        startInfos.push_back(info);
        return info;
    }
    std::vector<BoosterInfo> GetBoosterInfo() override {
        log->push_back("GetBoosterInfo");
        return boosters;
    }

    // Compares by identity, not by content: two infos with equal values are still different
    // entries. An unknown or null info gives -1.
    int IndexOf(const std::shared_ptr<ILevelStartInfo>& info) const {
        for (std::size_t i = 0; i < startInfos.size(); ++i)
            if (startInfos[i] == info) return static_cast<int>(i);
        return -1;
    }

    Log* log;
    runtime::util::ManualDeviceClock* clock;
    std::deque<AttemptScript> attempts;
    // Answers of the out-of-lives view: true cancels; before answering false it runs onRefill.
    std::deque<bool> outOfLivesCancels;
    // Runs before the answer is set, so lives added here are already in place when the flow reads
    // that the view was not cancelled.
    std::function<void()> onRefill;
    std::vector<BoosterInfo> boosters;
    int startInfoUnlimitedSeconds = 0;
    // While the two durations are 0 the clock stands still; a test sets them to check measured
    // times.
    double secondsPerPlay = 0;
    double secondsPerContinueOffer = 0;
    LevelInformation information;
    std::vector<std::shared_ptr<LevelStartInfo>> startInfos;
    int seed = 0;
    // Makes each attempt's statistics; plain FakeStats when unset.
    std::function<std::shared_ptr<FakeStats>()> newStats;

private:
    static Coroutine Play(ScriptedPlayLevel* self, EnumeratorResult<LevelEndResult> out) {
        self->log->push_back("Play");
        co_yield nullptr;
        // The clock moves on after the yielded frame, so the time falls between the start of the
        // play and its result.
        self->clock->AdvanceSeconds(self->secondsPerPlay);
        const auto& plays = self->current_.plays;
        // A play beyond the script completes the level. With one scripted play and a continue
        // taken, the second play has index 1 in a list of size 1 and so gets Completed.
        const LevelEndResult result = self->play_ < plays.size() ? plays[self->play_] : LevelEndResult(LevelEndState::Completed, false);
        ++self->play_;
        // The moves are set, not added up: a script with 3 moves still shows 3 after a second
        // play, though the event is raised with 3 both times.
        self->stats_->movesUsed = self->current_.moves;
        // A script with 0 moves raises no event, which stands for an attempt that ends before the
        // first move.
        if (self->current_.moves > 0) self->movesUsed_(self->current_.moves);
        // Set last, so whoever sees the result finds the clock, the statistics and the move event
        // already done.
        out.Set(result);
    }
    static Coroutine Continue(ScriptedPlayLevel* self, EnumeratorResult<KeepPlayingResult> out) {
        self->log->push_back("RunContinueFlow");
        co_yield nullptr;
        self->clock->AdvanceSeconds(self->secondsPerContinueOffer);
        const auto& offers = self->current_.continues;
        // With no offer left the result stays unset, which the flow can tell apart from an offer
        // that was answered. The counter moves on in either case.
        if (self->continue_ < offers.size()) out.Set(offers[self->continue_]);
        ++self->continue_;
    }
    static Coroutine OutOfLives(ScriptedPlayLevel* self, EnumeratorResult<bool> out) {
        self->log->push_back("ShowOutOfLivesView");
        co_yield nullptr;
        // An unscripted view cancels. Answering false by default would tell the flow to go on,
        // although nothing had refilled the lives.
        const bool cancel = self->outOfLivesCancels.empty() ? true : self->outOfLivesCancels.front();
        if (!self->outOfLivesCancels.empty()) self->outOfLivesCancels.pop_front();
        if (!cancel && self->onRefill) self->onRefill();
        out.Set(cancel);
    }

    engine::Event<std::int32_t> movesUsed_;
    AttemptScript current_;
    std::size_t play_ = 0;
    std::size_t continue_ = 0;
    // Null until StartAttempt has run.
    std::shared_ptr<FakeStats> stats_;
};

class ScriptedPlayLevelFactory final : public IPlayLevelImplementationFactory {
public:
    explicit ScriptedPlayLevelFactory(std::shared_ptr<ScriptedPlayLevel> game) : game(std::move(game)) {}
    // Hands out the one game for every level, so a test can script it before the flow exists and
    // read it afterwards.
    std::shared_ptr<IPlayLevel> CreatePlayLevelImplementor(const levels::LevelProxy&) override { return game; }
    std::shared_ptr<ScriptedPlayLevel> game;
};

// The caller's decisions, and the victory screen's answers in order (NextLevel once they run out).
class ScriptedContext final : public IPlayFlowContext {
public:
    explicit ScriptedContext(Log* log) : log(log) {}
    bool ConsumesNormalLives() const override { return consumesLives; }
    bool AllowRetries() const override { return allowRetries; }
    bool SkipLevelStartView() const override { return skipStartView; }
    Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<ILevelAttempt>, EnumeratorResult<PostLevelPlayedAction> chosen) override {
        return Victory(this, chosen);
    }
    std::string GetLevelDescriptionForEndUser() const override { return "Level 1"; }

    Log* log;
    bool consumesLives = true;
    bool allowRetries = false;
    bool skipStartView = false;
    std::deque<PostLevelPlayedAction> choices;

private:
    static Coroutine Victory(ScriptedContext* self, EnumeratorResult<PostLevelPlayedAction> chosen) {
        self->log->push_back("Victory");
        co_yield nullptr;
        // The answer is copied before the queue is popped. With choices holding only Exit, the
        // first victory screen gives Exit and the second NextLevel.
        const PostLevelPlayedAction choice = self->choices.empty() ? PostLevelPlayedAction::NextLevel : self->choices.front();
        if (!self->choices.empty()) self->choices.pop_front();
        chosen.Set(choice);
    }
};

// Presses the scripted buttons ("Play", "PlayWithExtraMoves", "Dismiss"; Play once they run out)
// and runs the flow's StartViewInitializedHook as the real controller does.
class ScriptedStartViewController final : public ILevelStartViewController {
public:
    // The queue belongs to the factory, not to this controller. Controllers made one after another
    // take their presses from the same list, so a script can span several start views.
    ScriptedStartViewController(Log* log, std::deque<std::string>* presses) : log(log), presses(presses) {}
    Coroutine WaitForLevelStartView(levels::LevelProxy level, LevelStartViewOptions options, std::shared_ptr<ILevelStartInfo> startInfo,
                                    std::shared_ptr<ICorePlayFlow> flow) override {
        // The coroutine is static and gets what it needs by value or as pointers to longer-lived
        // objects, so it doesn't depend on this controller staying alive while the view is open.
        return Wait(log, presses, std::move(level), options, std::move(startInfo), std::move(flow));
    }

private:
    static Coroutine Wait(Log* log, std::deque<std::string>* presses, levels::LevelProxy level, LevelStartViewOptions options,
                          std::shared_ptr<ILevelStartInfo> startInfo, std::shared_ptr<ICorePlayFlow> flow) {
        // Cleared before the hooks run, so that they never see the info as started while the view
        // is still waiting for a button.
        startInfo->SetDidStart(false);
        log->push_back("StartView");
        // The hooks come before the press is taken, and they are told whether this is a retry,
        // which the fixture writes to its log.
        co_yield flow->StartViewInitializedHook().InvokeAll(level, options.isRetrying);
        co_yield nullptr;
        const std::string press = presses->empty() ? "Play" : presses->front();
        if (!presses->empty()) presses->pop_front();
        // Anything other than Dismiss starts the level, so PlayWithExtraMoves both starts it and
        // asks for the moves.
        startInfo->SetDidStart(press != "Dismiss");
        if (press == "PlayWithExtraMoves") startInfo->SetRequestExtraMoves(true);
    }

    Log* log;
    std::deque<std::string>* presses;
};

// Shows nothing: the flow tests script the start view instead.
class NoViews final : public OmbrelUI::IViewPresenter {
protected:
    // Answers false for templates and, below, for instances: nothing was shown.
    bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override {
        return false;
    }
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override {
        return false;
    }
};

class ScriptedControllerFactory final : public ControllerFactory {
public:
    // Only the start view is replaced; for all else the base class is used, with a null first
    // argument, a fixed tier and the given lives, checker and ids.
    ScriptedControllerFactory(Log* log, std::shared_ptr<ILivesManager> lives, OmbrelUI::IViewPresenter& views,
                              std::shared_ptr<ILivesChecker> checker, std::shared_ptr<ISessionIdSource> ids)
        : ControllerFactory(nullptr, std::move(lives), views, std::make_shared<FixedDeviceTier>(), std::move(checker), std::move(ids)),
          log(log) {}
    std::shared_ptr<ILevelStartViewController> CreateLevelStartViewController() override {
        // The controller points into this factory's queue, so the factory has to outlive it and
        // any start view still running.
        return std::make_shared<ScriptedStartViewController>(log, &presses);
    }
    Log* log;
    std::deque<std::string> presses;
};

// The real full-screen manager behind a one-frame transition; its changes are noted in the log.
class NotingFullScreenManager final : public screens::IFullScreenManager {
public:
    explicit NotingFullScreenManager(Log* log) : log(log) {}
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PreChange() override { return real.PreChange(); }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PostChange() override { return real.PostChange(); }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& MidChange() override { return real.MidChange(); }
    const std::shared_ptr<screens::IFullScreenOwner>& Top() const override { return real.Top(); }
    // The entry is written when Push is called, not when the returned coroutine is run, so the log
    // shows the moment the flow asked for the change. Pop and ChangeToSameScreen do the same.
    Coroutine Push(std::shared_ptr<screens::IFullScreenOwner> c) override {
        log->push_back("Push");
        return real.Push(std::move(c));
    }
    Coroutine Pop() override {
        log->push_back("Pop");
        return real.Pop();
    }
    // The instant changes are passed on without an entry, so a test that compares the whole log
    // will not see them.
    void PushInstantly(std::shared_ptr<screens::IFullScreenOwner> c) override { real.PushInstantly(std::move(c)); }
    void PopInstantly() override { real.PopInstantly(); }
    Coroutine ChangeToSameScreen() override {
        log->push_back("ChangeToSameScreen");
        return real.ChangeToSameScreen();
    }

    class OneFrameTransition final : public screens::IFullScreenTransition {
    public:
        Coroutine TransitionOut() override { return OneFrame(); }
        Coroutine TransitionIn() override { return OneFrame(); }
        void FullyOut() override {}
        // Each half of a transition lasts one yielded frame, so a change of screen spans frames
        // without needing any views.
        static Coroutine OneFrame() { co_yield nullptr; }
    };

    Log* log;
    screens::FullScreenManager real{std::make_shared<OneFrameTransition>()};
};

class FixedIds final : public ISessionIdSource {
public:
    // Predictable ids: the first is session-1, the next session-2.
    std::string NewSessionId() override { return prefix + std::to_string(++count); }
    std::string prefix = "session-";
    int count = 0;
};

// A flow over the scripted game and context, made through the real factory and events, run on
// a manual fiber one step a frame.
class PlayFlowTest : public ::testing::Test {
protected:
    // Runs after all the members below are made, so events exists, and before any flow is created,
    // so none is missed.
    PlayFlowTest() {
        // Listeners of the module come first: this one notes the flow's events.
        created = events->PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) { Watch(flow); });
    }

    // Call it before RunFlow when a test needs the flow itself, for instance to register a hook.
    // Each call replaces the kept flow, and Watch has already seen the new one when it returns.
    std::shared_ptr<ICorePlayFlow> Create() {
        flow = flowFactory->CreateCorePlayFlow(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0}), context);
        return flow;
    }
    // Runs the flow to its end; gives the frames it took.
    int RunFlow(int maxFrames = 1000) {
        // A flow made earlier by Create is used as it is; otherwise one is made now, with whatever
        // the test has set up so far.
        if (!flow) Create();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        int frames = 0;
        // The limit keeps a flow that never ends from hanging the test run; the check after the
        // loop turns that case into a failure.
        while (!fiber.IsTerminated() && frames < maxFrames) {
            ++frames;
            // The frame moves on before the step, so each step of the flow sees a new frame.
            environment.NextFrame();
            fiber.Step();
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "the flow did not end";
        return frames;
    }
    // Notes every hook point and event of the flow.
    void Watch(const std::shared_ptr<ICorePlayFlow>& f) {
        // The subscriptions are kept in the fixture because their callbacks write to its log
        // through this.
        subscriptions += f->LevelSessionStarted().Subscribe([this](const SessionPtr&) { log.push_back("SessionStarted"); });
        subscriptions += f->LevelSessionEnded().Subscribe([this](const SessionPtr&) { log.push_back("SessionEnded"); });
        subscriptions += f->PlayFlowEnded().Subscribe([this] { log.push_back("FlowEnded"); });
        (void)f->StartViewInitializedHook().Register([this](levels::LevelProxy, bool retrying) {
            log.push_back(std::string("StartViewInitialized ") + (retrying ? "retrying" : "first"));
            // An empty coroutine: the hook notes the call and gives the flow nothing to wait for.
            // The other hooks below answer alike.
            return Coroutine();
        });
        (void)f->LevelStartedHook().Register([this](AttemptPtr) {
            log.push_back("LevelStarted");
            return Coroutine();
        });
        (void)f->LevelEndedHook().Register([this](AttemptPtr a) {
            log.push_back(std::string("LevelEnded ") + Name(a->FinalEndState()));
            return Coroutine();
        });
        (void)f->LevelContinuedHook().Register([this](AttemptPtr, KeepPlayingResult k) {
            // The kind of continue is part of the entry, so a test can tell which offer was taken.
            log.push_back("LevelContinued " + k.continueType);
            return Coroutine();
        });
        (void)f->ContinueDismissedHook().Register([this](AttemptPtr, EnumeratorResult<bool>) {
            log.push_back("ContinueDismissed");
            return Coroutine();
        });
        (void)f->ResultsShownHook().Register([this](std::shared_ptr<ICorePlayFlow>, PostLevelPlayedAction a) {
            log.push_back(std::string("ResultsShown ") + ToString(a));
            return Coroutine();
        });
        (void)f->UserDismissedOutOfLives().Register([this](SessionPtr) {
            log.push_back("UserDismissedOutOfLives");
            return Coroutine();
        });
    }
    // Matches whole entries only. A life used with the tag x is counted as "UseLife 'x'", quotes
    // included.
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    // The order of the members below matters. They are made from top to bottom and destroyed in
    // reverse, so each stands after what it takes: the clock before its scope and the game, the
    // log before everything that writes to it, and the flow last, to be let go first.
    Fibers::testing::FakeEnvironment environment;
    std::shared_ptr<runtime::util::ManualDeviceClock> clock = std::make_shared<runtime::util::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock scopedClock{clock};
    Log log;
    // The game gets a bare pointer to the clock, which the fixture keeps alive.
    std::shared_ptr<ScriptedPlayLevel> game = std::make_shared<ScriptedPlayLevel>(&log, clock.get());
    std::shared_ptr<ScriptedContext> context = std::make_shared<ScriptedContext>(&log);
    std::shared_ptr<RecordingLivesManager> lives = std::make_shared<RecordingLivesManager>(&log);
    NoViews noViews;
    std::shared_ptr<FixedIds> ids = std::make_shared<FixedIds>();
    // Shares lives and ids with the fixture, so a change a test makes to either reaches the flow's
    // controllers at once.
    std::shared_ptr<ScriptedControllerFactory> controllers =
        std::make_shared<ScriptedControllerFactory>(&log, lives, noViews, std::make_shared<NormalLivesChecker>(lives), ids);
    std::shared_ptr<NotingFullScreenManager> screens = std::make_shared<NotingFullScreenManager>(&log);
    std::shared_ptr<PlayFlowEvents> events = std::make_shared<PlayFlowEvents>();
    // Uses the same events object the constructor subscribed to; with another one, Watch would
    // never hear of the flows made here.
    std::shared_ptr<PlayFlowFactory> flowFactory =
        std::make_shared<PlayFlowFactory>(screens, controllers, std::make_shared<ScriptedPlayLevelFactory>(game), events);
    engine::Subscription created;
    engine::Subscriptions subscriptions;
    std::shared_ptr<ICorePlayFlow> flow;
};

}  // namespace flow_test
