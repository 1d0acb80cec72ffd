// The note ribbon's build and the notes flowing along it.
#include "game/presentation/level/effects/NotesMesh.h"

#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/IRandom.h"

#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace leveleffects {

using engine::Vector2;
using engine::Vector3;

namespace {

// Builds a ribbon along a path and lays drifting notes between its two edges. NotesMesh offsets
// the path's points to both sides, fits a spline through each side, fills its mesh from the drawn
// window and passes the splines to its MeshUpdated listener. AnimatingNotesMesh is that listener:
// it keeps pointers to the splines and places its notes at the same fraction of both. The ribbon
// therefore has to build once before any note can appear. Both classes refill one mesh of their
// own, which their filter shares.
engine::MeshFilter* FilterOf(engine::GameObject& object) {
    engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
    return filter ? filter : object.AddComponent<engine::MeshFilter>();
}

// Directions shorter than this count as none.
constexpr float kTinyDirection = 1e-5f;

// Lets coincident points through without dividing by zero; a zero direction then adds nothing to
// the average at a bend.
Vector2 UnitOrZero(Vector2 v) {
    const float m = v.magnitude();
    return m < kTinyDirection ? Vector2::zero() : Vector2(v.x / m, v.y / m);
}

}  // namespace

void NotesMesh::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "width", &NotesMesh::width);
    registry.RegisterField(className, "edgeWidth", &NotesMesh::edgeWidth);
    registry.RegisterField(className, "startV", &NotesMesh::startV);
    registry.RegisterField(className, "vMultiplier", &NotesMesh::vMultiplier);
    registry.RegisterField(className, "startU", &NotesMesh::startU);
    registry.RegisterField(className, "endU", &NotesMesh::endU);
    registry.RegisterField(className, "segmentEvery", &NotesMesh::segmentEvery);
    RegisterCurve(registry, className, "alphaCurve", &NotesMesh::alphaCurve);
    registry.RegisterField(className, "position", &NotesMesh::position);
    registry.RegisterField(className, "length", &NotesMesh::length);
    registry.RegisterField(className, "update", &NotesMesh::update);
    RegisterPaths(registry, className, "sourcePositions", &NotesMesh::sourcePositions);
}

void NotesMesh::Awake() { EnsureMesh(); }

void NotesMesh::EnsureMesh() {
    if (!mesh_) mesh_ = std::make_shared<engine::Mesh>();
    // The filter is looked up and given the mesh once; later builds refill the same mesh object.
    // BuildRibbon calls this too, so a build doesn't depend on Awake having run.
    if (!meshFilter_ && gameObject()) {
        meshFilter_ = FilterOf(*gameObject());
        meshFilter_->SetSharedMesh(mesh_);
    }
}

void NotesMesh::Update() {
    if (update) UpdateMesh();
}

void NotesMesh::UpdateMesh() {
    points_.clear();
    // Two or more nodePositions take precedence and count as local already; otherwise the source
    // transforms are used, converted from world to local space.
    if (nodePositions.size() >= 2) {
        points_.assign(nodePositions.begin(), nodePositions.end());
    } else {
        engine::Transform* self = transform();
        for (auto& source : sourcePositions)
            if (engine::Transform* t = source.Get(self)) points_.push_back(self ? self->InverseTransformPoint(t->position()) : t->position());
        // A path needs two points. With fewer, the last mesh and splines stay as they were and the
        // listener isn't called.
        if (points_.size() < 2) return;
    }
    left_.Nodes.clear();
    right_.Nodes.clear();
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 p(points_[i].x, points_[i].y);
        Vector2 d;
        if (i == 0) d = Vector2(points_[1].x - p.x, points_[1].y - p.y);
        else if (i == n - 1) d = Vector2(p.x - points_[i - 1].x, p.y - points_[i - 1].y);
        else {
            const Vector2 in = UnitOrZero(Vector2(p.x - points_[i - 1].x, p.y - points_[i - 1].y));
            const Vector2 out = UnitOrZero(Vector2(points_[i + 1].x - p.x, points_[i + 1].y - p.y));
            // The mean of the incoming and outgoing directions, each of unit length so that a long
            // segment doesn't outweigh a short one: (1, 0) and (0, 1) give about (0.71, 0.71).
            // Where the path doubles straight back they cancel to zero, and both edges meet at the
            // point.
            d = UnitOrZero(Vector2(in.x + out.x, in.y + out.y));
        }
        const float m = d.magnitude();
        // The direction turned a quarter clockwise: going up, (0, 1) gives (1, 0), so left_ lies
        // at x + width and right_ at x − width. The ribbon thus measures twice width across.
        const Vector2 normal = m > 0.0f ? Vector2(d.y / m, -d.x / m) : Vector2::zero();
        left_.Nodes.push_back(Vector2(p.x + normal.x * width, p.y + normal.y * width));
        right_.Nodes.push_back(Vector2(p.x - normal.x * width, p.y - normal.y * width));
    }
    // The nodes were replaced directly, so the splines are marked dirty before they are
    // recalculated.
    left_.MakeDirty();
    right_.MakeDirty();
    left_.CalculateSpline();
    right_.CalculateSpline();
    BuildRibbon(left_, right_);
    if (MeshUpdated) MeshUpdated(left_, right_);
}

