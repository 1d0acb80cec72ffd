// What the beehive and its bees need of the level screen, the shop and the camera, as small ports.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/board/pieces/PieceId.h"

#include <functional>
#include <string>
#include <string_view>

namespace powers {

// Track 0 of a skeletal animation that the code scrubs rather than plays.
class ISkeletonTrack {
public:
    virtual ~ISkeletonTrack() = default;
    // Whether an animation is on the track.
    virtual bool HasTrack() const { return true; }
    // Puts the animation on track 0 without looping.
    virtual void SetAnimation(std::string_view name) = 0;
    virtual void SetTrackTime(float time) = 0;
};

// The hive's picture beside the cannon, and the tap target shown while a refill may be bought.
// Port: filled by game/presentation/level/beehive/BeehiveView (composed by game/boot/BootRegistration.cpp and apps/ScreenLevel.cpp in BeehiveVisuals, which the game view hands its template's objects); stand-in: tests/game/powers/beehive/BeehiveTests.cpp.
class IBeehiveView : public ISkeletonTrack {
public:
    virtual void SetVisible(bool visible) = 0;
    virtual void SetTapTargetVisible(bool visible) = 0;
};

// The cannon cat: its hat while the honey ball is loaded, and the cannon's main slot.
// Port: filled by game/presentation/level/cannon/CannonOperator; stand-in: tests/game/powers/beehive/BeehiveTests.cpp.
class IBeehiveCannonOperator {
public:
    virtual ~IBeehiveCannonOperator() = default;
    virtual void SetCostume(bool on) = 0;
    virtual void FillMainSlot(const board::PieceId& piece) = 0;
};

using ShopItemIdentifier = std::string;

// The store's refill offer. The view answers once, when it closes.
// Port: filled by game/boot/economy/ShopAdapters.h (BeehiveShop: the catalogue and the power-purchase view), set in the game
// view's environment at registration; stand-in: tests/game/powers/beehive/BeehiveTests.cpp.
class IBeehiveShop {
public:
    virtual ~IBeehiveShop() = default;
    virtual void PlayButtonSound() {}
    // The shop item behind an identifier; empty when the store does not know it.
    virtual std::string GetShopItem(const ShopItemIdentifier& id) = 0;
    virtual void ShowBuyPowerView(const std::string& shopItem, bool tutorial, std::function<void(bool bought)> closed) = 0;
};

// The bees' scene objects, made from the template of a colour ("BlueBee", "RegularBee", ...).
// Port: filled by game/presentation/level/beehive/BeePresenter (composed by game/boot/BootRegistration.cpp and apps/ScreenLevel.cpp in BeehiveVisuals, which the game view hands its template's objects); stand-in: tests/game/powers/BeeFixture.h.
class IBeePresenter {
public:
    virtual ~IBeePresenter() = default;
    // A bee at a world position, on a render layer, under the board's root; -1 when none is made.
    virtual int CreateBee(std::string_view beeTemplate, engine::Vector3 worldPosition, int layer) = 0;
    virtual bool Exists(int bee) const = 0;
    virtual engine::Vector3 LocalPosition(int bee) const = 0;
    virtual void SetLocalPosition(int bee, engine::Vector3 position) = 0;
    virtual void SetMirrored(int bee, bool mirrored) = 0;
    virtual void SetVisible(int bee, bool visible) = 0;
    virtual void Destroy(int bee) = 0;
};

// The board camera the bees may take over while they fly high.
// Port: filled by game/presentation/level/camera/BoardBeeCamera (over the board camera); stand-in: tests/game/powers/BeeFixture.h.
class IBeeCamera {
public:
    virtual ~IBeeCamera() = default;
    // World height of the screen point at 95 % of the screen height minus that at 52.5 %.
    virtual float TopMiddleDifference() = 0;
    // The screen height of a world height, as a fraction of the screen's height.
    virtual float ScreenFraction(float worldHeight) = 0;
    virtual void SetManualControl(bool manual) = 0;
    virtual Fibers::Coroutine PanTo(engine::Vector3 target, float duration) = 0;
    virtual Fibers::Coroutine MoveToBottom() = 0;
};

// The label beside the hive that shows the predicted bee count.
// Port: filled by game/presentation/level/beehive/BeehiveView (BeeCountLabel, composed by game/boot/BootRegistration.cpp and apps/ScreenLevel.cpp in BeehiveVisuals, which the game view hands its template's objects); stand-in: tests/game/powers/beehive/BeehiveTests.cpp.
class IBeeCountLabel {
public:
    virtual ~IBeeCountLabel() = default;
    virtual void Show(const std::string& text) = 0;
    virtual void Hide() = 0;
};

}  // namespace powers
