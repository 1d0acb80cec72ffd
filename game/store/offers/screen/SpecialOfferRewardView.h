// The reward view that the offers module makes for a bought offer (its flows present rewards as a
// gift instead): the view hands the rewards to the game's extension, which shows them in its grid,
// lets them fly to their counters and closes the view.
#pragma once

#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/store/offers/model/SpecialOfferData.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace rewards {
class SagaRewardGrid;
}

namespace VantrelModules::SpecialOffers {

namespace Common = VantrelModules::SpecialOffersCommon;

class ISpecialOfferRewardView {
public:
    virtual ~ISpecialOfferRewardView() = default;
    virtual void Initialize(const std::vector<Common::ItemAmount>& rewards) = 0;
    virtual engine::GameObject* ViewObject() = 0;
};

// The game's part of the reward view, a component on the view's object.
class ISpecialOfferRewardViewExtention {
public:
    virtual ~ISpecialOfferRewardViewExtention() = default;
    virtual void Initialize(const std::vector<Common::ItemAmount>& rewards) = 0;
};

// Without an extension it shows nothing and stays until closed.
class SpecialOfferRewardView final : public widgets::ExtensibleView<ISpecialOfferRewardViewExtention>, public ISpecialOfferRewardView {
public:
    static constexpr const char* ClassName = "SpecialOfferRewardView";
    void Initialize(const std::vector<Common::ItemAmount>& rewards) override;
    engine::GameObject* ViewObject() override { return gameObject(); }
};

// Fills its grid with the rewards, waits, lets them fly and closes the view with 0. The close is
// the fiber's exit handler: a view whose extension goes early is closed all the same.
class SpecialOfferRewardViewExtension final : public engine::Behaviour, public ISpecialOfferRewardViewExtention {
public:
    static constexpr const char* ClassName = "SpecialOfferRewardViewExtension";
    static constexpr float kWaitBeforeAnimation = 0.75f;

    engine::Ref<rewards::SagaRewardGrid> rewardGrid;

    ~SpecialOfferRewardViewExtension() override;
    void Awake() override;
    void OnDestroy() override;
    void Initialize(const std::vector<Common::ItemAmount>& rewards) override;

private:
    static Fibers::Coroutine AnimateAndClose(engine::Ref<SpecialOfferRewardViewExtension> self);
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

void RegisterSpecialOfferRewardView(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SpecialOffers