void NotesMesh::BuildRibbon(story::Spline2& left, story::Spline2& right) {
    EnsureMesh();
    meshBuilder_.Clear();
    const float leftLength = left.FullLength();
    const float rightLength = right.FullLength();
    // Guards the divisions below by segmentEvery and by leftLength.
    const bool measurable = leftLength > 0.0f && rightLength > 0.0f && segmentEvery > 0.0f;
    const float l = length;
    // The longer side sets the row count, so neither side is stepped more coarsely than
    // segmentEvery. Sides of 100 and 120 with length 0.5 and segmentEvery 25 give 60 / 25 = 2.4,
    // so 3 segments.
    const float rows = measurable ? std::ceil(std::max(leftLength * l, rightLength * l) / segmentEvery) : 0.0f;
    // A drawn length that is no number, or absurdly long, builds nothing rather than overflowing.
    const int count = rows >= 1.0f && rows < 1e6f ? static_cast<int>(rows) : 0;
    if (count >= 1) {
        const float step = leftLength * l / static_cast<float>(count);
        const float sideRatio = rightLength / leftLength;
        for (int i = 0; i <= count; ++i) {
            // Distance along the left side, from position to position + length as fractions of it.
            // The right side gets the same fraction through sideRatio: in the example above the
            // left steps by 16.7 and the right by 20.
            const float s = step * static_cast<float>(i) + leftLength * position;
            const Vector2 a = left.Evaluate(s);
            const Vector2 b = right.Evaluate(s * sideRatio);
            // The curve runs over the drawn window, not the whole path, so its fade travels with
            // the ribbon.
            const float m = alphaCurve.length() > 0 ? alphaCurve.Evaluate(static_cast<float>(i) / static_cast<float>(count)) : 1.0f;
            const float v = static_cast<float>(i);
            // Four vertices per row, two at each edge; the triangle offset of 4 * i relies on this
            // count and order.
            meshBuilder_.vertices.insert(meshBuilder_.vertices.end(), {Vector3(a.x, a.y, 0), Vector3(a.x, a.y, 0), Vector3(b.x, b.y, 0), Vector3(b.x, b.y, 0)});
            meshBuilder_.colors.insert(meshBuilder_.colors.end(), {engine::Color(1, 1, 1, 0), engine::Color(1, 1, 1, m),
                                                                   engine::Color(1, 1, 1, m), engine::Color(1, 1, 1, 0)});
            meshBuilder_.uvs.insert(meshBuilder_.uvs.end(), {Vector2(startU, v), Vector2(startU, v), Vector2(endU, v), Vector2(endU, v)});
            // Triangles join a row to the next one, so the last row adds none.
            if (i < count)
                for (int index : triangles) meshBuilder_.triangles.push_back(index + 4 * i);
        }
    }
    // Reached with no rows as well, so a length of 0 empties the mesh instead of leaving the last
    // ribbon on screen.
    mesh_->Clear();
    meshBuilder_.ApplyToMesh(*mesh_);
}

void AnimatingNotesMesh::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterPath(registry, className, "notesMesh", &AnimatingNotesMesh::notesMesh);
    registry.RegisterField(className, "position", &AnimatingNotesMesh::position);
    registry.RegisterField(className, "length", &AnimatingNotesMesh::length);
    registry.RegisterField(className, "phase", &AnimatingNotesMesh::phase);
    registry.RegisterField(className, "phaseSpeed", &AnimatingNotesMesh::phaseSpeed);
    registry.RegisterField(className, "numberOfNotes", &AnimatingNotesMesh::numberOfNotes);
    registry.RegisterField(className, "numberOfNotesNextToEachOther", &AnimatingNotesMesh::numberOfNotesNextToEachOther);
    registry.RegisterField(className, "noteSize", &AnimatingNotesMesh::noteSize);
    RegisterCurve(registry, className, "alphaCurve", &AnimatingNotesMesh::alphaCurve);
}

void AnimatingNotesMesh::Awake() {
    mesh_ = std::make_shared<engine::Mesh>();
    if (gameObject()) {
        meshFilter_ = FilterOf(*gameObject());
        meshFilter_->SetSharedMesh(mesh_);
    }
    if (NotesMesh* ribbon = notesMesh.Get(transform())) Listen(*ribbon);
    // Nothing is drawn until someone sets a length, whatever the field held before.
    length = 0.0f;
}

