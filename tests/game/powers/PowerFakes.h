// Test doubles for the power patterns: a resolver that records what a pattern marks and queues, and effects with their ports.
#pragma once

#include "tests/game/board/HitFixture.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Component.h"
#include "game/board/pieces/PowerPieces.h"
#include "game/board/turn/IHitResolver.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "game/powers/cats/PowerResolvementHelper.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace powers::testing {

struct Mark {
    int index;
    board::HitCause cause;
    float delay;
};

struct Queued {
    Fibers::Coroutine routine;
    float delay;
};

// Stands in for the turn's resolver of the power piece's hit (current time 0).
class RecordingResolver : public board::IHitResolver {
public:
    void QueueAnimation(Fibers::Coroutine func, float delay) override { animations.push_back({std::move(func), delay}); }
    void MarkForRemoval(float delay, int pointsOverride) override { removals.emplace_back(delay, pointsOverride); }
    void MarkForReplacement(board::PieceId, float) override {}
    bool MarkHit(board::Tile at, board::HitCause cause, float delay) override {
        marks.push_back({at.Index, cause, delay});
        return true;
    }
    board::HitMark Hit() const override { return board::HitMark{nullptr, cause, nullptr, 0.0f}; }
    void QueueEffect(Fibers::Coroutine func, float delay) override { effects.push_back({std::move(func), delay}); }

    // Marks by tile index, then time.
    std::vector<Mark> SortedMarks() const {
        std::vector<Mark> sorted = marks;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Mark& a, const Mark& b) { return std::tie(a.index, a.delay) < std::tie(b.index, b.delay); });
        return sorted;
    }
    std::vector<float> DelaysAt(int index) const {
        std::vector<float> delays;
        for (const Mark& m : SortedMarks())
            if (m.index == index) delays.push_back(m.delay);
        return delays;
    }
    // Runs every queued effect's first step (tile effects do all their work there) and returns
    // the delays in queue order.
    std::vector<float> StepEffectsOnce() {
        std::vector<float> delays;
        for (Queued& q : effects) {
            delays.push_back(q.delay);
            Fibers::Fiber fiber(std::move(q.routine), Fibers::FiberBucket::Manual);
            fiber.Step();
        }
        effects.clear();
        return delays;
    }

    // The cause of the hit being handled.
    board::HitCause cause = board::HitCause::Power;
    std::vector<Mark> marks;
    std::vector<Queued> effects;
    std::vector<Queued> animations;
    std::vector<std::pair<float, int>> removals;
};

class FakeNoteHitEffect : public engine::Component, public INoteHitEffect {
public:
    void SetNoteMeshNodesWorldPositions(std::vector<engine::Vector3> positions) override { nodes = std::move(positions); }
    void SetNumberOfNotes(int count) override { numberOfNotes = count; }
    void SetNoteMeshWidth(float width) override { meshWidth = width; }
    std::vector<engine::Vector3> nodes;
    int numberOfNotes = 0;
    float meshWidth = -1.0f;
};

// The shark reaches a point 0.5 s after the spawn plus 1 s per 1000 units right of its centre.
class FakeFinalPowerHitEffect : public engine::Component, public IFinalPowerHitEffect {
public:
    void SetCenter(engine::Vector3 worldPositionCenter) override { center = worldPositionCenter; }
    float GetDelayFromWorldPos(engine::Vector3 p) const override { return 0.5f + std::fabs(p.x - center.x) / 1000.0f; }
    engine::Vector3 center{-999.0f, -999.0f, -999.0f};
};

// The recording effect pool, whose note and final-power effects carry the port components.
class PowerEffects : public board::hittest::RecordingEffects {
public:
    engine::Transform* SpawnEffect(std::string_view name, engine::Vector3 position, int layer) override {
        engine::Transform* t = RecordingEffects::SpawnEffect(name, position, layer);
        if (name == "NoteHitEffect") lastNotes = t->gameObject()->AddComponent<FakeNoteHitEffect>();
        if (name == "FinalPowerHitEffect") lastShark = t->gameObject()->AddComponent<FakeFinalPowerHitEffect>();
        transforms.push_back(t);
        return t;
    }
    FakeNoteHitEffect* lastNotes = nullptr;
    FakeFinalPowerHitEffect* lastShark = nullptr;
    std::vector<engine::Transform*> transforms;
};

class RecordingSounds : public ISoundPlayer {
public:
    void Play(const board::SoundDefinitionRef& sound) override { played.push_back(sound.asset); }
    std::vector<std::string> played;
};

// The hit tests' pool, which also takes back power pieces that tests stood on the board themselves.
class PowerPool : public board::IPiecePool {
public:
    explicit PowerPool(std::shared_ptr<board::IPiecePool> inner) : inner_(std::move(inner)) {}
    void CreatePrefabPool(const board::PieceInfo& info, int n) override { inner_->CreatePrefabPool(info, n); }
    board::Piece* Spawn(const board::PieceInfo& info) override { return inner_->Spawn(info); }
    void Despawn(board::Piece& instance) override {
        if (dynamic_cast<board::PowerPieceBase*>(&instance)) {
            instance.gameObject()->SetActive(false);
            return;
        }
        inner_->Despawn(instance);
    }

private:
    std::shared_ptr<board::IPiecePool> inner_;
};

// A 12-wide board at tile size 100, the power settings reset around each test.
class PowerFixture : public board::hittest::HitFixture {
protected:
    PowerFixture() {
        board_.SetTileSize(100.0f);
        board_.InitializePool(std::make_shared<PowerPool>(pool_), templates_.MakeDatabase());
        PowerResolvementHelper::Settings().Reset();
    }
    ~PowerFixture() override { PowerResolvementHelper::Settings().Reset(); }

    void UsePowerEffects() { pieces_.effects = powerEffects_; }

    std::shared_ptr<PowerEffects> powerEffects_ = std::make_shared<PowerEffects>();
};

}  // namespace powers::testing
