// Widget geometry rebuilds: the fill, the colour-only path, material hand-over and the late-update queue.
#include "ui/toolkit/elements/UIWidget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIElement.h"

#include <algorithm>

namespace OmbrelUI {

using engine::Vector2;

namespace {
// Insertion-ordered so that rebuilds happen in a repeatable order.
std::vector<UIWidget*>& DirtyWidgets() {
    // One queue serves all widgets and holds plain pointers, so OnDestroy has to take its widget
    // out of here and out of the drain copy.
    static std::vector<UIWidget*> widgets;
    return widgets;
}
// The copy that a drain pass walks.
std::vector<UIWidget*>& DrainCopy() {
    static std::vector<UIWidget*> widgets;
    return widgets;
}
}  // namespace

MeshData& UIWidget::reusableMeshData() {
    // One scratch buffer for all rebuilds, cleared by UpdateGeometry before each fill; its
    // contents must not be relied on after the rebuild that filled it.
    static MeshData data;
    return data;
}

UIWidget::UIWidget() {
    OnMessage("UIElementNeedDefaultSize", [this] { UIElementNeedDefaultSize(); });
}

void UIWidget::SetColor(engine::Color value) {
    if (value == color) return;
    color = value;
    AddChangeFlags(UIChangeFlags::Colors);
}

void UIWidget::SetAlpha(float alpha) {
    engine::Color c = color;
    c.a = alpha;
    SetColor(c);
}

void UIWidget::SetPivot(UIPivot value) {
    if (value == pivot) return;
    pivot = value;
    // A full change, so that UpdateGeometry cannot take its colour-only path. Wake follows because
    // LateUpdate may have put the widget to rest.
    changeFlags = UIChangeFlags::All;
    Wake();
}

UIElement* UIWidget::Element() const { return element_.Get(*gameObject()); }

Vector2 UIWidget::Size() const {
    UIElement* element = Element();
    return element ? element->Size() : Vector2::one();
}

void UIWidget::SetSize(Vector2 value) {
    UIElement* element = Element();
    if (!element) return;
    element->SetSize(value);
    engine::Vector3 scale = transform()->localScale();
    if (scale.z != DEFAULT_SCALE_Z) transform()->SetLocalScale({scale.x, scale.y, DEFAULT_SCALE_Z});
    MarkAsChanged();
}

engine::Renderer* UIWidget::renderer() {
    if (engine::Renderer* r = cachedRendererComponent.Get()) return r;
    engine::Renderer* r = gameObject()->GetComponent<engine::Renderer>();
    // A missing renderer is not remembered, so one added later is found by the next call.
    if (r) cachedRendererComponent = r;
    return r;
}

std::shared_ptr<engine::Texture> UIWidget::MainTexture() {
    auto material = GetMaterial();
    return material ? material->mainTexture() : nullptr;
}

bool UIWidget::GetMaterials(int index, std::shared_ptr<engine::Material>& material) {
    // A single material by default. The false for other indices ends the collecting loop in
    // UpdateGeometry.
    if (index == 0) {
        material = GetMaterial();
        return true;
    }
    material = nullptr;
    return false;
}

// False sends UpdateGeometry on to the full refill.
bool UIWidget::UpdateGeometryColorsOnly(engine::Mesh&, std::vector<engine::Color>&) { return false; }

Vector2 UIWidget::PivotOffset() const {
    // Reads the pivot's number as a cell in rows of three, so the order of the enumeration
    // matters: 5 is column 2, row 1 and gives (-1, 0.5).
    int column = static_cast<int>(pivot) % 3, row = static_cast<int>(pivot) / 3;
    return {-0.5f * column, 0.5f * row};
}

void UIWidget::EnsureMesh() {
    if (mesh_) return;
    engine::GameObject* go = gameObject();
    auto* filter = go->GetComponent<engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<engine::MeshFilter>();
    engine::Renderer* r = renderer();
    if (!r) {
        r = go->AddComponent<engine::MeshRenderer>();
        // Kept at once: the first rebuild hands it the materials and would search for it again.
        cachedRendererComponent = r;
    }
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->SetName(go->name());
    filter->SetSharedMesh(mesh_);
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
    r->receiveShadows = false;
    if (Element()) {
        engine::Vector3 scale = transform()->localScale();
        if (scale.z != DEFAULT_SCALE_Z) transform()->SetLocalScale({scale.x, scale.y, DEFAULT_SCALE_Z});
    }
}

void UIWidget::Awake() {
    // The mesh comes first, since UpdateGeometry does nothing without one.
    EnsureMesh();
    Initialize();
    MarkAsChanged();
    // The first build is left to enabling only if the widget really is enabled and active;
    // otherwise it is built here.
    if (BuildsWhenEnabled() && !IsDestroyed() && enabled() && gameObject()->activeInHierarchy()) return;
    UpdateGeometry();
}

void UIWidget::OnDestroy() {
    RemoveFromMarkAsChangedInLateUpdate(this);
    // A filter that has since been given another mesh keeps it.
    if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh() == mesh_)
        filter->SetSharedMesh(nullptr);
    mesh_.reset();
}

