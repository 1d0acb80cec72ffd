// UIWidget: the base of everything the toolkit draws; it owns a mesh and refills it from the shared MeshData only when marked.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "ui/toolkit/elements/KeptComponent.h"
#include "ui/toolkit/elements/MeshData.h"
#include "ui/toolkit/elements/UIEnums.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

class UIElement;

// Sits next to a UIElement, a MeshFilter and a MeshRenderer (the last two are added when missing).
// Its mesh is made at creation and filled then; afterwards it is refilled in the late update of a
// frame in which the widget was marked. Subclasses fill in fill space: origin at the element's
// top-left corner, x right, y up, the rectangle covering x 0..w and y -h..0; four vertices per quad
// listed top-right, bottom-right, bottom-left, top-left unless the fill adds its own indices.
class UIWidget : public engine::Behaviour, public engine::MessageReceiver {
public:
    // The colour and pivot every widget kind inherits.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr float DEFAULT_SCALE_Z = 0.987f;
    static constexpr engine::Vector3 DEFAULT_VECTOR3_ONE{1.0f, 1.0f, DEFAULT_SCALE_Z};
    // Most passes that one drain of the late-update queue makes in a frame.
    static constexpr int kMaxDrainPasses = 9999;

    UIWidget();
    int ExecutionOrder() const override { return UIExecutionOrder::Widget; }

    // Raised after each fill, before the mesh is written; handlers may change the buffer but must not keep it.
    engine::EventView<MeshData&> OnPostFill() { return onPostFill; }

    engine::Color Color() const { return color; }
    void SetColor(engine::Color value);
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha);
    UIPivot Pivot() const { return pivot; }
    void SetPivot(UIPivot value);
    // The element's size, or (1, 1) without an element.
    engine::Vector2 Size() const;
    // Only with an element.
    void SetSize(engine::Vector2 value);
    UIElement* Element() const;
    engine::Renderer* renderer();
    std::shared_ptr<engine::Texture> MainTexture();
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
    UIChangeFlags ChangeFlags() const { return changeFlags; }
    void AddChangeFlags(UIChangeFlags flags) {
        changeFlags = changeFlags | flags;
        Wake();
    }

    virtual std::shared_ptr<engine::Material> GetMaterial() = 0;
    // Index 0 gives GetMaterial(); the material of index i draws sub-mesh i.
    virtual bool GetMaterials(int index, std::shared_ptr<engine::Material>& material);
    virtual void Initialize() {}
    void CorrectAspect() { CorrectAspect(AspectCorrection::Fit); }
    virtual void CorrectAspect(AspectCorrection /*correction*/) {}
    virtual bool RendererInspectorsHidden() const { return true; }
    virtual void MarkAsChanged() {
        changeFlags = UIChangeFlags::All;
        Wake();
    }
    bool IsMarkedForChange() const { return changeFlags != UIChangeFlags::None; }
    // The element's answer to a size notice (its size changed, or a layout notified every child):
    // marks the widget unless it is marked already or its last fill would come out the same.
    void ElementSizeNoticed() {
        if (!IsMarkedForChange() && !LastFillStillHolds()) MarkAsChanged();
    }
    // The next full rebuild hands the materials to the renderer again.
    void MarkMaterialsDirty() { prevAmountOfMaterials = 0; }
    // Returns whether it did anything.
    bool UpdateGeometry();
    void TryUpdateGeometry();
    // Offset of the pivot from the top-left corner, in units of the size.
    virtual engine::Vector2 PivotOffset() const;

    // The queue that the next geometry pass drains (labels use it when a font texture was rebuilt).
    // Every widget's late update drains it; the widget queued is woken, so that one does.
    static void MarkAsChangedInLateUpdate(UIWidget* widget);
    static void RemoveFromMarkAsChangedInLateUpdate(UIWidget* widget);
    static bool IsQueuedForLateUpdate(const UIWidget* widget);
    // Scene objects and components at the end of the frame; assets are released by their owners.
    static void DestroyEngineObject(engine::Object* object);

protected:
    virtual void OnFill(MeshData& meshData) = 0;
    // Given the last fill's mesh and an emptied colour list: write one colour per vertex, hand it to
    // the mesh and return true; false asks for a full rebuild.
    virtual bool UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer);
    // True for a widget whose enable handler rebuilds its geometry at once and whose fill changes
    // nothing but the mesh it fills: awoken enabled, it leaves the build to that enable, which
    // follows before any other code runs and would overwrite an earlier build unseen.
    virtual bool BuildsWhenEnabled() const { return false; }
    // True when filling again at the element's present size would make the mesh the last fill
    // made, with nothing left to hand to the renderer: a widget whose fill reads no more than its
    // size and state that marks it when changed. Layouts notify whole trees whose sizes mostly
    // stay as they were.
    virtual bool LastFillStillHolds() { return false; }
    // True when the mesh holds exactly what a fill now would make and nothing is left to hand to
    // the renderer, marked or not: an update then only clears the mark.
    virtual bool RefillWouldRepeat() { return false; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    engine::Color color = engine::Color::white();
    UIPivot pivot = UIPivot::Center;
    // Set through the calls above, which put a widget resting from the late update back on it.
    UIChangeFlags changeFlags = UIChangeFlags::All;
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<std::shared_ptr<engine::Material>> reusableMaterialList;
    int prevAmountOfMaterials = 0;
    // The element's size as the last full fill left it; none before the first.
    std::optional<engine::Vector2> lastFillSize;
    // Whether the last full fill was at exactly this size (vectors' == allows a small distance,
    // and a fill at a size that near still makes another mesh).
    bool LastFilledAt(engine::Vector2 size) const { return lastFillSize && lastFillSize->x == size.x && lastFillSize->y == size.y; }

    // The one buffer every widget fills in turn; valid only during one UpdateGeometry call.
    static MeshData& reusableMeshData();

private:
    void EnsureMesh();
    void UIElementNeedDefaultSize();
    static void DrainLateUpdateQueue();
    engine::Ref<engine::Renderer> cachedRendererComponent;
    // Asked for by every rebuild (the size), so kept, found or not.
    mutable KeptComponent<UIElement> element_;
    engine::Event<MeshData&> onPostFill;
};

}  // namespace OmbrelUI
