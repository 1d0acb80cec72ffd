// The sky's layers and their parallax.
#include "game/presentation/level/screen/SkyBackground.h"

#include "engine/scene/Transform.h"

namespace levelscreen {

void SkyBackground::Initialize(engine::Transform* parallaxTransform) {
    parallaxTransform_ = parallaxTransform;
    for (Layer& layer : layers) {
        engine::Transform* t = layer.transform.Get();
        if (!t) continue;
        layer.source = t->localPosition();
        layer.dest = layer.source - engine::Vector3(0.0f, emptyAreaHeight, 0.0f);
    }
    Update(0.0f);
}

float SkyBackground::CurrentT() const {
    engine::Transform* reference = parallaxTransform_.Get();
    engine::Transform* area = emptyAreaTransform.Get();
    if (!reference || !area || !(emptyAreaHeight > 0.0f)) return 0.0f;
    const float y = area->InverseTransformPoint(reference->position()).y;
    return 1.0f - (y + emptyAreaHeight / 2.0f) / emptyAreaHeight;
}

void SkyBackground::Update(float) {
    if (!parallaxTransform_.Get()) return;
    Animate(CurrentT());
}

void SkyBackground::Animate(float t) {
    for (const Layer& layer : layers)
        if (engine::Transform* transform = layer.transform.Get())
            transform->SetLocalPosition(layer.source + (layer.dest - layer.source) * (layer.moveFactor * t));
}

}  // namespace levelscreen
