// The JSON forms of the account, device, e-mail subscription, user-settings and friends records.
#include "services/web/records/AccountRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

void NullParameters::Describe(core::reflection::Registry& registry) { DescribeRecord<NullParameters>(registry); }

void NullResult::Describe(core::reflection::Registry& registry) { DescribeRecord<NullResult>(registry); }

void UserInformationDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserInformationDTO>(registry)
        .BUBBLES_RECORD_KEY(UserInformationDTO, AccessToken, "accessToken")
        .BUBBLES_RECORD_KEY(UserInformationDTO, ExternalId, "externalId")
        .BUBBLES_RECORD_KEY(UserInformationDTO, MigrateFromExternalId, "migrateFromExternalId")
        .BUBBLES_RECORD_KEY(UserInformationDTO, FriendIds, "friendIds")
        .BUBBLES_RECORD_KEY(UserInformationDTO, DisplayName, "displayName")
        .BUBBLES_RECORD_KEY(UserInformationDTO, PushEnabled, "pushEnabled")
        .BUBBLES_RECORD_KEY(UserInformationDTO, AccountType, "accountType");
}

void CreateOrUpdateUserParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateOrUpdateUserParameters>(registry).BUBBLES_RECORD_KEY(CreateOrUpdateUserParameters, User, "user");
}

void BasicCloudUserDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<BasicCloudUserDTO>(registry)
        .BUBBLES_RECORD_KEY(BasicCloudUserDTO, ExternalId, "externalId")
        .BUBBLES_RECORD_KEY(BasicCloudUserDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(BasicCloudUserDTO, DisplayName, "displayName")
        .BUBBLES_RECORD_KEY(BasicCloudUserDTO, AccountType, "accountType");
}

void CloudUserDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CloudUserDTO, BasicCloudUserDTO>(registry)
        .BUBBLES_RECORD_KEY(CloudUserDTO, AuthSecret, "authSecret")
        .BUBBLES_RECORD_KEY(CloudUserDTO, PushEnabled, "pushEnabled");
}

void CreateOrUpdateUserResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateOrUpdateUserResult>(registry).BUBBLES_RECORD_KEY(CreateOrUpdateUserResult, User, "user");
}

void UserDeleteParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserDeleteParameters>(registry).BUBBLES_RECORD_KEY(UserDeleteParameters, UserId, "userId");
}

void LocalDeviceInfoDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<LocalDeviceInfoDTO>(registry)
        .BUBBLES_RECORD_KEY(LocalDeviceInfoDTO, Uid, "uid")
        .BUBBLES_RECORD_KEY(LocalDeviceInfoDTO, Type, "type")
        .BUBBLES_RECORD_KEY(LocalDeviceInfoDTO, Store, "store")
        .BUBBLES_RECORD_KEY(LocalDeviceInfoDTO, SystemLanguage, "systemLanguage")
        .BUBBLES_RECORD_KEY(LocalDeviceInfoDTO, PushEnabled, "pushEnabled")
        .BUBBLES_RECORD_KEY(LocalDeviceInfoDTO, GameThriveId, "gameThriveId");
}

void CreateOrUpdateDeviceParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateOrUpdateDeviceParameters>(registry).BUBBLES_RECORD_KEY(CreateOrUpdateDeviceParameters, Device, "device");
}

void CloudDeviceDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CloudDeviceDTO>(registry)
        .BUBBLES_RECORD_KEY(CloudDeviceDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(CloudDeviceDTO, InstallId, "installId")
        .BUBBLES_RECORD_KEY(CloudDeviceDTO, PushEnabled, "pushEnabled")
        .BUBBLES_RECORD_KEY(CloudDeviceDTO, CountryCode, "countryCode");
}

void CreateOrUpdateDeviceResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateOrUpdateDeviceResult>(registry).BUBBLES_RECORD_KEY(CreateOrUpdateDeviceResult, Device, "device");
}

void EmailSubscriptionsSubscribeParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<EmailSubscriptionsSubscribeParameters>(registry)
        .BUBBLES_RECORD_KEY(EmailSubscriptionsSubscribeParameters, ListName, "listName")
        .BUBBLES_RECORD_KEY(EmailSubscriptionsSubscribeParameters, ContactEmail, "contactEmail");
}

void UserSettingsParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSettingsParameters>(registry).BUBBLES_RECORD_KEY(UserSettingsParameters, UserSettings, "userSettings");
}

void UserSettingsPatchParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSettingsPatchParameters>(registry)
        .BUBBLES_RECORD_KEY(UserSettingsPatchParameters, Version, "version")
        .BUBBLES_RECORD_KEY(UserSettingsPatchParameters, Set, "set")
        .BUBBLES_RECORD_KEY(UserSettingsPatchParameters, Unset, "unset");
}

void UserSettingsResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<UserSettingsResult>(registry)
        .BUBBLES_RECORD_KEY(UserSettingsResult, UserSettings, "userSettings")
        .BUBBLES_RECORD_KEY(UserSettingsResult, MinCompatibleVersion, "minCompatibleVersion");
}

void FriendUserSettingsDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<FriendUserSettingsDTO>(registry)
        .BUBBLES_RECORD_KEY(FriendUserSettingsDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(FriendUserSettingsDTO, UserId, "userId")
        .BUBBLES_RECORD_KEY(FriendUserSettingsDTO, PublicSettings, "publicSettings")
        .BUBBLES_RECORD_KEY(FriendUserSettingsDTO, Version, "version");
}

void GetFriendsDataResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<GetFriendsDataResult>(registry)
        .BUBBLES_RECORD_KEY(GetFriendsDataResult, Friends, "friends")
        .BUBBLES_RECORD_KEY(GetFriendsDataResult, Settings, "settings");
}

void DescribeAccountRecords(core::reflection::Registry& registry) {
    NullParameters::Describe(registry);
    NullResult::Describe(registry);
    UserInformationDTO::Describe(registry);
    CreateOrUpdateUserParameters::Describe(registry);
    BasicCloudUserDTO::Describe(registry);
    CloudUserDTO::Describe(registry);
    CreateOrUpdateUserResult::Describe(registry);
    UserDeleteParameters::Describe(registry);
    LocalDeviceInfoDTO::Describe(registry);
    CreateOrUpdateDeviceParameters::Describe(registry);
    CloudDeviceDTO::Describe(registry);
    CreateOrUpdateDeviceResult::Describe(registry);
    EmailSubscriptionsSubscribeParameters::Describe(registry);
    UserSettingsParameters::Describe(registry);
    UserSettingsPatchParameters::Describe(registry);
    UserSettingsResult::Describe(registry);
    FriendUserSettingsDTO::Describe(registry);
    GetFriendsDataResult::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
