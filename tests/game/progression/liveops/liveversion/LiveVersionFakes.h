// Stand-ins for the app-update prompt's tests: the store launcher and a scripted message box.
#pragma once

#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"
#include "tests/game/map/features/mapmodules/MapModulesFakes.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace liveversion_test {

using namespace map_modules_test;

class RecordingStoreLauncher final : public VantrelModules::LiveVersion::IStoreLauncher {
public:
    void OpenCurrentStore() override { ++opened; }
    int opened = 0;
};

// Records every box shown and closes it at once with the scripted result.
class ScriptedMessageBox final : public VantrelModules::LiveVersion::IMessageBoxPrompt {
public:
    struct Shown {
        std::string title, text, button0, button1;
        bool operator==(const Shown&) const = default;
    };
    Fibers::Coroutine ShowAndWait(std::string title, std::string text, std::string button0, std::string button1,
                                  Fibers::EnumeratorResult<int> closingResult) override {
        shown.push_back({std::move(title), std::move(text), std::move(button0), std::move(button1)});
        return Close(closeWith, closingResult);
    }
    int closeWith = 0;
    std::vector<Shown> shown;

private:
    static Fibers::Coroutine Close(int result, Fibers::EnumeratorResult<int> closingResult) {
        co_yield nullptr;
        closingResult.Set(result);
    }
};

}  // namespace liveversion_test
