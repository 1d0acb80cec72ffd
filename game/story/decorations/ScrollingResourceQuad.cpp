// The scrolling texture.
#include "game/story/decorations/ScrollingResourceQuad.h"

#include "engine/device/Time.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace story {

// Holds on to the renderer's shared material from the start and moves its texture a little further
// each frame; the offset is kept here and written to the material whole.
void ScrollingResourceQuad::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>()) material_ = renderer->sharedMaterial();
}

void ScrollingResourceQuad::Update() {
    // At 0.5 widths per second, a frame of 0.02 seconds adds 0.01.
    scrollOffset += scrollSpeed * engine::Time::deltaTime();
    if (material_) material_->SetTextureOffset("_MainTex", scrollOffset);
}

void ScrollingResourceQuad::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<ScrollingResourceQuad>(className, "scrollSpeed", &ScrollingResourceQuad::scrollSpeed);
}

}  // namespace story
