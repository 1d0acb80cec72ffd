// BoosterBar: the row of in-level booster buttons. A tap uses an owned booster after a
// confirmation, a free one at once, or buys one through the shop's purchase dialog and uses it at
// once; each use is announced through BoosterActivated, and the game view runs the booster.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/presentation/level/hud/BoosterPorts.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hud {

// Which looks of a button show, from its flags and the owned amount.
struct BoosterButtonLooks {
    bool disabledPivot = false;
    bool enabledPivot = false;
    bool lockedPivot = false;
    bool freePivot = false;
    bool badgePivot = false;
    bool hotStreakPivot = false;
    bool selectedPivot = false;
    bool checkMark = false;
    bool unlimitedCheckMark = false;
    bool unlimitedPivot = false;
    bool amountPivot = false;
    bool plusPivot = false;
    std::string amountText;
    // The colour of the widgets dimmed while disabled.
    float dimmed = 1.0f;
};

// One button of the bar (and of the level start view, which sets the other looks).
class BoosterButton {
public:
    BoosterButton(std::string name, InventoryItem boosterId) : name_(std::move(name)), boosterId_(std::move(boosterId)) {}

    const std::string& Name() const { return name_; }
    const InventoryItem& BoosterId() const { return boosterId_; }
    // The toolkit button's receiver message and payload.
    static constexpr const char* kClickMessage = "ButtonClicked";
    const InventoryItem& Payload() const { return boosterId_; }

    bool disabled = false;
    bool free = false;
    bool selected = false;
    bool locked = false;
    bool unlimited = false;
    bool hotStreakReward = false;
    // Templates may leave the locked look out; then the enabled look stands for it.
    bool hasLockedPivot = false;

    // Locked reads false while disabled.
    bool Locked() const { return locked && !disabled; }
    BoosterButtonLooks Looks(int ownedAmount) const;
    // The unlimited timer's text for that many seconds left; "00:00:00" when none are.
    static std::string UnlimitedTimerText(int secondsLeft);
    // What the unlimited timer label shows; refreshed every second while unlimited.
    std::string unlimitedTimerLabel;

private:
    std::string name_;
    InventoryItem boosterId_;
};

// What the bar reads of the played level; filled by the HUD from the session.
struct BoosterBarLevel {
    bool isMainLevelDatabase = false;
    int levelIndex = -1;
    std::function<bool()> beehiveActive;
    // A special piece waits to be shot.
    std::function<bool()> specialPieceWaiting;
};

struct BoosterBarServices {
    std::shared_ptr<IBoosterInventory> inventory;
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<IBoosterDialogs> dialogs;
    // The game events BoosterSelected and BoosterUsed go here; none emits nothing.
    std::shared_ptr<board::GameEventBus> gameEvents;
    // Whether the tutorial of an id was completed; empty reads as not completed.
    std::function<bool(const std::string&)> hasCompletedTutorial;
    // The unlimited boosters' time left; none shows no time left.
    std::shared_ptr<IUnlimitedItems> unlimited;
};

// Main thread only. The bar's flows run on its own fiber, stepped by Step() (the HUD steps it each frame); destroying the bar ends
// them without running them on.
class BoosterBar final : public gameview::IBoosterBar {
public:
    static constexpr const char* INVENTORY_CONTEXT = "BoosterBar";

    explicit BoosterBar(BoosterBarServices services);
    ~BoosterBar() override;

    // The level's boosters in bar order, and the level's facts. Without a level the bar serves as
    // a reward target only (no free booster, no beehive or special-piece checks).
    void Initialize(const std::vector<InventoryItem>& boostersAvailable, std::optional<BoosterBarLevel> level);

    // Taps are ignored unless this is set and answers true.
    std::function<bool()> ButtonsEnabled;

    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void DisableAllButtons() { DisableAllButtons(InventoryItem()); }
    // Every button off but that one, which becomes free: a tutorial offers it at no cost.
    void DisableAllButtons(const InventoryItem& exceptThis);
    // Every button on unless disabled for the rest of the level, with the free rule again.
    void EnableAllButtons();
    void DisableButtonWithBoosterId(const std::string& boosterId);

    BoosterButton* FindButton(const InventoryItem& id);
    const std::vector<std::unique_ptr<BoosterButton>>& GetBoosterButtons() const { return buttons; }
    bool PlankShown() const { return plankWidth_ > 0.0f; }
    float PlankWidth() const { return plankWidth_; }
    bool WasFreePaintbrushUsed() const { return wasFreePaintbrushUsed; }

    // The tap handler the buttons call by name, with the booster's id as payload.
    void ButtonClicked(const InventoryItem& payload);
    // Steps the flows once.
    void Step() { fiber.Step(); }
    bool FlowRunning() const { return !fiber.IsTerminated(); }

    // The flows, which the special-booster offer uses too. Each takes the bar's services by value, so
    // it holds them while it runs; `onBoosterUsed` runs after the use.
    [[nodiscard]] static Fibers::Coroutine UseBoosterFlow(BoosterBarServices services, InventoryItem id, bool askForConfirmation,
                                                          std::function<void()> onBoosterUsed);
    [[nodiscard]] static Fibers::Coroutine BuyBooster(BoosterBarServices services, InventoryItem id,
                                                      std::function<void()> onBoosterBoughtAndUsed);

    // gameview::IBoosterBar
    void SetShown(bool shown) override { shown_ = shown; }
    bool Shown() const override { return shown_; }
    void SetButtonsEnabled(bool enabled) override { enabled ? EnableAllButtons() : DisableAllButtons(); }
    void EnableOnly(const board::InventoryItem& item) override { DisableAllButtons(item); }
    // Steps the flows and refreshes the unlimited timers at once and then every second.
    void Update(float deltaTime) override;
    void UpdateUnlimitedTimerLabels();

private:
    void BuildButtons(const std::vector<InventoryItem>& ids);
    bool ShouldBoosterBeFree(const InventoryItem& id) const;

    BoosterBarServices services_;
    std::optional<BoosterBarLevel> level_;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    std::vector<std::unique_ptr<BoosterButton>> buttons;
    std::set<InventoryItem> disabledButtons;
    bool wasFreePaintbrushUsed = false;
    bool shown_ = true;
    float plankWidth_ = 0.0f;
    // Seconds until the unlimited timers refresh; 0 refreshes them in the next update.
    float unlimitedRefreshIn_ = 0.0f;
    // Cleared when the bar goes, so a flow's callback that outlives it does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A dialog's closing result as an integer (an int or a purchase result), `fallback` when it
// closed without one.
int DialogResultOr(const std::any& result, int fallback);

}  // namespace hud
