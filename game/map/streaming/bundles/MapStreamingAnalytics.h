// What the map's streaming and dots report to analytics.
// Port: filled by game/analytics/AnalyticsPorts.h (MapStreamingAnalyticsPort, over the game's analytics front); stand-in: tests/game/map/streaming/MapStreamingFakes.h
#pragma once

#include "game/levels/LevelProxy.h"

#include <string>

namespace VantrelModules::PuzzleGame::MapStreaming {

class IMapStreamingAnalytics {
public:
    virtual ~IMapStreamingAnalytics() = default;
    // A "clientError" event: something unexpected that the caller handles without failing.
    virtual void LogClientError(const std::string& errorName, const std::string& stackTrace, const std::string& data0) = 0;
    // A tap on a level dot; `source` names where ("dotMap").
    virtual void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& source) = 0;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
