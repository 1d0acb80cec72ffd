// The dot of a main-map level: its number, hard or normal look, lock, stars and hard stars, and a
// pulse while a reengagement reward is active on it.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "game/map/streaming/dots/MapDot.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <memory>
#include <string>
#include <vector>

namespace OmbrelUI {
class UILabel;
class UISprite;
class ColorPulsator;
}  // namespace OmbrelUI

namespace VantrelModules::PuzzleGame::MapStreaming {

class MapDotStars;
class IReengagementRewardManager;

// Template fields (child paths): "nameLabel", "stars", "objectiveIcon", "enabledRoot",
// "disabledRoot", "hardObjects" and "normalObjects" (lists); "disabledIconColor". Its button sends
// "LevelDotClicked".
class LevelDot : public MapDot, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "LevelDot";
    static constexpr std::string_view kInvalidLevelText = "???";
    static constexpr std::string_view kClickSource = "dotMap";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    LevelDot();

    engine::Ref<OmbrelUI::UILabel> nameLabel;
    engine::Ref<MapDotStars> stars;
    // Set on the template; nothing reads them.
    engine::Ref<OmbrelUI::UISprite> objectiveIcon;
    engine::Color disabledIconColor;
    engine::Ref<engine::GameObject> enabledRoot;
    engine::Ref<engine::GameObject> disabledRoot;
    std::vector<engine::Ref<engine::GameObject>> hardObjects;
    std::vector<engine::Ref<engine::GameObject>> normalObjects;
    std::shared_ptr<IReengagementRewardManager> ReengagementRewardManager;
    engine::Ref<OmbrelUI::ColorPulsator> objectiveNormalColorPulsator;
    engine::Ref<OmbrelUI::ColorPulsator> objectiveHardColorPulsator;

    using MapDot::UpdateUI;
    void UpdateUI(bool gameIsRunning) override;
    std::shared_ptr<levels::LevelDatabase> LevelContext() const override { return MainDatabase(); }
    // Both pulsators run exactly while the reward is active on the level.
    void TryToActivateReengagementEffect(int levelId);
    void LevelDotClicked(const OmbrelUI::UIEvent& event);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Paths {
        std::string nameLabel, stars, objectiveIcon, enabledRoot, disabledRoot;
        std::vector<std::string> hardObjects, normalObjects;
        bool given = false;
    } paths;
    engine::Subscription reengagementActivated;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
