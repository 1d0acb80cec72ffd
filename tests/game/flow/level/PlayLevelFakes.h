// Test doubles around the play-level implementation: a counting request hold, recording game
// views and music, a scripted out-of-lives view, scripted in-level flows and a maker of plain
// (board-less) sessions.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/board/session/LevelSession.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "tests/core/fibers/FiberTestSupport.h"
#include "tests/game/board/SessionFakes.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace playlevel_test {

using namespace VantrelModules::PuzzleCore::LevelPlaying;
using board::LevelSessionState;
using Log = std::vector<std::string>;

// A balanced caller ends with both counters at 0. Hold, Release, Release leaves holders at 0 and
// strayReleases at 1, so a surplus release shows up instead of cancelling a later hold.
class CountingRequestHold final : public IRequestHold {
public:
    void Hold() override { ++holders; }
    // A release without a holder is a fault of the caller; counted apart, never below 0.
    void Release() override { holders > 0 ? --holders : ++strayReleases; }
    int holders = 0;
    int strayReleases = 0;
};

// The log is borrowed, here and in the other recording doubles, so it must outlive them. Sharing
// one log lets a test check the order of calls across different doubles.
class RecordingGameView final : public IShownGameView {
public:
    explicit RecordingGameView(Log* log) : log(log) {}
    engine::EventView<> OnPauseButtonClicked() override { return pause; }
    // Closing is idempotent: the first call clears inLayer and logs, later ones return early, so a
    // view adds at most one "CloseLayer" however often it is closed.
    void CloseLayerImmediately() override {
        if (!inLayer) return;
        inLayer = false;
        log->push_back("CloseLayer");
    }
    Log* log;
    bool inLayer = true;
    engine::Event<> pause;
};

class RecordingGameViews final : public IGameViewShower {
public:
    explicit RecordingGameViews(Log* log) : log(log) {}
    // Each showing gets a fresh view with inLayer true. `last` moves on to it, so an earlier view
    // lives on only if somebody else holds it.
    std::shared_ptr<IShownGameView> ShowGameView(board::LevelSession& session) override {
        log->push_back("ShowGameView");
        shownWith.push_back(&session);
        last = std::make_shared<RecordingGameView>(log);
        return last;
    }
    Log* log;
    // Plain addresses for comparing identity; they don't keep the sessions alive.
    std::vector<board::LevelSession*> shownWith;
    std::shared_ptr<RecordingGameView> last;
};

class RecordingMusic final : public ILevelMusic {
public:
    explicit RecordingMusic(Log* log) : log(log) {}
    void PlayInGameMusic() override { log->push_back("Music ingame"); }
    void StopMusic() override { log->push_back("Music none"); }
    Log* log;
};

class ScriptedNoMoreLives final : public INoMoreLivesView {
public:
    // Not a coroutine itself: the flag is recorded and closeWith copied at the call, before any
    // frame runs. Changing closeWith afterwards affects the next showing, not this one.
    Fibers::Coroutine Show(bool isTournament, Fibers::EnumeratorResult<int> closedWith) override {
        shownForTournament.push_back(isTournament);
        return Close(closeWith, closedWith);
    }
    // Static with parameters by value, so the coroutine frame carries its own copies and does not
    // reach back into the view. The value arrives after one yield, which makes the caller wait as
    // it would for a real dialog.
    static Fibers::Coroutine Close(int value, Fibers::EnumeratorResult<int> closedWith) {
        co_yield nullptr;
        closedWith.Set(value);
    }
    int closeWith = 0;
    std::vector<bool> shownForTournament;
};

// A flow that, one frame after it starts, runs its script on the session and the result.
class ScriptedFlow final : public Fibers::IFiberRunnable {
public:
    using Script = std::function<void(board::LevelSession&, Fibers::EnumeratorResult<KeepPlayingResult>)>;
    // The session is kept by reference and must outlive the flow. The script may be empty, as it
    // is for the pause flow.
    ScriptedFlow(board::LevelSession& session, Fibers::EnumeratorResult<KeepPlayingResult> result, Script script)
        : session(session), result(result), script(std::move(script)) {}
    Fibers::Coroutine Run() override { return Body(this); }
    void OnExit() override {}
    // Works on the flow through a raw pointer and reads its members after the yield, so the flow
    // object has to stay alive until the coroutine ends.
    static Fibers::Coroutine Body(ScriptedFlow* self) {
        co_yield nullptr;
        if (self->script) self->script(self->session, self->result);
    }
    board::LevelSession& session;
    Fibers::EnumeratorResult<KeepPlayingResult> result;
    Script script;
};

