/*
 * Keeps the registered consents in priority order and runs those that are due in sequence. The
 * builder gives the same registry to the system and to the presenter, so a consent added through
 * the system is seen by the presenter's next pass. Show and AnyDue both walk that list and ask
 * ShouldShow, but Show asks as it reaches a consent, while AnyDue asks at the moment of the call.
 */
#include "services/consent/presenter/PlayerConsent.h"

#include <algorithm>

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::PlayerConsent {

// Sorts again after each addition, so GetPriority is read at that time and a later change has no
// effect until the next one. Adding priorities 0, 5, 0 gives 5, then the first 0, then the second:
// the stable sort keeps equal ones in the order they were added. The pointer must not be null, as
// the sort and the presenter call through it.
void PlayerConsentRegistry::AddConsent(std::shared_ptr<IPlayerConsent> playerConsent) {
    consents.push_back(std::move(playerConsent));
    std::stable_sort(consents.begin(), consents.end(),
                     [](const auto& a, const auto& b) { return a->GetPriority() > b->GetPriority(); });
}

Fibers::Coroutine PlayerConsentsPresenter::Show() {
    // Held by the frame: the presenter may be dropped while a consent is on screen.
    std::shared_ptr<PlayerConsentRegistry> consents = registry;
    for (const std::shared_ptr<IPlayerConsent>& consent : consents->GetConsents()) {
        if (!consent->ShouldShow()) continue;
        // The yield hands the dialog's coroutine to whatever runs this one; the loop asks the next
        // consent only once this frame is resumed.
        Fibers::Coroutine show = consent->Show();
        co_yield std::move(show);
    }
}

// Stops at the first consent that is due and gives false for an empty registry. The answer can
// differ from what Show does later, since an earlier dialog may change a later consent's
// ShouldShow.
bool PlayerConsentsPresenter::AnyDue() {
    for (const std::shared_ptr<IPlayerConsent>& consent : registry->GetConsents())
        if (consent->ShouldShow()) return true;
    return false;
}

void PlayerConsentSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<PlayerConsentSystem>()
        .Implements<Foundation::ISystem>()
        .Field("playerConsentRegistry", &PlayerConsentSystem::playerConsentRegistry)
        .Field("playerConsentsPresenter", &PlayerConsentSystem::playerConsentsPresenter);
}

std::shared_ptr<Foundation::ISystem> PlayerConsentSystemBuilder::Build() {
    auto registry = std::make_shared<PlayerConsentRegistry>();
    auto system = std::make_shared<PlayerConsentSystem>();
    system->playerConsentRegistry = registry;
    system->playerConsentsPresenter = std::make_shared<PlayerConsentsPresenter>(registry);
    return system;
}

void PlayerConsentSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<PlayerConsentSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::PlayerConsent
