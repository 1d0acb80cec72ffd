/*
 * Reads and sets the paying flag inside the settings object that the user settings hand out. No
 * copy is kept here, so each call works on the object in place at that moment.
 */
#include "game/store/iap/store/User.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/iap/store/PersistableState.h"
#include "runtime/json/JsonAttributes.h"
#include "services/sync/settings/IUserSettings.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

namespace Data {

// The flag is stored under the key "pu"; another key would leave the flag in existing saves
// unread.
void PersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<PersistableState>().Constructor<>().Property("IsPayingUser", &PersistableState::IsPayingUser, JsonSerializable("pu"));
}

}  // namespace Data

User::User(std::shared_ptr<Vantrel::IUserSettings> userSettings) : userSettings_(std::move(userSettings)) {
    if (!userSettings_) throw std::invalid_argument("The paying user needs the user settings");
}

bool User::IsPayingUser() {
    const auto state = userSettings_->GetSettings<Data::PersistableState>();
    return state && state->IsPayingUser;
}

void User::MarkAsPayingUser() {
    // Fetched anew: a restore may have put another object in its place.
    if (const auto state = userSettings_->GetSettings<Data::PersistableState>()) state->IsPayingUser = true;
    // Comes after the change so that the save includes it; it is requested even when no settings
    // object was found.
    userSettings_->SaveLocalSettings();
}

}  // namespace VantrelModules::InAppPurchase
