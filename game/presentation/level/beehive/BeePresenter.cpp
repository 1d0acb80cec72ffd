// The bees' objects: made, moved, mirrored, shown and destroyed by number.
#include "game/presentation/level/beehive/BeePresenter.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace beehiveview {

// Creates bee objects under a board root and lets callers handle them by number instead of by
// pointer. The root must be set before CreateBee, which otherwise returns -1. Bees are held by
// handle, so an object destroyed elsewhere reads as absent, and calls with its number do nothing.
void BeePresenter::UseBoardRoot(engine::Transform* root) { root_ = root; }

void BeePresenter::DestroyAll() {
    for (auto& [number, bee] : bees_)
        if (engine::GameObject* object = bee.Get()) engine::Object::Destroy(object);
    // The counter is not reset, so numbers from before never come to mean a new bee.
    bees_.clear();
}

int BeePresenter::CreateBee(std::string_view beeTemplate, engine::Vector3 worldPosition, int layer) {
    engine::Transform* root = root_.Get();
    // No number is used up on failure: -1 is returned before next_ moves.
    if (!root || beeTemplate.empty()) return -1;
    const std::string name = std::string(kTemplateFolder) + std::string(beeTemplate);
    engine::GameObject* object = engine::Engine::Current().Instantiate(name, root, false);
    if (!object) return -1;
    object->SetLayerRecursively(layer);
    object->transform()->SetPosition(worldPosition);
    // Bees that the screen destroys between levels leave numbers that read as gone.
    std::erase_if(bees_, [](const auto& entry) { return entry.second.Get() == nullptr; });
    // Numbers only go up and are not reused, even after the purge above.
    const int number = next_++;
    bees_.emplace(number, object);
    return number;
}

engine::GameObject* BeePresenter::Bee(int bee) const {
    const auto found = bees_.find(bee);
    return found == bees_.end() ? nullptr : found->second.Get();
}

int BeePresenter::Count() const {
    int count = 0;
    // Counts objects that still exist, hidden ones included; entries may outlive their objects
    // until the next creation.
    for (const auto& [number, bee] : bees_) count += bee.Get() ? 1 : 0;
    return count;
}

engine::Vector3 BeePresenter::LocalPosition(int bee) const {
    const engine::GameObject* object = Bee(bee);
    return object ? object->transform()->localPosition() : engine::Vector3::zero();
}

void BeePresenter::SetLocalPosition(int bee, engine::Vector3 position) {
    if (engine::GameObject* object = Bee(bee)) object->transform()->SetLocalPosition(position);
}

void BeePresenter::SetMirrored(int bee, bool mirrored) {
    engine::GameObject* object = Bee(bee);
    if (!object) return;
    engine::Vector3 scale = object->transform()->localScale();
    // Taking the absolute value first makes repeated calls harmless: 0.8 becomes -0.8 and stays
    // there, where plain negation would flip it back.
    scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
    object->transform()->SetLocalScale(scale);
}

void BeePresenter::SetVisible(int bee, bool visible) {
    if (engine::GameObject* object = Bee(bee)) object->SetActive(visible);
}

void BeePresenter::Destroy(int bee) {
    const auto found = bees_.find(bee);
    if (found == bees_.end()) return;
    if (engine::GameObject* object = found->second.Get()) engine::Object::Destroy(object);
    // The entry goes even when its object is already gone, so a second call finds nothing and
    // returns.
    bees_.erase(found);
}

}  // namespace beehiveview