bool UIWidget::UpdateGeometry() {
    if (!mesh_ || changeFlags == UIChangeFlags::None) return false;
    if (RefillWouldRepeat()) {
        changeFlags = UIChangeFlags::None;
        return true;
    }
    MeshData& data = reusableMeshData();
    data.Clear();
    // An exact comparison: colours changed together with anything else need the full refill.
    if (changeFlags == UIChangeFlags::Colors && UpdateGeometryColorsOnly(*mesh_, data.colors)) return true;
    mesh_->Clear();
    OnFill(data);
    onPostFill.Invoke(data);
    changeFlags = UIChangeFlags::None;
    // Read after the fill, so a size changed by OnFill or a listener is the one that counts.
    const Vector2 size = Size();
    lastFillSize = size;
    // An empty fill leaves the mesh cleared and the renderer's materials as they were.
    if (data.IsEmpty()) return true;
    data.ApplyToMesh(*mesh_, {-size.x / 2.0f, size.y / 2.0f, 0.0f});
    // Materials are handed over only when the submesh count differs from the last hand-over; a
    // different material with the same count does not reach the renderer here.
    if (data.numSubmeshes == prevAmountOfMaterials) return true;
    reusableMaterialList.clear();
    std::shared_ptr<engine::Material> material;
    for (int index = 0; static_cast<int>(reusableMaterialList.size()) < data.numSubmeshes && GetMaterials(index, material); ++index)
        reusableMaterialList.push_back(material);
    // Stores the number collected, not the number wanted, so if GetMaterials ran out early the
    // next rebuild tries again.
    prevAmountOfMaterials = static_cast<int>(reusableMaterialList.size());
    if (engine::Renderer* r = renderer()) r->SetSharedMaterials(reusableMaterialList);
    return true;
}

void UIWidget::TryUpdateGeometry() {
    if (changeFlags == UIChangeFlags::None) return;
    UpdateGeometry();
    // Needed even after UpdateGeometry, which leaves the flags set on its colour-only path and
    // when there is no mesh.
    changeFlags = UIChangeFlags::None;
}

void UIWidget::LateUpdate() {
    // Found unchanged, it has nothing to do until marked or queued; one changed every frame stays.
    const bool unchanged = changeFlags == UIChangeFlags::None;
    TryUpdateGeometry();
    // Nearly always empty: every widget's late update looks.
    if (!DirtyWidgets().empty()) DrainLateUpdateQueue();
    // The flags are tested again because a rebuild in the drain may have marked this widget, and
    // resting now would leave that change undrawn.
    if (unchanged && changeFlags == UIChangeFlags::None) Rest(kLateUpdate);
}

void UIWidget::DrainLateUpdateQueue() {
    auto& iterator = DrainCopy();
    auto& queue = DirtyWidgets();
    // Rebuilds may queue more widgets, which wait for the next pass. The limit stops widgets that
    // keep queueing each other; what is left stays queued for a later drain.
    for (int pass = 0; pass < kMaxDrainPasses && !queue.empty(); ++pass) {
        iterator.clear();
        // The swap empties the queue, so additions during the pass do not touch the list being
        // walked.
        iterator.swap(queue);
        for (std::size_t i = 0; i < iterator.size(); ++i) {
            UIWidget* widget = iterator[i];
            // One destroyed by an earlier rebuild of this pass was blanked out of the copy.
            if (!widget) continue;
            // Keeps the widget alive until its turn ends, even if its own rebuild destroys it.
            auto keep = widget->shared_from_this();
            // Without a mark, TryUpdateGeometry would return at once.
            widget->MarkAsChanged();
            widget->TryUpdateGeometry();
        }
    }
    iterator.clear();
}

void UIWidget::MarkAsChangedInLateUpdate(UIWidget* widget) {
    if (!widget) return;
    auto& queue = DirtyWidgets();
    // A widget queued twice keeps its first place and is rebuilt once in a pass.
    if (std::find(queue.begin(), queue.end(), widget) == queue.end()) queue.push_back(widget);
    // Woken so that its own late update can drain the queue even when the other widgets rest.
    widget->Wake();
}

void UIWidget::RemoveFromMarkAsChangedInLateUpdate(UIWidget* widget) {
    std::erase(DirtyWidgets(), widget);
    // Blanked rather than erased, because erasing would shift the entries under the index of a
    // running drain and skip one.
    std::replace(DrainCopy().begin(), DrainCopy().end(), widget, static_cast<UIWidget*>(nullptr));
}

bool UIWidget::IsQueuedForLateUpdate(const UIWidget* widget) {
    auto& queue = DirtyWidgets();
    return std::find(queue.begin(), queue.end(), widget) != queue.end();
}

void UIWidget::DestroyEngineObject(engine::Object* object) {
    if (object) engine::Object::Destroy(object);
}

void UIWidget::UIElementNeedDefaultSize() {
    engine::Renderer* r = renderer();
    if (!r) return;
    engine::Vector3 size = r->bounds().size();
    SetSize({size.x, size.y});
}

void UIWidget::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Described values go through the setters, so they mark the widget as changed just as calls
    // from code do.
    registry.RegisterSetter<UIWidget, engine::Color>(className, "color", [](UIWidget& w, engine::Color c) { w.SetColor(c); });
    registry.RegisterSetter<UIWidget, int>(className, "pivot", [](UIWidget& w, int p) { w.SetPivot(static_cast<UIPivot>(p)); });
}

}  // namespace OmbrelUI