// Out-of-moves and death flows draw from one shared queue, in the order the flows are created.
// With a single Take(5) queued, the first offer grants 5 moves and the next one, of either kind,
// is declined.
class ScriptedControllers final : public IPlayLevelControllersFactory {
public:
    explicit ScriptedControllers(Log* log) : log(log) {}
    std::shared_ptr<Fibers::IFiberRunnable> CreateOutOfMovesFlow(IShownGameView&, board::LevelSession& session,
                                                                 Fibers::EnumeratorResult<KeepPlayingResult> result) override {
        log->push_back("OutOfMovesFlow");
        return std::make_shared<ScriptedFlow>(session, result, Next());
    }
    std::shared_ptr<Fibers::IFiberRunnable> CreateDeathTriggeredFlow(IShownGameView&, board::LevelSession& session,
                                                                     Fibers::EnumeratorResult<KeepPlayingResult> result) override {
        log->push_back("DeathTriggeredFlow");
        return std::make_shared<ScriptedFlow>(session, result, Next());
    }
    // Takes nothing from `continues`, so pausing does not use up a scripted answer. With a null
    // script the flow just ends after its one frame.
    std::shared_ptr<Fibers::IFiberRunnable> CreatePauseFlow(board::LevelSession& session) override {
        log->push_back("PauseFlow");
        return std::make_shared<ScriptedFlow>(session, Fibers::EnumeratorResult<KeepPlayingResult>(), nullptr);
    }
    ScriptedFlow::Script Next() {
        if (continues.empty()) return Decline();
        // Copied out before pop_front destroys the queued element.
        ScriptedFlow::Script s = continues.front();
        continues.pop_front();
        return s;
    }
    // `moves` is captured by value because the script runs after this function has returned.
    // Result and state are set in the same step, with no frame between them.
    static ScriptedFlow::Script Take(int moves) {
        return [moves](board::LevelSession& s, Fibers::EnumeratorResult<KeepPlayingResult> r) {
            KeepPlayingResult k;
            k.moves = moves;
            k.shouldContinue = true;
            k.continueType = "Coins";
            r.Set(k);
            // Straight to Playing: a board-less session would judge its empty board won.
            s.SessionState = LevelSessionState::Playing;
        };
    }
    // Leaves the result unset; the refusal shows in the session's Failed state alone.
    static ScriptedFlow::Script Decline() {
        return [](board::LevelSession& s, Fibers::EnumeratorResult<KeepPlayingResult>) { s.SetState(LevelSessionState::Failed); };
    }
    Log* log;
    std::deque<ScriptedFlow::Script> continues;
};

// Sessions without a board: enough for states, shots and points.
class PlainSessions final : public ILevelSessionFactory {
public:
    // Sessions from one factory share the same prefs, inventory and random generator, so a later
    // session starts from whatever an earlier one left in them.
    std::shared_ptr<board::LevelSession> CreateLevelSession(std::shared_ptr<board::ILevelProxy> level) override {
        board::LevelSessionServices services;
        services.prefs = prefs;
        services.logicRandom = random;
        // The same id for each session, so tests tell sessions apart by address, not by this id.
        services.makeSessionId = [] { return std::string("runner-id"); };
        auto session = std::make_shared<board::LevelSession>(std::move(level), inventory, nullptr, nullptr, services);
        made.push_back(session);
        return session;
    }
    std::shared_ptr<board::testing::MemoryPrefs> prefs = std::make_shared<board::testing::MemoryPrefs>();
    std::shared_ptr<board::testing::FakeInventory> inventory = std::make_shared<board::testing::FakeInventory>();
    // A fixed seed keeps runs repeatable.
    std::shared_ptr<VantrelModules::Random::SeededRandom> random = std::make_shared<VantrelModules::Random::SeededRandom>(7);
    // Weak, so this record does not prolong a session's life and a test can see whether it has
    // been released.
    std::vector<std::weak_ptr<board::LevelSession>> made;
};

