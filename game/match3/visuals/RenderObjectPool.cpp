/*
 * Keeps idle copies of a template on a stack, refills the stack by a batch when it is empty, and
 * wakes the top copy on request.
 */
#include "game/match3/visuals/RenderObjectPool.h"

#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"

namespace Match3::Visuals {

engine::GameObject* RenderObjectPool::Instantiate() {
    if (instances_.empty() && template_) {
        // New copies go through Destroy, so they wait inactive and detached like returned ones. A
        // batch of 2 leaves one idle after this call.
        for (std::int32_t i = 0; i < batchSize_; ++i) Destroy(engine::Clone(*template_));
    }
    // Still empty without a template or with a batch size below 1.
    if (instances_.empty()) return nullptr;
    engine::GameObject* copy = instances_.back();
    instances_.pop_back();
    copy->SetActive(true);
    copy->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    return copy;
}

void RenderObjectPool::Destroy(engine::GameObject* copy) {
    if (!copy) return;
    copy->SetActive(false);
    copy->transform()->SetParent(nullptr, false);
    instances_.push_back(copy);
}

void RenderObjectPool::Destroy() {
    const bool playing = engine::Application::isPlaying();
    for (engine::GameObject* copy : instances_) {
        if (playing)
            engine::Object::Destroy(copy);
        else
            engine::Object::DestroyImmediate(copy);
    }
    instances_.clear();
}

} // namespace Match3::Visuals
