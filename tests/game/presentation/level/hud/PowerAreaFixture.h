// The power area on a game view of a shipped level: a cannon whose aiming and shots the test
// raises, a recording refill dialog, and every sound, effect, event and booster script logged.
#pragma once

#include "../GameViewFixture.h"

#include "game/board/aim/GameCannon.h"
#include "game/presentation/level/hud/PowerArea.h"

#include <any>
#include <optional>
#include <string>

namespace hud::testing {

using gameview::testing::CallLog;
using gameview::testing::kFrame;

// A game cannon whose events the test raises; its object stays inactive, so it never aims itself.
class RaisedCannon final : public board::GameCannon {
public:
    void StartAim() { aimingStarted_(aimingState); }
    // A shot along a direction whose y decides whether it may leave the cannon.
    void Fire(float directionY) {
        aimingState.Main().direction = engine::Vector2(0.0f, directionY);
        shoot_(aimingState);
    }
};

// Stays open until the test closes it with a result (none: closed without one).
class RecordingRefillDialog final : public IPowerRefillDialog {
public:
    explicit RecordingRefillDialog(CallLog& log) : log_(log) {}
    Fibers::Coroutine ShowBuyCatPower(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                      Fibers::EnumeratorResult<std::any> result) override {
        log_.push_back("Refill.Show(" + item->Type.ToString() + "," + (tutorial ? "tutorial" : "paid") + ")");
        open = true;
        while (!closeWith) co_yield nullptr;
        open = false;
        result.Set(*closeWith);
    }
    bool open = false;
    std::optional<std::any> closeWith;

private:
    CallLog& log_;
};

class RefillShop final : public economy::IShopManager {
public:
    std::shared_ptr<const economy::ShopItem> GetShopItem(const economy::ShopItemIdentifier& id) const override {
        auto item = std::make_shared<economy::ShopItem>();
        item->Type = id;
        return item;
    }
    std::shared_ptr<const economy::ShopItemMetaData> GetMetaDataForShopItem(const economy::ShopItem&) const override {
        return nullptr;
    }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithIAPForItems(std::string_view) const override { return {}; }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithCustomTag(std::string_view) const override { return {}; }
};

class PowerAreaTest : public gameview::testing::GameViewTest {
protected:
    PowerAreaTest() {
        cannonObject_ = engine.CreateGameObject("RaisedCannon");
        cannonObject_->SetActive(false);
        raised = cannonObject_->AddComponent<RaisedCannon>();

        PowerAreaServices services;
        services.sounds = std::make_shared<gameview::testing::RecordingSounds>(log);
        auto sounds = gameview::testing::NamedSoundDatabase();
        for (auto [set, name] : {std::pair{&sounds->powerRed, "Red"}, {&sounds->powerBlue, "Blue"}, {&sounds->powerGreen, "Green"},
                                 {&sounds->powerYellow, "Yellow"}}) {
            set->thanksForPindle.asset = std::string("thanks") + name;
            set->ready.asset = std::string("ready") + name;
            set->activated.asset = std::string("activated") + name;
        }
        services.soundDatabase = sounds;
        services.soundButtonNormal.asset = "buttonNormal";
        services.gameEvents = events;
        services.shop = std::make_shared<RefillShop>();
        services.refillDialog = refill;
        services.resolveBoosterTemplate = [this](std::string name, board::LevelSession&) { return Script("Booster(" + name + ")"); };
        services.spawnEffect = [this](const std::string& name, engine::Vector3 at, int, effects::EffectParameters parameters) {
            std::string line = "Effect(" + name;
            if (!parameters.empty())
                if (const int* points = std::any_cast<int>(&parameters[0])) line += "," + std::to_string(*points);
            log.push_back(line + ")");
            effectPositions.push_back(at);
        };
        services.pieceDatabase = Database();
        area = std::make_shared<PowerArea>(services);
        float x = 0.0f;
        for (const board::MatchFlag& colour : {board::MatchFlag::Yellow, board::MatchFlag::Red, board::MatchFlag::Blue, board::MatchFlag::Green}) {
            PowerSlot& slot = area->AddSlot(colour);
            slot.refillShopItem = "Refill" + colour.ToString();
            slot.worldPosition = engine::Vector3(x, -500, 0);
            x += 100.0f;
        }
        area->gameCannon = raised;
        environment->parts.powerArea = area;
        eventLog_ = events->Subscribe([this](const board::GameEvent& e) {
            log.push_back("Event(" + e.type.ToString() + ")");
        });
    }

    // The level shown and playing; its powers charge with 20 pieces.
    board::LevelSession& Play(std::shared_ptr<levels::LevelAsset> asset) {
        board::LevelSession& session = NewSession(std::move(asset));
        Show(session);
        Frames(2);
        return session;
    }
    board::LevelSession& Play(const std::string& level) { return Play(Level(level)); }

    powers::GamePowers::Power& PowerOf(board::LevelSession& session, const board::MatchFlag& colour) {
        return *(*session.Powers())[colour];
    }
    // Fills the cat and lets the flight land and the ready display end.
    void Fill(board::LevelSession& session, const board::MatchFlag& colour) {
        powers::GamePowers::Power& power = PowerOf(session, colour);
        power.AddValue(power.MaxValue, colour, engine::Vector3(0, 0, 0));
        // The flight's curves last a second, the ready display 1.5 s.
        Frames(200);
    }
    PowerSlot& Slot(const board::MatchFlag& colour) { return *area->FindSlot(colour); }

    // Logs its call, then lasts scriptFrames frames, counting them.
    Fibers::Coroutine Script(std::string call) {
        log.push_back(call);
        for (int i = 0; i < scriptFrames; ++i) {
            ++scriptSteps;
            co_yield nullptr;
        }
    }
    int scriptFrames = 1;
    int scriptSteps = 0;
    std::shared_ptr<const board::PieceDatabase> Database() {
        std::vector<std::string> problems;
        return board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    }

    std::shared_ptr<board::GameEventBus> events = std::make_shared<board::GameEventBus>();
    std::shared_ptr<RecordingRefillDialog> refill = std::make_shared<RecordingRefillDialog>(log);
    std::shared_ptr<PowerArea> area;
    RaisedCannon* raised = nullptr;
    std::vector<engine::Vector3> effectPositions;

private:
    engine::GameObject* cannonObject_ = nullptr;
    board::GameEventSubscription eventLog_;
};

}  // namespace hud::testing
