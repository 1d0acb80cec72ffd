// The rainbow look: the sprites' material swap, the band's parameters, the white flash and the restore.
#include "game/presentation/level/boosters/RainbowPresenter.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/FWPiece.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <cmath>

namespace levelboosters {

// The lookup is called at each use and its result is not kept, so a manager that appears or goes
// between two calls is noticed. An empty lookup is replaced here by the run's own manager.
RainbowPresenter::RainbowPresenter(std::string materialName, engine::AnimationCurve flashCurve, ViewManagerLookup manager)
    : materialName_(std::move(materialName)), flashCurve_(std::move(flashCurve)), manager_(std::move(manager)) {
    if (!manager_) manager_ = [] { return OmbrelUI::UIViewManager::Instance(); };
}

// Ending the presenter in the middle of a show still gives the sprites their materials back and
// clears the flash.
RainbowPresenter::~RainbowPresenter() { Restore(); }

engine::Color RainbowPresenter::BandColour(float offset) {
    const float hue = std::clamp((offset + 0.5f) / 1.3f, 0.0f, 1.0f) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    switch (std::min(static_cast<int>(hue), 5)) {
        case 0: return {1.0f, x, 0.0f, 1.0f};
        case 1: return {x, 1.0f, 0.0f, 1.0f};
        case 2: return {0.0f, 1.0f, x, 1.0f};
        case 3: return {0.0f, x, 1.0f, 1.0f};
        case 4: return {x, 0.0f, 1.0f, 1.0f};
        default: return {1.0f, 0.0f, x, 1.0f};
    }
}

std::shared_ptr<engine::Material> RainbowPresenter::RainbowOf(const engine::Material* original) const {
    const auto found = copies_.find(original);
    return found == copies_.end() ? nullptr : found->second;
}

// The map is keyed by the original's address. The entry in swapped_ owns that original until
// Restore clears both containers, so the address can't be reused by another material meanwhile.
// Sprites without a material share the copy under the null key.
std::shared_ptr<engine::Material> RainbowPresenter::RainbowCopy(const std::shared_ptr<engine::Material>& original) {
    std::shared_ptr<engine::Material>& copy = copies_[original.get()];
    if (!copy) {
        // The original's shader and texture, so the piece keeps its picture under the band.
        copy = original ? std::make_shared<engine::Material>(*original) : std::make_shared<engine::Material>(nullptr);
        copy->SetName(materialName_);
        // A new copy starts at the beginning of the band's range, even when the band is already
        // travelling; the next SetLocationOffset brings it level with the others.
        copy->SetFloat(kLocationOffset, -0.5f);
        copy->SetColor(BandColour(-0.5f));
    }
    return copy;
}

void RainbowPresenter::Shimmer(const std::vector<board::FWPiece*>& pieces, board::FWPiece* rainbowPiece) {
    for (board::FWPiece* piece : pieces) {
        engine::Transform* t = piece ? piece->cachedTransform() : nullptr;
        if (!t) continue;
        for (OmbrelUI::UISprite* sprite : t->gameObject()->GetComponentsInChildren<OmbrelUI::UISprite>(true)) {
            engine::Renderer* renderer = sprite->renderer();
            if (!renderer) continue;
            // A sprite met twice keeps the material it had before the first swap.
            const bool known = std::any_of(swapped_.begin(), swapped_.end(), [renderer](const Swapped& s) { return s.renderer.Get() == renderer; });
            // A second record would take the rainbow copy for the original, and Restore, which
            // goes through the records in order, would leave that copy on the renderer.
            if (known) continue;
            std::shared_ptr<engine::Material> original = renderer->sharedMaterial();
            renderer->SetSharedMaterial(RainbowCopy(original));
            swapped_.push_back(Swapped{renderer, std::move(original)});
        }
    }
    // Comes after the swaps, because the band's place is written only into copies that exist by
    // then.
    if (rainbowPiece) PlaceBand(*rainbowPiece);
}

void RainbowPresenter::PlaceBand(board::FWPiece& rainbowPiece) {
    engine::Transform* t = rainbowPiece.cachedTransform();
    OmbrelUI::UIViewManager* manager = manager_ ? manager_() : nullptr;
    OmbrelUI::UICamera* camera = t && manager ? manager->FindCameraFromObjectLayer(t->gameObject()->layer()) : nullptr;
    const engine::Camera* lens = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    // Without a camera the band keeps the material's own starting point.
    if (!lens) return;
    // The origin is given in the ball's local space, so the ball's scale and rotation affect it.
    // Below, viewport 0..1 becomes -1..1: 0.5 gives 0 and 0.25 gives -0.5.
    const engine::Vector3 viewport = lens->WorldToViewportPoint(t->TransformPoint(engine::Vector3(0.0f, kOriginBelowBall, 0.0f)));
    const float aspect = lens->aspect();
    ForEachCopy([&](engine::Material& m) {
        m.SetFloat(kPositionX, 2.0f * viewport.x - 1.0f);
        m.SetFloat(kPositionY, 2.0f * viewport.y - 1.0f);
        m.SetFloat(kScreenAspect, aspect);
    });
}

template <class Set>
void RainbowPresenter::ForEachCopy(Set set) {
    for (auto& [original, copy] : copies_)
        if (copy) set(*copy);
}

// The offset isn't remembered: without copies, before Shimmer or after Restore, the call changes
// nothing.
void RainbowPresenter::SetLocationOffset(float offset) {
    const engine::Color band = BandColour(offset);
    ForEachCopy([&](engine::Material& m) {
        m.SetFloat(kLocationOffset, offset);
        m.SetColor(band);
    });
}

void RainbowPresenter::SetFlash(float alpha) {
    OmbrelUI::UIViewManager* manager = manager_ ? manager_() : nullptr;
    if (!manager) return;
    if (!flashing_) {
        // A flash begins with the first alpha above zero. Once it has begun, zero is written too,
        // but the fill colour stays white until Restore.
        if (!(alpha > 0.0f)) return;
        // Read once, before white is written; reading it on a later call would save white as the
        // colour to return to.
        fillColourBefore_ = manager->FrontFillColor();
        flashing_ = true;
    }
    manager->SetFrontFillColor(engine::Color::white());
    manager->SetFrontFill(alpha);
}

// May be called again without effect, since the first call empties the records and clears the
// flag. When no flash was begun, the front fill is left alone.
void RainbowPresenter::Restore() {
    for (const Swapped& s : swapped_)
        if (engine::Renderer* renderer = s.renderer.Get()) renderer->SetSharedMaterial(s.original);
    swapped_.clear();
    copies_.clear();
    if (!flashing_) return;
    flashing_ = false;
    if (OmbrelUI::UIViewManager* manager = manager_ ? manager_() : nullptr) {
        manager->SetFrontFill(0.0f);
        manager->SetFrontFillColor(fillColourBefore_);
    }
}

}  // namespace levelboosters
