/*
 * Fills an avatar from its template's child paths, shows a user's portrait on it and moves it
 * together with its frame. ResolveParts turns the stored paths into references; Initialize then
 * keeps the user and asks for the portrait through a PortraitLoader built on first need. Placement
 * starts from a local position: the retriever names the side, and the side gives both the pivot's
 * offset and the background to show. UpdateFromLocalPosition applies this at once, the coroutines
 * over several frames with the None background shown on the way. A part that is absent is skipped.
 */
#include "game/map/streaming/avatars/MapAvatar.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"

#include <algorithm>
#include <cctype>

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
// True for an empty string too, as all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for the negative values a plain char can hold.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void PortraitLoader::UpdatePortrait(engine::Ref<UserImageWidget> widget, const UserData& userData) {
    if (!widget || !userImagesUpdater) return;
    // Type and id count as a pair, so one blank half drops both: a filled AccountType with a
    // UserId of one space still gives the device portrait.
    if (IsBlank(userData.AccountType) || IsBlank(userData.UserId)) {
        std::string id = userData.DeviceId;
        if (id.empty() && systemInfo) id = systemInfo->GetDeviceId();
        userImagesUpdater->UpdateUserImageWidget(*widget.Get(), std::string(kDeviceImageType), id, std::nullopt);
        return;
    }
    userImagesUpdater->UpdateUserImageWidget(*widget.Get(), userData.AccountType, userData.UserId, std::nullopt);
}

void PortraitLoader::CancelPortraitUpdate(engine::Ref<UserImageWidget> widget) {
    if (widget && userImagesUpdater) userImagesUpdater->NotifyUserImageWidgetRemoved(*widget.Get());
}

// The setters just store the path text; the lookup waits for ResolveParts. The member pointer is
// captured by value because the setter is used after this call has returned.
void MapAvatar::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    const auto path = [&](const char* name, std::optional<std::string> PartPaths::*member) {
        registry.RegisterSetter<MapAvatar, std::string>(className, name,
                                                         [member](MapAvatar& a, const std::string& v) { a.partPaths.*member = v; });
    };
    path("userImageWidget", &PartPaths::userImageWidget);
    path("backgroundLeft", &PartPaths::backgroundLeft);
    path("backgroundRight", &PartPaths::backgroundRight);
    path("backgroundNone", &PartPaths::backgroundNone);
    path("pivot", &PartPaths::pivot);
    path("additionalIconsLayout", &PartPaths::additionalIconsLayout);
}

// Runs from Awake and from Initialize, so the parts are resolved whichever comes first. Each path
// is cleared as it is read, found or not, so the second run leaves the references as they are.
void MapAvatar::ResolveParts() {
    const auto find = [this](std::optional<std::string>& path) -> engine::GameObject* {
        if (!path) return nullptr;
        engine::Transform* found = path->empty() ? transform() : transform()->Find(*path);
        path.reset();
        return found ? found->gameObject() : nullptr;
    };
    if (auto* go = find(partPaths.userImageWidget)) userImageWidget = go->GetComponent<UserImageWidget>();
    if (auto* go = find(partPaths.backgroundLeft)) backgroundLeft = go;
    if (auto* go = find(partPaths.backgroundRight)) backgroundRight = go;
    if (auto* go = find(partPaths.backgroundNone)) backgroundNone = go;
    if (auto* go = find(partPaths.pivot)) pivot = go->transform();
    if (auto* go = find(partPaths.additionalIconsLayout)) additionalIconsLayout = go->GetComponent<OmbrelUI::UIAdvancedFlowLayout>();
}

// The parts, the retriever and the user must be in place before UpdatePortrait, which reads them.
// With a null retriever no portrait is requested and the side comes out as None.
void MapAvatar::Initialize(IDataRetriever* dataRetriever, std::optional<VantrelCloud::Api::CloudUser> cloudUser, std::string deviceId) {
    ResolveParts();
    retriever = dataRetriever;
    CloudUser = std::move(cloudUser);
    DeviceId = std::move(deviceId);
    UpdatePortrait();
}

