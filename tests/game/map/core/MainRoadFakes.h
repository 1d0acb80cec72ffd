// Recording stand-ins for the main road's flows: the main progression, a gate manager that opens,
// the victory views with scripted closing results, the gift presenter with its inventory, the
// story flows and the account's login state. Everything asked goes to one shared log.
#pragma once

#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/core/MainLevelFlows.h"
#include "game/levels/LevelDatabase.h"
#include "tests/game/map/core/SagaCoreFakes.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace main_road_test {

using namespace VantrelModules::SagaCore;
using Fibers::Coroutine;
using Fibers::EnumeratorResult;
using LevelPlaying::PostLevelPlayedAction;
using Log = std::vector<std::string>;

// Only the changing calls are logged. Questions are answered silently from `farthest`,
// `maxAvailable` and `data`, or with fixed values.
class RecordingProgression : public VantrelModules::PuzzleGame::MainLevels::IMainProgression {
public:
    explicit RecordingProgression(Log* log) : log(log) {}
    engine::EventView<> DeveloperCheated() override { return cheated; }
    int MaxAvailableLevel() override { return maxAvailable; }
    int MaxAvailableLevelHumanNumber() override { return 100; }
    levels::LevelProxy GetFarthestCompletedLevelProxy() override { return {}; }
    // Fixed, as are the human numbers: they do not follow `farthest`, so code under test that
    // relies on them sees the same answer whatever a test sets.
    int GetFarthestCompletedLevelIndex() override { return -1; }
    int GetFarthestUnlockedLevelIndex() override { return farthest; }
    int GetFarthestCompletedLevelHumanNumber() override { return 0; }
    int GetFarthestUnlockedLevelHumanNumber() override { return 1; }
    // Built anew from `farthest` on each call, so a proxy handed out earlier keeps its old index.
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override {
        return levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{farthest});
    }
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::MainLevelDatabase> GetDatabase() override { return nullptr; }
    // Records the request without moving `farthest`. Level 5 with 3 stars and notification gives
    // "CompleteLevels 5 3 notify"; without it the last word is missing.
    void Developer_CompleteLevels(int upTo, int stars, bool notify) override {
        log->push_back("CompleteLevels " + std::to_string(upTo) + " " + std::to_string(stars) + (notify ? " notify" : ""));
    }
    int GetNumberOfStarsInLevel(int) override { return 0; }
    void SaveLevelAccomplishments(const levels::LevelProxy& level, int score) override {
        log->push_back("SaveLevel " + std::to_string(level.Index()) + " " + std::to_string(score));
    }
    void Save() override { log->push_back("SaveProgression"); }
    // Returns the stored entry if there is one. Otherwise `create` decides between null and a new
    // entry, which is kept, so later calls for the same level index get the same object.
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool create, const levels::LevelProxy& level) override {
        auto found = data.find(level.Index());
        if (found != data.end()) return found->second;
        if (!create) return nullptr;
        return data[level.Index()] = std::make_shared<levels::LevelAccomplishment>();
    }

    Log* log;
    int farthest = 0;
    // High enough that the release cap does not interfere unless a test lowers it.
    int maxAvailable = 100;
    std::map<int, std::shared_ptr<levels::ILevelAccomplishment>> data;
    engine::Event<> cheated;
};

// A gate at dot `gateDot` with index `gateIndex`; opening it sets three keys.
class OpeningGateManager : public saga_core_test::FakeGateManager {
public:
    explicit OpeningGateManager(Log* log) : log(log) {}
    levels::LevelProxy GetCurrentGate() override { return levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{gateDot}); }
    int GetCurrentGateIndex() override { return gateIndex; }
    void UnlockGateWithoutNotification() override {
        // Written directly, so opening the gate leaves no "AddKey" entries in the log.
        keys = 3;
        log->push_back("UnlockGate");
    }
    // Always reports success but leaves `keys` alone. The quotes keep an empty sender visible in
    // the log.
    bool AddKey(const std::string& from) override {
        log->push_back("AddKey '" + from + "'");
        return true;
    }
    void ResetTimer() override { log->push_back("ResetTimer"); }

    Log* log;
    // The dot on the map and the gate's own index are separate numbers: by default the gate with
    // index 0 sits at dot 5.
    int gateDot = 5;
    int gateIndex = 0;
};

