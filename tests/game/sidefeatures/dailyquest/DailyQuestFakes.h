// The daily quest over a fake local clock (UTC offset 0, so local and UTC read alike), a store
// that holds only "dq", a recording update delegate and a counting cloud sync.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/sidefeatures/dailyquest/model/DailyQuest.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/time/DeviceClock.h"
#include "tests/game/progression/FixedMainProgression.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dailyquest_test {

namespace DQ = VantrelModules::DailyQuest;
using runtime::util::DateTime;

struct HeldConfig final : VantrelModules::PuzzleGames::Configuration::IConfigGetter<DQ::DailyQuestConfig> {
    std::shared_ptr<DQ::DailyQuestConfig> config = std::make_shared<DQ::DailyQuestConfig>();
    std::shared_ptr<DQ::DailyQuestConfig> Get() override { return config; }
};

struct CountingSync final : DQ::IDailyQuestCloudSyncProvider {
    void SyncUserSettings() override { ++syncs; }
    int syncs = 0;
};

// Records every call in order as a short text; reward presentations end at once unless held.
class RecordingDelegate final : public DQ::IUpdateDelegate {
public:
    Fibers::Coroutine OnConsumeReward(int questIndex, DQ::DailyQuestInfo info, bool isLastReward) override {
        calls.push_back("reward " + std::to_string(questIndex) + " " + info.Title + (isLastReward ? " last" : ""));
        while (holdRewards) co_yield nullptr;
    }
    Fibers::Coroutine OnShowHeadStartView() override {
        calls.push_back("welcome");
        co_return;
    }
    Fibers::Coroutine OnChallengeExpired() override {
        calls.push_back("expired");
        co_return;
    }
    Fibers::Coroutine OnMissedQuests(int missed, int furthest) override {
        calls.push_back("missed " + std::to_string(missed) + " from " + std::to_string(furthest));
        co_return;
    }
    void OnStateUpdated(const DQ::DailyQuestChallengeState& state) override {
        last = state;
        ++updates;
    }

    std::vector<std::string> calls;
    bool holdRewards = false;
    DQ::DailyQuestChallengeState last;
    int updates = 0;
};

inline std::vector<DQ::DailyQuestInfo> Quests(int count) {
    std::vector<DQ::DailyQuestInfo> quests;
    for (int i = 0; i < count; ++i) quests.push_back({"q" + std::to_string(i), {game::ItemAmount{"Coins", 10 * (i + 1)}}});
    return quests;
}

// The model's surroundings, for fixtures that bring their own engine.
struct DailyQuestWorld {
    DailyQuestWorld() {
        config->config->InUse = true;
        config->config->LevelRequiredForDailyQuests = 10;
        config->config->Quests = Quests(7);
        progression->farthestUnlockedHumanNumber = 12;
        SetNow(DateTime(2026, 3, 10, 9, 0, 0));
    }
    ~DailyQuestWorld() { DQ::DailyQuest::ResetInstance(); }

    void SetNow(const DateTime& local) { clock->SetUtcTicks(local.Ticks()); }
    // Day D is 10 March 2026.
    static DateTime Day(int offset, int hour = 0, int minute = 0, int second = 0) {
        return DateTime(2026, 3, 10).AddDays(offset).AddHours(hour).AddMinutes(minute).AddSeconds(second);
    }
    static std::string Text(const DateTime& date) { return DQ::WriteDate(date); }

    std::shared_ptr<DQ::DailyQuest> Make() {
        DQ::DailyQuestServices services;
        services.mainProgression = progression;
        services.config = config;
        services.userSettings = settings;
        services.cloudSync = sync;
        services.clientError = [this](const std::string& name, const std::string&) { errors.push_back(name); };
        return std::make_shared<DQ::DailyQuest>(std::move(services));
    }
    // Steps a coroutine on a fiber of its own; true when it ended within the steps.
    static bool RunToEnd(Fibers::Coroutine routine, int steps = 200) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        for (int i = 0; i < steps && !fiber.IsTerminated(); ++i) fiber.Step();
        return fiber.IsTerminated();
    }
    bool CheckIn(DQ::DailyQuest& quest) { return RunToEnd(quest.Checkin(delegate)); }
    DQ::PersistableState& State() { return *settings->state; }

    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock installedClock{clock};
    std::shared_ptr<progression_test::FixedMainProgression> progression = std::make_shared<progression_test::FixedMainProgression>();
    std::shared_ptr<HeldConfig> config = std::make_shared<HeldConfig>();
    std::shared_ptr<settings_test::OneObjectUserSettings<DQ::PersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<DQ::PersistableState>>("the daily quest");
    std::shared_ptr<CountingSync> sync = std::make_shared<CountingSync>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::vector<std::string> errors;
};

struct WithEngine {
    engine::Engine engine;
};

// The engine comes first, so the fake clock is installed in front of it.
class DailyQuestTest : public ::testing::Test, protected WithEngine, protected DailyQuestWorld {};

}  // namespace dailyquest_test
