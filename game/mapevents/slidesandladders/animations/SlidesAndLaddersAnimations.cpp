/*
 * Drives the event's reward and tutorial animations as coroutines that advance frame by frame.
 * Chest and wheel rewards wait for a delay and then let their grid animate itself, while the
 * slides reward animation moves the camera, pops up items and flies them one by one to a chest on
 * the map. The tutorial runs its own fiber from Start() and Update() and brings labels in along
 * with a skeleton animation. Components and their targets may be destroyed during a wait, so the
 * coroutines hold engine references and test them after resuming. Leftover frame time is passed
 * from step to step to keep the chains on schedule.
 */
#include "game/mapevents/slidesandladders/animations/SlidesAndLaddersAnimations.h"

#include <algorithm>

#include "core/fibers/FiberAnimation.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/client/GameSounds.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "game/screens/widgets/setup/UISetup.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace parts = widgets::template_parts;

// The caller picks the sound by pointer to member, so one function serves every entry of the sound
// database. With no current engine, or with an empty entry, it stays silent.
void PlayEventSound(board::SoundDefinitionRef board::SoundDatabase::*sound) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    // Read when played: the sound database is a data file of the run.
    const auto database = board::LoadTuningAsset<board::SoundDatabase>(engine->application().dataPath);
    const board::SoundDefinitionRef& chosen = database.asset.*sound;
    if (!chosen.IsEmpty()) audio::DefinitionSounds().Play(chosen);
}

namespace {

// Frame-time waits that carry their overshoot, so chained steps keep their total length.
Fibers::Coroutine WaitSeconds(float seconds, float* carried) {
    // Begins with the time the step before ran over. With 0.05 carried into a wait of 0.4 and a
    // frame that brings elapsed to 0.41, the next step starts with 0.01. A carried time that
    // already covers the wait ends it without a yield. The pointer must stay valid across the
    // yields, which it does as a local of the waiting coroutine.
    float elapsed = *carried;
    while (elapsed < seconds) {
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    *carried = elapsed - seconds;
}

// Swaps the argument order of Interpolate(), so that calls here read as curve first, then
// progress.
float Curve(const engine::AnimationCurve& curve, float t) { return Fibers::FiberAnimation::Interpolate(t, curve); }

}  // namespace

void SlidesAndLaddersRewardAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SlidesAndLaddersRewardAnimation>(className, "chestOpenAnimationDelay", &SlidesAndLaddersRewardAnimation::chestOpenAnimationDelay);
}

void SlidesAndLaddersRewardAnimation::Awake() {
    // The parts are looked up by child name, so renaming "Grid" or "Chest" in the asset breaks the
    // link. Later code tolerates either part being absent.
    parts::FillIn(rewardGrid, parts::ChildComponent<rewards::SagaRewardGrid>(*this, "Grid"));
    parts::FillIn(presentSpine, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Chest"));
}

void SlidesAndLaddersRewardAnimation::Initialize(const std::vector<game::ItemAmount>& rewards) {
    // The closed chest rumbles until Animate() plays "open" on the same track.
    if (effects::SkeletonAnimation* chest = presentSpine.Get()) effects::SpineExtensions::PlayAnimation(*chest, 0, "rumble", true, false);
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) {
        grid->Initialize(rewards, true);
        // The grid is filled first and then hidden, so its content is ready when Animate() shows
        // it after the chest has opened.
        grid->gameObject()->SetActive(false);
    }
}

Fibers::Coroutine SlidesAndLaddersRewardAnimation::Animate() {
    // A coroutine does not keep its component alive. This reference turns empty if the component
    // is destroyed, which is why it is tested after the wait, before members are touched.
    engine::Ref<SlidesAndLaddersRewardAnimation> self(this);
    if (effects::SkeletonAnimation* chest = presentSpine.Get()) effects::SpineExtensions::PlayAnimation(*chest, 0, "open", false, false);
    float carried = 0.0f;
    co_yield WaitSeconds(chestOpenAnimationDelay, &carried);
    if (!self) co_return;
    // The chest is fetched again because the pointer from before the wait may be stale by now. The
    // cycle is queued behind "open" instead of replacing it.
    if (effects::SkeletonAnimation* chest = self->presentSpine.Get()) effects::SpineExtensions::AddAnimationInQueue(*chest, 0, "open cycle", true, 0.0f, false);
    rewards::SagaRewardGrid* grid = self->rewardGrid.Get();
    if (!grid) co_return;
    // The grid must be active again before its own animation starts, since Initialize() left it
    // switched off.
    grid->gameObject()->SetActive(true);
    co_yield grid->Animate(false, true);
}

