// The metadata table of a submitted support message: which device, build, account and game state
// the message comes from, every value a text.
#pragma once

#include <memory>

#include "runtime/json/JsonValue.h"
#include "services/accounts/api/IAccount.h"

namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::UserSupport {

// Filled by the game.
class IClientMessageMetaDataProvider {
public:
    virtual ~IClientMessageMetaDataProvider() = default;
    virtual void AddUserSettings(JSON::HashtablePtr& privateUserSettings, JSON::HashtablePtr& publicUserSettings) = 0;
    virtual void AddCustomData(JSON::HashtablePtr& customData) = 0;
    virtual bool UserIsPaying() = 0;
};

class IMessageMetaData {
public:
    virtual ~IMessageMetaData() = default;
    // A new table for each submit.
    virtual JSON::HashtablePtr CreateMetaData() = 0;
};

// The player's external access token is never sent: the conversation, and so the token, would be
// kept by support, and nothing there reads it.
// Lifetime: holds its four sources for its own.
class MessageMetaData final : public IMessageMetaData {
public:
    MessageMetaData(std::shared_ptr<IClientMessageMetaDataProvider> provider, std::shared_ptr<AccountModule::IAccount> account,
                    std::shared_ptr<InstallIdentification::IInstallId> installId,
                    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);

    JSON::HashtablePtr CreateMetaData() override;

private:
    std::shared_ptr<IClientMessageMetaDataProvider> provider;
    std::shared_ptr<AccountModule::IAccount> account;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
};

}  // namespace VantrelModules::UserSupport
