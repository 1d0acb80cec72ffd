// Registrations, areas and the configured order of the button-area model.
#include "game/screens/widgets/buttonarea/ButtonAreaModel.h"

#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"

#include <algorithm>

namespace VantrelModules::GameCore::ButtonArea {

// Gives each registered button template at most one live clone and tells listeners which area it
// belongs in. The first matching area pushed makes the clone, further pushes and pops only
// announce the newest area, and losing the last area destroys it. The model hands every push and
// pop to its registrations in priority order, keeps its own list of pushed areas so that a late
// registration can catch up, and relays the registrations' events as its own. The priority builder
// reorders the registrations after each registration and configuration update, without touching
// areas or clones.
RegisteredButton::RegisteredButton(ButtonAreaButton& buttonTemplate, ButtonAreaCategory category, ButtonCallback created,
                                   ButtonCallback destroyed, ClickCallback clicked)
    : buttonTemplate(&buttonTemplate),
      category(std::move(category)),
      created(std::move(created)),
      destroyed(std::move(destroyed)),
      clicked(std::move(clicked)) {}

// The handlers in held and instanceClicked capture this, so they go before the members they use.
// No event is raised here: the unregister methods pop the areas before they let the registration
// go.
RegisteredButton::~RegisteredButton() {
    held.clear();
    instanceClicked.Unsubscribe();
}

// An instance area decides by template alone and its Category is not looked at. Push and pop both
// ask here, so the answer for an area must not change while it is held, or PopArea would turn it
// away and leave it listed.
bool RegisteredButton::Match(const ButtonArea* area) const {
    if (!area) return false;
    if (area->IsInstanceArea()) return area->TemplateMatch(buttonTemplate);
    return area->Category == category;
}

// Pushing A and then B raises created once, then changed-area with A and with B, all for the same
// instance.
void RegisteredButton::PushArea(ButtonArea* area) {
    if (!Match(area)) return;
    areas.push_back(area);
    // An area destroyed while it holds the button lets it go as a pop would; with the instance
    // gone already (destroyed with the area's tree) it is only forgotten, so no gone area stays listed.
    held.push_back({area, area->Destroyed().Subscribe([this, area] {
                        if (instance) PopArea(area);
                        else Forget(area);
                    })});
    // One entry means the list was empty before this push, the only case in which a clone is made.
    if (areas.size() == 1) {
        engine::GameObject* made = engine::Clone(*buttonTemplate->gameObject());
        instance = made ? made->GetComponent<ButtonAreaButton>() : nullptr;
        if (!instance) {
            // A template that cannot be made holds no area: nothing is left half-made.
            if (made) engine::Object::DestroyImmediate(made);
            // Takes back the two entries added above, so the next matching push finds an empty
            // list and tries to clone again.
            areas.pop_back();
            held.pop_back();
            return;
        }
        instanceClicked = instance->Clicked().Subscribe([this] {
            if (clicked) clicked();
        });
        // Creation is told before the changed-area event below, so a listener knows the button
        // before it hears of its area. The registration's own callback comes ahead of the event
        // here and after it in PopArea.
        if (created) created(instance.Get());
        buttonCreated(instance.Get());
    }
    buttonChangedArea(instance.Get(), area);
}

// Both lists get their entries in the same order, so the first match in each belongs to the same
// push.
bool RegisteredButton::Forget(ButtonArea* area) {
    const auto found = std::find(areas.begin(), areas.end(), area);
    if (found == areas.end()) return false;
    areas.erase(found);
    const auto heldAt = std::find_if(held.begin(), held.end(), [area](const HeldArea& h) { return h.area == area; });
    if (heldAt != held.end()) {
        // Moved out first and dropped at the end of the block: this may run inside that very
        // subscription's handler, which the event keeps until its raise is over.
        engine::Subscription gone = std::move(heldAt->destroyed);
        held.erase(heldAt);
    }
    return true;
}

// An area may leave from anywhere in the list. With A and B held, popping B announces A, while
// popping A announces B again although the button was already there.
void RegisteredButton::PopArea(ButtonArea* area) {
    if (!Match(area)) return;
    // An area popped twice (by its view and by its own destruction) must not destroy twice.
    if (!Forget(area)) return;
    if (!areas.empty()) {
        buttonChangedArea(instance.Get(), areas.back());
        return;
    }
    // Taken before the reference is cleared, since the handlers and the destruction below both
    // need it. It is null when the instance has already gone, and the handlers are then called
    // with null.
    ButtonAreaButton* button = instance.Get();
    buttonDestroyed(button);
    if (destroyed) destroyed(button);
    instanceClicked.Unsubscribe();
    // Cleared only after the handlers have run, so Instance() still answers inside them.
    instance = nullptr;
    if (!button) return;
    if (engine::Application::isPlaying())
        engine::Object::Destroy(button->gameObject());
    else
        engine::Object::DestroyImmediate(button->gameObject());
}

// A null getter is accepted and counts as having no configured order.
RegisteredButtonPriorityListBuilder::RegisteredButtonPriorityListBuilder(
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ButtonAreaCategoryConfig>> getter)
    : configGetter(std::move(getter)) {}

namespace {

// Reads the id from the template, not the clone, so a button in no area can be ordered too. An
// empty id gives null and so never matches, even against an empty string in the configured list.
// The pointer leads into the template's component.
const std::string* PriorityIdOf(const RegisteredButton& registration) {
    ButtonAreaButton* buttonTemplate = registration.Template();
    auto* priority = buttonTemplate ? buttonTemplate->gameObject()->GetComponent<ButtonAreaExternallyConfiguredPriority>() : nullptr;
    return priority && !priority->id.empty() ? &priority->id : nullptr;
}

}  // namespace

// For the list a, X1, b, X2, X3 and category X, with configured ids naming X3 and then X1, the
// result is a, b, X3, X1, X2.
RegisteredButtons RegisteredButtonPriorityListBuilder::GetPrioritizedRegisteredButtonsForCategory(const RegisteredButtons& list,
                                                                                                   const ButtonAreaCategory& category) const {
    RegisteredButtons result;
    RegisteredButtons ofCategory;
    for (const auto& registration : list) (registration->Category() == category ? ofCategory : result).push_back(registration);
    // The local pointer keeps the section alive while ids is read below.
    const std::shared_ptr<ButtonAreaCategoryConfig> config = configGetter ? configGetter->Get() : nullptr;
    const std::vector<std::string>* ids = config ? config->ButtonsFor(category) : nullptr;
    // Without configured ids the category still moves behind the others, so the result can differ
    // from the input.
    if (!ids || ids->empty()) {
        result.insert(result.end(), ofCategory.begin(), ofCategory.end());
        return result;
    }
    std::vector<bool> taken(ofCategory.size(), false);
    for (const std::string& id : *ids)
        for (std::size_t i = 0; i < ofCategory.size(); ++i) {
            // Skips what an earlier mention of the id placed. The loop goes on after a hit, so
            // registrations that share an id all land at that id's place.
            if (taken[i]) continue;
            const std::string* own = PriorityIdOf(*ofCategory[i]);
            if (own && *own == id) {
                taken[i] = true;
                result.push_back(ofCategory[i]);
            }
        }
    for (std::size_t i = 0; i < ofCategory.size(); ++i)
        if (!taken[i]) result.push_back(ofCategory[i]);
    return result;
}

// Each pass moves one category to the back. X1, N, Y1, X2 with N in None becomes N, Y1, X1, X2
// after the pass for X, and N, X1, X2, Y1 after the pass for Y.
RegisteredButtons RegisteredButtonPriorityListBuilder::GetPrioritizedRegisteredButtonsForAllCategories(const RegisteredButtons& list) const {
    std::vector<ButtonAreaCategory> categories;
    for (const auto& registration : list) {
        const ButtonAreaCategory& category = registration->Category();
        // None is never moved to the back, which is what leaves its registrations in front.
        if (category == ButtonAreaCategory::None) continue;
        if (std::find(categories.begin(), categories.end(), category) == categories.end()) categories.push_back(category);
    }
    RegisteredButtons result = list;
    for (const ButtonAreaCategory& category : categories) result = GetPrioritizedRegisteredButtonsForCategory(result, category);
    return result;
}

// Without a manager the builder gets no getter and no update is listened for, so registrations are
// only grouped by category.
ButtonAreaModel::ButtonAreaModel(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager)
    : registeredButtonPriorityListBuilder(
          configurationManager ? std::make_shared<PuzzleGames::Configuration::ConfigGetter<ButtonAreaCategoryConfig>>(configurationManager)
                               : nullptr) {
    if (configurationManager)
        configurationUpdated = configurationManager->ConfigurationUpdated().Subscribe([this] { PrioritizeRegisteredButtonsInAllCategories(); });
}

// The handlers capture this, and the manager and the areas may live on, so the subscriptions end
// while the members they use still exist.
ButtonAreaModel::~ButtonAreaModel() {
    configurationUpdated.Unsubscribe();
    pushedAreas.clear();
}

void ButtonAreaModel::RegisterButton(ButtonAreaButton& buttonTemplate, ButtonCallback onCreated, ButtonCallback onDestroyed,
                                     ClickCallback onClicked) {
    RegisterButton(ButtonAreaCategory::None, buttonTemplate, std::move(onCreated), std::move(onDestroyed), std::move(onClicked));
}

// The relays are connected before the areas are pushed, so a button created while catching up is
// already announced through the model's events.
void ButtonAreaModel::RegisterButton(const ButtonAreaCategory& category, ButtonAreaButton& buttonTemplate, ButtonCallback onCreated,
                                     ButtonCallback onDestroyed, ClickCallback onClicked) {
    auto registration = std::make_shared<RegisteredButton>(buttonTemplate, category, std::move(onCreated), std::move(onDestroyed),
                                                           std::move(onClicked));
    registration->relays += registration->ButtonCreated().Subscribe([this](ButtonAreaButton* b) { buttonCreated(b); });
    registration->relays += registration->ButtonDestroyed().Subscribe([this](ButtonAreaButton* b) { buttonDestroyed(b); });
    registration->relays +=
        registration->ButtonChangedArea().Subscribe([this](ButtonAreaButton* b, ButtonArea* a) { buttonChangedArea(b, a); });
    registeredButtons.push_back(registration);
    // Goes from the oldest area to the newest, so the button ends in the newest one that matches.
    // PushedAreas returns a copy, which handlers cannot disturb by pushing or popping.
    for (ButtonArea* area : PushedAreas()) registration->PushArea(area);
    PrioritizeRegisteredButtonsInCategory(category);
}

void ButtonAreaModel::PrioritizeRegisteredButtonsInCategory(const ButtonAreaCategory& category) {
    registeredButtons = registeredButtonPriorityListBuilder.GetPrioritizedRegisteredButtonsForCategory(registeredButtons, category);
}

void ButtonAreaModel::PrioritizeRegisteredButtonsInAllCategories() {
    registeredButtons = registeredButtonPriorityListBuilder.GetPrioritizedRegisteredButtonsForAllCategories(registeredButtons);
}

// Pops the newest first, so the button steps back through its areas and no area about to be popped
// is announced twice in a row. Areas the registration does not hold are ignored by its PopArea.
void ButtonAreaModel::PopAllAreasFrom(RegisteredButton& registration) {
    const std::vector<ButtonArea*> areas = PushedAreas();
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) registration.PopArea(*it);
}

