#include "game/presentation/level/cannon/CannonTracerDots.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/presentation/effects/SpawnPool.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "ui/toolkit/elements/UIWidget.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"

#include <bit>
#include <cstdint>

namespace cannonview {

void CannonTracerDots::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    leveleffects::RegisterPath(registry, className, "cannon", &CannonTracerDots::cannon);
}

void CannonTracerDots::Initialize(engine::Transform* boardRoot) {
    boardRoot_ = engine::Ref<engine::Transform>(boardRoot);
    // A view reused for another level keeps its pool.
    if (!dotsPool_.Get()) {
        engine::GameObject* owner = engine::GameObject::Create("DotsPool");
        owner->transform()->SetParent(transform(), false);
        owner->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
        effects::SpawnPool* pool = effects::Quayward::Pools.Create(kPoolName, *owner);
        // Another tracer holds the name: this one keeps a pool of its own all the same.
        if (!pool) pool = owner->AddComponent<effects::SpawnPool>();
        dotsPool_ = engine::Ref<effects::SpawnPool>(pool);
    }
    subscriptions_.Clear();
    cannon_ = cannon.path.empty() ? cannon.Peek() : cannon.Get(transform());
    if (!cannon_) return;
    subscriptions_ += cannon_->AimingStarted().Subscribe([this](board::AimingState&) { updateDots = true; });
    subscriptions_ += cannon_->AimingEnded().Subscribe([this](board::AimingState&) {
        updateDots = false;
        DespawnAllDots();
    });
}

namespace {
bool SameBits(engine::Quaternion a, engine::Quaternion b) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z) && bits(a.w) == bits(b.w);
}
}  // namespace

bool CannonTracerDots::FollowsBounces() const {
    return (cannon_ && cannon_->HasSuperAim()) || (beehive && beehive->HasBeehiveInHand());
}

void CannonTracerDots::DespawnAllDots() {
    effects::SpawnPool* pool = dotsPool_.Get();
    for (const ShownDot& dot : spawned_)
        if (pool) pool->Despawn(dot.transform.Get());
    spawned_.clear();
}

std::vector<engine::Transform*> CannonTracerDots::DotObjects() const {
    std::vector<engine::Transform*> dots;
    for (const ShownDot& dot : spawned_)
        if (engine::Transform* t = dot.transform.Get()) dots.push_back(t);
    return dots;
}

void CannonTracerDots::CalculateDots(const board::AimingState& aimingState) {
    const board::LevelVisuals& visuals = board::PieceContext::Current().Visuals();
    TracerSettings settings;
    settings.unitsPerDot = visuals.unitsPerDot;
    settings.tracerBounceLength = visuals.tracerBounceLength;
    settings.followBounces = FollowsBounces();
    LayoutTracerDots(aimingState, settings, TracerPhase(engine::Time::timeSinceLevelLoad()), layout_);

    effects::SpawnPool* pool = dotsPool_.Get();
    engine::GameObject* dotTemplate = visuals.aimDot.empty() || !pool ? nullptr : engine::LoadTemplateAsset(visuals.aimDot);
    if (!dotTemplate) {
        DespawnAllDots();
        return;
    }
    const std::optional<int> hintLayer = hintArrowLayer ? hintArrowLayer() : std::nullopt;
    const int layer = hintLayer ? *hintLayer : gameObject()->layer();
    const engine::Transform* root = boardRoot_.Get();
    // The dots of the frame before move to this frame's places; only as many as the count changes
    // by come from the pool or go back to it. A dot gone or put away by another hand is replaced.
    const auto stillShown = [](const ShownDot& dot) {
        const engine::Transform* t = dot.transform.Get();
        return t && t->gameObject()->activeSelf();
    };
    // A dot turns square to the world through the local rotation SetRotation works out from its
    // parent's: the same for every dot under one parent, so it is worked out on the first of them
    // this frame and a dot that has it already keeps it.
    const engine::Transform* squaredUnder = nullptr;
    engine::Quaternion squared;
    bool squaredKnown = false;
    std::size_t shown = 0;
    for (const TracerDot& dot : layout_) {
        const engine::Vector3 local(dot.boardPosition.x, dot.boardPosition.y, 0.0f);
        const engine::Vector3 world = root ? root->TransformPoint(local) : local;
        while (shown < spawned_.size() && !stillShown(spawned_[shown])) spawned_.erase(spawned_.begin() + static_cast<std::ptrdiff_t>(shown));
        engine::Transform* instance = nullptr;
        if (shown < spawned_.size()) {
            instance = spawned_[shown].transform.Get();
            instance->SetPosition(world);
            if (!squaredKnown || instance->parent() != squaredUnder || !SameBits(instance->localRotation(), squared)) {
                instance->SetRotation(engine::Quaternion::identity());
                squaredUnder = instance->parent();
                squared = instance->localRotation();
                squaredKnown = true;
            }
        } else {
            instance = pool->Spawn(dotTemplate->transform(), world, engine::Quaternion::identity());
            if (!instance) break;  // the pool's limit
            spawned_.push_back({engine::Ref<engine::Transform>(instance), nullptr});
        }
        ShownDot& shownDot = spawned_[shown];
        ++shown;
        if (instance->gameObject()->layer() != layer) instance->gameObject()->SetLayerRecursively(layer);
        OmbrelUI::UIWidget* widget = shownDot.widget.Get();
        if (!widget) {
            widget = instance->gameObject()->GetComponentInChildren<OmbrelUI::UIWidget>();
            shownDot.widget = engine::Ref<OmbrelUI::UIWidget>(widget);
        }
        if (widget) widget->SetColor(ColorRetriever ? ColorRetriever(dot.distanceFromSegmentStart) : engine::Color::white());
    }
    for (std::size_t i = shown; i < spawned_.size(); ++i) pool->Despawn(spawned_[i].transform.Get());
    spawned_.resize(std::min(shown, spawned_.size()));
}

void CannonTracerDots::Update() {
    if (updateDots && cannon_) CalculateDots(cannon_->CurrentAimingState());
}

}  // namespace cannonview
