/*
 * Keeps the avatars and the progress marker on a map's dots and walks an avatar when its dot
 * changes. Attaching creates a root under the map's content and builds the visuals below it from a
 * remembered state; Refresh replaces that state at once, while AnimateProgressIfAny compares it
 * with the provider's current answer and adopts the new one after the moves. The remembered state
 * outlives a detach, which lets progress made while the map was hidden still be shown as a walk.
 */
#include "game/map/core/SagaAvatarController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/map/core/MapFacade.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::SagaCore {

using PuzzleGame::MapStreaming::FlashAtCurrentLevel;
using PuzzleGame::MapStreaming::MapAvatar;

namespace {

// The state is a list of pairs, searched in order. The pointer refers into that list and must not
// be kept across a change to it; an unknown id gives null.
const SagaAvatarInfo* Find(const SagaAvatarController::AvatarState& state, const std::string& id) {
    for (const auto& [key, info] : state)
        if (key == id) return &info;
    return nullptr;
}

// The template's copy under `parent`, on the parent's layer.
template <class T>
T* InstantiateUnder(const T& prefab, engine::Transform* parent) {
    // The parent must not be null, since its layer is read just below.
    engine::GameObject* copy = engine::Clone(*prefab.gameObject(), parent, false);
    if (!copy) throw std::runtime_error("Map template " + prefab.gameObject()->name() + " cannot be instantiated");
    copy->SetLayerRecursively(parent->gameObject()->layer());
    T* component = copy->GetComponent<T>();
    if (!component) throw std::runtime_error("Map template " + prefab.gameObject()->name() + " has no " + std::string(T::ClassName));
    return component;
}

}  // namespace

SagaAvatarController::SagaAvatarController(std::shared_ptr<IAccount> account, IMapFacade& mapFacade)
    : account(std::move(account)), mapFacade(mapFacade) {}

SagaAvatarController::~SagaAvatarController() {
    // The avatars and the marker are instantiated beneath this root.
    if (avatarRoot) engine::Object::Destroy(avatarRoot->gameObject());
}

// Only the player's own entry is collected, and it is left out when the provider has no info for
// it. Without a provider the state stays empty, which is why Refresh checks for one first.
SagaAvatarController::ProviderData SagaAvatarController::CombinedProviderData() const {
    ProviderData data;
    if (!provider) return data;
    data.progressPosition = provider->GetProgressMarkerDotIndex();
    if (std::optional<SagaAvatarInfo> me = provider->CreateMeAvatarInfo()) data.state.emplace_back(std::string(ME_ID), *me);
    return data;
}

// Both providers are kept as plain pointers, so they must live until DetachFromDotProvider or the
// next attach.
void SagaAvatarController::AttachToDotProvider(IDotPositions& dotPositions, IAvatarInfoProvider& infoProvider, float zOffset,
                                               engine::Rect bounds) {
    provider = &infoProvider;
    dotPositionsProvider = &dotPositions;
    visualBounds = bounds;

    engine::Transform* contentRoot = dotPositions.ContentRoot();
    if (!contentRoot) throw std::logic_error("The avatars need a content root to attach to");
    if (avatarRoot) engine::Object::Destroy(avatarRoot->gameObject());
    engine::GameObject* root = engine::Engine::Current().CreateGameObject(std::string(kAvatarsRootName));
    root->transform()->SetParent(contentRoot, false);
    root->transform()->SetLocalPosition({0.0f, 0.0f, zOffset});
    root->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    root->transform()->SetLocalRotation(engine::Quaternion::identity());
    root->SetLayerRecursively(contentRoot->gameObject()->layer());
    avatarRoot = root->transform();

    // The provider is asked only if nothing is remembered yet. With dot 11 remembered and the
    // provider already at 12, the avatar is built at 11, and a later AnimateProgressIfAny can walk
    // it to 12.
    if (!currentAvatarState) {
        ProviderData data = CombinedProviderData();
        currentAvatarState = std::move(data.state);
        currentProgressPosition = data.progressPosition;
    }
    RebuildAvatars();
    RebuildProgressMarker();
}

void SagaAvatarController::DestroyAvatars() {
    for (auto& [id, avatar] : avatars)
        if (avatar) engine::Object::Destroy(avatar->gameObject());
    avatars.clear();
}

void SagaAvatarController::RebuildAvatars() {
    DestroyAvatars();
    if (currentAvatarState)
        for (const auto& [id, info] : *currentAvatarState) {
            ConstructAvatar(id, info);
            PlaceAvatar(id);
        }
    // Raised even when no avatar was built, so listeners also hear that the old ones are gone.
    avatarsChanged.Invoke();
}

