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

void RegisterUIToolkitComponents(engine::ComponentRegistry& r) {
    r.Describe<UIElement>();
    r.Describe<UISafeAreaElement>();
    r.Describe<UITextureQuad>();
    r.Describe<UIResourceQuad>();
    r.Describe<UIBytesQuad>();
    r.Describe<UIRoundedRect>();
    r.Describe<UIGradient>();
    r.Describe<PolygonMesh>();
    r.Describe<UIFlowLayout>();
    r.Describe<UIAdvancedFlowLayout>();
    r.Describe<UIGridLayout>();
    r.Describe<UIVerticalLayout>();
    r.Describe<UIAspectLayout>();
    r.Describe<UIContentFitter>();
    r.Describe<UICamera>();
}

}  // namespace OmbrelUI
