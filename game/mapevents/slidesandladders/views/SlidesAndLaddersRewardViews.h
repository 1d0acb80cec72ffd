// The event's own reward views: the chest to claim that the module's default reward flow shows,
// and the view that carries a slide's reward to the final chest. What they draw is left to the
// game's extension component on the same object; without one each closes at once with 1.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class InstantiatorBase;
class UISprite;
}  // namespace OmbrelUI
namespace VantrelModules::PuzzleGame::MapStreaming {
class MapStreamer;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// The claim view's extension: the chest opening.
class IRewardAnimation {
public:
    virtual ~IRewardAnimation() = default;
    [[nodiscard]] virtual Fibers::Coroutine Animate() = 0;
    virtual void Initialize(const std::vector<game::ItemAmount>& rewards) = 0;
    virtual void PlaySound() = 0;
};

// The slide reward view's extension: the flight from the slide to the chest at `chestIndex` over
// the event map's streamer (none when no map is shown). `preSlideIndex` is for the record only.
class ISlidesRewardAnimation {
public:
    virtual ~ISlidesRewardAnimation() = default;
    [[nodiscard]] virtual Fibers::Coroutine Animate(std::vector<game::ItemAmount> rewards, MapStreaming::MapStreamer* mapStreamer, int preSlideIndex,
                                                    int currentIndex, int chestIndex) = 0;
    virtual void PlaySound() = 0;
};

// Its "ClaimButton" sends "Claim"; the claim opens the chest (the extension's) and closes the view
// with 1, with input off meanwhile.
class SlidesAndLaddersRewardView : public widgets::ExtensibleView<IRewardAnimation> {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersRewardView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersRewardView";
    static constexpr const char* kClaimMethod = "Claim";

    SlidesAndLaddersRewardView();
    ~SlidesAndLaddersRewardView() override;

    // Found by name when left unset: "ClaimButton", "ClaimButtonDisabled".
    engine::Ref<OmbrelUI::InstantiatorBase> ClaimButton;
    engine::Ref<OmbrelUI::InstantiatorBase> ClaimButtonDisabled;
    std::function<void()> OnViewDidAppear;
    bool claimed = false;
    Fibers::Fiber animationFiber{Fibers::FiberBucket::Manual};

    void Initialize(const std::vector<game::ItemAmount>& rewards);
    void SetClaimButtonEnabled(bool enabled);
    // Ignored once claimed.
    void Claim();

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;

protected:
    void Update() override;

private:
    void FillInParts();
    Fibers::Coroutine ClaimRoutine();
    // The routine runs on the view's own fiber: the view closes once it is over, outside it.
    bool closeWhenDone = false;
};

// Shown for one slide: Animate runs the extension's flight with input off and closes with 1.
class SlidesAndLaddersSlidesRewardView : public widgets::ExtensibleView<ISlidesRewardAnimation> {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersSlidesRewardView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersSlidesRewardView";

    ~SlidesAndLaddersSlidesRewardView() override;

    // Found by name when left unset: "DimmedBackground".
    engine::Ref<OmbrelUI::UISprite> dimmedBackground;
    std::unique_ptr<Fibers::Fiber> dimmedBackgroundFiber;
    // The slide's `rewardPosition` in the map's content space: where the rewards appear.
    engine::Vector3 RewardsStartPosition() const { return rewardsStartPosition; }

    // The caller runs the routine and must keep the view shown, and the streamer alive, until it ends.
    [[nodiscard]] Fibers::Coroutine Animate(std::vector<game::ItemAmount> rewards, int preSlideIndex, int currentIndex, int chestIndex);
    [[nodiscard]] Fibers::Coroutine Animate(std::vector<game::ItemAmount> rewards, MapStreaming::MapStreamer* mapStreamer,
                                            engine::Vector3 rewardsStartPosition, int preSlideIndex, int currentIndex, int chestIndex);
    // The background's alpha from `sourceAlpha` to `destAlpha` over `duration` seconds, stepped by
    // the view; the background is active only while it can be seen.
    void StartDimming(float duration, float sourceAlpha, float destAlpha);

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

protected:
    void Update() override;

private:
    engine::Vector3 rewardsStartPosition{};
};

void RegisterSlidesAndLaddersViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
