#include "game/boot/AnalyticsAdapters.h"

#include <stdexcept>

namespace Fablewick {

StartViewAnalytics::StartViewAnalytics(std::shared_ptr<Analytics> analytics) : analytics(std::move(analytics)) {
    if (!this->analytics) throw std::invalid_argument("StartViewAnalytics needs the game's analytics");
}

MapPlayAnalytics::MapPlayAnalytics(std::shared_ptr<Analytics> analytics) : analytics(std::move(analytics)) {
    if (!this->analytics) throw std::invalid_argument("MapPlayAnalytics needs the game's analytics");
}

}  // namespace Fablewick
