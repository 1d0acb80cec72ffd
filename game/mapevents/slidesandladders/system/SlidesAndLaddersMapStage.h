// The map flow's stage over the shown event map: the overlay view through the view manager with
// the wheel and its controllers, the tutorial, the camera pan and the avatar's hops through the
// map content, and the ride along a slide's or ladder's path with its sound.
#pragma once

#include <memory>

#include "game/mapevents/slidesandladders/flow/SlidesAndLaddersMapFlow.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelControllers.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class ISlidesAndLaddersControllerFactory;
class SlidesAndLaddersMapButtonView;

// Lifetime: the map flow owns its stage; the factory outlives both. Without a view manager (a
// headless run) nothing shows and the moves end at once; the record is written all the same.
class SlidesAndLaddersMapStage final : public ISlidesAndLaddersMapStage {
public:
    static constexpr float kPathSpeed = 150.0f;  // map units per second of a path ride's factor
    SlidesAndLaddersMapStage(ISlidesAndLaddersControllerFactory& factory, std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data)
        : factory_(factory), data_(std::move(data)) {}
    ~SlidesAndLaddersMapStage() override;

    void ShowOverlay(SlidesAndLaddersMapFlow& flow, std::function<void(const WheelSlot&)> wheelClicked, std::function<void(const WheelSlot&)> wheelStopped,
                     std::function<void()> exitClicked) override;
    void CloseOverlay() override;
    void RefreshWheel() override;
    void ResetWheel() override;
    void PlayWheelAvailableEffect() override;
    void StartTutorial() override;
    Fibers::Coroutine PanCamera(int dotIndex, float seconds) override;
    Fibers::Coroutine WalkAvatar(int from, int to) override;
    Fibers::Coroutine RideAlongPath(const std::string& pathId, bool isSlide) override;
    Fibers::Coroutine ShowAdditionalTutorial() override;
    void DisableInput() override;
    void EnableInput() override;

private:
    static Fibers::Coroutine Walk(SlidesAndLaddersMapStage* self, int from, int to);
    static Fibers::Coroutine Ride(SlidesAndLaddersMapStage* self, std::string pathId, bool isSlide);
    SlidesAndLaddersMapButtonView* ButtonView() const;

    ISlidesAndLaddersControllerFactory& factory_;
    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data_;
    SlidesAndLaddersMapFlow* flow_ = nullptr;
    std::shared_ptr<OmbrelUI::UIViewState> overlay_;
    std::unique_ptr<SlidesAndLaddersWheelWidgetController> wheel_;
    std::unique_ptr<SlidesAndLaddersWheelTutorialController> tutorial_;
    engine::Subscription exit_;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
