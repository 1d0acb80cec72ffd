// A map popup manager that only keeps the popups registered with it, in order, for tests that
// ask a feature's popups themselves.
#pragma once

#include <memory>
#include <vector>

#include "game/screens/placements/MapPopupManager.h"

namespace placements_test {

class KeepingPopups final : public placements::IMapPopupManager {
public:
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup> popup) override { popups.push_back(std::move(popup)); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }
    std::vector<std::shared_ptr<placements::IMapPopup>> popups;
    placements::PopupResult result;
};

}  // namespace placements_test
