// The game's pieces of the tournament map: the dot showing the player's score on its level, the
// map's background holder, and the rank button the tournament screens share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Messages.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "game/tournaments/map/ITournamentRankSelectButton.h"

namespace OmbrelUI {
class UILabel;
class UISprite;
class UIResourceQuad;
struct UIEvent;
}  // namespace OmbrelUI
namespace VantrelModules::PuzzleGame::MapStreaming {
class MapDotStars;
}

namespace Fablewick::Tournament {

// Template parts, each optional (found by name below the dot when unset): "EnabledRoot",
// "DisabledRoot", "Name" (a label), "Stars" (a star row). Its button sends "LevelDotClicked".
class TournamentDot : public VantrelModules::PuzzleGame::MapStreaming::MapDot, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "TournamentDot";
    static constexpr std::string_view kInvalidLevelText = "???";
    static constexpr std::string_view kClickSource = "dotMap";

    TournamentDot();

    engine::Ref<engine::GameObject> enabledRoot, disabledRoot;
    engine::Ref<OmbrelUI::UILabel> nameLabel;
    engine::Ref<VantrelModules::PuzzleGame::MapStreaming::MapDotStars> stars;

    using MapDot::UpdateUI;
    void UpdateUI(bool gameIsRunning) override;
    // The map "Tournament" of the map's level databases.
    std::shared_ptr<levels::LevelDatabase> LevelContext() const override;
    // Starting the level is the map flow's business: the tap is only logged.
    void LevelDotClicked(const OmbrelUI::UIEvent& event);

protected:
    void Awake() override;
};

// Template part: "Background" (a resource quad), when unset.
class TournamentMap : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TournamentMap";
    engine::Ref<OmbrelUI::UIResourceQuad> background;
    void SetBackground(const std::string& backgroundName);

protected:
    void Awake() override;
};

// Template parts, when unset: "RankIcon" and "Background" (sprites), "Selection" (an object).
class TournamentRankSelectButton : public widgets::AnimatedButton, public VantrelModules::Tournament::ITournamentRankSelectButton {
public:
    static constexpr std::string_view ClassName = "TournamentRankSelectButton";
    // The brightness of an unselected button.
    static constexpr float kUnselectedBrightness = 0.9f;

    engine::Ref<OmbrelUI::UISprite> rankIcon, background;
    engine::Ref<engine::GameObject> selectionPivot;

    void Init(VantrelModules::Tournament::TournamentRank rank) override;
    VantrelModules::Tournament::TournamentRank Rank() const override { return rank_; }
    bool Selected() const override { return selected_; }
    void SetSelected(bool selected) override;
    void ReflectState() override;

protected:
    void Awake() override;

private:
    VantrelModules::Tournament::TournamentRank rank_ = VantrelModules::Tournament::TournamentRank::None;
    bool selected_ = false;
};

void RegisterTournamentMapObjects(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Tournament
