// The records of the player profile and its inbox; ProfileDTO and AvatarDTO also stand for players in
// profile-based competitions.
#pragma once

#include "core/reflection/fwd.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"

namespace VantrelModules::VantrelCloud::Api {

struct AvatarDTO : ICloudDto {
    BUBBLES_WEB_RECORD(AvatarDTO);
    Text Type;            // "type"
    Text Value;           // "value", the avatar's id
    FreeObject Features;  // "features"
};

// Create and update. A player without an avatar sends no "avatar".
struct CreateOrUpdateProfileParameters : ICloudDto {
    BUBBLES_WEB_RECORD(CreateOrUpdateProfileParameters);
    Text UserName;             // "userName"
    Nested<AvatarDTO> Avatar;  // "avatar"
    FreeObject PublicData;     // "publicData"
};

// A player's public profile.
struct ProfileDTO : ICloudDto {
    BUBBLES_WEB_RECORD(ProfileDTO);
    Text Id;                   // "_id"
    Text UserName;             // "userName"
    Text Country;              // "country"
    FreeObject PublicData;     // "publicData"
    Text UserId;               // "userId"
    Text DeviceId;             // "deviceId"
    Nested<AvatarDTO> Avatar;  // "avatar"
};

// The answer of create, get and update.
struct ProfileResult : ICloudDto {
    BUBBLES_WEB_RECORD(ProfileResult);
    Nested<ProfileDTO> Profile;  // "profile"
};

struct InboxGetResultSender : ICloudDto {
    BUBBLES_WEB_RECORD(InboxGetResultSender);
    Nested<AvatarDTO> Avatar;  // "avatar"
    Text UserName;             // "userName"
};

// One inbox item.
struct InboxGetResultProfileInbox : ICloudDto {
    BUBBLES_WEB_RECORD(InboxGetResultProfileInbox);
    Text Id;                              // "_id"
    Text Type;                            // "type"
    Nested<InboxGetResultSender> Sender;  // "sender"
};

struct InboxGetResult : ICloudDto {
    BUBBLES_WEB_RECORD(InboxGetResult);
    RecordList<InboxGetResultProfileInbox> ProfileInbox;  // "profileInbox"
};

struct InboxUseItemParameters : ICloudDto {
    BUBBLES_WEB_RECORD(InboxUseItemParameters);
    Text InboxItemId;  // "inboxItemId"
};

// Registers the records above, in this order.
void DescribeProfileRecords(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
