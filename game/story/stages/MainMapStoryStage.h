// The main map of the main-map flow, as the outro presents it for the first time.
#pragma once

#include "game/story/outro/StoryMapStage.h"

#include <memory>

namespace screens {
class IFlow;
}
namespace VantrelModules::SagaCore {
class MapContentController;
}

namespace story {

// Every part is looked up afresh: the map streams and may make its objects again. A flow that is
// no map flow, or one whose map is not shown, offers nothing (nulls and empty lists).
class MainMapStoryStage final : public IStoryMapStage {
public:
    explicit MainMapStoryStage(std::shared_ptr<screens::IFlow> mainMapFlow);

    engine::GameObject* ButtonsParent() override;
    engine::Transform* MapView() override;
    engine::Vector2 ScrollOffset() override;
    void SetScroll(engine::Vector2 offset) override;
    std::vector<engine::GameObject*> SpawnedWithoutEndPiece() override;
    engine::GameObject* AvatarRoot() override;
    engine::GameObject* ProgressMarker() override;
    engine::Transform* PlayerAvatar() override;
    std::vector<engine::GameObject*> LevelDots() override;
    void SetAvatarLocationEnabled(bool enabled) override;

private:
    VantrelModules::SagaCore::MapContentController* Content() const;

    std::weak_ptr<screens::IFlow> flow_;
};

}  // namespace story
