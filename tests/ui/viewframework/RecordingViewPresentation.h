// A view presentation that records what it was asked to show and close, in order, and reports
// animations for a set number of steps, for tests of modules that present their own views.
#pragma once

#include "ui/viewframework/IViewPresentation.h"

#include <string>
#include <vector>

namespace viewframework_test {

class RecordingViewPresentation final : public VantrelModules::ViewFramework::IViewPresentation {
public:
    void ShowView(VantrelModules::ViewFramework::IView& view) override { calls.push_back({"Show", &view, false}); }
    void CloseAndDestroyView(VantrelModules::ViewFramework::IView& view, bool animate) override {
        calls.push_back({"Close", &view, animate});
    }
    Fibers::Coroutine WaitForAnimatingViews() override {
        for (int i = 0; i < animatingSteps; ++i) co_yield nullptr;
    }

    struct Call {
        std::string what;
        VantrelModules::ViewFramework::IView* view;
        bool animate;
    };
    std::vector<Call> calls;
    int animatingSteps = 0;
};

}  // namespace viewframework_test
