// ILevelStartInfo: what the start view and the player chose for one session, and the plain
// record that implements it.
#pragma once

#include "game/flow/api/PlayFlowValues.h"

#include <cstdint>
#include <vector>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Made by the game (IPlayLevel::CreateLevelStartInfo) with empty lists, filled by the session and
// the start view.
class ILevelStartInfo {
public:
    virtual ~ILevelStartInfo() = default;
    virtual std::vector<BoosterInfo>& SelectedRegularPregameBoosters() = 0;
    virtual std::vector<BoosterInfo>& SelectedUnlimitedPregameBoosters() = 0;
    virtual std::vector<BoosterAmount>& BoosterInventory() = 0;
    virtual bool DidStart() const = 0;
    virtual void SetDidStart(bool value) = 0;
    // The player chose the play button that adds extra moves.
    virtual bool RequestExtraMoves() const = 0;
    virtual void SetRequestExtraMoves(bool value) = 0;
    // Seconds.
    virtual std::int32_t UnlimitedLivesTimeLeft() const = 0;
    virtual void SetUnlimitedLivesTimeLeft(std::int32_t seconds) = 0;
};

class LevelStartInfo final : public ILevelStartInfo {
public:
    std::vector<BoosterInfo>& SelectedRegularPregameBoosters() override { return regular_; }
    std::vector<BoosterInfo>& SelectedUnlimitedPregameBoosters() override { return unlimited_; }
    std::vector<BoosterAmount>& BoosterInventory() override { return inventory_; }
    bool DidStart() const override { return didStart_; }
    void SetDidStart(bool value) override { didStart_ = value; }
    bool RequestExtraMoves() const override { return requestExtraMoves_; }
    void SetRequestExtraMoves(bool value) override { requestExtraMoves_ = value; }
    std::int32_t UnlimitedLivesTimeLeft() const override { return unlimitedLivesTimeLeft_; }
    void SetUnlimitedLivesTimeLeft(std::int32_t seconds) override { unlimitedLivesTimeLeft_ = seconds; }

private:
    std::vector<BoosterInfo> regular_;
    std::vector<BoosterInfo> unlimited_;
    std::vector<BoosterAmount> inventory_;
    bool didStart_ = false;
    bool requestExtraMoves_ = false;
    std::int32_t unlimitedLivesTimeLeft_ = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
