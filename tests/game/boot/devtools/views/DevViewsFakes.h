// Stand-ins for the developer views' tests: an inventory that records every change with its tag,
// a fixed regeneration maximum, ad presenters that finish after one frame, a settings store and a
// gate manager that count what the views ask of them, and a message-box recorder behind the
// puzzle-game access point.
#pragma once

#include "game/boot/devtools/views/DeveloperToolsPorts.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "runtime/util/tools/PuzzleGame.h"
#include "tests/game/progression/GateManagerFake.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devviews_test {

using economy::InventoryItem;

struct InventoryChange {
    std::string call;  // "Add", "Consume" or "Set"
    InventoryItem item;
    int amount = 0;
    std::string tag;
    friend bool operator==(const InventoryChange&, const InventoryChange&) = default;
};

class RecordingCheatInventory final : public devtools::ICheatInventory {
public:
    std::map<InventoryItem, int> amounts;
    std::vector<InventoryChange> changes;
    std::vector<std::pair<InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>> metaData;

    int GetAmount(const InventoryItem& item) const override {
        const auto found = amounts.find(item);
        return found == amounts.end() ? 0 : found->second;
    }
    void Add(const InventoryItem& item, int amount, const std::string& tag) override {
        amounts[item] += amount;
        changes.push_back({"Add", item, amount, tag});
    }
    void Consume(const InventoryItem& item, int amount, const std::string& tag) override {
        amounts[item] -= amount;
        changes.push_back({"Consume", item, amount, tag});
    }
    void SetAmount(const InventoryItem& item, int amount, const std::string& tag) override {
        amounts[item] = amount;
        changes.push_back({"Set", item, amount, tag});
    }
    std::shared_ptr<const economy::InventoryItemMetaData> GetMetaData(const InventoryItem& item) const override {
        const auto found = std::find_if(metaData.begin(), metaData.end(), [&](const auto& entry) { return entry.first == item; });
        return found == metaData.end() ? nullptr : found->second;
    }
    std::vector<std::pair<InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>> AllMetaData() const override {
        return metaData;
    }
};

class FixedLivesRegeneration final : public devtools::ILivesRegeneration {
public:
    int maximum = 5;
    int GetLifeRegenerationMax() const override { return maximum; }
};

// Both presenters: each show takes one frame and then reports `watched`.
class ScriptedAds final : public devtools::IInterstitialPresenter, public devtools::IRewardedVideoPresenter {
public:
    struct VideoRequest {
        std::string context;
        std::string rewardType;
        int rewardAmount = 0;
        float timeout = 0.0f;
        friend bool operator==(const VideoRequest&, const VideoRequest&) = default;
    };
    bool watched = true;
    std::vector<float> interstitialTimeouts;
    std::vector<VideoRequest> videoRequests;

    Fibers::Coroutine FetchAndShow(float timeout) override {
        interstitialTimeouts.push_back(timeout);
        return Wait();
    }
    Fibers::Coroutine FetchAndShow(std::string context, std::string rewardType, int rewardAmount, float timeout,
                                   std::function<void(bool)> onCompleted) override {
        videoRequests.push_back({context, rewardType, rewardAmount, timeout});
        return WaitAndReport(watched, std::move(onCompleted));
    }

private:
    static Fibers::Coroutine Wait() { co_yield nullptr; }
    static Fibers::Coroutine WaitAndReport(bool watched, std::function<void(bool)> onCompleted) {
        co_yield nullptr;
        onCompleted(watched);
    }
};

class SyncCountingSettings final : public settings_test::OneObjectUserSettings<VantrelModules::ViewTutorials::TutorialPersistableState> {
public:
    SyncCountingSettings() : OneObjectUserSettings("the developer view") {}
    int syncs = 0;
    void SyncUserSettings() override { ++syncs; }
};

class CountingGateManager final : public gates_test::FakeGateManager {
public:
    int timerSetToNow = 0;
    void Developer_SetTimerNow() override { ++timerSetToNow; }
};

struct MessageBox {
    std::optional<std::string> title, message, button0, button1;
    friend bool operator==(const MessageBox&, const MessageBox&) = default;
};

class RecordingDialogs final : public IDialogViewProvider {
public:
    std::vector<MessageBox> boxes;
    DialogViewHandle ShowProgressView(const std::optional<std::string>&) override { return {}; }
    DialogViewHandle ShowMessageBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::optional<std::string>& button0, const std::optional<std::string>& button1) override {
        boxes.push_back({title, message, button0, button1});
        return {};
    }
    std::any GetViewResult(const DialogViewHandle&) const override { return {}; }
    void CloseView(const DialogViewHandle&) override {}
    Fibers::Coroutine WaitForClosingView(DialogViewHandle) override { co_return; }
};

// The access point's game: only its dialogs are used.
class DialogsOnlyGame final : public runtime::util::PuzzleGame::IPuzzleGame {
public:
    static std::shared_ptr<RecordingDialogs>& Dialogs() {
        static std::shared_ptr<RecordingDialogs> dialogs;
        return dialogs;
    }
    std::shared_ptr<runtime::util::IPlayerState> PlayerState() const override { return nullptr; }
    std::shared_ptr<IDialogViewProvider> DialogViews() const override { return Dialogs(); }
    std::shared_ptr<runtime::util::PuzzleGame::ILevelFlow> LevelFlow() const override { return nullptr; }
    std::shared_ptr<runtime::util::PuzzleGame::IUserSettings> UserSettings() const override { return nullptr; }
    std::shared_ptr<runtime::util::PuzzleGame::ISyncPoints> SyncPoints() const override { return nullptr; }
};

}  // namespace devviews_test