void MapAvatar::UpdatePortrait() {
    if (!retriever) return;
    // The loader keeps the systemInfo it is built with, so SetSystemInfo has to come before the
    // first call that gets this far; a later one does not reach an existing loader.
    if (!portraitLoader) portraitLoader = std::make_unique<PortraitLoader>(retriever->UserImagesUpdater(), systemInfo);
    UserData data;
    data.DeviceId = DeviceId;
    if (CloudUser) {
        data.AccountType = CloudUser->AccountType.value_or(std::string());
        data.UserId = CloudUser->ExternalId.value_or(std::string());
    }
    portraitLoader->UpdatePortrait(userImageWidget, data);
}

// An unknown cloud device id counts as not me, even when DeviceId is empty.
bool MapAvatar::IsMe() const {
    if (!retriever) return false;
    const auto id = retriever->GetCloudDeviceId();
    return id && *id == DeviceId;
}

MapAvatar::BackgroundSide MapAvatar::GetSideFromLocalPosition(engine::Vector3 localPosition) const {
    return retriever ? retriever->DetermineSideFromLocalPosition(localPosition) : BackgroundSide::None;
}

void MapAvatar::SetFrameFromSide(BackgroundSide side) {
    if (auto* go = backgroundLeft.Get()) go->SetActive(side == BackgroundSide::Left);
    if (auto* go = backgroundRight.Get()) go->SetActive(side == BackgroundSide::Right);
    if (auto* go = backgroundNone.Get()) go->SetActive(side == BackgroundSide::None);
}

float MapAvatar::Width(const engine::GameObject* object) {
    const auto* element = object ? object->GetComponent<OmbrelUI::UIElement>() : nullptr;
    return element ? element->Size().x : 0.0f;
}

// Offsets the pivot by half the sum of the avatar's and the pivot's widths. With widths of 40 and
// 60, Left gives x = -50, Right 50 and None 0. An object without a UIElement counts as width 0; y
// and z stay as they are now.
engine::Vector3 MapAvatar::GetLocalPosForPivot(BackgroundSide side) const {
    const engine::Transform* p = pivot.Get();
    if (!p) return engine::Vector3::zero();
    const float k = side == BackgroundSide::Left ? -0.5f : side == BackgroundSide::Right ? 0.5f : 0.0f;
    const engine::Vector3 current = p->localPosition();
    return {k * (Width(gameObject()) + Width(p->gameObject())), current.y, current.z};
}

void MapAvatar::SetPivotPositionFromSide(BackgroundSide side) {
    if (engine::Transform* p = pivot.Get()) p->SetLocalPosition(GetLocalPosForPivot(side));
}

void MapAvatar::UpdateFromLocalPosition(engine::Vector3 localPosition) {
    transform()->SetLocalPosition(localPosition);
    const BackgroundSide side = GetSideFromLocalPosition(localPosition);
    SetPivotPositionFromSide(side);
    SetFrameFromSide(side);
}

// Slides the pivot linearly over kSideChangeSeconds: 0.05 s in, it is a quarter of the way.
// Without a pivot the new frame is shown with no wait.
Fibers::Coroutine MapAvatar::AnimateFramePivotToNewSide(BackgroundSide side) {
    SetFrameFromSide(BackgroundSide::None);
    if (pivot) {
        const engine::Vector3 from = pivot->localPosition();
        const engine::Vector3 to = GetLocalPosForPivot(side);
        for (float t = 0.0f; t < kSideChangeSeconds;) {
            co_yield nullptr;
            t += engine::Time::deltaTime();
            // The pivot can disappear between two frames, so it is checked again after the yield.
            if (!pivot) co_return;
            pivot->SetLocalPosition(engine::Vector3::Lerp(from, to, std::min(1.0f, t / kSideChangeSeconds)));
        }
    }
    SetFrameFromSide(side);
}

