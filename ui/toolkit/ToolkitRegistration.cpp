// The class-table entries of the toolkit's components.
#include "ui/toolkit/ToolkitRegistration.h"

#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/quads/UIBytesQuad.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/quads/UIRoundedRect.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"
#include "ui/toolkit/elements/animators/DizzyStars.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/UITaperedSprite.h"
#include "ui/toolkit/text/UITiledSprite.h"
#include "ui/toolkit/text/labels/LabelText.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/text/multilabel/UIMultiLabel.h"
#include "ui/toolkit/text/multilabel/UISingleLabel.h"
#include "ui/toolkit/panels/UIGridPanel.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/panels/UIPickerPanel.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/panels/UIVirtualListPanel.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/UICameraWidgetFollower.h"
#include "ui/toolkit/widgets/UICurveModifier.h"
#include "ui/toolkit/widgets/UIDissolveModifier.h"
#include "ui/toolkit/widgets/UIElementTransformFollower.h"
#include "ui/toolkit/widgets/UIFillModifier.h"
#include "ui/toolkit/widgets/UIShadowModifier.h"
#include "ui/toolkit/widgets/UISizeModifier.h"
#include "ui/toolkit/widgets/UITaperModifier.h"
#include "ui/toolkit/widgets/input/InputDefaultOrEmptyValidator.h"
#include "ui/toolkit/widgets/input/InputEmailValidator.h"
#include "ui/toolkit/widgets/input/InputEmojiSanitizer.h"
#include "ui/toolkit/widgets/input/InputField.h"
#include "ui/toolkit/widgets/input/InputFieldsForm.h"
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

namespace OmbrelUI {

// Enters the toolkit's component classes in the engine's class table, one template call per class,
// all on the registry passed in. The list is written by hand and the compiler can't tell when a
// class is left out, so a new component needs its header included above and its own line here. The
// function holds no state and makes no choices: each call runs every time.
void RegisterUIToolkitComponents(engine::ComponentRegistry& r) {
    r.Describe<UIElement>();
    r.Describe<UISafeAreaElement>();
    r.Describe<UITextureQuad>();
    // No header named after this class is included above; its declaration arrives through another
    // one. The same goes for UIGradient and PolygonMesh, so an include that looks unrelated to any
    // line here may still be needed.
    r.Describe<UIResourceQuad>();
    r.Describe<UIBytesQuad>();
    r.Describe<UIRoundedRect>();
    r.Describe<UIGradient>();
    r.Describe<PolygonMesh>();
    // The layout classes are entered one by one, since a call covers just the type given as its
    // template argument.
    r.Describe<UIFlowLayout>();
    r.Describe<UIAdvancedFlowLayout>();
    r.Describe<UIGridLayout>();
    r.Describe<UIVerticalLayout>();
    r.Describe<UIAspectLayout>();
    r.Describe<UIContentFitter>();
    r.Describe<UICamera>();
    r.Describe<UISprite>();
    r.Describe<UITaperedSprite>();
    r.Describe<UITiledSprite>();
    r.Describe<UIFilledSprite>();
    r.Describe<UILabel>();
    r.Describe<LabelText>();
    r.Describe<VantrelModules::OmbrelUI::UI::MultiLabel::UISingleLabel>();
    r.Describe<VantrelModules::OmbrelUI::UI::MultiLabel::UIMultiLabel>();
    r.Describe<UICurveModifier>();
    r.Describe<UIDissolveModifier>();
    r.Describe<UIFillModifier>();
    r.Describe<UIShadowModifier>();
    r.Describe<UITaperModifier>();
    // The namespace here is spelled OmbrelUi, while the two followers below live in OmbrelUI. C++
    // tells them apart by case, so making the spellings match would name a different type.
    r.Describe<VantrelModules::OmbrelUi::Modifiers::UISizeModifier>();
    r.Describe<VantrelModules::OmbrelUI::Modifiers::UICameraWidgetFollower>();
    r.Describe<VantrelModules::OmbrelUI::Modifiers::UIElementTransformFollower>();
    r.Describe<ColorPulsator>();
    r.Describe<DizzyStars>();
    // Four separate entries serve template instancing; the included headers name only
    // InstantiatorBase and UIInstantiator.
    r.Describe<InstantiatorTraits>();
    r.Describe<EmbeddedTemplates>();
    r.Describe<Instantiator>();
    r.Describe<UIInstantiator>();
    r.Describe<UIButton>();
    r.Describe<KeyboardHandler>();
    r.Describe<InputField>();
    // The general sanitizer and validator have entries of their own beside the specific ones, so a
    // further validator adds a line and replaces none.
    r.Describe<InputSanitizer>();
    r.Describe<InputEmojiSanitizer>();
    r.Describe<InputValidator>();
    r.Describe<InputDefaultOrEmptyValidator>();
    r.Describe<InputEmailValidator>();
    r.Describe<InputFieldsForm>();
    r.Describe<UIScrollablePanel>();
    r.Describe<UIListPanel>();
    // Another class without a header of its own name above.
    r.Describe<UIVerticalListVariableHeightItems>();
    r.Describe<UIGridPanel>();
    r.Describe<UIPickerPanel>();
    r.Describe<UIVirtualListPanel>();
}

}  // namespace OmbrelUI
