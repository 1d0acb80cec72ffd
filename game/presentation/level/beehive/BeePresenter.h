// BeePresenter: the bees of a honey-ball shot as scene objects, made from the bee template of their
// colour under the board's root.
#pragma once

#include "engine/scene/Object.h"
#include "game/powers/beehive/BeehivePorts.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace beehiveview {

// A bee is the object of the template kTemplateFolder + its name ("LevelPlaying/Bees/BlueBee"),
// which keeps its own depth in front of the pieces. Bees are numbered from 0 in the order made;
// numbers are not reused. A bee whose object the scene destroyed (with the board's root) no longer
// exists. Main thread only.
class BeePresenter final : public powers::IBeePresenter {
public:
    static constexpr std::string_view kTemplateFolder = "LevelPlaying/Bees/";

    // The board's root of the level; none makes no bees.
    void UseBoardRoot(engine::Transform* root);
    // Destroys every bee still there.
    void DestroyAll();

    // powers::IBeePresenter
    int CreateBee(std::string_view beeTemplate, engine::Vector3 worldPosition, int layer) override;
    bool Exists(int bee) const override { return Bee(bee) != nullptr; }
    engine::Vector3 LocalPosition(int bee) const override;
    void SetLocalPosition(int bee, engine::Vector3 position) override;
    void SetMirrored(int bee, bool mirrored) override;
    void SetVisible(int bee, bool visible) override;
    void Destroy(int bee) override;

    // The bee's object; none for a bee that is gone or never was.
    engine::GameObject* Bee(int bee) const;
    int Count() const;

private:
    engine::Ref<engine::Transform> root_;
    std::map<int, engine::Ref<engine::GameObject>> bees_;
    int next_ = 0;
};

}  // namespace beehiveview
