// The end-of-level views' face of the season pass: the quit and out-of-moves views ask whether
// giving up now costs points.
#pragma once

#include <memory>

#include "game/presentation/views/EndLevelServices.h"
#include "game/seasonpass/points/SeasonPassPoints.h"

namespace VantrelModules::SeasonPass {

class EndLevelSeasonPass final : public leveldialogs::ISeasonPass {
public:
    EndLevelSeasonPass(std::shared_ptr<ISeasonPassPlayLevelController> controller, std::shared_ptr<ISeasonPassActivation> activation)
        : controller(std::move(controller)), activation(std::move(activation)) {}
    bool IsActive() const override { return activation->HasActiveFeature(); }
    bool WillWorsePointsBeObtained() const override { return controller->WillWorsePointsBeObtained(); }
    int PointsForCurrentAttempt() const override { return controller->GetPointsToBeGainedFromCurrentLevelAttempt(); }
    int PointsForNextAttempt() const override { return controller->GetPointsToBeGainedFromNextLevelAttempt(); }

private:
    std::shared_ptr<ISeasonPassPlayLevelController> controller;
    std::shared_ptr<ISeasonPassActivation> activation;
};

}  // namespace VantrelModules::SeasonPass
