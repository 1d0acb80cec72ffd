// The game's side of the event's screens: the chest that opens on a claim, the wheel reward grid,
// the flight of a slide's rewards across the map into the final chest, the label animation of the
// event's tutorial pages, the sounds of the map and the wheel, and the map view's extension. All
// run on fibers stepped by their components, so they follow the engine's frame time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapView.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersRewardViews.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UIWidget;
}
namespace rewards {
class SagaRewardGrid;
class RewardItem;
}  // namespace rewards

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// One sound of the sound database, read from the run's data when played; nothing when it is unset.
void PlayEventSound(board::SoundDefinitionRef board::SoundDatabase::*sound);

// "Grid" (a reward grid) and "Chest" (a skeleton with "rumble", "open" and "open cycle") when unset.
class SlidesAndLaddersRewardAnimation final : public engine::Behaviour, public IRewardAnimation {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersRewardAnimation";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    engine::Ref<effects::SkeletonAnimation> presentSpine;
    float chestOpenAnimationDelay = 0.5f;

    // The chest rumbles; the grid is filled and hidden.
    void Initialize(const std::vector<game::ItemAmount>& rewards) override;
    // The chest opens, then the grid shows and reveals the rewards over a dimmed background.
    Fibers::Coroutine Animate() override;
    void PlaySound() override { PlayEventSound(&board::SoundDatabase::rewardChestOpen); }

protected:
    void Awake() override;
};

// The reward information view's grid of the event's rewards; "Grid" when unset.
class SlidesAndLaddersRewardInfoGrid final : public engine::Behaviour, public IReward {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersRewardInfoGrid";
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    void Initialize(const std::vector<game::ItemAmount>& rewards) override;

protected:
    void Awake() override;
};

// "Grid" when unset.
class SlidesAndLaddersWheelRewardAnimation final : public engine::Behaviour, public IRewardAnimation {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersWheelRewardAnimation";
    static constexpr float kRevealDelay = 0.4f;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;

    void Initialize(const std::vector<game::ItemAmount>& rewards) override;
    Fibers::Coroutine Animate() override;
    void PlaySound() override {}

protected:
    void Awake() override;
};

// On the slide reward view's object: its rewards pop up where the slide gives them and fly one
// after another into the final chest, with the map's camera framing both and the view dimmed.
class SlidesAndLaddersSlidesRewardAnimation final : public engine::Behaviour, public ISlidesRewardAnimation {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersSlidesRewardAnimation";
    static constexpr float kCameraDuration = 0.3f;
    static constexpr float kPopDuration = 0.5f;
    static constexpr float kFlightDuration = 0.3f;
    static constexpr float kItemDepth = -100.0f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The view it belongs to; the component's own view when unset.
    engine::Ref<SlidesAndLaddersSlidesRewardView> view;
    std::string rewardTemplate;
    float rewardItemWidth = 100.0f;
    engine::AnimationCurve toCenter, toEnd, scaleTo, directionCurve, scaleCurve;
    float directionWeight = 0.0f;
    // Every item made while the component lives; earlier slides' items stay, hidden.
    std::vector<engine::Ref<rewards::RewardItem>> rewardItems;

    Fibers::Coroutine Animate(std::vector<game::ItemAmount> rewards, MapStreaming::MapStreamer* mapStreamer, int preSlideIndex, int currentIndex,
                              int chestIndex) override;
    void PlaySound() override;

    // One item under the view at local (x, y, -100), named after the item; none when the template
    // cannot be made.
    rewards::RewardItem* CreateRewardItem(const game::ItemAmount& reward, engine::Vector2 position);
    // The item flies from where it stands to `end` over `duration`, swinging right when it starts
    // left of the end, else left. `carried` is the overshoot of the flight before, taken in.
    Fibers::Coroutine AnimateToEndPosition(engine::Ref<rewards::RewardItem> item, float duration, engine::Vector3 end, float* carried);

private:
    SlidesAndLaddersSlidesRewardView* View();
    // A point of the map's content in the view's local plane.
    engine::Vector3 ToViewLocal(MapStreaming::MapStreamer* mapStreamer, engine::Vector3 contentPoint);
};

// On a tutorial or information page: the skeleton shows after `animationDelay`, and each label
// appears after its show timing in the skeleton's time, growing, fading in and moving as set.
class SlidesAndLaddersTutorialAnimation final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersTutorialAnimation";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    ~SlidesAndLaddersTutorialAnimation() override;

    engine::Ref<effects::SkeletonAnimation> skeletonAnimation;
    std::vector<float> labelShowTimings;
    std::vector<engine::Ref<engine::Transform>> labelMovePositions;
    float labelAnimationDuration = 0.3f;
    float animationDelay = 0.5f;
    bool fadeScale = true;
    bool fadeAlpha = true;
    std::vector<engine::Ref<OmbrelUI::UIWidget>> labelsToShow;
    engine::AnimationCurve labelsAppearAlphaCurve, labelsAppearScaleCurve, labelsAppearMoveCurve;
    // Child paths the template gives for the labels and the move targets ("" for none).
    std::vector<std::string> labelPaths, movePaths;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};

protected:
    void Start() override;
    void Update() override;

private:
    Fibers::Coroutine Run();
};

// The wheel's sounds from the sound database.
class SlidesAndLaddersWheelSounds final : public engine::Behaviour, public ISlidesAndLaddersWheelWidget {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersWheelSounds";
    void PlayWheelSpinningSound() override { PlayEventSound(&board::SoundDatabase::wheelSpinning); }
    void PlayWheelStoppedSound() override { PlayEventSound(&board::SoundDatabase::wheelStopped); }
};

// The map view's extension: a slide's and a ladder's sound at once, the out-of-lives view of the
// feature maps' buttons, and a back key that does nothing (the player leaves by the exit button).
class SlidesAndLaddersMapViewUtility final : public engine::Behaviour, public ISlidesAndLaddersMapView {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersMapViewUtility";
    void PlaySlideSound(float) override { PlayEventSound(&board::SoundDatabase::slideDown); }
    void PlayLadderSound(float) override { PlayEventSound(&board::SoundDatabase::climbLadder); }
    // The buttons' view keeps no state to hand back: none.
    std::shared_ptr<OmbrelUI::UIViewState> ShowNoMoreLivesView() override;
    void FadeAndSwitchToMainMapView() override {}
};

void RegisterSlidesAndLaddersAnimationComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
