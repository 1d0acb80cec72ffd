/*
 * Decides whether this device gets a one-time gift and hands it over through the map's popup flow.
 * Building the manager composes the marker's address and puts the edition check on the fiber pool;
 * the popup asks that manager just for the device maker. The gift fiber stores the given mark,
 * grants the rewards through the provider and then waits for the gift view. The provider feeds the
 * inventory and the view from one reward list, so the two agree.
 */
#include "game/map/features/gamesclub/QuenbyGamesClub.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/fibers/FiberCtrl.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::QuenbyGamesClub {

namespace {

// Invariant case: the maker's name is plain ASCII.
std::string LowerAscii(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a byte above 127 becomes where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

QuenbyGamesClubManager::QuenbyGamesClubManager(Settings settings)
    : manufacturer(settings.manufacturer ? std::move(settings.manufacturer)
                                         : std::function<std::string()>(&SystemInfoHelperModule::SystemInfoHelper::Manufacturer)) {
    const std::string dataPath = settings.dataPath.empty() ? engine::Application::dataPath() : settings.dataPath;
    markerUrl = "jar:file://" + dataPath + "!/assets/" + settings.markerFileName;
    // The static coroutine gets the flag and a copy of the address instead of this. Until it
    // finishes, IsQuenbyGamesClubBuild reports false unless the setter was used.
    Fibers::FiberCtrl::Pool().Run(CheckEdition(clubBuild, markerUrl));
}

// "MARLOV Mobile" matches, since it is lowered before the search; an empty maker does not.
bool QuenbyGamesClubManager::IsMarlovDevice() const { return LowerAscii(manufacturer()).find("marlov") != std::string::npos; }

Fibers::Coroutine QuenbyGamesClubManager::CheckEdition(std::shared_ptr<bool> clubBuild, std::string url) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
    // Released however the check ends, also when its fiber is terminated.
    Fibers::OnExitHandler release = [request] { request->Dispose(); };
    // Yielded before the request is sent, so a check terminated while it waits still disposes of
    // the request.
    co_yield Fibers::OnExit(std::move(release));
    request->SendWebRequest();
    while (!request->isDone()) co_yield nullptr;
    // A failed request or an empty marker leaves the flag untouched instead of writing false, so a
    // value set by hand survives.
    if (request->result() == engine::WebRequest::Result::Success && !request->text().empty()) *clubBuild = true;
}

// --- popup

std::shared_ptr<QuenbyGiftPopupManager> QuenbyGiftPopupManager::Create(std::shared_ptr<QuenbyGamesClubManager> gamesClubManager,
                                                                       std::shared_ptr<IDataProvider> provider,
                                                                       placements::IMapPopupManager& mapPopupManager) {
    auto popup = std::make_shared<QuenbyGiftPopupManager>(std::move(gamesClubManager), std::move(provider));
    // Registration sits here and not in the constructor, because the shared pointer to the popup
    // exists only once make_shared has returned.
    mapPopupManager.RegisterPopupObject(popup);
    return popup;
}

QuenbyGiftPopupManager::QuenbyGiftPopupManager(std::shared_ptr<QuenbyGamesClubManager> gamesClubManager, std::shared_ptr<IDataProvider> provider)
    : gamesClubManager(std::move(gamesClubManager)), provider(std::move(provider)) {
    // The parameter of the same name was moved from above, so the check has to read the member
    // through this.
    if (!this->gamesClubManager) throw std::invalid_argument("QuenbyGiftPopupManager needs the games-club manager");
    if (!this->provider) throw std::invalid_argument("QuenbyGiftPopupManager needs a data provider");
}

bool QuenbyGiftPopupManager::ShouldShowPopup() const {
    // The maker is asked first, so other phones never read the preference; a preference not yet
    // stored counts as false.
    return gamesClubManager->IsMarlovDevice() && !VantrelPrefStore::GetBool(std::string(kUserRewardedPreference), false);
}

void QuenbyGiftPopupManager::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (ShouldShowPopup()) popupFlow.AddPopup(ShowPopup());
}

// The coroutine's frame holds this shared pointer and so keeps the popup alive while it runs. A
// popup not owned by a shared_ptr would throw std::bad_weak_ptr here.
Fibers::Coroutine QuenbyGiftPopupManager::ShowPopup() { return Gift(shared_from_this()); }

Fibers::Coroutine QuenbyGiftPopupManager::Gift(std::shared_ptr<QuenbyGiftPopupManager> self) {
    // Marked before the grant: from here on ShouldShowPopup is false, so a second pass cannot
    // grant again.
    VantrelPrefStore::SetBool(std::string(kUserRewardedPreference), true);
    // Flushed with the next save, so the record outlives a game closed during the view.
    VantrelPrefStore::Save();
    self->provider->GiveRewards();
    auto view = self->provider->ShowGiftView();
    co_yield std::move(view);
}

// --- provider

QuenbyClubProvider::QuenbyClubProvider(std::shared_ptr<IClubInventory> inventory, std::shared_ptr<IGiftView> giftView)
    : rewards{{"BoosterSuperAim", 3}, {"BoosterRainbow", 3}}, inventory(std::move(inventory)), giftView(std::move(giftView)) {
    if (!this->inventory) throw std::invalid_argument("QuenbyClubProvider needs the inventory");
    if (!this->giftView) throw std::invalid_argument("QuenbyClubProvider needs the gift view");
}

void QuenbyClubProvider::GiveRewards() {
    // One Add per entry: 3 of BoosterSuperAim, then 3 of BoosterRainbow.
    for (const economy::ItemAmount& reward : rewards) inventory->Add(reward.ItemId, reward.Amount, std::string(kRewardSource));
}

// The view receives its own copy of the list, as ShowAndWait takes it by value.
Fibers::Coroutine QuenbyClubProvider::ShowGiftView() { return giftView->ShowAndWait(rewards); }

}  // namespace VantrelModules::QuenbyGamesClub
