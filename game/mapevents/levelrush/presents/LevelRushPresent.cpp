/*
 * Runs one present on the map: it binds its button and timer label, refreshes the countdown and
 * plays the fall. Initialize comes first, since it supplies the data provider and the reward index
 * that the label and the skin are read from. From then on Update rewrites the label until Detach
 * takes the provider away. The fall is a coroutine that moves and scales the present frame by
 * frame, tells the extension when it has landed and then shakes the camera.
 */
#include "game/mapevents/levelrush/presents/LevelRushPresent.h"

#include <algorithm>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace parts = widgets::template_parts;

LevelRushPresent::LevelRushPresent() {
    OnMessage<OmbrelUI::UIEvent>("ShowInfo", [this](const OmbrelUI::UIEvent&) { ShowInfo(); });
}

// The order matters: UpdateLabel needs the provider, the index and the label, and the extension
// reads RewardIndex from the present it is given.
void LevelRushPresent::Initialize(ILabelDataProvider* dataProvider, int rewardIndex) {
    dataProvider_ = dataProvider;
    RewardIndex = rewardIndex;
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    parts::Bind(*this, "Button", gameObject(), "ShowInfo");
    UpdateLabel();
    if (IExtension* extension = Extension()) extension->Initialize(*this);
}

void LevelRushPresentExtension::Initialize(LevelRushPresent& present) {
    parts::FillIn(presentSpine, parts::ChildComponent<effects::SkeletonAnimation>(present, "Present"));
    const auto helper = Foundation::ManagerRepository::TryGet<ILevelRushViewHelper>();
    // If the component, its skeleton or the helper is missing, the present keeps the skin it has.
    if (presentSpine && presentSpine->skeleton() && helper) presentSpine->skeleton()->SetSkin(helper->GetSkinNameForReward(present.RewardIndex));
}

void LevelRushPresent::UpdateLabel() {
    // After Detach the provider is null, so a late Update leaves the last text standing.
    if (!dataProvider_ || !timerLabel) return;
    const std::string timeUp = Localization::L::Get(dataProvider_->IsRewardOnNextLevelToComplete(RewardIndex) ? "Last chance!" : "Ended");
    timerLabel->SetText(Localization::L::FormatSecondsAsColumnSeparated(dataProvider_->GetSecondsLeft(), timeUp, false));
}

Fibers::Coroutine LevelRushPresent::AnimateDrop(engine::Vector3 dropOffset) { return Drop(engine::Ref<LevelRushPresent>(this), dropOffset); }

// Moves from the raised point back to the position held at the start. With a resting height of 100
// and an offset of 500 it starts at 600, and when the curve gives 0.5 the height is 600 + (100 -
// 600) * 0.5 = 350.
Fibers::Coroutine LevelRushPresent::Drop(engine::Ref<LevelRushPresent> self, engine::Vector3 dropOffset) {
    if (!self) co_return;
    engine::Transform* transform = self->transform();
    const engine::Vector3 rest = transform->position();
    const engine::Vector3 raised = rest + dropOffset;
    // Raised and shrunk to nothing before the first yield, so no frame in between shows the
    // present at rest in full size.
    transform->SetPosition(raised);
    transform->SetLocalScale({0.0f, 0.0f, 0.0f});
    for (float elapsed = 0.0f; elapsed < kDropSeconds;) {
        co_yield nullptr;
        // The present may have been destroyed during the yield, so it is tested before each use.
        if (!self) co_return;
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots: 0.32 of 0.3 seconds would give about 1.07. The clamp
        // makes the final step evaluate both curves at exactly 1.
        const float t = std::min(elapsed / kDropSeconds, 1.0f);
        const float along = self->dropCurve.Evaluate(t);
        const float scale = self->dropScaleCurve.Evaluate(t);
        self->transform()->SetPosition(raised + (rest - raised) * along);
        self->transform()->SetLocalScale({scale, scale, scale});
    }
    // No yield lies between the last test of `self` and this line, so it still holds. The shake
    // that follows no longer touches the present.
    if (IExtension* extension = self->Extension()) extension->OnDropAnimationCompleted();
    auto shake = OmbrelUI::CameraShaker::ShakeDecreasing(0.3f, 10.0f, 30.0f, 0.0f, false);
    co_yield std::move(shake);
}

void RegisterLevelRushPresent(engine::ComponentRegistry& registry) {
    registry.Describe<LevelRushPresent>();
    registry.Describe<LevelRushPresentExtension>();
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
