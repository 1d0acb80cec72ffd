// The reward presentation's types that the presenter settings and the gift visual share: tiers,
// container kinds, the data of one presentation, the tier-settings interface, the visual
// transaction and the gift visual component.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/FiberHelper.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIElement;
}

namespace rewards {

enum class GiftRewardTier { DEFAULT = 0, BRONZE = 1, SILVER = 2, GOLD = 3, DIAMOND = 4 };
inline constexpr int kGiftRewardTierCount = 5;

enum class RewardContainerType { GIFT = 0, CHEST = 1 };

// What every reward flow is given: the items to show.
class IRewardData {
public:
    virtual ~IRewardData() = default;
    virtual std::shared_ptr<IVisualTransaction> Transaction() const = 0;
};

// One present or chest presentation.
struct SagaRewardData : IRewardData {
    std::string Title;  // empty: the view template's heading stays
    rewards::RewardContainerType RewardContainerType = rewards::RewardContainerType::GIFT;
    // When set, the reward view moves its grid of rewards to this element's place and size.
    engine::Ref<OmbrelUI::UIElement> CustomRewardsGrid;
    std::shared_ptr<IVisualTransaction> transaction;
    GiftRewardTier RewardTier = GiftRewardTier::DEFAULT;
    bool TapToOpen = true;
    std::string RewardText;  // empty: the custom line is hidden
    bool BlockOtherViews = true;
    // Kept with the record; the gifts choose their skin by tier.
    std::string OverrideSkinName;

    std::shared_ptr<IVisualTransaction> Transaction() const override { return transaction; }
};

// The look of a SagaVisualGift: its animations, particles and move when it opens.
class SagaVisualGiftExtensionInterface {
public:
    virtual ~SagaVisualGiftExtensionInterface() = default;
    virtual void Initialize(const SagaRewardData& rewardData) = 0;
    virtual void ApplyTierSettings(const SagaRewardData& rewardData) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateOpen() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Appear() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Disappear() = 0;
};

// Switches a scene to the tier and container kind of the reward being shown.
class IVisualTierSettings {
public:
    virtual ~IVisualTierSettings() = default;
    virtual void ApplyTierSettings(const SagaRewardData& data) = 0;
};

// Items shown without changing the inventory or pausing anything: for items the caller has
// already given, which the reward flows show counting up from the amounts before the grant.
class VisualTransaction : public InventoryItemTransaction {
public:
    VisualTransaction() = default;
    // Waits one frame and ends; flies and counts nothing.
    [[nodiscard]] Fibers::Coroutine Animate(ItemPositions itemPositions) override;
};

// What the presenter asks of the gift or chest it spawns.
class ISagaVisualGift {
public:
    virtual ~ISagaVisualGift() = default;
    // Raised when the player taps the gift.
    virtual engine::EventView<> Click() = 0;
    virtual void Init(std::shared_ptr<const SagaRewardData> rewardData) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Appear() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Disappear() = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateOpen() = 0;
    virtual engine::GameObject* GiftObject() = 0;
};

// A gift whose look lives in an extension component of interface E on the same object; without
// one the gift never shows and its coroutines end at once, so a presentation goes on without a
// gift.
template <class E>
class ExtensibleGift : public widgets::ExtensibleVisual<E>, public ISagaVisualGift {
public:
    using IExtension = E;

    engine::EventView<> Click() override { return click; }
    // The handler of the gift's button.
    void Clicked() { click.Invoke(); }
    void Init(std::shared_ptr<const SagaRewardData> rewardData) override {
        // The gift's own button: the reward controller disabled the view's buttons before the
        // presenter spawned this gift, so it stays tappable.
        if (auto* button = this->gameObject()->template GetComponent<OmbrelUI::UIButton>())
            buttonClicked = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Clicked(); });
        if (E* extension = this->Extension(); extension && rewardData) extension->Initialize(*rewardData);
        this->gameObject()->SetActive(false);
    }
    [[nodiscard]] Fibers::Coroutine Appear() override {
        E* extension = this->Extension();
        return extension ? extension->Appear() : Fibers::FiberHelper::WaitForFrames(0);
    }
    [[nodiscard]] Fibers::Coroutine AnimateOpen() override {
        E* extension = this->Extension();
        return extension ? extension->AnimateOpen() : Fibers::FiberHelper::WaitForFrames(0);
    }
    // Hidden at the end, with or without an extension.
    [[nodiscard]] Fibers::Coroutine Disappear() override {
        E* extension = this->Extension();
        return HideAfter(this->gameObject(), extension ? extension->Disappear() : Fibers::FiberHelper::WaitForFrames(0));
    }
    engine::GameObject* GiftObject() override { return this->gameObject(); }

private:
    static Fibers::Coroutine HideAfter(engine::GameObject* gift, Fibers::Coroutine routine) {
        engine::Ref<engine::GameObject> held(gift);
        co_yield std::move(routine);
        if (engine::GameObject* alive = held.Get()) alive->SetActive(false);
    }
    engine::Event<> click;
    engine::Subscription buttonClicked;
};

// The gift or chest visual that the presenter makes at its pivot (the rewards library's gift
// extension gives it its look).
class SagaVisualGift : public ExtensibleGift<SagaVisualGiftExtensionInterface> {
public:
    static constexpr std::string_view ClassName = "SagaVisualGift";
};

}  // namespace rewards