void SlidesAndLaddersRewardInfoGrid::Awake() { parts::FillIn(rewardGrid, parts::ChildComponent<rewards::SagaRewardGrid>(*this, "Grid")); }

void SlidesAndLaddersRewardInfoGrid::Initialize(const std::vector<game::ItemAmount>& rewards) {
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) grid->Initialize(rewards, true);
}

void SlidesAndLaddersWheelRewardAnimation::Awake() { parts::FillIn(rewardGrid, parts::ChildComponent<rewards::SagaRewardGrid>(*this, "Grid")); }

void SlidesAndLaddersWheelRewardAnimation::Initialize(const std::vector<game::ItemAmount>& rewards) {
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) grid->Initialize(rewards, true);
}

Fibers::Coroutine SlidesAndLaddersWheelRewardAnimation::Animate() {
    engine::Ref<SlidesAndLaddersWheelRewardAnimation> self(this);
    float carried = 0.0f;
    co_yield WaitSeconds(kRevealDelay, &carried);
    // Checks the component and its grid in one go: if either is gone after the delay, the
    // coroutine ends with nothing left to animate.
    rewards::SagaRewardGrid* grid = self ? self->rewardGrid.Get() : nullptr;
    if (!grid) co_return;
    co_yield grid->Animate(false, true);
}

void SlidesAndLaddersSlidesRewardAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using A = SlidesAndLaddersSlidesRewardAnimation;
    // The registered names are the keys under which asset data supplies these values, so renaming
    // one here cuts it off from existing assets.
    registry.RegisterField<A>(className, "rewardTemplate", &A::rewardTemplate);
    registry.RegisterField<A>(className, "rewardItemWidth", &A::rewardItemWidth);
    registry.RegisterField<A>(className, "directionWeight", &A::directionWeight);
    widgets::RegisterCurveField(registry, className, "toCenter", &A::toCenter);
    widgets::RegisterCurveField(registry, className, "toEnd", &A::toEnd);
    widgets::RegisterCurveField(registry, className, "scaleTo", &A::scaleTo);
    widgets::RegisterCurveField(registry, className, "directionCurve", &A::directionCurve);
    widgets::RegisterCurveField(registry, className, "scaleCurve", &A::scaleCurve);
}

SlidesAndLaddersSlidesRewardView* SlidesAndLaddersSlidesRewardAnimation::View() {
    // Looked up on first use and kept. While the reference is empty, each call tries again, so
    // callers must still expect null.
    if (!view) view = GetComponent<SlidesAndLaddersSlidesRewardView>();
    return view.Get();
}

// Takes a point from the map content's space through world space into the view's local space, in
// which the flying items are placed. Without a content root the point is taken as a world point
// already, and without a view the world point is returned unchanged.
engine::Vector3 SlidesAndLaddersSlidesRewardAnimation::ToViewLocal(MapStreaming::MapStreamer* mapStreamer, engine::Vector3 contentPoint) {
    engine::Transform* content = mapStreamer ? mapStreamer->SpawnedContentRoot() : nullptr;
    const engine::Vector3 world = content ? content->TransformPoint(contentPoint) : contentPoint;
    SlidesAndLaddersSlidesRewardView* owner = View();
    return owner ? owner->transform()->InverseTransformPoint(world) : world;
}

