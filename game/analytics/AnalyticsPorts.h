// The analytics front behind the ports that lower libraries declared for it. The composition
// plugs these in where it builds the board, the level screen, the map and the saga gate view;
// the front must outlive every adapter and function made here.
#pragma once

#include "game/analytics/Analytics.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/boot/glue/GluePorts.h"
#include "game/map/streaming/bundles/MapStreamingAnalytics.h"
#include "game/presentation/level/view/GameViewServices.h"

#include <functional>
#include <memory>
#include <string>

namespace Fablewick {

// board::LevelSessionServices.analytics.
class SessionAnalyticsPort final : public board::ISessionAnalytics {
public:
    explicit SessionAnalyticsPort(Analytics& front) : front_(front) {}
    void RegisterLevelSession(board::LevelSession& session) override { front_.RegisterLevelSession(session); }

private:
    Analytics& front_;
};

// gameview::GameViewServices.analytics.
class GameViewAnalyticsPort final : public gameview::IGameViewAnalytics {
public:
    explicit GameViewAnalyticsPort(Analytics& front) : front_(front) {}
    void LogLevelCompletedExternal(const board::LevelSession& session) override { front_.LogLevelCompletedExternal(session); }
    void LogTapToSkipButtonClicked() override { front_.LogTapToSkipButtonClicked(); }

private:
    Analytics& front_;
};

// The map dots' analytics: the play click through the front, the client errors straight to the
// analytics module.
class MapStreamingAnalyticsPort final : public VantrelModules::PuzzleGame::MapStreaming::IMapStreamingAnalytics {
public:
    MapStreamingAnalyticsPort(Analytics& front, std::shared_ptr<va::IAnalytics> analytics);
    void LogClientError(const std::string& errorName, const std::string& stackTrace, const std::string& data0) override;
    void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& source) override { front_.LogMapPlayClicked(level, source); }

private:
    Analytics& front_;
    std::shared_ptr<va::IAnalytics> analytics_;
};

// The master context's text for the common event decorator (IAnalyticsMasterContext in the
// manager repository).
class AnalyticsMasterContextPort final : public IAnalyticsMasterContext {
public:
    explicit AnalyticsMasterContextPort(Analytics& front) : front_(front) {}
    std::string MasterContextValue() override { return front_.GetMasterContext().value; }

private:
    Analytics& front_;
};

// board::SeagullServices::logSeagullSeen.
std::function<void(bool)> SeagullSeenLogger(Analytics& front);
// The saga gate view's setMasterContext, which names a context by its instance ("Gate", "Main");
// an unknown name leaves the context as it is.
std::function<void(const std::string&)> MasterContextSetter(Analytics& front);
// The master-context rows of the flow types that exist: the main map and the gate.
void AddGameMasterContextFlows(Analytics& front);

}  // namespace Fablewick
