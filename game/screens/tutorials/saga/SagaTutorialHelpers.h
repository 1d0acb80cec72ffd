// The components in the paintbrush and beehive tutorials' step contents that lock the board while
// the tutorial shows, and the game view's controls they switch.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/board/session/LevelSessionPorts.h"

#include <memory>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace gameview {
class GameView;
}

namespace VantrelModules::ViewTutorials {

class ISagaTutorialGameViews;

// What the helpers switch on the level screen. Each call does nothing once the view has gone.
// Port: filled by GameViewTutorialControls below; stand-in: tests/game/screens/tutorials/saga/SagaTutorialFakes.h.
class ITutorialLevelControls {
public:
    virtual ~ITutorialLevelControls() = default;
    // One count more, or one less (never below zero), on the cannon's input-disable counter.
    virtual void DisableCannonInput() = 0;
    virtual void EnableCannonInput() = 0;
    virtual void ChangeCannonSwappingEnabled(bool shouldBeEnabled) = 0;
    // Every booster button off but the item's.
    virtual void DisableAllBoosterButtons(const board::InventoryItem& except) = 0;
    // Every booster button back to its normal state.
    virtual void EnableAllBoosterButtons() = 0;
};

// Over the game view, held by handle.
class GameViewTutorialControls final : public ITutorialLevelControls {
public:
    explicit GameViewTutorialControls(gameview::GameView& view);
    void DisableCannonInput() override;
    void EnableCannonInput() override;
    void ChangeCannonSwappingEnabled(bool shouldBeEnabled) override;
    void DisableAllBoosterButtons(const board::InventoryItem& except) override;
    void EnableAllBoosterButtons() override;

private:
    gameview::GameView* View() const;
    engine::Ref<engine::Component> viewComponent;
    gameview::GameView* view;
};

// Where the helpers find the game view: one per run, set by the composition.
class SagaTutorialHelperServices {
public:
    static void SetGameViews(std::shared_ptr<ISagaTutorialGameViews> gameViews);
    static std::shared_ptr<ISagaTutorialGameViews> GameViews();
    static void Reset() { SetGameViews(nullptr); }
};

// Switches the cannon's input off while the beehive tutorial shows.
class BeehiveTutorialHelper final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BeehiveTutorialHelper";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The controls it switched, so that the same ones are switched back.
    std::shared_ptr<ITutorialLevelControls> controls;
};

// Leaves only the paintbrush's booster button on and holds the cannon while the paintbrush
// tutorial shows.
class PaintbrushTutorialHelper final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "PaintbrushTutorialHelper";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ITutorialLevelControls> controls;
};

void RegisterSagaTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::ViewTutorials