// One implementation over the doubles above, and a fiber to run its routines frame by frame.
class PlayLevelFixture {
public:
    // The services receive copies of the pointers here. Replacing a member such as `hold` later
    // does not change `services`; a test must assign there too, before Make.
    PlayLevelFixture() {
        services.levelSessionFactory = sessions;
        services.controllers = controllers;
        services.currentLevelSession = current;
        services.requestHold = hold;
        services.gameViews = views;
        services.music = music;
        services.noMoreLives = noMoreLives;
        services.gameEvents = gameEvents;
        // Ignores the level asked for. It reads `proxy` when called, so a proxy swapped in before
        // that call is the one used.
        services.makeLevel = [this](const levels::LevelProxy&) { return proxy; };
        events = gameEvents->Subscribe([this](const board::GameEvent& e) {
            if (e.type == board::GameEventType::LevelStarted) log.push_back("LevelStarted " + std::to_string(*e.ContextAs<int>()));
            if (e.type == board::GameEventType::LevelEnded) log.push_back("LevelEnded " + std::to_string(*e.ContextAs<int>()));
        });
    }
    // Call this before PlayToEnd, Continue or Session, which all go through `game`. A second call
    // replaces the implementation.
    std::shared_ptr<PlayLevelImplementation> Make() {
        game = std::make_shared<PlayLevelImplementation>(services, nullptr);
        game->Initialize(levels::LevelProxy(), nullptr);
        return game;
    }
    // Steps the routine until it ends; false when it did not within the frames.
    bool RunRoutine(Fibers::Coroutine routine, int maxFrames = 50, const std::function<void(int)>& eachFrame = nullptr) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        for (int frame = 0; frame < maxFrames; ++frame) {
            // Runs ahead of the step, so what the callback changes in frame n is already there
            // when the routine resumes in that same frame.
            if (eachFrame) eachFrame(frame);
            environment.NextFrame();
            fiber.Step();
            // Checked after the step: with maxFrames 50 the routine gets at most 50 steps, and
            // ending on the 50th still counts as success.
            if (fiber.IsTerminated()) return true;
        }
        return false;
    }
    // Uses EXPECT because a fatal assertion can't return from a non-void function. A routine that
    // runs out of frames therefore fails the test but execution still goes on to read `out`.
    LevelEndState PlayToEnd(const std::function<void(int)>& eachFrame) {
        Fibers::EnumeratorResult<LevelEndResult> out;
        EXPECT_TRUE(RunRoutine(game->PlayUntilImmediateEndState(out), 50, eachFrame));
        return out.value().state;
    }
    KeepPlayingResult Continue() {
        Fibers::EnumeratorResult<KeepPlayingResult> out;
        EXPECT_TRUE(RunRoutine(game->RunContinueFlow(out)));
        return out.value();
    }
    board::LevelSession& Session() { return *game->Session(); }

    // The pause fiber steps with the engine's frames.
    engine::Engine engine_;
    Fibers::testing::FakeEnvironment environment;
    // Declared before the doubles that hold its address; members are destroyed in reverse order,
    // so the log outlives the fixture's own references to them.
    Log log;
    std::shared_ptr<board::testing::FakeProxy> proxy = std::make_shared<board::testing::FakeProxy>();
    std::shared_ptr<PlainSessions> sessions = std::make_shared<PlainSessions>();
    std::shared_ptr<ScriptedControllers> controllers = std::make_shared<ScriptedControllers>(&log);
    std::shared_ptr<CurrentLevelSession> current = std::make_shared<CurrentLevelSession>();
    std::shared_ptr<CountingRequestHold> hold = std::make_shared<CountingRequestHold>();
    std::shared_ptr<RecordingGameViews> views = std::make_shared<RecordingGameViews>(&log);
    std::shared_ptr<RecordingMusic> music = std::make_shared<RecordingMusic>(&log);
    std::shared_ptr<ScriptedNoMoreLives> noMoreLives = std::make_shared<ScriptedNoMoreLives>();
    std::shared_ptr<board::GameEventBus> gameEvents = std::make_shared<board::GameEventBus>();
    PlayLevelServices services;
    // Declared after gameEvents and the log, so the subscription, whose handler writes to the log,
    // goes before both.
    board::GameEventSubscription events;
    // Last, so the fixture drops its implementation before the doubles it works with.
    std::shared_ptr<PlayLevelImplementation> game;
};

}  // namespace playlevel_test
