// The in-level bubble on the level screen: its press area, the booster picture or the gift, and
// the show sequence that flies it in a few seconds into the level.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/ads/InLevelAdsClaimer.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class UISprite;
}
namespace effects {
class SkeletonAnimation;
}

namespace Fablewick::Ads {

class InLevelAdsRewardAnimator;

// The press area ("PressArea", with the button whose message "ButtonClicked" comes here), the
// booster picture ("Bubble/Reward") and the gift ("Bubble/Gift") are found by name when unset.
// Lifetime: the show fiber is the component's own and ends in Teardown and with the component.
class InLevelAdsViewComponent : public widgets::LifecycleBroadcaster, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "InLevelAdsViewComponent";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    InLevelAdsViewComponent();
    ~InLevelAdsViewComponent() override;

    engine::Ref<engine::GameObject> buttonCollider;
    engine::Ref<InLevelAdsRewardAnimator> inLevelAdsRewardAnimator;
    engine::Ref<effects::SkeletonAnimation> giftAnimation;
    engine::Ref<OmbrelUI::UISprite> rewardSprite;
    float waitDuration = 3.0f;

    engine::EventView<> OnButtonClicked() { return buttonClicked_; }
    engine::EventView<> OnBoosterIsVisible() { return boosterIsVisible_; }
    engine::EventView<const std::string&, int> BoosterActivated() { return boosterActivated_; }

    // Keeps the set-up, shows the press area, sets the picture (`boosterPicture` names the
    // booster's sprite; none or "" leaves the sprite as it is) and hides the bubble.
    void Initialize(const RewardedAdInitialization& data, const std::function<std::string(const std::string&)>& boosterPicture = {});
    void StartSequenceIfPossible();
    void ButtonClicked();
    [[nodiscard]] Fibers::Coroutine AnimateReward();
    void ActivateBooster(const game::ItemAmount& itemAmount);
    void EnableButtonCollider();
    void DisableButtonCollider();
    void SetGiftIcon();
    void SetRewardIcon(const std::string& spriteName);
    void MoveRewardToDisabledLocation();
    void Teardown();

    bool PressAreaShown() const;
    bool ShowSequenceRunning() const { return !showButtonFiber.IsTerminated(); }
    const RewardedAdInitialization& AdInitialization() const { return adInitialization; }

protected:
    void Awake() override;

private:
    Fibers::Coroutine ShowSequence();

    engine::Event<> buttonClicked_;
    engine::Event<> boosterIsVisible_;
    engine::Event<const std::string&, int> boosterActivated_;
    Fibers::Fiber showButtonFiber;
    RewardedAdInitialization adInitialization;
};

void RegisterInLevelAdsComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Ads
