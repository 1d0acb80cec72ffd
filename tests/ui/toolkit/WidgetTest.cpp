// Widget rebuilds: change flags, the colour-only path, automatic triangles, material hand-over, the late-update queue and UIMath.
#include "ToolkitTestSupport.h"

#include "ui/toolkit/elements/UIMath.h"
#include "ui/toolkit/elements/UIWidget.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;

// One quad per sub-mesh over the element, counting fills and material requests.
class ProbeWidget : public UIWidget {
public:
    // Above 1, OnFill also writes a triangle list for each sub-mesh. At 1 it leaves the list
    // empty, so the triangles the mesh ends up with are the automatic ones.
    int submeshes = 1;
    bool empty = false;
    bool colorsOnly = false;
    int fills = 0;
    // Indices in the order they were asked for. GetMaterials logs before its range check, so a
    // refused index shows up here too.
    std::vector<int> materialRequests;
    std::vector<std::shared_ptr<engine::Material>> materials{std::make_shared<engine::Material>(engine::Shader::Find("A")),
                                                             std::make_shared<engine::Material>(engine::Shader::Find("B"))};

    std::shared_ptr<engine::Material> GetMaterial() override { return materials[0]; }
    // False for an index past the list, with `material` left as the caller passed it.
    bool GetMaterials(int index, std::shared_ptr<engine::Material>& material) override {
        materialRequests.push_back(index);
        if (index >= static_cast<int>(materials.size())) return false;
        material = materials[static_cast<std::size_t>(index)];
        return true;
    }

protected:
    // Corners run top right, bottom right, bottom left, top left, measured from the element's top
    // left corner with y going down to -s.y. The pivot shift comes later, outside this method: for
    // a 40 x 20 element the first corner is written as (40, 0) and reaches the mesh as (20, 10).
    void OnFill(MeshData& data) override {
        ++fills;
        // The fill is counted before this return, so an empty fill still raises `fills`.
        if (empty) return;
        Vector2 s = Size();
        for (int sub = 0; sub < submeshes; ++sub) {
            data.verts.insert(data.verts.end(), {Vector3(s.x, 0), Vector3(s.x, -s.y), Vector3(0, -s.y), Vector3(0, 0)});
            data.colors.insert(data.colors.end(), 4, color);
            data.uvs.insert(data.uvs.end(), {Vector2(1, 1), Vector2(1, 0), Vector2(0, 0), Vector2(0, 1)});
            // Has to follow this quad's own vertices, because the helper takes the last four in
            // the buffer. Called after the loop instead, both sub-meshes would index the second
            // quad.
            if (submeshes > 1) data.AddTrianglesForQuad(sub);
        }
        data.numSubmeshes = submeshes;
    }
    // Returning false makes the widget fall back to a full OnFill. Otherwise the buffer gets one
    // colour per vertex already in the mesh, and positions, uvs and triangles stay as they are.
    bool UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer) override {
        if (!colorsOnly) return false;
        buffer.assign(static_cast<std::size_t>(mesh.vertexCount()), color);
        mesh.SetColors(buffer);
        return true;
    }
};

class WidgetTest : public ToolkitTest {
protected:
    // Centres the element on its own origin: a size of 40 x 20 gives the rect (-20, -10, 40, 20).
    // Without an element `size` has no effect.
    ProbeWidget* MakeWidget(Vector2 size, bool withElement = true) {
        engine::GameObject* go = Make("w");
        if (withElement) go->AddComponent<UIElement>()->SetRectInLocalPos(engine::Rect(-size.x / 2, -size.y / 2, size.x, size.y));
        return go->AddComponent<ProbeWidget>();
    }
};

TEST_F(WidgetTest, CreationFillsCentredQuadWithAutomaticTriangles) {
    ProbeWidget* w = MakeWidget({40, 20});
    // The creation fill ran at size 1 x 1 (before the element had a size); the first frame refills.
    EXPECT_EQ(w->fills, 1);
    w->MarkAsChanged();
    engine.Step();
    auto& mesh = *w->mesh();
    ASSERT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.vertices()[0], Vector3(20, 10, 0));
    EXPECT_EQ(mesh.vertices()[2], Vector3(-20, -10, 0));
    // The fill wrote no indices for its single sub-mesh, so this list was added by the widget.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_FLOAT_EQ(w->transform()->localScale().z, UIWidget::DEFAULT_SCALE_Z);
    EXPECT_EQ(w->renderer()->shadowCastingMode, engine::ShadowCastingMode::Off);
    // The rebuild consumes the flags that MarkAsChanged raised.
    EXPECT_EQ(w->ChangeFlags(), UIChangeFlags::None);
}

