// Stand-ins for the developer views' tests: the shared inventory and ad presenters, a fixed
// regeneration maximum, a settings store and a gate manager that count what the views ask of them,
// and a message-box recorder behind the puzzle-game access point.
#pragma once

#include "game/boot/devtools/views/DeveloperToolsPorts.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "runtime/util/tools/PuzzleGame.h"
#include "tests/game/boot/devtools/DevToolsFakes.h"
#include "tests/game/progression/GateManagerFake.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devviews_test {

using economy::InventoryItem;

using devtools_test::InventoryChange;
using devtools_test::Log;
using devtools_test::RecordingAds;
using devtools_test::TaggedInventory;

// Replaces the services behind the developer views with objects that return fixed values or keep a
// record in public fields. A test presses a button and then reads the counter or list that the
// view's call has changed. The message boxes take a longer way: the views reach them through the
// puzzle-game access point, so DialogsOnlyGame hands out a recorder kept in static storage, which
// a fixture has to set before use and clear afterwards.
class FixedLivesRegeneration final : public devtools::ILivesRegeneration {
public:
    int maximum = 5;
    int GetLifeRegenerationMax() const override { return maximum; }
};

class SyncCountingSettings final : public settings_test::OneObjectUserSettings<VantrelModules::ViewTutorials::TutorialPersistableState> {
public:
    SyncCountingSettings() : OneObjectUserSettings("the developer view") {}
    // The override counts and does nothing else, so a test sees how often a sync was asked for,
    // not what was synced.
    int syncs = 0;
    void SyncUserSettings() override { ++syncs; }
};

class CountingGateManager final : public gates_test::FakeGateManager {
public:
    int timerSetToNow = 0;
    void Developer_SetTimerNow() override { ++timerSetToNow; }
};

struct MessageBox {
    // A missing text differs from an empty one, and the defaulted comparison covers all four
    // fields, so a test also notices a second button that should not be there.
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
        // The caller gets an empty handle; the record is made before the return, so it can be
        // checked at once.
        return {};
    }
    std::any GetViewResult(const DialogViewHandle&) const override { return {}; }
    void CloseView(const DialogViewHandle&) override {}
    Fibers::Coroutine WaitForClosingView(DialogViewHandle) override { co_return; }
};

// The access point's game: only its dialogs are used.
class DialogsOnlyGame final : public runtime::util::PuzzleGame::IPuzzleGame {
public:
    // Returns a reference to the static pointer so that a fixture can assign it, because the
    // access point is initialised with the type alone and takes no object. The pointer outlives a
    // test unless it is reset.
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