// Templates are compared by address; an unknown one changes nothing.
void ButtonAreaModel::UnregisterButton(const ButtonAreaButton& buttonTemplate) {
    const auto found = std::find_if(registeredButtons.begin(), registeredButtons.end(),
                                    [&](const auto& registration) { return registration->Template() == &buttonTemplate; });
    if (found == registeredButtons.end()) return;
    // Held here: the pops below raise events whose handlers live with the registration.
    const std::shared_ptr<RegisteredButton> registration = *found;
    // Out of the list before the pops, so a handler that pushes an area or reads Registrations()
    // no longer meets it.
    registeredButtons.erase(found);
    PopAllAreasFrom(*registration);
}

void ButtonAreaModel::UnregisterButtons(const ButtonAreaCategory& category) {
    for (std::size_t i = registeredButtons.size(); i-- > 0;) {
        // Handlers of an earlier pop may have removed further registrations, so the index can lie
        // past the end. Walking backwards means that erasing one entry does not shift those still
        // to be visited.
        if (i >= registeredButtons.size() || !(registeredButtons[i]->Category() == category)) continue;
        const std::shared_ptr<RegisteredButton> registration = registeredButtons[i];
        registeredButtons.erase(registeredButtons.begin() + static_cast<std::ptrdiff_t>(i));
        PopAllAreasFrom(*registration);
    }
}

