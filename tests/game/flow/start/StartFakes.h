// Test doubles of the pre-game booster tests: the saga's boosters with their unlock levels and
// marks kept in an in-memory stored state, reward flows that record each gift, and a fixed
// "BoosterConfig" section.
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "game/flow/start/BoosterConfig.h"
#include "game/flow/start/BoosterManagerState.h"
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"
#include "game/flow/start/BoosterUnlockedPopup.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace start_test {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

// Boosters unlock at their level index once the farthest unlocked main level reaches it; marks
// live in the stored state, saved on every change.
class FakeSagaBoosters : public board::IBoostersForSaga {
public:
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // BoosterShield passes, Coin does not.
    bool IsInventoryItemABooster(const board::InventoryItem& item) const override { return item.rfind("Booster", 0) == 0; }
    // Judges by the index passed in, not by the farthest field. With an unlock at 5, index 4
    // answers false and 5 answers true; an id missing from the table is locked at any index.
    bool IsBoosterUnlocked(const board::InventoryItem& item, int atMainLevelIndex) const override {
        const auto found = unlockAt.find(item);
        return found != unlockAt.end() && atMainLevelIndex >= found->second;
    }
    int FarthestUnlockedMainLevelIndex() const override { return farthest; }
    // Needs an exact match, unlike the check above: with an unlock at 5, index 6 finds nothing.
    // The map is ordered by id, so if two boosters share an index the one whose id sorts first is
    // returned.
    std::optional<board::BoosterMetaData> GetBoosterUnlockingAt(int levelIndex) const override {
        for (const auto& [id, at] : unlockAt)
            if (at == levelIndex) {
                board::BoosterMetaData unlocking;
                unlocking.Id = id;
                unlocking.unlockAtLevelIndex = at;
                return unlocking;
            }
        return std::nullopt;
    }
    bool IsBoosterNeedingAttention(const board::InventoryItem& item) const override {
        return stored->state.boostersNeedingAttention.count(item) > 0;
    }
    void MarkBoosterToGetAttention(const board::InventoryItem& item, bool mark) override {
        auto& marks = stored->state.boostersNeedingAttention;
        // insert reports whether the id was new and erase how many it removed, so repeating a mark
        // changes nothing and is not saved. This lets tests read the number of saves as the number
        // of real changes.
        const bool changed = mark ? marks.insert(item).second : marks.erase(item) > 0;
        if (changed) stored->SaveLocalSettings();
    }

    std::map<std::string, int> unlockAt;
    // Below level index 0, so a test has to raise it before a booster with an unlock index of 0 or
    // more counts as reached.
    int farthest = -1;
    std::shared_ptr<InMemoryBoosterManagerState> stored = std::make_shared<InMemoryBoosterManagerState>();
};

struct Gift {
    std::vector<GiftItem> rewards;
    std::string title;
    std::string text;
    // The opposite of what the popup passes, so a forgotten argument cannot pass for the expected
    // one.
    bool tapToOpen = true;
    // Starts at zero, which differs from BRONZE with its value of 1.
    GiftRewardTier tier{};
    std::string tag;
};

// Records each gift; the presentation takes a frame. Logs "gift:<id>" into the shared log too.
class RecordingRewardFlows : public ISagaRewardFlows {
public:
    // The default argument is evaluated on each call, so recorders built without a log get one
    // each. Pass a log to see gifts in order with other events.
    explicit RecordingRewardFlows(std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>())
        : log(std::move(log)) {}
    // Not a coroutine itself: the gift is recorded at the call, while the log entry waits until
    // the returned coroutine is run. A gift without a log line therefore means the presentation
    // was never finished.
    Fibers::Coroutine GivePresent(std::vector<GiftItem> rewards, std::string title, std::string customText, bool tapToOpen,
                                  GiftRewardTier rewardTier, std::string analyticsTag) override {
        gifts.push_back(Gift{rewards, title, customText, tapToOpen, rewardTier, analyticsTag});
        // An empty reward list is allowed and logs "gift:" with nothing after it.
        return Present(log, rewards.empty() ? std::string() : rewards[0].ItemId);
    }
    std::vector<Gift> gifts;
    std::shared_ptr<std::vector<std::string>> log;

private:
    // Static with parameters taken by value, so the coroutine keeps its own log pointer and id and
    // does not depend on the recorder staying alive between frames.
    static Fibers::Coroutine Present(std::shared_ptr<std::vector<std::string>> log, std::string id) {
        co_yield nullptr;
        log->push_back("gift:" + id);
    }
};

class FixedBoosterConfig : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<BoosterConfig> {
public:
    // Hands out the same object each time, so a test can change the section in place, even between
    // a popup's ask and its run.
    std::shared_ptr<BoosterConfig> Get() override { return config; }
    std::shared_ptr<BoosterConfig> config = std::make_shared<BoosterConfig>();
};

// Holds one "BoosterConfig" section object (its class registered in the current registry).
class FixedRepository : public VantrelModules::Configuration::IConfigurationRepositoryGetter {
public:
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        // Type infos are compared by address; a request for another section class gets an empty
        // value.
        if (sectionClass != core::reflection::TypeOf<BoosterConfig>()) return {};
        // Wraps the shared pointer, so the reader gets this very object and tests can compare
        // addresses.
        return core::reflection::Value::From(config);
    }
    std::shared_ptr<BoosterConfig> config = std::make_shared<BoosterConfig>();
};

class FixedConfiguration : public VantrelModules::Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return repository; }
    std::shared_ptr<FixedRepository> repository = std::make_shared<FixedRepository>();
};

// The play flow's events, raised by the test.
class FakePlayFlowEvents : public IPlayFlowEvents {
public:
    engine::EventView<std::shared_ptr<ICorePlayFlow>> PlayFlowCreated() override { return created; }
    engine::Event<std::shared_ptr<ICorePlayFlow>> created;
};

// Stands in for the booster suggester: hooks every new play flow and counts them.
class RecordingSuggester : public IBoosterSuggester {
public:
    // The events are used only to subscribe and are not kept; the other two are stored so tests
    // can check what the builder passed.
    RecordingSuggester(std::shared_ptr<IPlayFlowEvents> events, std::shared_ptr<IPreGameBoosters> preGameBoosters,
                       std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> config)
        : preGameBoosters(std::move(preGameBoosters)), config(std::move(config)) {
        // The callback captures this, so it must not outlive the suggester. The subscription is
        // held as a member and ends with it.
        subscription = events->PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>&) { ++flowsHooked; });
    }
    int flowsHooked = 0;
    std::shared_ptr<IPreGameBoosters> preGameBoosters;
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> config;

private:
    engine::Subscription subscription;
};

class RecordingSuggesters : public IBoosterSuggesterFactory {
public:
    std::shared_ptr<IBoosterSuggester> Create(std::shared_ptr<IPlayFlowEvents> playFlowEvents,
                                              std::shared_ptr<IPreGameBoosters> preGameBoosters,
                                              std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> config) override {
        auto suggester = std::make_shared<RecordingSuggester>(std::move(playFlowEvents), std::move(preGameBoosters), std::move(config));
        // Kept weakly so the factory does not prolong the suggester's life; the caller holds the
        // only owner. A second Create replaces the first one here.
        made = suggester;
        return suggester;
    }
    std::weak_ptr<RecordingSuggester> made;
};

}  // namespace start_test
