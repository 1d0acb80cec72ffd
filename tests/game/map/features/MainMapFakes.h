// Recording stand-ins of what the main map screen calls: the flow stack and the main levels' flow
// factory, the tournament, the badge sources, the store's views, the play-click analytics and
// the main map view's event emitter. Everything asked goes to one log.
#pragma once

#include "game/map/features/mainmap/MainMapButtonsPorts.h"

#include <memory>
#include <string>
#include <vector>

namespace main_map_test {

using namespace VantrelModules::SagaCore;
using Log = std::vector<std::string>;

// A flow that does nothing and finishes at once. Its name is what lets the recording stack tell in
// the log which flow it was given.
class NamedFlow : public screens::IFlow {
public:
    explicit NamedFlow(std::string name) : name(std::move(name)) {}
    Fibers::Coroutine Run() override { co_return; }
    void OnExit() override {}
    std::string name;
};

// Logs pushed flows but does not run them. `top` is never assigned, so Top returns a null pointer
// even after a push, and `changed` is never invoked, so its subscribers hear nothing.
class RecordingFlowStack : public screens::IFlowStack {
public:
    explicit RecordingFlowStack(Log* log) : log(log) {}
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow> flow) override {
        // The name is read before the pointer is moved into `pushed`. A flow of another type, or a
        // null one, is logged as "push ?".
        auto* named = dynamic_cast<NamedFlow*>(flow.get());
        log->push_back("push " + (named ? named->name : std::string("?")));
        pushed.push_back(std::move(flow));
    }
    // Completes right after the push without waiting for the flow to end.
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow> flow) override {
        Push(std::move(flow));
        co_return;
    }
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return pushed; }
    void TerminateAll() override {}

private:
    // Not owned: the log belongs to the fixture and must outlive the recorder.
    Log* log;
    std::vector<std::shared_ptr<screens::IFlow>> pushed;
    std::shared_ptr<screens::IFlow> top;
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
};

class NamedLevelFlows : public IMainLevelsFlowFactory {
public:
    std::shared_ptr<screens::IFlow> CreateGateFlow() override { return std::make_shared<NamedFlow>("gate"); }
    // Puts the proxy's index in the name, so pushing the flow for level 7 is logged as "push level
    // 7".
    std::shared_ptr<screens::IFlow> CreateMainLevelFlow(levels::LevelProxy proxy) override {
        return std::make_shared<NamedFlow>("level " + std::to_string(proxy.Index()));
    }
};

class FakeTournament : public ITournamentMapEntry {
public:
    explicit FakeTournament(Log* log) : log(log) {}
    // Ranks other than bronze are reported locked whatever the flag says.
    bool IsRankUnlocked(TournamentRank rank) override { return rank == TournamentRank::Bronze && bronzeUnlocked; }
    bool HasJoinedTournamentEnded() override { return joinedAndEnded; }
    void PushTournamentMapFlow() override { log->push_back("tournament map flow"); }
    // Logs the rank as its number, so a test can see which rank the caller asked about.
    void ShowLockedView(TournamentRank rank) override { log->push_back("tournament locked " + std::to_string(static_cast<int>(rank))); }
    Log* log;
    bool bronzeUnlocked = true;
    bool joinedAndEnded = false;
};

class FakeBadges : public IMainMapBadgeSources {
public:
    int GetTotalUnclaimedAchievements() override { return unclaimed; }
    bool DailyQuestWantsAttention() override { return questAttention; }
    // Plain fields that a test changes between refreshes; the getters return the current value at
    // each call.
    int unclaimed = 0;
    bool questAttention = false;
};

class RecordingStoreViews : public IMainMapStoreViews {
public:
    explicit RecordingStoreViews(Log* log) : log(log) {}
    // The amount is part of the entry, so opening the shop with no particular need is logged as
    // "shop 0".
    void ShowShopView(int coinsNeeded) override { log->push_back("shop " + std::to_string(coinsNeeded)); }
    void ShowNoMoreLivesView() override { log->push_back("no more lives"); }
    Log* log;
};

class RecordingPlayAnalytics : public IMapPlayAnalytics {
public:
    explicit RecordingPlayAnalytics(Log* log) : log(log) {}
    // Keeps both the level and the button name, as in "play clicked 7 playButton", so a wrong
    // button name fails the comparison too.
    void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& buttonName) override {
        log->push_back("play clicked " + std::to_string(level.Index()) + " " + buttonName);
    }
    Log* log;
};

// Shared by both fixtures: the buttons view's tests look for the focus entry, and the main map
// view's tests for the will-appear entry.
class RecordingViewEvents : public IMainMapViewEventEmitter {
public:
    explicit RecordingViewEvents(Log* log) : log(log) {}
    void EmitMainMapViewWillAppear() override { log->push_back("main map will appear"); }
    void EmitMainMapViewGotFocus() override { log->push_back("main map got focus"); }
    Log* log;
};

}  // namespace main_map_test
