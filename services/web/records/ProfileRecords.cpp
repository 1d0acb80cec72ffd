// The JSON forms of the profile and profile-inbox records.
#include "services/web/records/ProfileRecords.h"

#include "services/web/records/RecordRegistration.h"

namespace VantrelModules::VantrelCloud::Api {

void AvatarDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<AvatarDTO>(registry)
        .BUBBLES_RECORD_KEY(AvatarDTO, Type, "type")
        .BUBBLES_RECORD_KEY(AvatarDTO, Value, "value")
        .BUBBLES_RECORD_KEY(AvatarDTO, Features, "features");
}

void CreateOrUpdateProfileParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<CreateOrUpdateProfileParameters>(registry)
        .BUBBLES_RECORD_KEY(CreateOrUpdateProfileParameters, UserName, "userName")
        .BUBBLES_RECORD_KEY(CreateOrUpdateProfileParameters, Avatar, "avatar")
        .BUBBLES_RECORD_KEY(CreateOrUpdateProfileParameters, PublicData, "publicData");
}

void ProfileDTO::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ProfileDTO>(registry)
        .BUBBLES_RECORD_KEY(ProfileDTO, Id, "_id")
        .BUBBLES_RECORD_KEY(ProfileDTO, UserName, "userName")
        .BUBBLES_RECORD_KEY(ProfileDTO, Country, "country")
        .BUBBLES_RECORD_KEY(ProfileDTO, PublicData, "publicData")
        .BUBBLES_RECORD_KEY(ProfileDTO, UserId, "userId")
        .BUBBLES_RECORD_KEY(ProfileDTO, DeviceId, "deviceId")
        .BUBBLES_RECORD_KEY(ProfileDTO, Avatar, "avatar");
}

void ProfileResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<ProfileResult>(registry)
        .BUBBLES_RECORD_KEY(ProfileResult, Profile, "profile");
}

void InboxGetResultSender::Describe(core::reflection::Registry& registry) {
    DescribeRecord<InboxGetResultSender>(registry)
        .BUBBLES_RECORD_KEY(InboxGetResultSender, Avatar, "avatar")
        .BUBBLES_RECORD_KEY(InboxGetResultSender, UserName, "userName");
}

void InboxGetResultProfileInbox::Describe(core::reflection::Registry& registry) {
    DescribeRecord<InboxGetResultProfileInbox>(registry)
        .BUBBLES_RECORD_KEY(InboxGetResultProfileInbox, Id, "_id")
        .BUBBLES_RECORD_KEY(InboxGetResultProfileInbox, Type, "type")
        .BUBBLES_RECORD_KEY(InboxGetResultProfileInbox, Sender, "sender");
}

void InboxGetResult::Describe(core::reflection::Registry& registry) {
    DescribeRecord<InboxGetResult>(registry)
        .BUBBLES_RECORD_KEY(InboxGetResult, ProfileInbox, "profileInbox");
}

void InboxUseItemParameters::Describe(core::reflection::Registry& registry) {
    DescribeRecord<InboxUseItemParameters>(registry)
        .BUBBLES_RECORD_KEY(InboxUseItemParameters, InboxItemId, "inboxItemId");
}

void DescribeProfileRecords(core::reflection::Registry& registry) {
    AvatarDTO::Describe(registry);
    CreateOrUpdateProfileParameters::Describe(registry);
    ProfileDTO::Describe(registry);
    ProfileResult::Describe(registry);
    InboxGetResultSender::Describe(registry);
    InboxGetResultProfileInbox::Describe(registry);
    InboxGetResult::Describe(registry);
    InboxUseItemParameters::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
