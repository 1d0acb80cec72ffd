// The registration functions of the game_widgets library, in a fixed order.
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/animations/BounceAnimation.h"
#include "game/screens/widgets/animations/RotationAnimation.h"
#include "game/screens/widgets/animations/ScalePulsator.h"
#include "game/screens/widgets/animations/StepRotator.h"
#include "game/screens/widgets/animators/UITextureCoordRectangle.h"
#include "game/screens/widgets/animators/ViewAnimatorScaleIn.h"
#include "game/screens/widgets/animators/ViewAnimatorSlideIn.h"
#include "game/screens/flows/ViewAnimationAtStackChange.h"
#include "game/screens/widgets/buttonarea/ButtonAreaComponents.h"
#include "game/screens/widgets/buttonarea/ButtonAreaController.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "game/screens/widgets/buttons/ButtonPurchase.h"
#include "game/screens/widgets/buttons/ButtonWithIcon.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/frames/DefaultRewardTarget.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/frames/HideableTooltip.h"
#include "game/screens/widgets/frames/RewardTooltip.h"
#include "game/screens/widgets/frames/SafeAreaPositioning.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "game/screens/widgets/setup/CommonCurves.h"
#include "game/screens/widgets/setup/UISetup.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace widgets {

// The encoders go in first, ahead of the asset types whose curves and sounds they serve. That call
// is given no registry, so filling a second registry through this function runs it again.
void RegisterGameWidgetsTypes(core::reflection::Registry& registry) {
    RegisterWidgetAssetEncoders();
    UISetup::Describe(registry);
    CommonCurves::Describe(registry);
    // The button area is split in two: its data types go in here and its components in the
    // function below, so both functions have to run before it is complete.
    VantrelModules::GameCore::ButtonArea::RegisterButtonAreaTypes(registry);
}

// Describe is given nothing but the type, so the name and the fields have to come from the class
// itself, as with ClassName and DescribeFields on BounceAnimation.
void RegisterGameWidgetsComponents(engine::ComponentRegistry& r) {
    r.Describe<AnimatedButton>();
    r.Describe<ButtonWithTitle>();
    r.Describe<ButtonWithTwoTitles>();
    r.Describe<ButtonToggle>();
    r.Describe<ButtonWithIcon>();
    r.Describe<ButtonPurchase>();
    r.Describe<ButtonWithBadge>();
    r.Describe<ButtonWithLayoutIcon>();
    r.Describe<ButtonWithSpinner>();
    r.Describe<ViewAnimatorSlideIn>();
    r.Describe<ViewAnimatorScaleIn>();
    r.Describe<ViewAnimatorToggleVisibility>();
    // This call and the next hand the registry to functions that keep their own lists, so a new
    // stack animation or button area component belongs there and not among these lines.
    VantrelModules::GameCore::ViewStackAnimation::RegisterViewStackAnimationComponents(r);
    VantrelModules::GameCore::ButtonArea::RegisterButtonAreaComponents(r);
    r.Describe<UITextureCoordRectangle>();
    r.Describe<DialogFrame>();
    r.Describe<HideableTooltip>();
    r.Describe<RewardTooltip>();
    r.Describe<SafeAreaPositioning>();
    r.Describe<SafeAreaPositioningAutoStartOnAndroid>();
    r.Describe<ToggleBySafeArea>();
    r.Describe<DefaultRewardTarget>();
    r.Describe<CoinsAnimator>();
    r.Describe<CoinsButton>();
    r.Describe<LifecycleBroadcaster>();
    // These four idle animations go in under prefixed names such as "Widgets.StepRotator", so data
    // that names the bare class does not reach them.
    r.Describe<BounceAnimation>();
    r.Describe<RotationAnimation>();
    r.Describe<ScalePulsator>();
    r.Describe<StepRotator>();
    // A view takes two calls: RegisterView adds the type, then DescribeFields adds the fields it
    // declares itself. Both must be given the same name, or the fields would be filed under
    // another class.
    OmbrelUI::RegisterView<CurrencyOverlay>(r, std::string(CurrencyOverlay::ClassName));
    CurrencyOverlay::DescribeFields(r, CurrencyOverlay::ClassName);
    r.Describe<LifeBar>();
    // The same pair of calls as for CurrencyOverlay; LifeBar, which is not registered as a view,
    // needs only Describe.
    OmbrelUI::RegisterView<LivesOverlay>(r, std::string(LivesOverlay::ClassName));
    LivesOverlay::DescribeFields(r, LivesOverlay::ClassName);
}

}  // namespace widgets
