// Doubles of the avatar tests: user images that record what each widget was asked to show, a
// fixed device id, a retriever whose side answer the test sets, and the player's avatar source.
#pragma once

#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"

#include <map>
#include <string>
#include <vector>

namespace avatar_test {

using namespace VantrelModules::PuzzleGame::MapStreaming;
using VantrelModules::VantrelCloud::Api::CloudUser;

class RecordingUserImages : public IUserImagesUpdater {
public:
    // The request is kept as one text: type "a" and id "b" give "a:b", and with frame "c" it
    // becomes "a:b:c". A second request for the same widget replaces the first, so `shown` holds
    // the latest state and no history.
    void UpdateUserImageWidget(IUserImageWidget& widget, const std::string& imageType, const std::string& imageId,
                               const std::optional<std::string>& frameId) override {
        shown[&widget] = imageType + ":" + imageId + (frameId ? ":" + *frameId : "");
    }
    // Removals are kept in call order, duplicates included. The widget's entry in `shown` stays,
    // so a test can still read what it last displayed.
    void NotifyUserImageWidgetRemoved(IUserImageWidget& widget) override { removed.push_back(&widget); }
    // The widgets are not owned here. Their addresses serve as keys, so a lookup works even for a
    // widget that has been removed.
    std::map<IUserImageWidget*, std::string> shown;
    std::vector<IUserImageWidget*> removed;
};

// A constant answer makes each comparison with a cloud device id come out the same on any machine.
class FixedDeviceId : public IDeviceIdSource {
public:
    std::string GetDeviceId() override { return "this-device"; }
};

// Right of x = 300 the frame goes left, left of it right.
class SideRetriever : public MapAvatar::IDataRetriever, public MapAvatarController::IDataRetriever {
public:
    // One object answers for both the avatar and its controller, so a test sets a value once and
    // the two cannot disagree.
    std::optional<CloudUser> GetCachedMe() override { return me; }
    std::optional<std::string> GetCloudDeviceId() override { return cloudDeviceId; }
    std::shared_ptr<IUserImagesUpdater> UserImagesUpdater() override { return images; }
    // The limit itself belongs to the right: x = 300 gives Right, and 301 gives Left.
    MapAvatar::BackgroundSide DetermineSideFromLocalPosition(engine::Vector3 p) override {
        return p.x > 300 ? MapAvatar::BackgroundSide::Left : MapAvatar::BackgroundSide::Right;
    }
    // Empty until a test sets it, which stands for a player whose user is not known yet.
    std::optional<CloudUser> me;
    std::optional<std::string> cloudDeviceId;
    std::shared_ptr<RecordingUserImages> images = std::make_shared<RecordingUserImages>();
};

class AvatarSource : public IPlayerAvatarSource {
public:
    engine::EventView<> AvatarsChanged() override { return changed; }
    MapAvatar* GetMeAvatar() override { return me; }
    MapAvatar::IDataRetriever* AvatarDataRetriever() override { return retriever; }
    // The avatar is stored before the event is raised, because listeners may call GetMeAvatar from
    // inside their handler and must find the new one there. Passing null announces that there is
    // no avatar.
    void Change(MapAvatar* avatar) {
        me = avatar;
        changed.Invoke();
    }
    engine::Event<> changed;
    // Both pointers are borrowed. The test that sets them has to keep the objects alive for as
    // long as the source is in use.
    MapAvatar* me = nullptr;
    MapAvatar::IDataRetriever* retriever = nullptr;
};

// Passing nullopt leaves a field empty, which is different from an empty text. The other fields
// keep their defaults.
inline CloudUser User(std::optional<std::string> accountType, std::optional<std::string> externalId) {
    CloudUser user;
    user.AccountType = std::move(accountType);
    user.ExternalId = std::move(externalId);
    return user;
}

}  // namespace avatar_test
