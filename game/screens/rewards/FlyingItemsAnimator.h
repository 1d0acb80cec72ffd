// FlyingItemsAnimator: the small item sprites that fly from where a reward is shown to the counter
// that receives it (or back, for a loss); its Progress rises as they land.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace rewards {

class IFlyingItemsAnimator {
public:
    virtual ~IFlyingItemsAnimator() = default;
    virtual engine::EventView<engine::Transform*> ItemCreated() = 0;
    // Raised before the sprite's object is destroyed.
    virtual engine::EventView<engine::Transform*> ItemDestroyed() = 0;
    // The fraction of the flight that has landed, 0..1.
    virtual float Progress() const = 0;
    virtual const std::vector<float>& ItemProgress() const = 0;
    // The animator must outlive the returned coroutine.
    virtual Fibers::Coroutine AnimateFlyingItems(economy::InventoryItem inventoryItem, int layer, engine::Vector3 sourcePos,
                                                 engine::Vector3 destPos, int visibleItems) = 0;
    virtual void InterruptAnimation() = 0;
};

// Serves one flight: its sprites are made at construction and destroyed as they land, so a second
// flight on the same instance has none left to show. The item and layer passed to
// AnimateFlyingItems are not read (the sprites were made for the metadata and layer given here),
// and InterruptAnimation does nothing.
class FlyingItemsAnimator : public IFlyingItemsAnimator {
public:
    static constexpr int MAX_ITEMS = 5;

    // Needs a current engine; metaData may be none (plain sprites).
    FlyingItemsAnimator(std::shared_ptr<const economy::InventoryItemMetaData> metaData, float size, int objectLayer);
    ~FlyingItemsAnimator() override;
    FlyingItemsAnimator(const FlyingItemsAnimator&) = delete;
    FlyingItemsAnimator& operator=(const FlyingItemsAnimator&) = delete;

    engine::EventView<engine::Transform*> ItemCreated() override { return itemCreated; }
    engine::EventView<engine::Transform*> ItemDestroyed() override { return itemDestroyed; }
    float Progress() const override { return progress; }
    const std::vector<float>& ItemProgress() const override { return itemProgress; }
    Fibers::Coroutine AnimateFlyingItems(economy::InventoryItem inventoryItem, int layer, engine::Vector3 sourcePos,
                                         engine::Vector3 destPos, int visibleItems) override;
    void InterruptAnimation() override {}

    // The pooled sprites; an entry reads as gone once its sprite has landed.
    const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return itemPool; }

private:
    Fibers::Coroutine AnimateItem(int index, float delay, float targetProgress, engine::Vector3 sourcePos,
                                  engine::Vector3 destPos, float duration);

    std::vector<engine::Ref<engine::GameObject>> itemPool;
    engine::AnimationCurve curve;
    std::shared_ptr<const economy::InventoryItemMetaData> metaData;
    float progress = 0.0f;
    std::vector<float> itemProgress;
    engine::Event<engine::Transform*> itemCreated;
    engine::Event<engine::Transform*> itemDestroyed;
};

}  // namespace rewards