// Builds one flying item under the view. It returns null without a view, an engine or a template,
// and also when the template has no RewardItem, in which case the object just made is destroyed so
// that it does not stay in the scene.
rewards::RewardItem* SlidesAndLaddersSlidesRewardAnimation::CreateRewardItem(const game::ItemAmount& reward, engine::Vector2 position) {
    SlidesAndLaddersSlidesRewardView* owner = View();
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!owner || !engine || rewardTemplate.empty()) return nullptr;
    engine::GameObject* made = engine->Instantiate(rewardTemplate, owner->transform(), false);
    rewards::RewardItem* item = made ? made->GetComponent<rewards::RewardItem>() : nullptr;
    if (!item) {
        if (made) engine->DestroyImmediate(made);
        return nullptr;
    }
    made->transform()->SetLocalPosition({position.x, position.y, kItemDepth});
    made->SetName(reward.ItemId);
    OmbrelUI::UISprite* icon = item->Icon();
    // A template without an icon gets a square sprite of rewardItemWidth. The reference is stored
    // in the item, so later users of the item find this sprite as its icon.
    if (!icon) {
        engine::GameObject* spr = engine->CreateGameObject("spr");
        spr->transform()->SetParent(made->transform(), false);
        spr->AddComponent<OmbrelUI::UIElement>()->SetSize({rewardItemWidth, rewardItemWidth});
        icon = spr->AddComponent<OmbrelUI::UISprite>();
        item->icon = engine::Ref<OmbrelUI::UISprite>(icon);
    }
    const auto& inventory = widgets::WidgetServices::Current().inventory;
    const std::shared_ptr<const economy::InventoryItemMetaData> meta = inventory ? inventory->GetMetaData(reward.ItemId) : nullptr;
    rewards::ConfigureSprite(meta.get(), *icon);
    icon->SetKeepAspect(true);
    // Without metadata the label falls back to the plain number, so an amount of 50 shows as "50".
    if (OmbrelUI::UILabel* label = item->Label()) label->SetText(meta ? meta->FormattedQuantity(reward.Amount) : std::to_string(reward.Amount));
    // Done last so that the layer also reaches the sprite child that may have been added above.
    made->SetLayerRecursively(owner->gameObject()->layer());
    return item;
}

