// The hive's pictures handed to each level.
#include "game/presentation/level/beehive/BeehiveVisuals.h"

#include "engine/scene/Transform.h"

namespace beehiveview {

void BeehiveVisuals::UseTemplate(engine::Transform* hive, engine::Transform* boardRoot) {
    view_->UseTemplate(hive);
    label_->UseTemplate(hive ? hive->Find("BeeCount") : nullptr);
    bees_->UseBoardRoot(boardRoot);
}

gameview::BeehiveScreen BeehiveVisuals::Initialize(std::function<void()> tapped) {
    // A pooled view's last level may have left bees or a count behind.
    bees_->DestroyAll();
    view_->Begin(std::move(tapped));
    label_->Hide();
    return gameview::BeehiveScreen{view_, bees_, label_};
}

void BeehiveVisuals::Release() {
    view_->End();
    bees_->DestroyAll();
    label_->Hide();
}

}  // namespace beehiveview