void AnimatingNotesMesh::OnDestroy() {
    // The filter is cleared only if it still shows this mesh, so one assigned by others stays.
    // With mesh_ gone, UpdateMesh returns at once.
    if (meshFilter_ && meshFilter_->sharedMesh() == mesh_) meshFilter_->SetSharedMesh(nullptr);
    mesh_.reset();
}

void AnimatingNotesMesh::Update() {
    UpdateMesh();
    phase += phaseSpeed * engine::Time::deltaTime();
}

// Assigning replaces the ribbon's former listener, so calling this on every update doesn't pile up
// callbacks, and a ribbon reports to one listener at a time.
void AnimatingNotesMesh::Listen(NotesMesh& ribbon) {
    ribbon.MeshUpdated = [this](story::Spline2& left, story::Spline2& right) {
        left_ = &left;
        right_ = &right;
    };
}

void AnimatingNotesMesh::CreateNotes() {
    notes_.clear();
    const int across = std::max(numberOfNotesNextToEachOther, 0);
    if (numberOfNotes <= 0 || across == 0) return;
    VantrelModules::Random::IRandom& random = LevelEffectsContext::Cosmetic();
    notes_.reserve(static_cast<std::size_t>(numberOfNotes) * static_cast<std::size_t>(across));
    const float count = static_cast<float>(numberOfNotes);
    for (int i = 0; i < numberOfNotes; ++i) {
        for (int j = 0; j < across; ++j) {
            Note& note = notes_.emplace_back();
            note.type = random.Range(0, 4);
            // The jitter is at most a quarter of the spacing, so neighbouring rows can't swap:
            // with 4 rows, i = 1 lands between 0.1875 and 0.3125. The first row may fall below 0,
            // which UpdateMesh wraps.
            note.position.x = static_cast<float>(i) / count + random.RangeFloat(-0.25f / count, 0.25f / count);
            // Centres each note in its lane: two across sit at 0.25 and 0.75.
            note.position.y = (static_cast<float>(j) + 0.5f) / static_cast<float>(across);
            note.rotation = random.RangeFloat(-30.0f, 30.0f);
        }
    }
}

void AnimatingNotesMesh::UpdateMesh() {
    NotesMesh* ribbon = notesMesh.Get(transform());
    if (!ribbon || !mesh_) return;
    Listen(*ribbon);
    if (!left_ || !right_) return;
    // Multiplied in 64 bits, so large counts can't overflow. Notes are drawn anew only when the
    // total changes; otherwise each keeps its type, place and tilt from frame to frame.
    const long long wanted = static_cast<long long>(std::max(numberOfNotes, 0)) * std::max(numberOfNotesNextToEachOther, 0);
    if (static_cast<long long>(notes_.size()) != wanted) CreateNotes();
    meshBuilder_.Clear();
    // Also keeps the division by length below away from zero; a shorter window leaves the mesh
    // empty.
    if (length > 0.0001f) {
        const float leftLength = left_->FullLength();
        const float rightLength = right_->FullLength();
        for (const Note& note : notes_) {
            float a = note.position.x + phase * 0.1f;
            // Wraps into the path, so notes leaving the end return at the start: 0.9 with phase 4
            // gives 1.3, then 0.3. A phase of 10 is one full lap.
            a -= std::floor(a);
            const Vector2 p = left_->Evaluate(a * leftLength);
            const Vector2 q = right_->Evaluate(a * rightLength);
            const float across = engine::Mathf::Clamp01(note.position.y);
            const Vector3 centre(p.x + (q.x - p.x) * across, p.y + (q.y - p.y) * across, 0.0f);
            const engine::Matrix4x4 world = engine::Matrix4x4::TRS(centre, engine::Quaternion::Euler(Vector3(0, 0, note.rotation)),
                                                                   Vector3(noteSize, noteSize, noteSize));
            // The note's place within the window: a = 0.5 with position 0.25 and length 0.5 gives
            // 0.5. Notes outside fall below 0 or above 1, so the curve's ends decide whether they
            // show; without a curve every note is opaque.
            const float alpha = alphaCurve.length() > 0 ? alphaCurve.Evaluate((a - position) / length) : 1.0f;
            // The mask keeps the index within 0..3.
            meshBuilder_.AddQuad(world, Vector2(0.5f, 0.5f), texCoords[static_cast<std::size_t>(note.type & 3)],
                                 engine::Color(1, 1, 1, alpha), false);
        }
    }
    mesh_->Clear();
    meshBuilder_.ApplyToMesh(*mesh_);
}

}  // namespace leveleffects
