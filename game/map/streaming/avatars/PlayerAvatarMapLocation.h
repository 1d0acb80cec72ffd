// The player's location on the map: PlayerAvatarMapLocation shows a copy of the player's avatar at
// the screen's edge while the real one is scrolled out of view, and scrolls the map back to it
// when the copy is tapped; FlashAtCurrentLevel is the repeating flash at the current dot;
// MapAvatarController is the inert controller that map views call when no avatars are shown.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/levels/LevelProxy.h"
#include "game/map/streaming/avatars/MapAvatar.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <optional>

namespace OmbrelUI {
class UIScrollablePanel;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

class MapAvatarController : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapAvatarController";
    static inline float FriendAvatarZOffset = 0.0f;

    class IDataRetriever {
    public:
        virtual ~IDataRetriever() = default;
        virtual std::optional<VantrelCloud::Api::CloudUser> GetCachedMe() = 0;
    };

    engine::EventView<MapAvatar*> OnPlayerAvatarUpdated() { return onPlayerAvatarUpdated; }
    void Initialize(IDataRetriever*) {}
    void UpdatePlayerAvatar(int) {}
    void UpdatePlayerAvatarPosition(int) {}
    void LockPlayerAvatarPositionUntilAnimation() {}
    void UpdateOtherAvatars(int) {}
    void UpdateAllAvatars() {}
    void SetFlashActive(bool) {}
    void SetPlayerAvatarActive(bool) {}
    MapAvatar* playerAvatar() const { return nullptr; }
    [[nodiscard]] static Fibers::Coroutine MoveAvatar(levels::LevelProxy source, levels::LevelProxy destination, MapAvatar* avatar);

private:
    engine::Event<MapAvatar*> onPlayerAvatarUpdated;
};

// The avatars on a map as the location indicator reads them: the player's own and the event
// raised when the set changes.
// Port: filled by game/map/core/SagaAvatarController.h (the saga avatar controller); stand-in: tests/game/map/streaming/AvatarFakes.h
class IPlayerAvatarSource {
public:
    virtual ~IPlayerAvatarSource() = default;
    virtual engine::EventView<> AvatarsChanged() = 0;
    // Null when the player has no avatar on this map.
    virtual MapAvatar* GetMeAvatar() = 0;
    // What the indicator's copy reads for its portrait and sides.
    virtual MapAvatar::IDataRetriever* AvatarDataRetriever() = 0;
};

// Lifetime: a behaviour of the map view's HUD; the avatar source and the retriever belong to the
// map's controller, which outlives it (DeattachAvatarChangedEvent before they go).
class PlayerAvatarMapLocation : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "PlayerAvatarMapLocation";
    static constexpr float kFocusSeconds = 1.0f;
    static constexpr float kHudDepthOffset = 150.0f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PlayerAvatarMapLocation();
    ~PlayerAvatarMapLocation() override;

    engine::EventView<float> scrollStarted() { return scrollStarted_; }
    engine::EventView<> scrollEnded() { return scrollEnded_; }

    void Initialize(IPlayerAvatarSource* avatarController, OmbrelUI::UIScrollablePanel* scrollPanel,
                    MapAvatarController::IDataRetriever* retriever);
    void UpdatePlayerAvatar();
    void DeattachAvatarChangedEvent() { avatarsChangedSubscription.Unsubscribe(); }
    void AvatarClicked(const OmbrelUI::UIEvent& event);

    MapAvatar* PlayerAvatar() const { return avatarOnHud.Get(); }
    bool IsVisible() const { return isVisible; }
    bool IsAnimatedIn() const { return isAnimatedIn; }
    bool IsFocusing() const { return !focusFiber.IsTerminated(); }

    float topMargin = 10.0f;
    float bottomMargin = 110.0f;
    float heightOfAvatar = 40.0f;
    engine::Ref<engine::Transform> animateInTarget;
    engine::Ref<engine::Transform> animateOutTarget;
    engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float movementDuration = 0.75f;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleAvatarsChanged();
    void SetVisible(bool visible);
    void StepFiber(Fibers::Fiber& fiber);
    // The fibers are members, so the indicator outlives every step of these coroutines.
    Fibers::Coroutine MoveIn();
    Fibers::Coroutine MoveOut();
    Fibers::Coroutine MoveSideways();
    Fibers::Coroutine FocusScroll(float from, float to);
    // Moves the copy's x and y from `from` to `to` (world space) along the curve.
    Fibers::Coroutine Move(engine::Vector3 from, engine::Ref<engine::Transform> to);

    engine::Event<float> scrollStarted_;
    engine::Event<> scrollEnded_;
    bool isVisible = false;
    bool isAnimatedIn = false;
    IPlayerAvatarSource* avatarController = nullptr;
    engine::Ref<OmbrelUI::UIScrollablePanel> scrollPanel;
    engine::Ref<MapAvatar> avatarOnHud;
    engine::Ref<engine::Transform> avatarTransformOnMap;
    MapAvatarController::IDataRetriever* retriever = nullptr;
    Fibers::Fiber animationFiber{Fibers::FiberBucket::Manual};
    Fibers::Fiber focusFiber{Fibers::FiberBucket::Manual};
    engine::Subscription avatarsChangedSubscription;
};

// Grows and fades its object's sprite over `duration`, again and again, while enabled.
class FlashAtCurrentLevel : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "FlashAtCurrentLevel";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float growth = 1.0f;
    float duration = 1.0f;
    bool IsFlashing() const { return !anim.IsTerminated(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Fibers::Coroutine Flash();
    Fibers::Fiber anim{Fibers::FiberBucket::Manual};
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
