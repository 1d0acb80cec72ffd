// The main map as the outro's stage.
#include "game/story/stages/MainMapStoryStage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/map/core/MapContentController.h"
#include "game/map/core/MapFlow.h"
#include "game/map/core/SagaAvatarController.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/avatars/MapAvatar.h"
#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"
#include "game/map/streaming/dots/LevelDot.h"
#include "game/map/streaming/streamer/MapRuntimeParts.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/presentation/effects/SpawnPool.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <typeindex>

namespace story {

using VantrelModules::SagaCore::MapContentController;
namespace MapStreaming = VantrelModules::PuzzleGame::MapStreaming;

namespace {

// Passes null through at each link, so callers can hand in Content() unchecked.
MapStreaming::MapStreamer* StreamerOf(MapContentController* content) {
    VantrelModules::SagaCore::SagaMapView* view = content ? content->MapView() : nullptr;
    return view ? view->MapStreamer() : nullptr;
}

}  // namespace

// Only a weak pointer is kept, so the stage does not prolong the flow's life. Once the flow is
// gone, Content() returns null and what hangs on it offers nothing.
MainMapStoryStage::MainMapStoryStage(std::shared_ptr<screens::IFlow> mainMapFlow) : flow_(std::move(mainMapFlow)) {}

// The locked pointer is released on return, so the result is borrowed: it stays valid only while
// someone else owns the flow. Use it at once and do not store it.
MapContentController* MainMapStoryStage::Content() const {
    std::shared_ptr<screens::IFlow> flow = flow_.lock();
    auto* map = dynamic_cast<VantrelModules::SagaCore::MapFlow*>(flow.get());
    if (!map) return nullptr;
    return &map->GetMapContentController();
}

// Found by type through the view manager instead of Content(), so this lookup does not depend on
// the flow. The result is the parent of the buttons view, which may hold other children too.
engine::GameObject* MainMapStoryStage::ButtonsParent() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    OmbrelUI::IUIView* found = manager ? manager->FindView(typeid(VantrelModules::SagaCore::MainMapButtonsView)) : nullptr;
    auto* buttons = dynamic_cast<VantrelModules::SagaCore::MainMapButtonsView*>(found);
    engine::Transform* parent = buttons ? buttons->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

engine::Transform* MainMapStoryStage::MapView() {
    MapContentController* content = Content();
    VantrelModules::SagaCore::SagaMapView* view = content ? content->MapView() : nullptr;
    return view ? view->transform() : nullptr;
}

// Without a scroll panel the answer is a default vector, which a caller cannot tell from a panel
// really scrolled to that offset.
engine::Vector2 MainMapStoryStage::ScrollOffset() {
    MapStreaming::MapStreamer* streamer = StreamerOf(Content());
    OmbrelUI::UIScrollablePanel* panel = streamer ? streamer->ScrollPanel() : nullptr;
    return panel ? panel->actualScrollOffset() : engine::Vector2{};
}

void MainMapStoryStage::SetScroll(engine::Vector2 offset) {
    MapStreaming::MapStreamer* streamer = StreamerOf(Content());
    if (OmbrelUI::UIScrollablePanel* panel = streamer ? streamer->ScrollPanel() : nullptr) panel->SetScroll(offset);
}

// Looks at the root's direct children only. With children A, an end piece and B, the list is A and
// B. It is a snapshot of raw pointers, so objects spawned later are not in it and it should not be
// kept across streaming.
std::vector<engine::GameObject*> MainMapStoryStage::SpawnedWithoutEndPiece() {
    std::vector<engine::GameObject*> hidden;
    MapStreaming::MapStreamer* streamer = StreamerOf(Content());
    engine::Transform* root = streamer ? streamer->SpawnedContentRoot() : nullptr;
    if (!root) return hidden;
    for (engine::Transform* child : root->children())
        if (child && !child->gameObject()->GetComponent<MapStreaming::RuntimeEndPiece>()) hidden.push_back(child->gameObject());
    return hidden;
}

engine::GameObject* MainMapStoryStage::AvatarRoot() {
    MapContentController* content = Content();
    engine::Transform* root = content ? content->Avatars().AvatarRoot() : nullptr;
    return root ? root->gameObject() : nullptr;
}

engine::GameObject* MainMapStoryStage::ProgressMarker() {
    MapContentController* content = Content();
    auto* marker = content ? content->Avatars().ProgressMarker() : nullptr;
    return marker ? marker->gameObject() : nullptr;
}

engine::Transform* MainMapStoryStage::PlayerAvatar() {
    MapContentController* content = Content();
    MapStreaming::MapAvatar* me = content ? content->Avatars().GetMeAvatar() : nullptr;
    return me ? me->transform() : nullptr;
}

// Walks the spawn pool rather than the children of the content root. Entries whose Get() gives
// null are skipped, and the dots come in the pool's own order, with no sorting by level.
std::vector<engine::GameObject*> MainMapStoryStage::LevelDots() {
    std::vector<engine::GameObject*> dots;
    MapStreaming::MapStreamer* streamer = StreamerOf(Content());
    effects::SpawnPool* pool = streamer ? streamer->SpawnPool() : nullptr;
    if (!pool) return dots;
    for (const auto& spawned : *pool)
        if (engine::Transform* t = spawned.Get(); t && t->gameObject()->GetComponent<MapStreaming::LevelDot>())
            dots.push_back(t->gameObject());
    return dots;
}

// Without a location the request is dropped and not remembered, so a location created later is not
// told of it.
void MainMapStoryStage::SetAvatarLocationEnabled(bool enabled) {
    MapContentController* content = Content();
    if (auto* location = content ? content->GetPlayerAvatarMapLocation() : nullptr) location->SetEnabled(enabled);
}

}  // namespace story
