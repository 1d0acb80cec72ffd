/*
 * Chooses which plugin's quit consequence a dialog shows and remembers the display from Show until
 * Close. The choice is not stored: showing, the willingness check and both analytics getters each
 * ask the plugins again, so their answers can differ if a plugin changes its mind in between.
 * Close works from the remembered display alone and asks no plugin.
 */
#include "game/progression/quit/QuitConsequencesController.h"

#include "core/reflection/Registry.h"
#include "core/reflection/Value.h"

namespace VantrelModules::PlayLevel {

void QuitConsequencesController::RegisterPlugin(std::shared_ptr<IQuitConsequencesPlugin> plugin) {
    // Null plugins are dropped here, which lets the search below call each entry without a check.
    if (plugin) plugins_.push_back(std::move(plugin));
}

std::shared_ptr<IQuitConsequencesPlugin> QuitConsequencesController::FirstWillingPlugin() {
    // Registration order is the priority. With three plugins answering no, yes, yes, the second is
    // returned and the third is not asked.
    for (const std::shared_ptr<IQuitConsequencesPlugin>& plugin : plugins_)
        if (plugin->WillShowConsequence()) return plugin;
    return nullptr;
}

Fibers::Coroutine QuitConsequencesController::Show(IViewWithConsequences& view) {
    const std::shared_ptr<IQuitConsequencesPlugin> plugin = FirstWillingPlugin();
    if (!plugin) co_return;
    view.HandleConsequencesShown();
    shownDisplay_ = plugin->CreateConsequencesDisplay();
    // Held here too: a Show or Close started while this one runs may drop the member.
    const std::shared_ptr<IQuitConsequencesDisplay> display = shownDisplay_;
    if (!display) co_return;
    // A view without a container still gets its display shown, only not parented to the view.
    if (IQuitConsequencesContainer* container = view.ConsequencesContainer()) container->AddConsequenceDisplay(*display);
    co_yield display->Show();
}

Fibers::Coroutine QuitConsequencesController::Close(IViewWithConsequences& view, bool willKeepPlaying) {
    // This copy keeps the display alive while Hide runs, even if another Show replaces the member
    // meanwhile.
    const std::shared_ptr<IQuitConsequencesDisplay> display = shownDisplay_;
    if (!display) co_return;
    view.HandleConsequencesHidden();
    co_yield display->Hide(willKeepPlaying);
    // If a Show stored a new display during Hide, the member no longer matches and must stay, or
    // the later Close would find nothing to hide.
    if (shownDisplay_ == display) shownDisplay_.reset();
}

std::string QuitConsequencesController::GetShownConsequenceTypeForAnalytics() {
    const std::shared_ptr<IQuitConsequencesPlugin> plugin = FirstWillingPlugin();
    if (!plugin) return {};
    // The registry knows the plugin's own class; one it does not know has no name to give.
    const core::reflection::Value value = core::reflection::Value::From(plugin);
    const core::reflection::TypeInfo* type = value.Type();
    if (!type || type == core::reflection::TypeOf<IQuitConsequencesPlugin>()) return {};
    return type->fullName;
}

std::string QuitConsequencesController::GetShownConsequenceInfoForAnalytics() {
    const std::shared_ptr<IQuitConsequencesPlugin> plugin = FirstWillingPlugin();
    return plugin ? plugin->GetConsequenceInfoForAnalytics() : std::string();
}

void QuitConsequencesController::Describe(core::reflection::Registry& registry) {
    registry.Interface<IQuitConsequencesPlugin>();
    registry.Interface<IQuitConsequencesDisplay>();
    registry.Interface<IQuitConsequencesController>();
    registry.Class<QuitConsequencesController>().Constructor<>().Implements<IQuitConsequencesController>();
}

}  // namespace VantrelModules::PlayLevel
