// The survey's last screen: a chest with the thank-you text; Claim grants the reward, opens the
// chest and shows the rewarded items in the reward grid, then the view closes with 1.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/screens/rewards/ChestReveal.h"
#include "services/liveops/survey/SurveyMetaData.h"
#include "ui/toolkit/views/UIView.h"

namespace effects {
class SkeletonAnimation;
}
namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class InstantiatorBase;
class UILabel;
}  // namespace OmbrelUI
namespace rewards {
class SagaRewardGrid;
}  // namespace rewards

namespace VantrelModules::Survey {

class ISurveySounds;

// Parameters: [0] the SurveyRewardData (as a shared_ptr or a value); [1] the grant, a
// std::function<void()> that adds the items (and may be called once only: the view calls it once);
// [2] a shared_ptr<ISurveySounds>, optional. A missing part of the template is skipped.
class SurveyRewardView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "SurveyRewardView";
    static constexpr std::string_view FullTypeName = "VantrelModules.Survey.SurveyRewardView";
    static constexpr const char* kClaimMethod = "Claim";
    static constexpr const char* kIdleAnimation = "Claim";
    static constexpr const char* kOpeningAnimation = "opening";
    static constexpr const char* kOpenAnimation = "open cycle";
    // Template field "chestOpenAnimationDelay", with the view's own.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    SurveyRewardView();

    engine::Ref<OmbrelUI::InstantiatorBase> ClaimButton;
    engine::Ref<OmbrelUI::InstantiatorBase> ClaimButtonDisabled;
    engine::Ref<effects::SkeletonAnimation> presentSpine;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    engine::Ref<OmbrelUI::UILabel> label;
    float chestOpenAnimationDelay = 1.0f;
    std::shared_ptr<SurveyRewardData> rewardConfig;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillDisappear() override;
    // Ignored once claimed.
    void Claim();
    bool Claimed() const { return claim.Claimed(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Parts left unset: "ClaimButton", "ClaimButtonDisabled" (hosts), "Chest", "RewardGrid" (with
    // its "ItemArea"), "Label". The claim button sends Claim.
    void FillInParts();
    // The grant, then the chest's opening and the rewarded items.
    Fibers::Coroutine Opening();

    std::function<void()> grant;
    std::shared_ptr<ISurveySounds> sounds;
    rewards::ChestClaim claim;
};

}  // namespace VantrelModules::Survey