void SagaAvatarController::ConstructAvatar(const std::string& id, const SagaAvatarInfo& info) {
    const bool isMe = id == ME_ID;
    MapAvatar* prefab = info.visualPrefab;
    // Only the player's own avatar has a default template; any other id without a prefab of its
    // own gets no avatar.
    if (!prefab && isMe) prefab = &mapFacade.GetDefaultMeAvatarPrefab();
    if (!prefab) return;
    MapAvatar* avatar = InstantiateUnder(*prefab, avatarRoot.Get());
    // The account's user and device id go to the player's own avatar alone.
    if (isMe) {
        std::optional<std::string> deviceId = GetCloudDeviceId();
        avatar->Initialize(this, account ? account->GetCloudUser() : std::nullopt, deviceId.value_or(""));
    } else {
        avatar->Initialize(this, std::nullopt, "");
    }
    avatars[id] = avatar;
}

void SagaAvatarController::PlaceAvatar(const std::string& id) {
    auto found = avatars.find(id);
    if (found == avatars.end() || !found->second || !currentAvatarState || !dotPositionsProvider) return;
    const SagaAvatarInfo* info = Find(*currentAvatarState, id);
    engine::Vector3 position;
    // A dot without a known position leaves the avatar where it was instantiated.
    if (info && dotPositionsProvider->TryGetDotPosition(info->dotIndex, position)) found->second->UpdateFromLocalPosition(position);
}

void SagaAvatarController::RebuildProgressMarker() {
    if (progressMarker) engine::Object::Destroy(progressMarker->gameObject());
    progressMarker = InstantiateUnder(mapFacade.GetDefaultDotFlasherPrefab(), avatarRoot.Get());
    PlaceProgressMarker();
}

void SagaAvatarController::PlaceProgressMarker() {
    if (!progressMarker) return;
    engine::Vector3 position;
    // A negative position is refused before the lookup, while 0 is a valid dot. The marker is
    // hidden whenever no position is found, so it never shows at a stale place.
    const bool placed = currentProgressPosition >= 0 && dotPositionsProvider &&
                        dotPositionsProvider->TryGetDotPosition(currentProgressPosition, position);
    if (placed) progressMarker->transform()->SetLocalPosition(position);
    progressMarker->gameObject()->SetActive(placed);
}

// The remembered avatar state is kept for the next attach. Clearing the provider turns Refresh
// into a no-op until then.
void SagaAvatarController::DetachFromDotProvider() {
    DestroyAvatars();
    if (avatarRoot) engine::Object::Destroy(avatarRoot->gameObject());
    avatarRoot = nullptr;
    progressMarker = nullptr;
    dotPositionsProvider = nullptr;
    provider = nullptr;
    avatarsChanged.Invoke();
}

void SagaAvatarController::Refresh() {
    // Detached there is no provider to ask: an empty answer would wipe the remembered state.
    if (avatarsIsAnimating || !provider) return;
    ProviderData data = CombinedProviderData();
    currentAvatarState = std::move(data.state);
    currentProgressPosition = data.progressPosition;
    RebuildAvatars();
    RebuildProgressMarker();
}

// Pairs old and new entries by id. An id remembered at dot 4 and now at 7 makes a change from 4 to
// 7, kept if IsMoving agrees; an id not remembered has no starting dot and is skipped.
std::vector<StateChange> SagaAvatarController::MovingChanges(const AvatarState& newState) const {
    std::vector<StateChange> changes;
    if (!currentAvatarState) return changes;
    for (const auto& [id, info] : newState) {
        const SagaAvatarInfo* remembered = Find(*currentAvatarState, id);
        if (!remembered) continue;
        StateChange change{id, remembered->dotIndex, info.dotIndex};
        if (change.IsMoving()) changes.push_back(std::move(change));
    }
    return changes;
}

// Compares only; the remembered state stays as it is, so asking does not use up the walk.
bool SagaAvatarController::AnyAvatarsNeedMoving() const { return !MovingChanges(CombinedProviderData().state).empty(); }

Fibers::Coroutine SagaAvatarController::AnimateProgressIfAny() { return Animate(this); }

Fibers::Coroutine SagaAvatarController::Animate(SagaAvatarController* self) {
    self->avatarsIsAnimating = true;
    OmbrelUI::UICamera::DisableInput();
    // A walk cut short (the screen lost) must not leave refreshes ignored; the remembered state
    // stays the old one, so the next post-level sequence still shows the move.
    Fibers::OnExitHandler restore = [self] {
        self->avatarsIsAnimating = false;
        OmbrelUI::UICamera::EnableInput();
    };
    co_yield Fibers::OnExit(std::move(restore));

    ProviderData data = self->CombinedProviderData();
    self->currentProgressPosition = data.progressPosition;
    self->PlaceProgressMarker();
    // The marker is already placed at the new dot but stays hidden until the walk is over;
    // PlaceProgressMarker below shows it again.
    if (self->progressMarker) self->progressMarker->gameObject()->SetActive(false);

    const std::vector<StateChange> changes = self->MovingChanges(data.state);
    for (const StateChange& change : changes) {
        auto found = self->avatars.find(change.id);
        if (found == self->avatars.end() || !found->second) continue;
        // Each move is awaited before the next one starts, so several avatars walk one after
        // another.
        Fibers::Coroutine move = self->MoveAvatar(found->second.Get(), change.oldDotIndex, change.newDotIndex);
        co_yield std::move(move);
    }

    self->PlaceProgressMarker();
    self->avatarsIsAnimating = false;
    // Also adopts entries that had no move. An id that is new here gets its avatar at the next
    // RebuildAvatars.
    self->currentAvatarState = std::move(data.state);
}

