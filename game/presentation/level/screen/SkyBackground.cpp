// The sky's layers and their parallax.
#include "game/presentation/level/screen/SkyBackground.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

namespace levelscreen {

void SkyLayer::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "moveFactor", &SkyLayer::moveFactor);
}

void SkyLayer::Awake() {
    if (rests_) return;
    rest_ = transform()->localPosition();
    rests_ = true;
}

engine::Vector3 SkyLayer::RestPosition() const { return rests_ ? rest_ : transform()->localPosition(); }

void SkyBackground::UseTemplate(engine::Transform* sky) {
    layers.clear();
    emptyAreaTransform = nullptr;
    emptyAreaHeight = 0.0f;
    if (!sky) return;
    engine::Transform* area = sky->Find("EmptyArea");
    if (!area) area = sky;
    emptyAreaTransform = area;
    if (const auto* element = area->gameObject()->GetComponent<OmbrelUI::UIElement>()) emptyAreaHeight = element->Size().y;
    for (SkyLayer* layer : sky->gameObject()->GetComponentsInChildren<SkyLayer>(true))
        layers.push_back(Layer{layer->transform(), layer->moveFactor, layer->RestPosition(), {}, true});
}

void SkyBackground::Initialize(engine::Transform* parallaxTransform) {
    parallaxTransform_ = parallaxTransform;
    for (Layer& layer : layers) {
        engine::Transform* t = layer.transform.Get();
        if (!t) continue;
        if (!layer.sourceTaken) layer.source = t->localPosition();
        layer.sourceTaken = true;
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