TEST_F(WidgetTest, WithoutElementFillsOneByOne) {
    ProbeWidget* w = MakeWidget({}, false);
    EXPECT_EQ(w->Size(), Vector2(1, 1));
    EXPECT_EQ(w->mesh()->vertices()[0], Vector3(0.5f, 0.5f, 0));
    w->SetSize({10, 10});  // ignored without an element
    EXPECT_EQ(w->Size(), Vector2(1, 1));
}

TEST_F(WidgetTest, ColourWritesAndTheColourOnlyPath) {
    ProbeWidget* w = MakeWidget({10, 10});
    // The widget is white already, and writing an equal colour raises no flag, so no rebuild
    // follows.
    w->SetColor(engine::Color::white());
    EXPECT_EQ(w->ChangeFlags(), UIChangeFlags::None);
    w->SetAlpha(0.5f);
    EXPECT_EQ(w->ChangeFlags(), UIChangeFlags::Colors);

    // No colour-only path: a full refill.
    engine.Step();
    // One fill at creation and one here, since the probe still refuses the colour-only path.
    EXPECT_EQ(w->fills, 2);
    EXPECT_FLOAT_EQ(w->mesh()->colors()[0].a, 0.5f);

    w->colorsOnly = true;
    w->SetColor(engine::Color::red());
    engine.Step();
    // The unchanged count proves that OnFill was bypassed, and the last vertex being red shows
    // that the new colours covered the whole quad.
    EXPECT_EQ(w->fills, 2);
    EXPECT_EQ(w->mesh()->colors()[3], engine::Color::red());
    EXPECT_EQ(w->ChangeFlags(), UIChangeFlags::None);

    // A pivot moves every vertex, so all flags go up and not just the colour one. The offset is a
    // fraction of the size: x runs from 0 at the left to -1 at the right, y from 0 at the top to 1
    // at the bottom.
    w->SetPivot(UIPivot::TopLeft);
    EXPECT_EQ(w->ChangeFlags(), UIChangeFlags::All);
    EXPECT_EQ(w->PivotOffset(), Vector2(0, 0));
    w->SetPivot(UIPivot::BottomRight);
    EXPECT_EQ(w->PivotOffset(), Vector2(-1, 1));
}

TEST_F(WidgetTest, MaterialsAreHandedOverOnlyWhenTheSubMeshCountChanges) {
    ProbeWidget* w = MakeWidget({10, 10});
    EXPECT_EQ(w->materialRequests, (std::vector<int>{0}));
    ASSERT_EQ(w->renderer()->sharedMaterials().size(), 1u);

    w->submeshes = 2;
    w->materialRequests.clear();
    w->MarkAsChanged();
    engine.Step();
    // Going from one sub-mesh to two asks for both materials again, including index 0, which the
    // renderer already had.
    EXPECT_EQ(w->materialRequests, (std::vector<int>{0, 1}));
    ASSERT_EQ(w->renderer()->sharedMaterials().size(), 2u);
    EXPECT_EQ(w->renderer()->sharedMaterials()[1], w->materials[1]);
    EXPECT_EQ(w->mesh()->subMeshCount(), 2);
    // The second quad's vertices start at 4, so its indices are those of the first quad plus 4.
    EXPECT_EQ(w->mesh()->GetTriangles(1), (std::vector<int>{4, 5, 6, 6, 7, 4}));

    w->materialRequests.clear();
    w->MarkAsChanged();
    engine.Step();
    // Still two sub-meshes, so the refill leaves the renderer's materials alone. Only
    // MarkMaterialsDirty below forces a new request at an unchanged count.
    EXPECT_TRUE(w->materialRequests.empty());
    w->MarkMaterialsDirty();
    w->MarkAsChanged();
    engine.Step();
    EXPECT_EQ(w->materialRequests, (std::vector<int>{0, 1}));
}