// Each view takes one frame; the result view closes with the scripted results in order
// (NextLevel once they run out).
class ScriptedVictoryViews : public IVictoryViews {
public:
    explicit ScriptedVictoryViews(Log* log) : log(log) {}
    bool IsGamePlay(const LevelPlaying::ILevelAttempt&) override { return gamePlay; }
    bool SessionAskedToSkipLevelResult(const LevelPlaying::ILevelAttempt&) override { return askedToSkip; }
    // Keeps the first three characters of the number, which cuts and does not round: 0.5 becomes
    // "0.5", and 0.25 becomes "0.2".
    Coroutine FadeFrontFillIn(float seconds) override { return Note(log, "Fade " + std::to_string(seconds).substr(0, 3)); }
    // The old scores follow in the order given: level 4 with 100 and 50 gives "Leaderboard 4 old
    // 100 50", and no scores end the entry at "old".
    Coroutine ShowLevelLeaderboard(levels::LevelProxy level, CloudScores oldScores) override {
        std::string entry = "Leaderboard " + std::to_string(level.Index()) + " old";
        for (const auto& score : oldScores) entry += " " + std::to_string(score.Score);
        return Note(log, entry);
    }
    Coroutine ShowLevelResult(std::shared_ptr<LevelPlaying::ILevelAttempt>, EnumeratorResult<PostLevelPlayedAction> result) override {
        // Read before the pop, as popping an empty deque is not allowed. With one scripted result
        // the first view closes with it, and the second already falls back to NextLevel.
        const PostLevelPlayedAction choice = results.empty() ? PostLevelPlayedAction::NextLevel : results.front();
        if (!results.empty()) results.pop_front();
        // Written during the call itself, before the returned coroutine has finished its frame.
        result.Set(choice);
        return Note(log, "ResultView");
    }
    void ShowGateVictoryBackground() override { log->push_back("GateVictoryBackground"); }
    Coroutine ShowMessageBoxAndWait(std::string title, std::string text, std::string button) override {
        return Note(log, "MessageBox " + title + " | " + text + " | " + button);
    }

    Log* log;
    bool gamePlay = true;
    bool askedToSkip = false;
    std::deque<PostLevelPlayedAction> results;

private:
    // Takes the text by value, so the coroutine frame owns it and callers can pass temporaries.
    static Coroutine Note(Log* log, std::string entry) {
        log->push_back(std::move(entry));
        co_yield nullptr;
    }
};

// Grants into `inventory` in its first step, then waits a frame for the player to open the gift.
class RecordingGiftPresenter : public IGiftPresenter {
public:
    explicit RecordingGiftPresenter(Log* log) : log(log) {}
    // All arguments move into the coroutine frame, since they are still needed after this call has
    // returned.
    Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string text, bool tapToOpen, std::string tier,
                          std::string tag) override {
        return Give(this, std::move(items), std::move(title), std::move(text), tapToOpen, std::move(tier), std::move(tag));
    }
    std::map<std::string, int> inventory;
    Log* log;

private:
    // The items are in the inventory before the first yield, so a flow stopped while the gift is
    // still unopened has granted them already. "GiftOpened" is logged only if the coroutine is
    // resumed.
    static Coroutine Give(RecordingGiftPresenter* self, std::vector<game::ItemAmount> items, std::string title, std::string text,
                          bool tapToOpen, std::string tier, std::string tag) {
        std::string entry = "Gift " + title + " | " + text + " | " + (tapToOpen ? "tap" : "no-tap") + " " + tier + " '" + tag + "'";
        for (const auto& item : items) {
            // A new item starts at zero and repeated ones add up: 2 and then 3 of the same item
            // make 5.
            self->inventory[item.ItemId] += item.Amount;
            entry += " " + std::to_string(item.Amount) + " " + item.ItemId;
        }
        self->log->push_back(entry);
        co_yield nullptr;
        self->log->push_back("GiftOpened");
    }
};

// Unlike the other recorders this one keeps its own lists and leaves the shared log alone, so
// creating a story and queueing it can be checked apart.
class RecordingStoryFlows : public IStoryFlows {
public:
    class Story : public screens::IFlow {
    public:
        // The co_return makes this a real coroutine that ends on its first step.
        Coroutine Run() override { co_return; }
        void OnExit() override {}
    };
    std::shared_ptr<screens::IFlow> CreateStoryFlow(const levels::LevelProxy& level) override {
        created.push_back(level.Index());
        return std::make_shared<Story>();
    }
    // Keeps the flow without running it, so a test can compare it with the one that was created.
    void Enqueue(std::shared_ptr<screens::IFlow> flow) override { queued.push_back(std::move(flow)); }
    std::vector<int> created;
    std::vector<std::shared_ptr<screens::IFlow>> queued;
};

// A finished attempt of `level`, completed unless told otherwise.
class FinishedAttempt : public LevelPlaying::ILevelAttempt {
public:
    explicit FinishedAttempt(levels::LevelProxy level) : level(std::move(level)) {}
    Coroutine Run() override { co_return; }
    void OnExit() override {}
    std::shared_ptr<LevelPlaying::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return level; }
    std::shared_ptr<LevelPlaying::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    // End state, completion and failure all come from the one `completed` flag, so they cannot
    // contradict each other.
    LevelPlaying::LevelEndState FinalEndState() const override {
        return completed ? LevelPlaying::LevelEndState::Completed : LevelPlaying::LevelEndState::Failed;
    }
    double SecondsPlayed() const override { return 1.0; }
    std::shared_ptr<LevelPlaying::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return completed; }
    // Agrees with WasCompletedBefore, which is always false: any completed attempt here is the
    // first one.
    bool WasCompletedForTheFirstTime() const override { return completed; }
    bool DidPlayAndFail() const override { return !completed; }
    std::int32_t LevelSeed() const override { return 1; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }

    levels::LevelProxy level;
    bool completed = true;
};

class FixedLogin : public ILoginState {
public:
    bool IsLoggedIn() override { return loggedIn; }
    // Read on each question, so a test can log the player out in the middle of a flow.
    bool loggedIn = true;
};

}  // namespace main_road_test
