// The dot of a gate: how many of its three keys the player standing at it holds, and its opened
// look once the gate is passed.
#pragma once

#include "game/map/streaming/dots/MapDot.h"

#include <optional>
#include <string>
#include <vector>

namespace OmbrelUI {
class UIWidget;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

// Template fields (child paths): "enabledRoot" (shown once the gate is completed), "disabledRoot"
// and "stars" (the key indicators, a list of at least three).
class GateDot : public MapDot {
public:
    static constexpr std::string_view ClassName = "GateDot";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<engine::GameObject> enabledRoot;
    engine::Ref<engine::GameObject> disabledRoot;
    std::vector<engine::Ref<OmbrelUI::UIWidget>> stars;

    using MapDot::UpdateUI;
    // Only while the game runs: the button carries LevelId, the dot stands 1 below the z it was
    // placed at (however often it is refreshed), the keys show for the player at the gate, and a
    // completed gate shows its opened look and takes no taps.
    void UpdateUI(bool isGameRunning) override;
    std::shared_ptr<levels::LevelDatabase> LevelContext() const override { return MainDatabase(); }

protected:
    void Awake() override;

private:
    struct Paths {
        std::string enabledRoot, disabledRoot;
        std::vector<std::string> stars;
        bool given = false;
    } paths;
    // The world z the dot was placed at, and the z it was last given here: a z that differs from
    // the one given means the dot was placed anew (a pooled dot spawned elsewhere).
    std::optional<float> placedZ;
    std::optional<float> givenZ;
};

// The same dot on maps whose gates give rewards.
class GateRewardDot : public GateDot {
public:
    static constexpr std::string_view ClassName = "GateRewardDot";
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
