/*
 * Offers the player an app update from the map and opens the store page on acceptance. The popup
 * manager calls TryShowPopup, which compares the app's version code with the configured release
 * and queues the Prompt coroutine if the app is older. Prompt waits on the message box coroutine
 * and reads the choice from a result object that both hold. Create has to be the way in, since it
 * checks the required services and registers the popup.
 */
#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"

#include <stdexcept>

#include "engine/device/Application.h"
#include "game/screens/menus/Dialogs.h"
#include "services/device/info/SystemInfoHelper.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::LiveVersion {

Fibers::Coroutine MessageBoxOnScreen::ShowAndWait(std::string title, std::string text, std::string button0, std::string button1,
                                                  Fibers::EnumeratorResult<int> closingResult) {
    // Set first, so that both early exits, no view manager and no view state, report -1, which
    // Prompt treats as a refusal.
    closingResult.Set(-1);
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    auto state = manager->ShowView<menus::MessageBoxView>(
        OmbrelUI::ViewParameters{std::any(std::move(title)), std::any(std::move(text)), std::any(std::move(button0)), std::any(std::move(button1))});
    if (!state) co_return;
    auto wait = state->WaitForClose();
    // Suspends until the box closes; the result is read only after that.
    co_yield std::move(wait);
    closingResult.Set(state->ResultOr<int>(-1));
}

std::shared_ptr<LiveVersionUpdateManager> LiveVersionUpdateManager::Create(placements::IMapPopupManager& mapPopupManager, Services services) {
    if (!services.configGetter) throw std::invalid_argument("LiveVersionUpdateManager needs a configuration getter");
    if (!services.prompt) throw std::invalid_argument("LiveVersionUpdateManager needs a prompt");
    // ShowPopup calls shared_from_this, which throws std::bad_weak_ptr unless a shared_ptr already
    // owns the object.
    auto popup = std::make_shared<LiveVersionUpdateManager>(std::move(services));
    mapPopupManager.RegisterPopupObject(popup);
    return popup;
}

LiveVersionUpdateManager::LiveVersionUpdateManager(Services services) : services(std::move(services)) {
    using SystemInfoHelperModule::SystemInfoHelper;
    // Only unset functions get the device defaults, so a caller can replace any one of them alone.
    if (!this->services.versionCode) this->services.versionCode = &SystemInfoHelper::BundleVersion;
    if (!this->services.bundleIdentifier) this->services.bundleIdentifier = &SystemInfoHelper::BundleIdentifier;
    if (!this->services.localize)
        this->services.localize = [](const std::string& text) { return Localization::L::Get(text); };
    if (!this->services.openUrl) this->services.openUrl = &engine::Application::OpenURL;
}

void LiveVersionUpdateManager::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (!IsOlderThanRelease(services.configGetter->Get().get(), services.versionCode())) return;
    popupFlow.AddPopup(ShowPopup());
}

Fibers::Coroutine LiveVersionUpdateManager::ShowPopup() { return Prompt(shared_from_this()); }

// Static with self by value: the coroutine frame then owns a share of the manager, which keeps the
// localize reference valid across the suspension.
Fibers::Coroutine LiveVersionUpdateManager::Prompt(std::shared_ptr<LiveVersionUpdateManager> self) {
    const auto& localize = self->services.localize;
    Fibers::EnumeratorResult<int> result(-1);
    auto prompt = self->services.prompt->ShowAndWait(localize("New Version"), localize("New version available. Update now?"),
                                                    localize("Update"), localize("Not Now"), result);
    co_yield std::move(prompt);
    // Only 0, the Update button, opens the store; 1 (Not Now) and -1 (closed without a result)
    // both end the prompt quietly.
    if (result.value() == 0) self->services.openUrl(std::string(kStoreUrlPrefix) + self->services.bundleIdentifier());
}

}  // namespace VantrelModules::LiveVersion
