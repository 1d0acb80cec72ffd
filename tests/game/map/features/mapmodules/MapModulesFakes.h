// Stand-ins shared by the tests of the small map modules (the app-update prompt, the reengagement
// rewards, the games-club gift): the main progression, a configuration section held by the test, a
// map popup manager that keeps what registers, and running what a popup offers.
#pragma once

#include "core/fibers/Fiber.h"
#include "tests/game/progression/FixedMainProgression.h"
#include "game/screens/placements/MapPopupManager.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace map_modules_test {

using FarthestDotProgression = progression_test::FixedMainProgression;

// A section the test sets, replaces or removes (null).
template <class T>
class HeldSection final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<T> {
public:
    std::shared_ptr<T> Get() override { return section; }
    std::shared_ptr<T> section = std::make_shared<T>();
};

// Keeps the registered popups; a run is not needed by these tests.
class KeepingPopupManager final : public placements::IMapPopupManager {
public:
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup> popup) override { registered.push_back(std::move(popup)); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }
    std::vector<std::shared_ptr<placements::IMapPopup>> registered;

private:
    placements::PopupResult result;
};

// Steps a coroutine on a manual fiber until it ends.
inline void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int guard = 0; fiber.Step(); ++guard) ASSERT_LT(guard, 10000) << "the coroutine does not end";
}

// Runs every popup coroutine the popup added to a fresh flow; the number it ran.
inline int RunOffered(placements::IMapPopup& popup, const std::shared_ptr<placements::IMapPopup>& owner, int unlockedLevelIndex = -1) {
    placements::PopupFlow flow(owner);
    popup.TryShowPopup(unlockedLevelIndex, flow);
    int ran = 0;
    for (Fibers::Coroutine& coroutine : flow.GetPopups()) {
        RunToEnd(std::move(coroutine));
        ++ran;
    }
    return ran;
}

}  // namespace map_modules_test
