/*
 * Turns piggy bank states into a queue of animation names and hooks the button into the side
 * buttons area. The provider instantiates the template, Awake looks up the button's parts, and
 * ShowState appends to `played`, whose last entry decides whether a state needs a new animation.
 * The unlock mark lives in the manager, so it does not depend on one button instance.
 */
#include "game/store/piggybank/map/FBWPiggyBankSideMapButton.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/piggybank/model/PiggyBankManager.h"

namespace VantrelModules::PiggyBank {

void FBWPiggyBankSideMapButton::ShowState(SideMapButtons::PiggyBankState state) {
    using S = SideMapButtons::PiggyBankState;
    // The unlock animation goes in ahead of the state's own: with the default names, a first free
    // opening on a fresh button gives "PiggieBankFree", then "PiggieBankOneFrameFree". Without a
    // manager in the repository it is skipped and nothing is marked.
    if (IsUnlocked(state))
        if (const auto manager = Foundation::ManagerRepository::TryGet<PiggyBankManager>(); manager && !manager->HasHandledUnlockVisuals()) {
            played.push_back(UnlockAnimationName);
            manager->UnlockVisualsHandled();
        }
    if (state == S::Inactive) return;
    // The last branch takes paid openings and any state not named here. Free and paid share a
    // default name, so going from one to the other queues nothing.
    const std::string& name = state == S::Tutorial      ? tutorialStateAnimationName
                              : state == S::Locked      ? lockedStateAnimationName
                              : state == S::FreeOpening ? freeOpeningStateAnimationName
                                                        : paidOpeningStateAnimationName;
    // Queued behind what plays unless the same animation already plays.
    if (!name.empty() && (played.empty() || played.back() != name)) played.push_back(name);
}

void FBWPiggyBankSideMapButton::Awake() {
    using widgets::template_parts::Child;
    using widgets::template_parts::ChildComponent;
    using widgets::template_parts::FillIn;
    FillIn(button, gameObject()->GetComponent<OmbrelUI::UIButton>());
    FillIn(contentLabel, ChildComponent<OmbrelUI::UILabel>(*this, "Label"));
    FillIn(piggyBankBadge, Child(*this, "Badge"));
    // The base Awake comes last, when the parts have been looked up.
    PiggyBankSideMapButton::Awake();
}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> PiggyBankSideMapButtonControllerProvider::CreateButtonControllers() {
    return SideMapButtons::InstantiateSideMapButton<FBWPiggyBankSideMapButton>(kTemplate);
}

void RegisterPiggyBankSideMapButton(engine::ComponentRegistry& registry) {
    using B = FBWPiggyBankSideMapButton;
    registry.Describe<B>();
    registry.RegisterField(B::ClassName, "freeOpeningStateAnimationName", &B::freeOpeningStateAnimationName);
    registry.RegisterField(B::ClassName, "paidOpeningStateAnimationName", &B::paidOpeningStateAnimationName);
    registry.RegisterField(B::ClassName, "lockedStateAnimationName", &B::lockedStateAnimationName);
    registry.RegisterField(B::ClassName, "tutorialStateAnimationName", &B::tutorialStateAnimationName);
    registry.RegisterField(B::ClassName, "UnlockAnimationName", &B::UnlockAnimationName);
}

}  // namespace VantrelModules::PiggyBank