Fibers::Coroutine SlidesAndLaddersSlidesRewardAnimation::AnimateToEndPosition(engine::Ref<rewards::RewardItem> item, float duration, engine::Vector3 end,
                                                                             float* carried) {
    engine::Ref<SlidesAndLaddersSlidesRewardAnimation> self(this);
    rewards::RewardItem* flying = item.Get();
    if (!flying) co_return;
    // The path is fixed once from the item's current place. Each frame computes the position from
    // start and progress, so errors do not add up over frames.
    const engine::Vector3 start = flying->transform()->localPosition();
    // A sideways unit vector pointing towards the target: +1 on x when the target lies to the
    // right, otherwise -1. The bend of the flight is therefore mirrored for chests on the other
    // side.
    const engine::Vector3 direction = start.x < end.x ? engine::Vector3{1.0f, 0.0f, 0.0f} : engine::Vector3{-1.0f, 0.0f, 0.0f};
    const engine::Vector3 path = end - start;
    float elapsed = *carried;
    // A duration of zero skips the loop, so the division below is never reached with it. If the
    // item or the component vanishes in flight, the coroutine ends and leaves the carried time as
    // it was.
    while (elapsed < duration) {
        rewards::RewardItem* now = item.Get();
        if (!now || !self) co_return;
        const float t = elapsed / duration;
        engine::Vector3 position = start + path * Curve(self->toEnd, t);
        // The bend is added on top of the main path. From x 0 to x 100, with toEnd at 0.5,
        // directionCurve at 0.2 and a weight of 30, x becomes 50 + 6 = 56.
        if (self->directionCurve.length() > 0) position = position + direction * (Curve(self->directionCurve, t) * self->directionWeight);
        now->transform()->SetLocalPosition(position);
        if (self->scaleTo.length() > 0) {
            const float s = Curve(self->scaleTo, t);
            now->transform()->SetLocalScale({s, s, s});
        }
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    *carried = elapsed - duration;
}

Fibers::Coroutine SlidesAndLaddersSlidesRewardAnimation::Animate(std::vector<game::ItemAmount> rewards, MapStreaming::MapStreamer* mapStreamer, int,
                                                                 int currentIndex, int chestIndex) {
    engine::Ref<SlidesAndLaddersSlidesRewardAnimation> self(this);
    // The streamer is held by reference as well, because it may go away during the camera moves.
    // Each later use fetches it anew and skips its part if it is gone.
    engine::Ref<MapStreaming::MapStreamer> streamer(mapStreamer);
    SlidesAndLaddersSlidesRewardView* owner = View();
    if (!owner) co_return;
    engine::Ref<SlidesAndLaddersSlidesRewardView> ownerRef(owner);
    owner->StartDimming(kCameraDuration, 0.0f, 0.8f);
    float carried = 0.0f;
    // The fallback wait takes as long as the camera move would, so the rest of the sequence keeps
    // its timing without a streamer.
    if (MapStreaming::MapStreamer* s = streamer.Get()) co_yield s->FocusCameraBetweenTwoLevels(currentIndex, chestIndex, kCameraDuration, {});
    else co_yield WaitSeconds(kCameraDuration, &carried);
    co_yield WaitSeconds(0.4f, &carried);
    if (!self || !ownerRef) co_return;

    // Converted only after the camera has settled, so the result fits the transforms as they stand
    // when the items appear.
    const engine::Vector3 start = self->ToViewLocal(streamer.Get(), ownerRef->RewardsStartPosition());
    for (const game::ItemAmount& reward : rewards)
        if (rewards::RewardItem* item = self->CreateRewardItem(reward, {start.x, start.y})) self->rewardItems.emplace_back(item);

    // Pops up all items together on one clock, which starts with the overshoot of the wait before
    // it. Items destroyed meanwhile are passed over.
    float popped = carried;
    while (popped < kPopDuration) {
        if (!self) co_return;
        const float s = Curve(self->scaleCurve, popped / kPopDuration);
        for (const auto& item : self->rewardItems)
            if (rewards::RewardItem* i = item.Get()) i->transform()->SetLocalScale({s, s, s});
        co_yield nullptr;
        popped += engine::Time::deltaTime();
    }
    carried = popped - kPopDuration;
    co_yield WaitSeconds(0.3f, &carried);
    if (!self || !ownerRef) co_return;

    ownerRef->StartDimming(0.8f, 0.5f, 0.0f);
    engine::Vector3 chest{};
    if (MapStreaming::MapStreamer* s = streamer.Get()) s->TryGetDotPosition(chestIndex, chest);
    const engine::Vector3 endLocal = self->ToViewLocal(streamer.Get(), chest);
    // Replaces the converted depth by the one the items were created with, so the flight stays in
    // a single plane.
    const engine::Vector3 end{endLocal.x, endLocal.y, kItemDepth};
    // A copy: the list may only grow, and the flights go through every item in it.
    const std::vector<engine::Ref<rewards::RewardItem>> items = self->rewardItems;
    for (const auto& item : items) {
        // Each flight is awaited before the next begins, so three items take three times
        // kFlightDuration. The shared carried time stops frame overshoot from adding up, and an
        // item that no longer exists takes no time.
        co_yield self->AnimateToEndPosition(item, kFlightDuration, end, &carried);
        if (!self) co_return;
        // An item is hidden on arrival rather than destroyed, so its entry in rewardItems stays
        // valid.
        if (rewards::RewardItem* arrived = item.Get()) arrived->gameObject()->SetActive(false);
    }
    co_yield WaitSeconds(0.3f, &carried);
    if (MapStreaming::MapStreamer* s = streamer.Get()) co_yield s->FocusCameraOnLevel(currentIndex, kCameraDuration, {});
}

void SlidesAndLaddersSlidesRewardAnimation::PlaySound() {
    const auto& sound = widgets::UISetup::InstanceOrDefault().itemPutIntoInventory;
    sound.Play();
}

// Stops the coroutine together with the component, since Run() works on its members.
SlidesAndLaddersTutorialAnimation::~SlidesAndLaddersTutorialAnimation() { fiber.Terminate(); }

void SlidesAndLaddersTutorialAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using A = SlidesAndLaddersTutorialAnimation;
    registry.RegisterField<A>(className, "labelAnimationDuration", &A::labelAnimationDuration);
    registry.RegisterField<A>(className, "animationDelay", &A::animationDelay);
    registry.RegisterField<A>(className, "fadeScale", &A::fadeScale);
    registry.RegisterField<A>(className, "fadeAlpha", &A::fadeAlpha);
    widgets::RegisterCurveField(registry, className, "labelsAppearAlphaCurve", &A::labelsAppearAlphaCurve);
    widgets::RegisterCurveField(registry, className, "labelsAppearScaleCurve", &A::labelsAppearScaleCurve);
    widgets::RegisterCurveField(registry, className, "labelsAppearMoveCurve", &A::labelsAppearMoveCurve);
    registry.RegisterField(className, "labelShowTimings", [](engine::Component& target, const engine::AssetValue& value) {
        auto* animation = dynamic_cast<A*>(&target);
        const auto* list = value.AsArray();
        if (!animation || !list) return false;
        // Cleared first, so reading the field again replaces the list. An entry that is not a
        // number becomes 0 instead of being dropped, because timings are matched to labels by
        // index.
        animation->labelShowTimings.clear();
        for (const auto& entry : *list) animation->labelShowTimings.push_back(static_cast<float>(entry.AsNumber().value_or(0.0)));
        return true;
    });
    registry.RegisterField(className, "labelsToShow", [](engine::Component& target, const engine::AssetValue& value) {
        auto* animation = dynamic_cast<A*>(&target);
        if (!animation || !value.AsArray()) return false;
        // Only the paths are kept here. Start() resolves them to widgets, when the child objects
        // are looked up.
        animation->labelPaths = MapStreaming::ChildPaths::ReadList(value);
        return true;
    });
    registry.RegisterField(className, "labelMovePositions", [](engine::Component& target, const engine::AssetValue& value) {
        auto* animation = dynamic_cast<A*>(&target);
        if (!animation || !value.AsArray()) return false;
        animation->movePaths = MapStreaming::ChildPaths::ReadList(value);
        return true;
    });
}

