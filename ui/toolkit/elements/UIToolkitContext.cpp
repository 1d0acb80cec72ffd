// The toolkit's per-run state.
#include "ui/toolkit/elements/UIToolkitContext.h"

#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UIFont.h"

#include <algorithm>

namespace OmbrelUI {

// Keeps one context for the whole process, built on the first call, whose contents Reset empties
// in place. Resting positions sit in a flat list searched by camera, and entries whose handle no
// longer resolves are purged before a search or a count. RestingPosition returns a pointer into
// that list, so a later purge, insertion or Reset can invalidate it.
UIToolkitContext& UIToolkitContext::Current() {
    static UIToolkitContext context;
    return context;
}

void UIToolkitContext::Reset() {
    UIToolkitContext& context = Current();
    context.restingPositions.clear();
    context.isShaking = false;
    context.atlases.clear();
    context.fonts.clear();
    context.fontStyles.clear();
    context.propertyInfoCache.clear();
    context.missingSpriteMaterial.reset();
}

void UIToolkitContext::DropDestroyedCameras() {
    std::erase_if(restingPositions, [](const auto& entry) { return !entry.first.Get(); });
}

const engine::Vector2* UIToolkitContext::RestingPosition(const UICamera* camera) {
    DropDestroyedCameras();
    if (!camera) return nullptr;
    for (auto& [handle, position] : restingPositions)
        if (handle.Get() == camera) return &position;
    return nullptr;
}

void UIToolkitContext::SetRestingPosition(UICamera* camera, engine::Vector2 position) {
    if (!camera) return;
    DropDestroyedCameras();
    for (auto& [handle, resting] : restingPositions)
        if (handle.Get() == camera) {
            // Overwriting keeps one entry for each camera, which RestingPosition relies on when it
            // returns the first match.
            resting = position;
            return;
        }
    restingPositions.emplace_back(engine::Ref<UICamera>(camera), position);
}

int UIToolkitContext::RestingPositionCount() {
    DropDestroyedCameras();
    return static_cast<int>(restingPositions.size());
}

}  // namespace OmbrelUI
