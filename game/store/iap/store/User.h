// The paying-user flag of the settings object "iap", as the store and the game read it.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>

namespace Vantrel {
class IUserSettings;
}

namespace VantrelModules::InAppPurchase {

class User final : public IUser {
public:
    // std::invalid_argument without the user settings.
    explicit User(std::shared_ptr<Vantrel::IUserSettings> userSettings);
    // False while the store holds no "iap" object.
    bool IsPayingUser() override;
    void MarkAsPayingUser() override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
};

}  // namespace VantrelModules::InAppPurchase