void SlidesAndLaddersTutorialAnimation::Start() {
    if (!skeletonAnimation) parts::FillIn(skeletonAnimation, GetComponentInChildren<effects::SkeletonAnimation>(true));
    // A path that finds no widget still adds an empty entry. Labels, timings and move targets
    // share one index, so leaving an entry out would shift the later ones.
    if (labelsToShow.empty())
        for (const std::string& path : labelPaths) labelsToShow.emplace_back(parts::ChildComponent<OmbrelUI::UIWidget>(*this, path));
    if (labelMovePositions.empty())
        for (const std::string& path : movePaths) {
            // An empty path means that this label does not move. It is stored as an empty
            // reference to keep the indices aligned.
            engine::GameObject* target = path.empty() ? nullptr : parts::Child(*this, path);
            labelMovePositions.emplace_back(target ? target->transform() : nullptr);
        }
    fiber.Start(Run());
    // The first step is taken at once, so that Run() can hide the skeleton and the labels without
    // waiting for the first Update().
    fiber.Step();
}

void SlidesAndLaddersTutorialAnimation::Update() {
    if (!fiber.IsTerminated()) fiber.Step();
}

// All labels on one clock: label i starts its appearance once the skeleton's time has reached its
// show timing, so they keep pace with a faster or slower skeleton.
Fibers::Coroutine SlidesAndLaddersTutorialAnimation::Run() {
    // Hides everything, waits for animationDelay, then shows the skeleton and runs the labels
    // until the last one has finished.
    engine::Ref<SlidesAndLaddersTutorialAnimation> self(this);
    if (effects::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->gameObject()->SetActive(false);
    for (const auto& label : labelsToShow)
        if (OmbrelUI::UIWidget* l = label.Get()) l->SetAlpha(0.0f);
    float carried = 0.0f;
    co_yield WaitSeconds(animationDelay, &carried);
    if (!self) co_return;
    effects::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (skeleton) skeleton->gameObject()->SetActive(true);
    // Zero, negative or missing time scales count as 1, because the timings are divided by this
    // value. It is read once, so a later change of speed does not shift the labels.
    const float timeScale = skeleton && skeleton->timeScale > 0.0f ? skeleton->timeScale : 1.0f;

    struct Appearance {
        engine::Ref<OmbrelUI::UIWidget> label;
        float startsAt;
        engine::Vector3 from;
        engine::Ref<engine::Transform> to;
    };
    std::vector<Appearance> appearances;
    for (std::size_t i = 0; i < labelsToShow.size(); ++i) {
        OmbrelUI::UIWidget* label = labelsToShow[i].Get();
        // Skips labels that are gone, while i still counts them, so the remaining labels keep
        // their own timing and target.
        if (!label) continue;
        const float timing = i < labelShowTimings.size() ? labelShowTimings[i] : 0.0f;
        engine::Ref<engine::Transform> to = i < labelMovePositions.size() ? labelMovePositions[i] : engine::Ref<engine::Transform>();
        // The start time is scaled to the skeleton: a timing of 1.5 at time scale 2 gives 0.75
        // seconds. The label's present world position is saved as the fixed start of its move.
        appearances.push_back({labelsToShow[i], timing / timeScale, label->transform()->position(), to});
    }
    const float duration = labelAnimationDuration;
    float elapsed = carried;
    for (;;) {
        if (!self) co_return;
        bool running = false;
        for (const Appearance& a : appearances) {
            OmbrelUI::UIWidget* label = a.label.Get();
            if (!label || elapsed < a.startsAt) {
                // A label still waiting for its start keeps the loop alive, while a destroyed one
                // does not, so the coroutine cannot hang on it.
                running = running || label;
                continue;
            }
            // Progress is capped at 1, so the final pass writes the exact end of each curve before
            // the loop stops. With a start at 0.75, a duration of 0.5 and 1.0 elapsed, t is 0.5. A
            // duration of zero jumps straight to 1.
            const float t = duration > 0.0f ? std::min((elapsed - a.startsAt) / duration, 1.0f) : 1.0f;
            if (t < 1.0f) running = true;
            if (self->fadeScale) {
                const float s = Curve(self->labelsAppearScaleCurve, t);
                label->transform()->SetLocalScale({s, s, s});
            }
            if (self->fadeAlpha) label->SetAlpha(Curve(self->labelsAppearAlphaCurve, t));
            // The target's position is read each frame, so the label also follows a target that
            // moves. Labels without a target stay where they are.
            if (const engine::Transform* target = a.to.Get())
                label->transform()->SetPosition(a.from + (target->position() - a.from) * Curve(self->labelsAppearMoveCurve, t));
        }
        // Tested after the labels were updated, so the frame in which the last one reaches 1 is
        // still applied.
        if (!running) co_return;
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
}

// Passes the request to the map buttons if they are set. The result is null either way, so it does
// not tell whether a view was shown.
std::shared_ptr<OmbrelUI::UIViewState> SlidesAndLaddersMapViewUtility::ShowNoMoreLivesView() {
    if (const auto& buttons = MapStreaming::MapDotServices::Current().featureMapButtons) buttons->ShowNoMoreLivesView();
    return nullptr;
}

// Makes the event's components known to the engine. Those that fill fields from asset data through
// DescribeFields() in this source go through Describe(), the others are registered by class name
// alone.
void RegisterSlidesAndLaddersAnimationComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SlidesAndLaddersRewardAnimation>();
    registry.Register<SlidesAndLaddersRewardInfoGrid>(std::string(SlidesAndLaddersRewardInfoGrid::ClassName));
    registry.Register<SlidesAndLaddersWheelRewardAnimation>(std::string(SlidesAndLaddersWheelRewardAnimation::ClassName));
    registry.Describe<SlidesAndLaddersSlidesRewardAnimation>();
    registry.Describe<SlidesAndLaddersTutorialAnimation>();
    registry.Register<SlidesAndLaddersWheelSounds>(std::string(SlidesAndLaddersWheelSounds::ClassName));
    registry.Register<SlidesAndLaddersMapViewUtility>(std::string(SlidesAndLaddersMapViewUtility::ClassName));
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
