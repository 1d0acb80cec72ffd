/*
 * Initialize has to come first: it splits the change and fills the pool with the base item and its
 * copies. AnimateRewardItemSprites then raises started, runs one SendPiece per pool entry in
 * parallel, each raising landed at its end, and raises ended last. The coroutines keep a raw
 * pointer to the animator and read its pool and amounts as they go, so it must neither be
 * destroyed nor initialized again while they run.
 */
#include "game/rewards/animators/SagaRewardSpriteAnimator.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/rewards/animators/RewardPieces.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/screens/rewards/RewardGrid.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <string>

namespace VantrelModules::Rewards {

using Fibers::FiberHelper;

SagaRewardSpriteAnimator::SagaRewardSpriteAnimator(std::shared_ptr<rewards::IUnlimitedItems> unlimitedItems,
                                                   engine::Ref<rewards::RewardItem> baseRewardItem,
                                                   engine::Ref<SagaRewardReceiverAnimator> receiverAnimator)
    : unlimitedItems(std::move(unlimitedItems)), baseRewardItem(baseRewardItem), receiverAnimator(receiverAnimator) {}

void SagaRewardSpriteAnimator::Initialize(const InventoryChangeDTO& change) {
    inventoryChangeDto = change;
    unlimited = IsUnlimitedRewardItem(change.Item);
    SagaRewardReceiverAnimator* receiver = receiverAnimator.Get();
    // SplitIntoPieces sorts its list in place and so needs a real vector. Without a receiver, a
    // change of 7 is offered {7} and one piece, giving one piece of 7.
    std::vector<int> whole{change.ChangeAmount()};
    const RewardPieces pieces = receiver ? SplitIntoPieces(change.ChangeAmount(), receiver->MaxVisualAnimatedItems(),
                                                           receiver->PreferredAmountsOnAnimatedItem(), unlimited)
                                         : SplitIntoPieces(change.ChangeAmount(), 1, whole, unlimited);
    pieceCount = pieces.count;
    increaseAmount = economy::ItemAmount{change.Item, pieces.amountPerPiece};
    rewardItemsPool.clear();
    rewards::RewardItem* base = baseRewardItem.Get();
    if (!base) return;
    rewardItemsPool.emplace_back(base);
    // Index 0 is already the base item, so the loop starts at 1. Copies need the receiver as their
    // parent, hence the check on it.
    for (int i = 1; i < pieceCount && receiver; ++i) rewardItemsPool.emplace_back(MakeCopy(*base));
}

// Dereferences receiverAnimator unchecked; Initialize calls it only when there is a receiver.
rewards::RewardItem* SagaRewardSpriteAnimator::MakeCopy(rewards::RewardItem& base) const {
    engine::Transform* parent = receiverAnimator->transform();
    engine::GameObject* made = nullptr;
    if (base.gameObject()->GetComponent<engine::TemplateOrigin>()) made = engine::Clone(*base.gameObject(), parent, true);
    rewards::RewardItem* copy = made ? made->GetComponent<rewards::RewardItem>() : nullptr;
    if (!copy) {
        // A cell that no template made: a bare item with the same icon and label.
        made = engine::GameObject::Create(base.gameObject()->name());
        made->transform()->SetParent(parent, true);
        copy = made->AddComponent<rewards::RewardItem>();
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(made->transform(), false);
        icon->AddComponent<OmbrelUI::UISprite>();
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(made->transform(), false);
        label->AddComponent<OmbrelUI::UILabel>();
    }
    // The position is set after parenting, so the copy starts exactly where the base item is
    // shown, wherever the receiver stands.
    made->transform()->SetPosition(base.transform()->position());
    made->SetLayerRecursively(base.gameObject()->layer());
    if (OmbrelUI::UISprite* from = base.Icon(); from && copy->Icon()) {
        copy->Icon()->SetAtlas(from->Atlas());
        copy->Icon()->SetSpriteName(from->SpriteName());
    }
    if (OmbrelUI::UILabel* from = base.Label(); from && copy->Label()) copy->Label()->SetText(from->Text());
    if (OmbrelUI::UILabel* label = copy->Label()) {
        // The label ends up inactive and stays so until SendPiece writes the piece's share into
        // it.
        label->gameObject()->SetActive(true);
        label->gameObject()->SetActive(false);
    }
    // The copy is left inactive as well; SendAll switches the pieces on when the flight begins.
    made->SetActive(true);
    made->SetActive(false);
    return copy;
}

Fibers::Coroutine SagaRewardSpriteAnimator::AnimateRewardItemSprites() { return SendAll(this); }

Fibers::Coroutine SagaRewardSpriteAnimator::SendAll(SagaRewardSpriteAnimator* self) {
    const int n = static_cast<int>(self->rewardItemsPool.size());
    const float stagger = self->receiverAnimator ? self->receiverAnimator->DelayBetweenSprites() : 0.0f;
    std::vector<Fibers::Coroutine> sends;
    for (int i = 0; i < n; ++i) {
        if (rewards::RewardItem* piece = self->rewardItemsPool[i].Get()) piece->SetActive(true);
        // Higher indices leave earlier: with three pieces and a stagger of 0.1 the delays are 0.2,
        // 0.1 and 0 for indices 0, 1 and 2. The base item goes last because its label shows what
        // is still to be sent.
        sends.push_back(SendPiece(self, i, stagger * static_cast<float>(n - 1 - i)));
    }
    // Without a cell to fly, the reward still lands once.
    if (n == 0) sends.push_back(SendPiece(self, -1, 0.0f));
    self->started.Invoke(self->inventoryChangeDto);
    co_yield FiberHelper::RunParallel(std::move(sends));
    self->ended.Invoke(self->inventoryChangeDto);
}

Fibers::Coroutine SagaRewardSpriteAnimator::SendPiece(SagaRewardSpriteAnimator* self, int index, float delay) {
    if (delay > 0.0f) co_yield FiberHelper::Wait(delay);
    // Looked up after the wait, so a piece destroyed in the meantime comes back null and takes the
    // one-frame path below.
    rewards::RewardItem* piece = index >= 0 ? self->rewardItemsPool[index].Get() : nullptr;
    if (piece && !self->unlimited) {
        const int share = self->increaseAmount.Amount;
        if (OmbrelUI::UILabel* label = piece->Label()) {
            label->SetText("x" + std::to_string(share));
            label->gameObject()->SetActive(true);
        }
        rewards::RewardItem* base = self->baseRewardItem.Get();
        OmbrelUI::UILabel* baseLabel = base ? base->Label() : nullptr;
        // Each departing copy takes its share off the base label. For 30 in three pieces of 10 the
        // label goes from x30 to x20 to x10, and the base item then leaves showing its own x10.
        if (baseLabel && piece != base) {
            std::string digits;
            for (char c : baseLabel->Text())
                if (c >= '0' && c <= '9') digits += c;
            // Keeping only digits drops the "x" and any separators. Fewer than ten digits means at
            // most 999999999, which std::stoi can hold in a 32-bit int; a label without digits is
            // left as it is.
            if (!digits.empty() && digits.size() < 10) baseLabel->SetText("x" + std::to_string(std::stoi(digits) - share));
        }
    }
    if (piece && self->receiverAnimator)
        co_yield self->receiverAnimator->AnimateRewardsToReceiver(engine::Ref<rewards::RewardItem>(piece));
    else
        co_yield nullptr;
    // Raised for a missing piece too. The amounts can add up to less than the change, since 12
    // sent as 5 pieces of 2 reports 10, so a listener needs the end amount from the change itself.
    self->landed.Invoke(self->increaseAmount);
}

std::unique_ptr<IRewardSpriteAnimator> SagaRewardSpriteAnimatorFactory::CreateRewardSpriteAnimator(
    engine::Ref<rewards::RewardItem> baseRewardItem, engine::Ref<SagaRewardReceiverAnimator> receiverAnimator) {
    // The caller owns the new animator, must call Initialize before animating and must keep it
    // alive until the animation ends.
    return std::make_unique<SagaRewardSpriteAnimator>(unlimitedItems, baseRewardItem, receiverAnimator);
}

}  // namespace VantrelModules::Rewards