TEST_F(WidgetTest, EmptyFillClearsTheMeshAndKeepsMaterials) {
    ProbeWidget* w = MakeWidget({10, 10});
    w->empty = true;
    w->MarkAsChanged();
    engine.Step();
    EXPECT_EQ(w->mesh()->vertexCount(), 0);
    EXPECT_EQ(w->renderer()->sharedMaterials().size(), 1u);
}

TEST_F(WidgetTest, PostFillHandlersSeeTheBufferBeforeTheMesh) {
    ProbeWidget* w = MakeWidget({10, 10});
    const engine::Subscription onOnPostFill = w->OnPostFill().Subscribe([](MeshData& data) {
        for (auto& v : data.verts) v.y += 100;
    });
    w->MarkAsChanged();
    engine.Step();
    // The top right corner of a centred 10 x 10 quad is (5, 5), and the handler lifts it to 105.
    // The mesh shows the edit because handlers get the buffer by reference before it is copied
    // over.
    EXPECT_EQ(w->mesh()->vertices()[0], Vector3(5, 105, 0));
}

// Queues another widget while it is rebuilt from the queue, as a label does after a font rebuild.
class ChainingWidget : public ProbeWidget {
public:
    UIWidget* next = nullptr;

protected:
    void OnFill(MeshData& data) override {
        ProbeWidget::OnFill(data);
        // The creation fill is the first, so only a later rebuild queues `next`. Clearing it
        // afterwards keeps further rebuilds from queueing the same widget again.
        if (next && fills > 1) {
            UIWidget::MarkAsChangedInLateUpdate(next);
            next = nullptr;
        }
    }
};

TEST_F(WidgetTest, QueuedWidgetsAreRebuiltInTheSameFrameByTheNextPass) {
    ProbeWidget* last = MakeWidget({10, 10});
    auto* first = Make("first")->AddComponent<ChainingWidget>();
    first->next = last;
    // Lets pending work from creation settle, so that `before` counts only fills that came ahead
    // of the queue.
    engine.Step();
    int before = last->fills;
    UIWidget::MarkAsChangedInLateUpdate(first);
    engine.Step();
    EXPECT_EQ(first->fills, 2);
    // `last` was queued while `first` was being rebuilt, yet it is filled within the same Step and
    // exactly once.
    EXPECT_EQ(last->fills, before + 1);
    EXPECT_FALSE(UIWidget::IsQueuedForLateUpdate(last));
}

TEST_F(WidgetTest, DestroyedWidgetLeavesTheQueue) {
    ProbeWidget* w = MakeWidget({10, 10});
    UIWidget::MarkAsChangedInLateUpdate(w);
    engine.DestroyImmediate(w->gameObject());
    EXPECT_FALSE(UIWidget::IsQueuedForLateUpdate(w));
    // Another widget and a full frame run the late update after the removal. Nothing is expected
    // of them beyond getting through without touching the destroyed widget.
    MakeWidget({10, 10});
    engine.Step();
}

