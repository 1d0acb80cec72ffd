// A quit consequence for the dialogs' tests: it shows and hides at once, logging both, and says
// whether it would show as the test sets it.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/progression/quit/IQuitConsequences.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quit_test {

class ScriptedConsequence final : public VantrelModules::PlayLevel::IQuitConsequencesPlugin,
                                  public VantrelModules::PlayLevel::IQuitConsequencesDisplay {
public:
    explicit ScriptedConsequence(std::vector<std::string>* log) : log(log) {}
    bool WillShowConsequence() override { return willShow; }
    // The display is the plugin itself, owned by the test.
    std::shared_ptr<VantrelModules::PlayLevel::IQuitConsequencesDisplay> CreateConsequencesDisplay() override {
        return std::shared_ptr<VantrelModules::PlayLevel::IQuitConsequencesDisplay>(this, [](auto*) {});
    }
    std::string GetConsequenceInfoForAnalytics() override { return name; }
    OmbrelUI::UIElement* UIElement() override { return nullptr; }
    Fibers::Coroutine Show() override {
        log->push_back("Consequence shown");
        if (onShow) onShow();
        co_return;
    }
    Fibers::Coroutine Hide(bool willKeepPlaying) override {
        log->push_back(willKeepPlaying ? "Consequence hidden, keep playing" : "Consequence hidden, quitting");
        co_return;
    }

    std::vector<std::string>* log;
    bool willShow = true;
    std::string name = "scripted";
    std::function<void()> onShow;
};

}  // namespace quit_test
