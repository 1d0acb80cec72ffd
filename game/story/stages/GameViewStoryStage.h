// The game view that hosts the story level, as the intro's reveal moves it.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/story/intro/StoryLevelStage.h"

#include <memory>

namespace board {
class LevelSession;
}
namespace gameview {
class GameView;
}

namespace story {

// Reaches the view only while it still shows the session it was made for (the view is pooled).
class GameViewStoryStage final : public IStoryLevelStage {
public:
    static constexpr float kKittensAreaShift = -90.0f;
    static constexpr float kKittensAreaWidth = 0.001f;
    static constexpr const char* kCatLookUp = "Idle_lookup";

    GameViewStoryStage(gameview::GameView& view, std::shared_ptr<board::LevelSession> session);

    void Reveal() override;
    engine::Camera* camera() override;
    std::optional<StoryTile> FindGoalTile() override;
    std::vector<StoryTile> OccupiedTiles() override;
    float PiecesSpringArea() override;
    void StartStartupSequence() override;
    void ShrinkSavedKittens() override;
    engine::Subscription SubscribeKittenSpawned(std::function<void(float& fallingDuration)> handler) override;
    bool LevelCompleted() override { return completed_; }
    void PlayCannonCatLookUp() override;

private:
    gameview::GameView* View() const;

    engine::Ref<gameview::GameView> view_;
    std::shared_ptr<board::LevelSession> session_;
    bool completed_ = false;
    engine::Subscription stateChanged_;
};

}  // namespace story
