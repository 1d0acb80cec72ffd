// Copies of one template scene object, made in batches and handed out from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace Match3::Visuals {

class RenderObjectPool {
public:
    RenderObjectPool(engine::GameObject* templateObject, std::int32_t batchSize)
        : template_(templateObject), batchSize_(batchSize) {}

    // An active copy with local scale (1, 1, 1); none when the template made none.
    engine::GameObject* Instantiate();
    // Inactive and detached, on top of the idle copies; none is ignored.
    void Destroy(engine::GameObject* copy);
    // Destroys every idle copy (at the end of the frame while playing, at once otherwise).
    void Destroy();

    std::size_t IdleCount() const { return instances_.size(); }
    engine::GameObject* Template() const { return template_; }

private:
    engine::GameObject* template_;
    std::int32_t batchSize_;
    std::vector<engine::GameObject*> instances_;
};

} // namespace Match3::Visuals