Fibers::Coroutine MapAvatar::AnimateFramePivotToDefaultSide() {
    co_yield AnimateFramePivotToNewSide(GetSideFromLocalPosition(transform()->localPosition()));
}

// Moves the avatar and its pivot with the same factor, so both arrive together. The side is
// decided from the target, not from the positions passed on the way.
Fibers::Coroutine MapAvatar::AnimateToLocalPosition(engine::Vector3 target, engine::AnimationCurve curve) {
    const BackgroundSide side = GetSideFromLocalPosition(target);
    SetFrameFromSide(BackgroundSide::None);
    const float duration = curve.length() == 0 ? kDefaultMoveSeconds : curve.Duration();
    const engine::Vector3 from = transform()->localPosition();
    const engine::Vector3 pivotFrom = pivot ? pivot->localPosition() : engine::Vector3::zero();
    const engine::Vector3 pivotTo = GetLocalPosForPivot(side);
    for (float t = 0.0f; t < duration;) {
        co_yield nullptr;
        t += engine::Time::deltaTime();
        const float clamped = std::min(t, duration);
        // A curve is read at elapsed seconds and its own duration sets the length. An empty curve
        // means a linear move over kDefaultMoveSeconds: after 0.1 s, a = 0.1 / 0.25 = 0.4. The
        // lerps are unclamped so that a curve going above 1 can overshoot.
        const float a = curve.length() == 0 ? clamped / duration : curve.Evaluate(clamped);
        transform()->SetLocalPosition(engine::Vector3::LerpUnclamped(from, target, a));
        if (pivot) pivot->SetLocalPosition(engine::Vector3::LerpUnclamped(pivotFrom, pivotTo, a));
    }
    // Sets the exact end, since a curve need not finish at 1 and a duration of zero skips the
    // loop.
    transform()->SetLocalPosition(target);
    if (pivot) pivot->SetLocalPosition(pivotTo);
    SetFrameFromSide(side);
}

// Keeps at most one icon for a type: a second add with the same type leaves the living icon in
// place. The icon is instantiated by the template name held in TemplateOrigin, so a template
// object without that component adds nothing.
void MapAvatar::AddAdditionalIcon(const std::string& iconType, engine::GameObject* iconTemplate) {
    auto& slot = additionalIcons[iconType];
    if (!slot && iconTemplate) {
        engine::GameObject* icon = nullptr;
        if (const auto* origin = iconTemplate->GetComponent<engine::TemplateOrigin>()) icon = engine().Instantiate(origin->templateName());
        if (icon) {
            icon->SetLayerRecursively(gameObject()->layer());
            engine::Transform* parent = additionalIconsLayout ? additionalIconsLayout->transform() : transform();
            icon->transform()->SetParent(parent, false);
            slot = icon;
        }
    }
    // The lookup above created an entry even if no icon came of it; erasing it keeps
    // AdditionalIconCount right. The slot reference is invalid from here on.
    if (!slot) additionalIcons.erase(iconType);
    if (auto* layout = additionalIconsLayout.Get()) layout->Layout();
}

void MapAvatar::RemoveAdditionalIcon(const std::string& iconType) {
    const auto found = additionalIcons.find(iconType);
    if (found == additionalIcons.end()) return;
    if (auto* go = found->second.Get()) engine().Destroy(go);
    additionalIcons.erase(found);
}

void MapAvatar::ClearAllAdditionalIcons() {
    for (auto& [type, icon] : additionalIcons)
        if (auto* go = icon.Get()) engine().Destroy(go);
    additionalIcons.clear();
}

engine::GameObject* MapAvatar::AdditionalIcon(const std::string& iconType) const {
    const auto found = additionalIcons.find(iconType);
    return found == additionalIcons.end() ? nullptr : found->second.Get();
}

// Withdraws the widget from the images updater before the avatar goes. Without a loader no
// portrait was ever requested, so there is nothing to withdraw.
void MapAvatar::OnDestroy() {
    if (portraitLoader) portraitLoader->CancelPortraitUpdate(userImageWidget);
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
