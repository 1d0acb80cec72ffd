// QuitConsequencesController: the plugins in registration order and the one display now shown.
#pragma once

#include <memory>
#include <vector>

#include "core/reflection/fwd.h"
#include "game/progression/quit/IQuitConsequences.h"

namespace VantrelModules::PlayLevel {

// One consequence at a time: a second Show before Close replaces the remembered display.
class QuitConsequencesController : public IQuitConsequencesController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayLevel.QuitConsequencesController";
    static void Describe(core::reflection::Registry& registry);

    void RegisterPlugin(std::shared_ptr<IQuitConsequencesPlugin> plugin) override;
    Fibers::Coroutine Show(IViewWithConsequences& view) override;
    Fibers::Coroutine Close(IViewWithConsequences& view, bool willKeepPlaying) override;
    bool WillAnyShow() override { return FirstWillingPlugin() != nullptr; }
    std::string GetShownConsequenceTypeForAnalytics() override;
    std::string GetShownConsequenceInfoForAnalytics() override;

    const std::vector<std::shared_ptr<IQuitConsequencesPlugin>>& plugins() const { return plugins_; }
    const std::shared_ptr<IQuitConsequencesDisplay>& shownDisplay() const { return shownDisplay_; }

private:
    std::shared_ptr<IQuitConsequencesPlugin> FirstWillingPlugin();

    std::vector<std::shared_ptr<IQuitConsequencesPlugin>> plugins_;
    std::shared_ptr<IQuitConsequencesDisplay> shownDisplay_;
};

}  // namespace VantrelModules::PlayLevel
