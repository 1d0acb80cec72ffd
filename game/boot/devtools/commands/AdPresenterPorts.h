// The ad presenters as the developer tools drive them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "game/presentation/views/EndLevelServices.h"

namespace Fablewick::DevTools {

// Port: filled by game/boot/AdsAdapters.h (DevToolsAds, over the ads' presenters), found in the manager
// repository under this interface; stand-in: tests/game/boot/devtools/DevToolsFakes.h (RecordingAds).
class IInterstitialPresenter {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.DevTools.IInterstitialPresenter";
    virtual ~IInterstitialPresenter() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowInterstitial() = 0;
    virtual void RequestInterstitial() = 0;
    [[nodiscard]] virtual Fibers::Coroutine FetchAndShowInterstitial(int timeoutSeconds) = 0;
};

// The level dialogs' rewarded videos take the same parameters from the same ads subsystem.
using RewardedVideoParameters = leveldialogs::RewardedVideoParameters;

// The callbacks receive whether the video was watched to its end; the presenter outlives the
// coroutines it returns (the composition holds it).
// Port: filled by game/boot/AdsAdapters.h (DevToolsAds, over the ads' presenters), found in the manager
// repository under this interface; stand-in: tests/game/boot/devtools/DevToolsFakes.h (RecordingAds).
class IRewardedVideoPresenter {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.DevTools.IRewardedVideoPresenter";
    virtual ~IRewardedVideoPresenter() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowRewardedVideo(RewardedVideoParameters data, std::function<void(bool)> onEnded) = 0;
    [[nodiscard]] virtual Fibers::Coroutine FetchAndShowRewardedVideo(RewardedVideoParameters data, std::function<void(bool)> onEnded,
                                                                      int timeoutSeconds) = 0;
};

}  // namespace Fablewick::DevTools
