// The class-table entries of the toolkit's components.
#include "ui/toolkit/ToolkitRegistration.h"

#include "ui/toolkit/elements/UIBytesQuad.h"
#include "ui/toolkit/elements/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/UIRoundedRect.h"
#include "ui/toolkit/elements/UISafeAreaElement.h"
#include "ui/toolkit/elements/UITextureQuad.h"

namespace OmbrelUI {

namespace {
// A field written through a setter of class C taking a value of type V.
template <class C, class V, class F>
void Setter(engine::ComponentRegistry& registry, const char* className, const char* field, F set) {
    registry.RegisterField(className, field, [set](engine::Component& target, const engine::AssetValue& value) {
        auto* object = dynamic_cast<C*>(&target);
        auto converted = engine::FieldValueAs<V>(value);
        if (!object || !converted) return false;
        set(*object, *converted);
        return true;
    });
}

void RegisterElementFields(engine::ComponentRegistry& r, const char* name) {
    // Stored directly, as the serialized form is: no notification before the element exists.
    Setter<UIElement, engine::Vector2>(r, name, "mSize", [](UIElement& e, engine::Vector2 v) {
        engine::Vector2 p = e.LocalPosition();
        e.SetRectInLocalPos(engine::Rect(p.x - v.x / 2, p.y - v.y / 2, v.x, v.y));
    });
    Setter<UIElement, engine::Vector2>(r, name, "pivot", [](UIElement& e, engine::Vector2 v) { e.SetPivot(v); });
    Setter<UIElement, int>(r, name, "autoSizing", [](UIElement& e, int v) { e.SetSizeFlags(static_cast<UIAutoSizing>(v)); });
    r.RegisterField(name, "layoutChildren", &UIElement::layoutChildren);
}

template <class W>
void RegisterWidgetFields(engine::ComponentRegistry& r, const char* name) {
    Setter<W, engine::Color>(r, name, "color", [](W& w, engine::Color c) { w.SetColor(c); });
    Setter<W, int>(r, name, "pivot", [](W& w, int p) { w.SetPivot(static_cast<UIPivot>(p)); });
}
}  // namespace

void RegisterUIToolkitComponents(engine::ComponentRegistry& r) {
    r.Register<UIElement>("UIElement");
    RegisterElementFields(r, "UIElement");
    r.Register<UISafeAreaElement>("UISafeAreaElement");
    RegisterElementFields(r, "UISafeAreaElement");

    r.Register<UITextureQuad>("UITextureQuad");
    RegisterWidgetFields<UITextureQuad>(r, "UITextureQuad");
    Setter<UITextureQuad, int>(r, "UITextureQuad", "tiling", [](UITextureQuad& q, int v) { q.tiling = static_cast<TileMode>(v); });
    r.RegisterField("UITextureQuad", "mRepeatSize", &UITextureQuad::mRepeatSize);
    r.RegisterField("UITextureQuad", "mRepeatOffset", &UITextureQuad::mRepeatOffset);
    r.RegisterField("UITextureQuad", "mKeepAspect", &UITextureQuad::mKeepAspect);
    r.RegisterField("UITextureQuad", "mMirrorX", &UITextureQuad::mMirrorX);
    r.RegisterField("UITextureQuad", "mMirrorY", &UITextureQuad::mMirrorY);

    r.Register<UIResourceQuad>("UIResourceQuad");
    RegisterWidgetFields<UIResourceQuad>(r, "UIResourceQuad");
    r.RegisterField("UIResourceQuad", "textureResourcePath", &UIResourceQuad::textureResourcePath);
    Setter<UIResourceQuad, std::string>(r, "UIResourceQuad", "shader",
                                        [](UIResourceQuad& q, const std::string& s) { q.shader = engine::Shader::Find(s); });
    r.RegisterField("UIResourceQuad", "keepAspect", &UIResourceQuad::keepAspect);
    r.RegisterField("UIResourceQuad", "mMirrorX", &UIResourceQuad::mMirrorX);
    r.RegisterField("UIResourceQuad", "mMirrorY", &UIResourceQuad::mMirrorY);

    r.Register<UIBytesQuad>("UIBytesQuad");
    RegisterWidgetFields<UIBytesQuad>(r, "UIBytesQuad");
    r.RegisterField("UIBytesQuad", "textureResourcePath", &UIBytesQuad::textureResourcePath);
    Setter<UIBytesQuad, std::string>(r, "UIBytesQuad", "shader", [](UIBytesQuad& q, const std::string& s) { q.shader = engine::Shader::Find(s); });
    Setter<UIBytesQuad, int>(r, "UIBytesQuad", "textureWrapMode",
                             [](UIBytesQuad& q, int v) { q.textureWrapMode = static_cast<engine::TextureWrapMode>(v); });
    r.RegisterField("UIBytesQuad", "keepAspect", &UIBytesQuad::keepAspect);

    r.Register<UIRoundedRect>("UIRoundedRect");
    RegisterWidgetFields<UIRoundedRect>(r, "UIRoundedRect");
    r.RegisterField("UIRoundedRect", "cornerSize", &UIRoundedRect::cornerSize);
    r.RegisterField("UIRoundedRect", "cornerSegments", &UIRoundedRect::cornerSegments);
    Setter<UIRoundedRect, std::string>(r, "UIRoundedRect", "material", [](UIRoundedRect& q, const std::string& shader) {
        q.material = std::make_shared<engine::Material>(engine::Shader::Find(shader));
    });

    r.Register<UIGradient>("UIGradient");
    r.RegisterField("UIGradient", "color1", &UIGradient::color1);
    r.RegisterField("UIGradient", "color2", &UIGradient::color2);
    Setter<UIGradient, int>(r, "UIGradient", "direction", [](UIGradient& g, int d) { g.direction = static_cast<GradientDirection>(d); });
    r.Register<PolygonMesh>("PolygonMesh");

    r.Register<UIFlowLayout>("UIFlowLayout");
    r.RegisterField("UIFlowLayout", "center", &UIFlowLayout::center);
    r.RegisterField("UIFlowLayout", "centerY", &UIFlowLayout::centerY);
    r.RegisterField("UIFlowLayout", "padding", &UIFlowLayout::padding);
    r.Register<UIAdvancedFlowLayout>("UIAdvancedFlowLayout");
    r.RegisterField("UIAdvancedFlowLayout", "HorizontalAlignment", &UIAdvancedFlowLayout::HorizontalAlignment);
    r.RegisterField("UIAdvancedFlowLayout", "VerticalAlignment", &UIAdvancedFlowLayout::VerticalAlignment);
    r.RegisterField("UIAdvancedFlowLayout", "HorizontalSpacing", &UIAdvancedFlowLayout::HorizontalSpacing);
    r.RegisterField("UIAdvancedFlowLayout", "VertialSpacing", &UIAdvancedFlowLayout::VertialSpacing);
    r.RegisterField("UIAdvancedFlowLayout", "LayoutPadding", &UIAdvancedFlowLayout::LayoutPadding);
    r.Register<UIGridLayout>("UIGridLayout");
    r.RegisterField("UIGridLayout", "numColums", &UIGridLayout::numColums);
    r.RegisterField("UIGridLayout", "maxElementSize", &UIGridLayout::maxElementSize);
    r.RegisterField("UIGridLayout", "rightAlign", &UIGridLayout::rightAlign);
    r.RegisterField("UIGridLayout", "centerAlign", &UIGridLayout::centerAlign);
    r.RegisterField("UIGridLayout", "centerCells", &UIGridLayout::centerCells);
    r.RegisterField("UIGridLayout", "centerCellsPadding", &UIGridLayout::centerCellsPadding);
    r.Register<UIVerticalLayout>("UIVerticalLayout");
    r.RegisterField("UIVerticalLayout", "alignment", &UIVerticalLayout::alignment);
    r.RegisterField("UIVerticalLayout", "spacing", &UIVerticalLayout::spacing);
    r.Register<UIAspectLayout>("UIAspectLayout");
    r.RegisterField("UIAspectLayout", "correction", &UIAspectLayout::correction);
    r.Register<UIContentFitter>("UIContentFitter");

    r.Register<UICamera>("UICamera");
    r.RegisterField("UICamera", "useMouse", &UICamera::useMouse);
    r.RegisterField("UICamera", "useTouch", &UICamera::useTouch);
    r.RegisterField("UICamera", "useKeyboard", &UICamera::useKeyboard);
    r.RegisterField("UICamera", "useController", &UICamera::useController);
    r.RegisterField("UICamera", "eventReceiverMask", &UICamera::eventReceiverMask);
    r.RegisterField("UICamera", "tooltipDelay", &UICamera::tooltipDelay);
    r.RegisterField("UICamera", "mouseClickThreshold", &UICamera::mouseClickThreshold);
    r.RegisterField("UICamera", "touchClickThreshold", &UICamera::touchClickThreshold);
    r.RegisterField("UICamera", "rangeDistance", &UICamera::rangeDistance);
    r.RegisterField("UICamera", "BlockOtherCameras", &UICamera::BlockOtherCameras);
}

}  // namespace OmbrelUI