Fibers::Coroutine SagaAvatarController::MoveAvatar(const std::string& id, int fromDot, int toDot) {
    // The id is looked up at the call itself, so an unknown one throws std::invalid_argument here
    // and not later on the fiber.
    return MoveAvatar(GetAvatarOrThrow(id), fromDot, toDot);
}

Fibers::Coroutine SagaAvatarController::MoveAvatar(const std::string& id, int fromDot, int toDot, AvatarMoveAnimation animation) {
    return MoveAvatar(GetAvatarOrThrow(id), fromDot, toDot, std::move(animation));
}

Fibers::Coroutine SagaAvatarController::MoveAvatar(MapAvatar* avatar, int fromDot, int toDot) {
    return Move(this, avatar, fromDot, toDot, [this](MapAvatar* a, engine::Vector3 from, engine::Vector3 to) {
        return DefaultMoveAnimation(a, from, to);
    });
}

Fibers::Coroutine SagaAvatarController::MoveAvatar(MapAvatar* avatar, int fromDot, int toDot, AvatarMoveAnimation animation) {
    return Move(this, avatar, fromDot, toDot, std::move(animation));
}

// The avatar is held as an engine::Ref and tested when the coroutine runs, as it may be destroyed
// between the call and the first step.
Fibers::Coroutine SagaAvatarController::Move(SagaAvatarController* self, engine::Ref<MapAvatar> avatar, int fromDot, int toDot,
                                             AvatarMoveAnimation animation) {
    engine::Vector3 fromPos = engine::Vector3::zero();
    engine::Vector3 toPos = engine::Vector3::zero();
    // An unknown dot falls back to the zero position, the origin of the avatars' root.
    if (!self->dotPositionsProvider || !self->dotPositionsProvider->TryGetDotPosition(fromDot, fromPos)) fromPos = engine::Vector3::zero();
    if (!self->dotPositionsProvider || !self->dotPositionsProvider->TryGetDotPosition(toDot, toPos)) toPos = engine::Vector3::zero();
    if (!avatar) co_return;
    Fibers::Coroutine run = animation(avatar.Get(), fromPos, toPos);
    co_yield std::move(run);
}

Fibers::Coroutine SagaAvatarController::DefaultMoveAnimation(MapAvatar* avatar, engine::Vector3 fromPos, engine::Vector3 toPos) {
    // Not a coroutine itself: the avatar snaps to the start as soon as this is called, and the
    // returned coroutine does the moving.
    avatar->UpdateFromLocalPosition(fromPos);
    return avatar->AnimateToLocalPosition(toPos, mapFacade.Setup().AvatarMoveCurve());
}

// Null when no avatar was built for the player; GetAvatarOrThrow is the variant that throws.
MapAvatar* SagaAvatarController::GetMeAvatar() {
    auto found = avatars.find(std::string(ME_ID));
    return found == avatars.end() ? nullptr : found->second.Get();
}

MapAvatar* SagaAvatarController::GetAvatarOrThrow(const std::string& id) const {
    auto found = avatars.find(id);
    if (found == avatars.end() || !found->second) throw std::invalid_argument("No avatar with id " + id);
    return found->second.Get();
}

std::optional<VantrelCloud::Api::CloudUser> SagaAvatarController::GetCachedMe() {
    return account ? account->GetCloudUser() : std::nullopt;
}

std::optional<std::string> SagaAvatarController::GetCloudDeviceId() {
    if (account && account->HasValidCloudDevice()) return account->GetCloudDeviceId();
    return std::string();
}

MapAvatar::BackgroundSide SagaAvatarController::DetermineSideFromLocalPosition(engine::Vector3 position) {
    // An all-zero rectangle counts as no bounds, so no side is preferred.
    if (visualBounds.x == 0.0f && visualBounds.y == 0.0f && visualBounds.width == 0.0f && visualBounds.height == 0.0f)
        return MapAvatar::BackgroundSide::None;
    const float centre = visualBounds.x + visualBounds.width / 2.0f;
    // The background goes to the side facing the centre. With x -5 and width 10 the centre is 0:
    // an avatar at 2 gets Left, one at -2 gets Right, and one exactly at 0 also gets Right.
    return position.x > centre ? MapAvatar::BackgroundSide::Left : MapAvatar::BackgroundSide::Right;
}

}  // namespace VantrelModules::SagaCore
