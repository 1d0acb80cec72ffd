/*
 * Shows one notification and lets a coroutine wait until it has closed. ShowNotification adds the
 * template, shows the view with the achievement as parameter 0 and waits on the view's state. The
 * view fills its labels on load and starts a fiber that only keeps time and then closes the view,
 * which ends that wait.
 */
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/achievements/views/AchievementsListModel.h"
#include "game/sidefeatures/achievements/views/AchievementsView.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::Achievements {

namespace parts = widgets::template_parts;

// Labels that are already set are kept; only empty ones are looked up among the children. The
// display time counts from here, not from ViewWillAppear.
void AchievementsNotificationView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    if (!title) title = parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title");
    if (!subtitle) subtitle = parts::ChildComponent<OmbrelUI::UILabel>(*this, "Subtitle");
    const auto definition = OmbrelUI::ViewParameter<std::shared_ptr<const AchievementAsset>>(parameters, 0);
    if (OmbrelUI::UILabel* label = title.Get()) label->SetText(Localization::L::Get("Achievement Unlocked"));
    // Covers both a parameter that was not found and a null pointer inside it; either leaves the
    // subtitle empty.
    if (OmbrelUI::UILabel* label = subtitle.Get()) label->SetText(definition && *definition ? FormattedTitle(**definition) : std::string());
    animFiber.Start(Sequence());
}

void AchievementsNotificationView::ViewWillAppear() {
    if (engine::Camera* camera = ViewCamera()) camera->depth = kCameraDepth;
}

// The sequence runs on this view, so it must stop before it can call Close on an unloaded one.
void AchievementsNotificationView::ViewUnload() { animFiber.Terminate(); }

void AchievementsNotificationView::OnDestroy() {
    animFiber.Terminate();
    UIView::OnDestroy();
}

// 0.5 + 2.5 + 1.0 seconds, so the view closes about 4 seconds after its load.
Fibers::Coroutine AchievementsNotificationView::Sequence() {
    co_yield Fibers::Wait(kSlideInSeconds);
    co_yield Fibers::Wait(kShownSeconds);
    co_yield Fibers::Wait(kFadeSeconds);
    Close(0);
}

Fibers::Coroutine AchievementsNotificationsOnScreen::ShowNotification(std::shared_ptr<const AchievementAsset> definition) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    manager->AddViewFromResources(std::string(AchievementsNotificationView::TemplatePath), false);
    auto state = manager->ShowView<AchievementsNotificationView>(OmbrelUI::ViewParameters{std::move(definition)});
    // Without a state there is nothing to wait for, and the coroutine ends at once.
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

// RegisterAchievementsView registers the list's item as well, so this one call covers all three
// components.
void RegisterAchievementsComponents(engine::ComponentRegistry& registry) {
    RegisterAchievementsView(registry);
    OmbrelUI::RegisterView<AchievementsNotificationView>(registry, std::string(AchievementsNotificationView::ClassName),
                                                        "VantrelModules.Achievements.AchievementsNotificationView");
}

}  // namespace VantrelModules::Achievements
