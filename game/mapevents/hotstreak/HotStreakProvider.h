// The game's provider: the section read anew on every use, the expiry notification's text and the
// progress view through the view port.
#pragma once

#include <memory>

#include "game/mapevents/hotstreak/HotStreakManager.h"

namespace VantrelModules::PuzzleGames::Configuration {
template <class T>
class IConfigGetter;
}

namespace VantrelModules::PuzzleGame::HotStreak {

// The progress view, shown with no parameters; ends when it has closed.
// Port: filled by HotStreakViewsOnScreen (game/mapevents/hotstreak/ui/HotStreakProgressView.h) over the view manager; stand-in: tests/game/mapevents/hotstreak/HotStreakFakes.h.
class IHotStreakViews {
public:
    virtual ~IHotStreakViews() = default;
    virtual Fibers::Coroutine ShowProgressView() = 0;
};

class HotStreakProvider final : public IHotStreakProvider {
public:
    // Without a getter the feature reads as switched off; without views the progress step ends at once.
    HotStreakProvider(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<HotStreakConfig>> config, std::shared_ptr<IHotStreakViews> views);

    HotStreakConfig Config() override;
    // The whole hours left, truncated, in place of {0}.
    std::string GetTextForNotification(const runtime::util::TimeSpan& timeSpan,
                                       const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) override;
    Fibers::Coroutine ShowProgressViewAndWait() override;

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<HotStreakConfig>> config_;
    std::shared_ptr<IHotStreakViews> views_;
};

}  // namespace VantrelModules::PuzzleGame::HotStreak
