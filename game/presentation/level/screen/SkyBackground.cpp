// The sky's layers and their parallax.
#include "game/presentation/level/screen/SkyBackground.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

#include <bit>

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

namespace {
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
}  // namespace

void SkyBackground::UseTemplate(engine::Transform* sky) {
    keptT_.valid = false;
    animated_.valid = false;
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
    keptT_.valid = false;
    animated_.valid = false;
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
    // Neither world placement made anew since (a move of either or of one above them would have
    // made it so), and the same area and height: the same answer. The reference changes only
    // with Initialize, which forgets the answer.
    KeptT& kept = keptT_;
    if (kept.valid && SameBits(kept.height, emptyAreaHeight) && reference->WorldKeptAt(kept.referenceVersion) &&
        area->WorldKeptAt(kept.areaVersion) && kept.area.Get() == area)
        return kept.t;
    const float y = area->InverseTransformPoint(reference->position()).y;
    const float t = 1.0f - (y + emptyAreaHeight / 2.0f) / emptyAreaHeight;
    if (kept.area.Get() != area) kept.area = area;
    kept.referenceVersion = reference->worldVersion();
    kept.areaVersion = area->worldVersion();
    kept.height = emptyAreaHeight;
    kept.t = t;
    kept.valid = true;
    return t;
}

void SkyBackground::Update(float) {
    if (!parallaxTransform_.Get()) return;
    Animate(CurrentT());
}

bool SkyBackground::LayersAsAnimated() const {
    if (!animated_.valid || animated_.moves.size() != layers.size()) return false;
    // Walked by pointer: the handles' reads would have the vectors' bounds read again each step.
    const std::uint64_t* moves = animated_.moves.data();
    for (const Layer& layer : layers) {
        const engine::Transform* transform = layer.transform.Get();
        if ((transform ? transform->moveCount() : kGone) != *moves++) return false;
    }
    return true;
}

void SkyBackground::Animate(float t) {
    // The same t, and no layer moved since it was set from it: each is where it would be put.
    if (SameBits(t, animated_.t) && LayersAsAnimated()) return;
    animated_.moves.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        engine::Transform* transform = layer.transform.Get();
        if (transform) transform->SetLocalPosition(layer.source + (layer.dest - layer.source) * (layer.moveFactor * t));
        animated_.moves[i] = transform ? transform->moveCount() : kGone;
    }
    animated_.t = t;
    animated_.valid = true;
}

}  // namespace levelscreen
