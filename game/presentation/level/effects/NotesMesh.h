// NotesMesh and AnimatingNotesMesh: the textured ribbon between two side splines along which the
// blue power's music notes stream, and the note sprites flowing along it.
#pragma once

#include "game/presentation/level/effects/EffectFields.h"
#include "game/story/spline/Spline2.h"

#include "engine/math/AnimationCurve.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "runtime/util/geometry/MeshBuilder.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace leveleffects {

// Lifetime: a behaviour on its object; it shows its mesh through the object's MeshFilter (added
// when missing) and keeps it until the next build. The drawn part is [position, position + length]
// of the ribbon, as fractions.
class NotesMesh : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "NotesMesh";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr std::array<int, 18> triangles = {0, 4, 1, 4, 5, 1, 1, 5, 2, 5, 6, 2, 2, 6, 3, 6, 7, 3};

    float width = 4.0f;
    float edgeWidth = 4.0f;    // not read by the ribbon
    float startV = 0.0f;       // not read by the ribbon
    float vMultiplier = 0.0f;  // not read by the ribbon
    float startU = 0.0f;
    float endU = 3.005f;
    float segmentEvery = 50.0f;
    engine::AnimationCurve alphaCurve;
    float position = 0.0f;
    float length = 0.0f;
    bool update = false;
    std::vector<PathRef<engine::Transform>> sourcePositions;
    // Nodes in the object's local space; fewer than two fall back to sourcePositions.
    std::vector<engine::Vector3> nodePositions;
    // Called after each rebuild with the two side splines (valid until the next rebuild).
    std::function<void(story::Spline2& left, story::Spline2& right)> MeshUpdated;

    // Builds the side splines from the control points and the ribbon between them; nothing (the
    // mesh left as it is) without two control points.
    void UpdateMesh();
    // The ribbon between two side splines, into the shown mesh. A side of no length or a
    // segmentEvery of 0 or less (which would divide by zero) builds an empty ribbon.
    void BuildRibbon(story::Spline2& left, story::Spline2& right);

    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureMesh();
    runtime::util::MeshBuilder meshBuilder_;
    engine::MeshFilter* meshFilter_ = nullptr;
    std::shared_ptr<engine::Mesh> mesh_;
    story::Spline2 left_, right_;
    std::vector<engine::Vector3> points_;
};

class AnimatingNotesMesh : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "AnimatingNotesMesh";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    struct Note {
        int type = 0;  // index into texCoords
        engine::Vector2 position;  // x along the ribbon, y across it, as fractions
        engine::Vector2 velocity{1.0f, 0.0f};  // not read
        float rotation = 0.0f;  // degrees
    };
    // The four quarters of the note texture, by note type.
    static constexpr std::array<engine::Rect, 4> texCoords = {engine::Rect(0, 0, 0.5f, 0.5f), engine::Rect(0.5f, 0, 0.5f, 0.5f),
                                                              engine::Rect(0.5f, 0.5f, 0.5f, 0.5f), engine::Rect(0, 0.5f, 0.5f, 0.5f)};

    PathRef<NotesMesh> notesMesh;
    float position = 0.0f;
    float length = 0.0f;
    float phase = 0.0f;
    float phaseSpeed = 0.01f;
    int numberOfNotes = 30;
    int numberOfNotesNextToEachOther = 1;
    float noteSize = 30.0f;
    engine::AnimationCurve alphaCurve;

    // Nothing without a ribbon or before its first build; remakes the notes (cosmetic stream) when
    // their count changed, then builds their quads; none while length is 0.0001 or less.
    void UpdateMesh();

    const std::vector<Note>& notes() const { return notes_; }
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen(NotesMesh& ribbon);
    void CreateNotes();
    runtime::util::MeshBuilder meshBuilder_;
    engine::MeshFilter* meshFilter_ = nullptr;
    std::shared_ptr<engine::Mesh> mesh_;
    // The ribbon's side splines of its last build; none before it.
    story::Spline2* left_ = nullptr;
    story::Spline2* right_ = nullptr;
    std::vector<Note> notes_;
};

}  // namespace leveleffects