void ButtonAreaModel::PushArea(ButtonArea* area) {
    if (!area) return;
    // A copy: a registration's handler may change the list.
    const RegisteredButtons registrations = registeredButtons;
    // List order is the order in which buttons are created for this area, which is where the
    // configured priority takes effect.
    for (const auto& registration : registrations) registration->PushArea(area);
    // Subscribed after the registrations', so an area destroyed while pushed leaves them first.
    pushedAreas.push_back({area, area->Destroyed().Subscribe([this, area] { Forget(area); })});
}

void ButtonAreaModel::PopArea(ButtonArea* area) {
    if (!area) return;
    // The copy also keeps each registration alive through the loop if a handler unregisters it.
    const RegisteredButtons registrations = registeredButtons;
    for (const auto& registration : registrations) registration->PopArea(area);
    Forget(area);
}

// Finding nothing is normal: an area may be popped without having been pushed, or after its
// destruction has already removed it.
void ButtonAreaModel::Forget(ButtonArea* area) {
    const auto found = std::find_if(pushedAreas.begin(), pushedAreas.end(), [area](const PushedArea& p) { return p.area == area; });
    if (found == pushedAreas.end()) return;
    // Dropped after the erase: this may run inside that subscription's own handler.
    engine::Subscription gone = std::move(found->destroyed);
    pushedAreas.erase(found);
}

// Oldest push first; RegisterButton and PopAllAreasFrom rely on that order.
std::vector<ButtonArea*> ButtonAreaModel::PushedAreas() const {
    std::vector<ButtonArea*> areas;
    areas.reserve(pushedAreas.size());
    for (const PushedArea& pushed : pushedAreas) areas.push_back(pushed.area);
    return areas;
}

}  // namespace VantrelModules::GameCore::ButtonArea
