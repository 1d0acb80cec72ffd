// Stages the gift before the rewards come out: spawns the gift of the record's container kind,
// brings in the title, custom line, tap hint and the tier's decorations, waits for the tap when
// asked, and opens the gift with the hint fading out and a play button for boosters.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/rewards/presenter/SagaRewardsPresenterSettings.h"

#include <memory>
#include <string_view>
#include <vector>

namespace VantrelModules::Rewards {

class SagaRewardsPresenter : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SagaRewardsPresenter";

    rewards::SagaRewardsPresenterSettingsApplier settingsApplier;

    const rewards::SagaRewardsPresenterParameters& Parameters() const { return settingsApplier.parameters; }
    const rewards::SagaRewardsPresenterElements& Elements() const { return settingsApplier.Elements(); }
    const std::vector<engine::Ref<OmbrelUI::UIWidget>>& DecorationsToAnimate() const { return decorations; }

    void Initialize(std::shared_ptr<const rewards::SagaRewardData> rewardData);
    // Ends once the gift has appeared with its texts, after the player's tap when asked for one.
    [[nodiscard]] Fibers::Coroutine ShowRewardPresenter(bool requiresPressToOpen);
    [[nodiscard]] Fibers::Coroutine OpenReward();

    rewards::SagaVisualGift* VisualGift() const { return visualGift.Get(); }
    bool HasBeenPressed() const { return hasBeenPressed; }
    // True when at least one item is none of Coin, Life, UnlimitedLives and TournamentLife.
    static bool HoldsBooster(const rewards::SagaRewardData& rewardData);

private:
    static Fibers::Coroutine Show(SagaRewardsPresenter* self, bool requiresPressToOpen);
    Fibers::Coroutine CustomLine();
    Fibers::Coroutine Hint();
    // Waits the delay when above 0, activates the label and scales it in.
    Fibers::Coroutine LabelIn(OmbrelUI::UILabel* label, float delay) const;
    Fibers::Coroutine Title();
    static Fibers::Coroutine Decorations(SagaRewardsPresenter* self);
    Fibers::Coroutine Decoration(engine::Ref<OmbrelUI::UIWidget> decoration, float delay) const;
    Fibers::Coroutine PlayButton();
    Fibers::Coroutine HintFadeOut();
    Fibers::Coroutine ScaleIn(OmbrelUI::UIWidget* widget, float duration, const engine::AnimationCurve& curve) const;

    std::shared_ptr<const rewards::SagaRewardData> record;
    bool hasBeenPressed = false;
    engine::Ref<rewards::SagaVisualGift> visualGift;
    std::vector<engine::Ref<OmbrelUI::UIWidget>> decorations;
    engine::Subscription giftClicked;
};

}  // namespace VantrelModules::Rewards
