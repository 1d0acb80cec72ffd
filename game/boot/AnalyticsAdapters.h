// The game's analytics as the level start view and the main map's play button reach it: the start
// view's sub-context and the play button's click, each an adapter over the game's Analytics.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/analytics/Analytics.h"
#include "game/flow/start/StartViewServices.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"

namespace Fablewick {

class StartViewAnalytics final : public VantrelModules::PuzzleCore::LevelPlaying::IStartViewAnalytics {
public:
    // std::invalid_argument without the analytics.
    explicit StartViewAnalytics(std::shared_ptr<Analytics> analytics);
    void PushSubContext(std::string_view subContext) override { analytics->AddSubContext(std::string(subContext)); }

private:
    std::shared_ptr<Analytics> analytics;
};

class MapPlayAnalytics final : public VantrelModules::SagaCore::IMapPlayAnalytics {
public:
    // std::invalid_argument without the analytics.
    explicit MapPlayAnalytics(std::shared_ptr<Analytics> analytics);
    void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& buttonName) override {
        analytics->LogMapPlayClicked(level, buttonName);
    }

private:
    std::shared_ptr<Analytics> analytics;
};

}  // namespace Fablewick