TEST(MeshDataTest, QuadHelpers) {
    MeshData data;
    // The position is the quad's centre: 4 x 2 around (10, 10) spans (8, 9) to (12, 11). Vertex 0
    // is the bottom left and vertex 2 the top right. The return value is the index of the first
    // vertex added.
    int base = data.AddQuad({10, 10, 0}, {4, 2}, engine::Rect(0, 0, 1, 1), engine::Color::white());
    EXPECT_EQ(base, 0);
    EXPECT_EQ(data.verts[0], Vector3(8, 9, 0));
    EXPECT_EQ(data.verts[2], Vector3(12, 11, 0));
    EXPECT_EQ(data.uvs[2], Vector2(1, 1));
    EXPECT_EQ(data.indices(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    data.verts.resize(12);
    // Two quads are counted back from the end of the 12 vertices, so they start at 4 and 8, and
    // the first group gets no triangles in sub-mesh 1.
    data.AddTrianglesForQuads(2, 1);
    EXPECT_EQ(data.GetIndices(1), (std::vector<int>{4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8}));
    data.Clear();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.numSubmeshes, 1);
    // A partial group gets no triangles that would point past the vertices.
    data.verts.resize(6);
    // Six vertices hold one whole group of four, which makes six indices. The two left over are
    // skipped.
    data.AddTrisAutomatically();
    EXPECT_EQ(data.indices().size(), 6u);
}

// Quad triangles against the list written one quad at a time: groups that would start before the
// first vertex are left out, and the new indices follow whatever the list held.
TEST(MeshDataTest, QuadTrianglesForEveryCountOfVerticesAndQuads) {
    const auto quad = [](int base) { return std::vector<int>{base, base + 1, base + 2, base + 2, base + 3, base}; };
    struct Case {
        int vertices, amount;
        std::vector<int> expected;
    };
    std::vector<int> lastThreeOfThirteen;
    // Three quads counted back from 13 vertices start at 13 - 12 = 1, then 5 and 9. A fourth would
    // start at -3, which is why asking for nine gives the same list.
    for (int base : {1, 5, 9})
        for (int i : quad(base)) lastThreeOfThirteen.push_back(i);
    const Case cases[] = {
        {0, 1, {}},      {3, 1, {}},      {4, 0, {}},       {4, -2, {}},  {4, 1, quad(0)}, {4, 3, quad(0)}, {7, 1, quad(3)},
        {13, 3, lastThreeOfThirteen}, {13, 9, lastThreeOfThirteen},
    };
    MeshData data;
    for (const Case& c : cases) {
        data.Clear();
        data.verts.resize(static_cast<std::size_t>(c.vertices));
        // Placeholder indices that must survive in front of the new ones, proving that the helper
        // appends.
        data.GetIndices(1) = {7, 7, 7};
        data.AddTrianglesForQuads(c.amount, 1);
        std::vector<int> expected{7, 7, 7};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(data.GetIndices(1), expected) << c.vertices << " vertices, " << c.amount << " quads";
        EXPECT_TRUE(data.indices().empty());
    }
    // Automatic triangles: every whole group of four, and none over a list that already has some.
    const std::pair<int, std::vector<int>> automatic[] = {{0, {}}, {3, {}}, {4, quad(0)}, {11, [&] {
                                                              std::vector<int> all = quad(0);
                                                              for (int i : quad(4)) all.push_back(i);
                                                              return all;
                                                          }()}};
    for (const auto& [vertices, expected] : automatic) {
        data.Clear();
        data.verts.resize(static_cast<std::size_t>(vertices));
        data.AddTrisAutomatically();
        EXPECT_EQ(data.indices(), expected) << vertices << " vertices";
        // A list that already has indices is left alone, so a second call must not double the
        // triangles.
        data.AddTrisAutomatically();
        EXPECT_EQ(data.indices(), expected) << vertices << " vertices, asked twice";
    }
}

TEST(UIMathTest, Conversions) {
    // Pixel rows count from the top and texture coordinates from the bottom: y is 1 - 32 / 64 =
    // 0.5 and the width 32 / 128 = 0.25.
    engine::Rect uv = UIMath::ConvertToTexCoords(engine::Rect(0, 0, 32, 32), 128, 64);
    EXPECT_EQ(uv, engine::Rect(0, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(UIMath::ConvertToPixels(uv, 128, 64, true), engine::Rect(0, 0, 32, 32));
    // A texture without a width cannot be divided by, so the rect comes back unchanged.
    EXPECT_EQ(UIMath::ConvertToTexCoords(engine::Rect(1, 2, 3, 4), 0, 64), engine::Rect(1, 2, 3, 4));
    // Red sits in the highest byte and alpha in the lowest. White sets all 32 bits, which is -1 as
    // a signed integer.
    EXPECT_EQ(UIMath::ColorToInt(engine::Color::white()), -1);
    EXPECT_EQ(UIMath::ColorToInt(engine::Color(1, 0, 0, 1)), static_cast<std::int32_t>(0xFF0000FFu));
    // Only the low 24 bits are written, so the leading 12 is dropped, and short values are padded
    // to six digits.
    EXPECT_EQ(UIMath::DecimalToHex(0x12ABCDEF), "ABCDEF");
    EXPECT_EQ(UIMath::DecimalToHex(10), "00000A");
    // Both letter cases are accepted, and a character that is no hex digit counts as 15.
    const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'c', 12}, {'g', 15}, {' ', 15}};
    for (auto [ch, value] : digits) EXPECT_EQ(UIMath::HexToDecimal(ch), value) << ch;
}

}  // namespace
}  // namespace toolkit_test
