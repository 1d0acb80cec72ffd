// The records of the account, device, e-mail subscription, user-settings and friends-data
// endpoints, and the two empty records many endpoints share.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"
#include "services/web/records/UserSettingsDTO.h"

namespace VantrelModules::VantrelCloud::Api {

// The parameters of an endpoint without any: the body holds only the envelope.
struct NullParameters : ICloudDto {
    BUBBLES_WEB_RECORD(NullParameters);
};

// The result of an endpoint whose answer carries only the common response members.
struct NullResult : ICloudDto {
    BUBBLES_WEB_RECORD(NullResult);
};

// ---- users ---------------------------------------------------------------------------------

// What the game knows of the signed-in external account.
struct UserInformationDTO : ICloudDto {
    BUBBLES_WEB_RECORD(UserInformationDTO);
    Text AccessToken;                  // "accessToken"
    Text ExternalId;                   // "externalId"
    Text MigrateFromExternalId;        // "migrateFromExternalId"
    List<std::string> FriendIds;       // "friendIds"
    Text DisplayName;                  // "displayName"
    std::optional<bool> PushEnabled;   // "pushEnabled", left out when not set
    Text AccountType;                  // "accountType"
};

struct CreateOrUpdateUserParameters : ICloudDto {
    BUBBLES_WEB_RECORD(CreateOrUpdateUserParameters);
    Nested<UserInformationDTO> User;   // "user"
};

// A user as other players see it.
struct BasicCloudUserDTO : ICloudDto {
    BUBBLES_WEB_RECORD(BasicCloudUserDTO);
    Text ExternalId;   // "externalId"
    Text Id;           // "_id"
    Text DisplayName;  // "displayName"
    Text AccountType;  // "accountType"
};

// The signed-in user as the service registered it.
struct CloudUserDTO : BasicCloudUserDTO {
    BUBBLES_WEB_RECORD(CloudUserDTO);
    // A credential the service issues; never logged or shown.
    Text AuthSecret;           // "authSecret"
    bool PushEnabled = false;  // "pushEnabled"
};

struct CreateOrUpdateUserResult : ICloudDto {
    BUBBLES_WEB_RECORD(CreateOrUpdateUserResult);
    Nested<CloudUserDTO> User;  // "user"
};

struct UserDeleteParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UserDeleteParameters);
    Text UserId;  // "userId"
};

// ---- devices -------------------------------------------------------------------------------

// The device as the game describes it.
struct LocalDeviceInfoDTO : ICloudDto {
    BUBBLES_WEB_RECORD(LocalDeviceInfoDTO);
    Text Uid;                  // "uid"
    Text Type;                 // "type"
    Text Store;                // "store"
    Text SystemLanguage;       // "systemLanguage"
    bool PushEnabled = false;  // "pushEnabled"
    Text GameThriveId;         // "gameThriveId"
};

struct CreateOrUpdateDeviceParameters : ICloudDto {
    BUBBLES_WEB_RECORD(CreateOrUpdateDeviceParameters);
    Nested<LocalDeviceInfoDTO> Device;  // "device"
};

// The device as the service registered it.
struct CloudDeviceDTO : ICloudDto {
    BUBBLES_WEB_RECORD(CloudDeviceDTO);
    Text Id;                   // "_id"
    Text InstallId;            // "installId"
    bool PushEnabled = false;  // "pushEnabled"
    Text CountryCode;          // "countryCode"
};

struct CreateOrUpdateDeviceResult : ICloudDto {
    BUBBLES_WEB_RECORD(CreateOrUpdateDeviceResult);
    Nested<CloudDeviceDTO> Device;  // "device"
};

// ---- e-mail subscriptions ------------------------------------------------------------------

struct EmailSubscriptionsSubscribeParameters : ICloudDto {
    BUBBLES_WEB_RECORD(EmailSubscriptionsSubscribeParameters);
    Text ListName;      // "listName"
    Text ContactEmail;  // "contactEmail"
};

// ---- user settings -------------------------------------------------------------------------

// Create and update.
struct UserSettingsParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UserSettingsParameters);
    Nested<UserSettingsDTO> UserSettings;  // "userSettings"
};

// Patch: the change set against the cloud copy of `Version`, as dotted paths.
struct UserSettingsPatchParameters : ICloudDto {
    BUBBLES_WEB_RECORD(UserSettingsPatchParameters);
    std::int32_t Version = 0;  // "version"
    FreeObject Set;            // "set": paths with their new values
    FreeObject Unset;          // "unset": paths to remove
};

// The answer of create, get, update and patch.
struct UserSettingsResult : ICloudDto {
    BUBBLES_WEB_RECORD(UserSettingsResult);
    Nested<UserSettingsDTO> UserSettings;  // "userSettings"
    Text MinCompatibleVersion;             // "minCompatibleVersion"
};

// ---- friends data --------------------------------------------------------------------------

// The public part of one friend's settings.
struct FriendUserSettingsDTO : ICloudDto {
    BUBBLES_WEB_RECORD(FriendUserSettingsDTO);
    Text Id;                   // "_id"
    Text UserId;               // "userId"
    FreeObject PublicSettings; // "publicSettings"
    std::int32_t Version = 0;  // "version"
};

// An answer whose two lists are both empty brings no new data.
struct GetFriendsDataResult : ICloudDto {
    BUBBLES_WEB_RECORD(GetFriendsDataResult);
    RecordList<CloudUserDTO> Friends;            // "friends"
    RecordList<FriendUserSettingsDTO> Settings;  // "settings"
};

// Registers the records above, in this order.
void DescribeAccountRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
