// The skeleton runtime: JSON reading and refusals, setup pose and skins, tracks, queues, events by time.
#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {
namespace {

// The text must be well-formed JSON, since the parsed value is used straight after the check. A
// description that parses but is refused comes back as null, with the reason written to error when
// one is given.
std::shared_ptr<const SkeletonData> Read(const std::string& json, std::string* error = nullptr) {
    auto parsed = AssetValue::Parse(json);
    EXPECT_TRUE(parsed) << json;
    return SkeletonData::FromAsset(*parsed, "test", error);
}

// The numbers are picked to be told apart in the tests: the foot ends at (10, 5), the default leg
// is 2 wide and the red one 4. Wave states no duration, the hat slot names no attachment, and red
// is written before default. Changing a value here shifts expectations in most tests below that
// read it.
const char* kWalker = R"({
  "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "x": 10, "rotation": 90}, {"name": "foot", "parent": "hip", "x": 5}],
  "slots": [{"name": "leg", "bone": "foot", "attachment": "leg", "color": "FF000080"}, {"name": "hat", "bone": "hip"}],
  "skins": {"red": {"leg": {"leg": {"width": 4, "height": 2, "x": 1}}}, "default": {"leg": {"leg": {"width": 2, "height": 2}}}},
  "animations": {
    "Walk": {"duration": 1.0, "events": [{"time": 0.0, "name": "Go"}, {"time": 0.25, "name": "Step"}, {"time": 0.75, "name": "Step"}],
             "bones": {"hip": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 2}]}}},
    "Wave": {"events": [{"time": 0.5, "name": "Hi"}]}}})";

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimationDurations) {
    auto data = Read(kWalker);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 3u);
    // Parents are held as indices into the bone list, so the foot points at 1, the hip.
    EXPECT_EQ(data->bones[2].parent, 1);
    // The description lists red first, yet the default skin is expected at the front.
    EXPECT_EQ(data->skins.front()->name, "default");
    EXPECT_FLOAT_EQ(data->FindAnimation("Walk")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("Wave")->duration, 0.5f);  // until its last key
    EXPECT_EQ(data->FindAnimation("walk"), nullptr);                // names compare exactly
    EXPECT_NE(data->FindEvent("Step"), nullptr);
}

TEST(SkeletonData, RefusesBrokenDescriptions) {
    // Each entry is readable JSON with one broken rule, paired with a fragment of the reason
    // expected. Only the fragment is searched for, so the wording around it may change without
    // touching the cases.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "before its parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {R"({"slots": [{"name": "s", "bone": "nope"}]})", "unknown bone"},
        {R"({"animations": {"A": {"events": [{"time": 1, "name": "x"}, {"time": 0.5, "name": "y"}]}}})", "backwards"},
        {R"({"animations": {"A": {"bones": {"ghost": {"translate": []}}}}})", "unknown bone"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "not a number"},
        {R"([1, 2])", "not an object"},
    };
    for (auto& [json, message] : cases) {
        std::string error;
        // A refusal is a null result together with a message; checking both keeps a description
        // from passing here by being refused for some other reason.
        EXPECT_EQ(Read(json, &error), nullptr) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << " -> " << error;
    }
}

// No call to UpdateWorldTransform is made here: a skeleton has its world positions and its default
// attachments as soon as it is constructed.
TEST(Skeleton, SetupPoseWorldPositionsSkinsAndColour) {
    Skeleton skeleton(Read(kWalker));
    Bone* foot = skeleton.FindBone("foot");
    ASSERT_NE(foot, nullptr);
    // The hip sits at (10, 0), and the foot's own offset (5, 0) turned by 90 degrees becomes (0,
    // 5), which gives (10, 5).
    EXPECT_NEAR(foot->worldX, 10.0f, 1e-4f);  // the hip is turned 90 degrees
    EXPECT_NEAR(foot->worldY, 5.0f, 1e-4f);
    Slot* leg = skeleton.FindSlot("leg");
    ASSERT_NE(leg->attachment, nullptr);
    EXPECT_FLOAT_EQ(leg->attachment->width, 2.0f);
    // The last two hex digits of FF000080 are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(leg->color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_TRUE(skeleton.SetSkin("red"));
    // Changing the skin swaps the attachment the slot already shows for the region of the same
    // name in the new skin, so the width goes from 2 to 4.
    EXPECT_FLOAT_EQ(skeleton.FindSlot("leg")->attachment->width, 4.0f);
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.FindSlot("hat")->attachment, nullptr);
    EXPECT_EQ(skeleton.FindSlot("nope"), nullptr);
    skeleton.SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(skeleton.color().r, 0.5f);
}

// World positions are exactly those of the rotation formula, whether the parent is turned or not
// (an unturned one, of either zero, takes no cos and sin).
TEST(Skeleton, WorldPositionsAreTheRotationFormulasBitForBit) {
    // Compares the raw bits, because == on floats takes 0.0 and -0.0 as equal and would let a lost
    // sign through. Copying with memcpy reads them without breaking the aliasing rules.
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // Both zeros stand for the unturned parent. 1e-30 is tiny but not zero, and 360 is a full turn
    // whose float sine is not exactly zero, so neither may be treated as unturned if the bits are
    // to match.
    const float rotations[] = {0.0f, -0.0f, 90.0f, 30.0f, -45.5f, 1e-30f, 360.0f};
    for (float rotation : rotations) {
        SCOPED_TRACE(rotation);
        auto data = std::make_shared<SkeletonData>();
        // The root carries an uneven scale with one negative factor, so its children test scaling
        // and mirroring along with the turn.
        data->bones.push_back(BoneData{"root", -1, -0.0f, 3.0f, rotation, 1.5f, -2.0f});
        data->bones.push_back(BoneData{"arm", 0, -0.0f, 1.0f, 10.0f, 1.0f, 1.0f});  // a zero that keeps its sign
        data->bones.push_back(BoneData{"hand", 1, -0.0f, -1.25f, 0.0f, 1.0f, 1.0f});
        Skeleton skeleton(data);
        skeleton.UpdateWorldTransform();
        // Starts at 1 because the root's parent is -1, which is no index into the list.
        for (std::size_t i = 1; i < skeleton.bones().size(); ++i) {
            const Bone& p = skeleton.bones()[static_cast<std::size_t>(skeleton.bones()[i].parent)];
            const Bone& b = skeleton.bones()[i];
            // The order of the operations matters here: multiplying by pi first and dividing by
            // 180 after rounds differently from using a ready-made pi / 180, and one differing bit
            // fails the test.
            const float radians = p.worldRotation * 3.14159265358979f / 180.0f;
            const float lx = b.x * p.worldScaleX, ly = b.y * p.worldScaleY;
            EXPECT_EQ(bits(b.worldX), bits(p.worldX + lx * std::cos(radians) - ly * std::sin(radians))) << b.data->name;
            EXPECT_EQ(bits(b.worldY), bits(p.worldY + lx * std::sin(radians) + ly * std::cos(radians))) << b.data->name;
        }
    }
}

// A pass after a change to any bone since the last pass, to its own numbers or to its world numbers,
// gives the world numbers of a skeleton made with those own numbers.
TEST(Skeleton, APassAfterAChangeToABoneGivesTheNumbersOfASkeletonMadeSo) {
    const std::vector<BoneData> setup = {{"root", -1, 1.0f, 2.0f, 0.0f, 1.0f, 1.0f},
                                         {"hip", 0, 10.0f, 0.0f, 90.0f, 1.0f, 1.0f},
                                         {"foot", 1, 5.0f, 1.0f, 0.0f, 1.0f, 1.0f}};
    // Takes the bones by value, so each skeleton gets a description of its own and the shared
    // setup stays untouched.
    auto made = [](std::vector<BoneData> bones) {
        auto data = std::make_shared<SkeletonData>();
        data->bones = std::move(bones);
        return data;
    };
    // Each change is written twice, once to the description and once to the live bones, and the
    // two results must agree. The last case leaves the description alone: the pass has to
    // overwrite the 99 written to the foot's worldX with about 10, which is the hip's 11 less the
    // foot's y of 1 turned by 90 degrees.
    const struct {
        const char* change;
        std::function<void(std::vector<BoneData>&)> made;  // the same change, made in the description
        std::function<void(std::vector<Bone>&)> posed;
    } cases[] = {
        {"root moved", [](auto& b) { b[0].x = 7.0f; }, [](auto& b) { b[0].x = 7.0f; }},
        {"hip turned", [](auto& b) { b[1].rotation = 45.0f; }, [](auto& b) { b[1].rotation = 45.0f; }},
        {"hip scaled", [](auto& b) { b[1].scaleY = -2.0f; }, [](auto& b) { b[1].scaleY = -2.0f; }},
        {"foot moved", [](auto& b) { b[2].y = 3.0f; }, [](auto& b) { b[2].y = 3.0f; }},
        {"world numbers written", [](auto&) {}, [](auto& b) { b[2].worldX = 99.0f; b[1].worldRotation = 0.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Skeleton skeleton(made(setup));
        // The pass before the change matters: a pass that skips work for bones at rest must still
        // notice what is written after this one.
        skeleton.UpdateWorldTransform();  // at rest
        c.posed(skeleton.bones());
        skeleton.UpdateWorldTransform();
        std::vector<BoneData> changed = setup;
        c.made(changed);
        // No pass is run on this one; the constructor has already worked out its world numbers.
        const Skeleton expected(made(changed));
        for (std::size_t i = 0; i < setup.size(); ++i) {
            const Bone& b = skeleton.bones()[i];
            const Bone& e = expected.bones()[i];
            // Compares five floats in one go from worldX on, so it relies on the world numbers
            // lying next to each other in Bone. A field added or moved among them changes what is
            // compared. Being bytewise, it also tells -0 from 0.
            EXPECT_EQ(std::memcmp(&b.worldX, &e.worldX, 5 * sizeof(float)), 0)
                << setup[i].name << ": " << b.worldX << " " << b.worldY << " " << b.worldRotation << ", made " << e.worldX << " "
                << e.worldY << " " << e.worldRotation;
        }
    }
}

// Each test gets a fresh skeleton and state over the same walker data, and a log of what the
// recorded entries fired, in order.
class Tracks : public ::testing::Test {
protected:
    void SetUp() override {
        data = Read(kWalker);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
    }
    // One frame as the game runs it: the time moves on first, so that Apply poses the skeleton for
    // the new time.
    void Frame(float dt) {
        state->Update(dt);
        state->Apply(*skeleton);
    }
    // Writes every signal of an entry into one shared list, so the order between events,
    // completions and ends, even across two entries, can be checked at once. An event at 0.25 on
    // the entry tagged w reads w:Step@25.
    void Record(const std::shared_ptr<TrackEntry>& entry, const std::string& tag) {
        subscriptions_ += entry->EventFired().Subscribe([this, tag](TrackEntry&, const SkeletonEvent& e) {
            // The cast truncates; the event times in the walker are whole quarters of a second,
            // which floats hold exactly, so no digit is lost.
            fired.push_back(tag + ":" + e.name() + "@" + std::to_string(static_cast<int>(e.time * 100)));
        });
        subscriptions_ += entry->Complete().Subscribe([this, tag](TrackEntry&) { fired.push_back(tag + ":complete"); });
        subscriptions_ += entry->End().Subscribe([this, tag](TrackEntry&) { fired.push_back(tag + ":end"); });
    }
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> fired;
    // Declared last and so destroyed first: the handlers capture the fixture and write to the list
    // above, which must outlive them.
    engine::Subscriptions subscriptions_;
};

TEST_F(Tracks, LoopingEntryFiresEventsEachCycleInTimeOrderAndPosesBones) {
    auto walk = state->SetAnimation(0, "Walk", true);
    Record(walk, "w");
    Frame(0.0f);
    Frame(0.5f);
    // Halfway through the second the translate key gives 1, which is added to the hip's setup x of
    // 10 instead of replacing it.
    EXPECT_NEAR(skeleton->FindBone("hip")->x, 11.0f, 1e-4f);
    Frame(0.6f);  // past the loop's end: the second cycle's first events too
    // The track time runs from 0.5 to 1.1: it passes the Step at 0.75, the end at 1.0 and the Go
    // that opens the second cycle, but not that cycle's Step at 1.25. The completion comes between
    // the two cycles' events.
    EXPECT_EQ(fired, (std::vector<std::string>{"w:Go@0", "w:Step@25", "w:Step@75", "w:complete", "w:Go@0"}));
    EXPECT_NEAR(walk->AnimationTime(), 0.1f, 1e-4f);

    fired.clear();
    walk->trackTime = 0.2f;  // written back: nothing fires for the jump
    Frame(0.1f);
    // From 0.2 to 0.3 only the Step at 0.25 is passed.
    EXPECT_EQ(fired, (std::vector<std::string>{"w:Step@25"}));
}

TEST_F(Tracks, OnceEntryHoldsItsEndAndQueuedEntriesTakeOverWithTheTimeBeyond) {
    auto wave = state->SetAnimation(0, "Wave", false);
    Record(wave, "a");
    auto walk = state->AddAnimation(0, "Walk", false, 0.0f);  // at the wave's end
    Record(walk, "b");
    // Queuing does not displace the entry that is playing.
    EXPECT_EQ(state->GetCurrent(0), wave);
    Frame(0.4f);
    Frame(0.2f);
    EXPECT_EQ(state->GetCurrent(0), walk);
    // The two frames add up to 0.6 and Wave ends at 0.5, so the 0.1 left over goes to the next
    // entry and is not lost.
    EXPECT_NEAR(walk->trackTime, 0.1f, 1e-5f);
    Frame(5.0f);
    EXPECT_FLOAT_EQ(walk->AnimationTime(), 1.0f);
    // The old entry completes and ends before the new one fires its first event. Walk completes
    // once though 5 more seconds pass, and has no end yet because it still holds the track.
    EXPECT_EQ(fired, (std::vector<std::string>{"a:Hi@50", "a:complete", "a:end", "b:Go@0", "b:Step@25", "b:Step@75", "b:complete"}));

    auto later = state->AddAnimation(1, "Wave", false, 0.3f);  // empty track: starts after the delay
    Frame(0.2f);
    // While an entry waits out its delay its track time is negative: 0.2 into a delay of 0.3
    // leaves it at about -0.1.
    EXPECT_LT(later->trackTime, 0.0f);
    state->ClearTrack(0);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(fired.back(), "b:end");
    // An unknown animation name gives a null entry from both calls, so callers must check before
    // using the result.
    EXPECT_EQ(state->SetAnimation(0, "Nope", true), nullptr);
    EXPECT_EQ(state->AddAnimation(0, "Nope", true, 0), nullptr);
}

TEST(SkeletonRenderer, LoadsItsDataAssetAndBuildsOneQuadPerShownRegion) {
    Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    GameObject* go = engine.CreateGameObject("Frog");
    // The object stays inactive until the asset name is set, because activation is what loads the
    // skeleton; the same order is kept in the tests below.
    go->SetActive(false);
    auto* renderer = go->AddComponent<SkeletonRenderer>();
    renderer->skeletonDataAsset = "Skeletons/Frog";
    go->SetActive(true);
    ASSERT_TRUE(renderer->valid());
    engine.Step();
    EXPECT_EQ(renderer->mesh().builds, 1);
    // Four vertices for each region shown, so two regions.
    EXPECT_EQ(renderer->mesh().vertices.size(), 8u);
    EXPECT_EQ(renderer->mesh().vertices[0], Vector3(30, 45, 0));  // top-right of the frog, on its bone

    GameObject* broken = engine.CreateGameObject("Broken");
    broken->SetActive(false);
    broken->AddComponent<SkeletonRenderer>()->skeletonDataAsset = "Skeletons/Missing";
    std::size_t errors = engine.console().count(LogType::Error);
    broken->SetActive(true);
    EXPECT_FALSE(broken->GetComponent<SkeletonRenderer>()->valid());
    // The failed load is reported once in the console, on activation, and leaves the renderer
    // invalid.
    EXPECT_EQ(engine.console().count(LogType::Error), errors + 1);
    engine.Step();  // an invalid renderer draws nothing and does not fail
}

// A renderer beside the skeleton draws its quads in their colours: here the half-clear red leg,
// 4 x 2, moved onto the middle of a camera that shows 8 x 8 units over 8 x 8 pixels.
TEST(SkeletonRenderer, ARendererBesideItDrawsTheQuadsInTheirColours) {
    Engine engine;
    engine.screen().SetResolution(8, 8);
    GameObject* camera = engine.CreateGameObject("Camera");
    auto* lens = camera->AddComponent<Camera>();
    lens->orthographic = true;
    // The size is half the view's height, so 4 shows 8 units, one for each pixel of the 8 x 8
    // screen.
    lens->orthographicSize = 4.0f;
    lens->backgroundColor = Color::black();
    camera->transform()->SetPosition({0, 0, -10});
    GameObject* go = engine.CreateGameObject("Walker");
    go->SetActive(false);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    auto* skeleton = go->AddComponent<SkeletonRenderer>();
    skeleton->SetSkeletonData(Read(kWalker));
    skeleton->initialSkinName = "red";
    go->SetActive(true);
    // The quad has to be built once before its centre can be read from the vertices.
    engine.Step();
    ASSERT_EQ(skeleton->mesh().vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners of the quad, so half their sum is its centre. The
    // object still stands at the origin here, so moving it by the negated centre puts the leg in
    // the middle of the view.
    const Vector3 centre = (skeleton->mesh().vertices[0] + skeleton->mesh().vertices[2]) * 0.5f;
    go->transform()->SetPosition(Vector3{} - centre);
    engine.Step();

    const Mesh* mesh = go->GetComponent<MeshFilter>()->sharedMesh().get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices(), skeleton->mesh().vertices);
    // The two triangles share the diagonal from 0 to 2.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    ASSERT_NE(go->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial()->shader()->renderQueue(), Shader::kTransparentQueue);
    const auto frame = SoftwareRasterizer::DrawFrame(engine);
    const Color32 inside = frame->GetPixel(4, 4);
    // Red at an alpha of 128 over black comes out near 128, so the bound is well below 255.
    EXPECT_GT(inside.r, 100);
    EXPECT_LT(inside.g, 20);
    EXPECT_EQ(frame->GetPixel(0, 7), Color32(0, 0, 0, 255)) << "nothing drawn away from the leg";

    // Without a renderer the skeleton keeps its quads to itself.
    GameObject* bare = engine.CreateGameObject("Bare");
    bare->SetActive(false);
    bare->AddComponent<MeshFilter>();
    bare->AddComponent<SkeletonRenderer>()->SetSkeletonData(Read(kWalker));
    bare->SetActive(true);
    engine.Step();
    // The filter alone is not enough to be given a mesh; a MeshRenderer has to be there as well.
    EXPECT_EQ(bare->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
}

}  // namespace
// A pose that stays as it was leaves the mesh built once; a moved bone, a new colour or a filter
// mesh put in its place by someone else builds it again.
TEST(SkeletonRenderer, RebuildsItsMeshOnlyWhenThePoseOrTheFilterMeshChanged) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("Walker");
    go->SetActive(false);
    auto* filter = go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    auto* skeleton = go->AddComponent<SkeletonRenderer>();
    skeleton->SetSkeletonData(Read(kWalker));
    skeleton->initialSkinName = "red";
    go->SetActive(true);
    engine.StepFrames(3);
    EXPECT_EQ(skeleton->mesh().builds, 1) << "a skeleton at rest";

    // Writes the world number itself and runs no pass after it: the quads are built from the
    // bones' world numbers as they stand.
    skeleton->skeleton()->bones()[2].worldX += 1.0f;
    engine.Step();
    EXPECT_EQ(skeleton->mesh().builds, 2);
    EXPECT_EQ(filter->sharedMesh()->vertices(), skeleton->mesh().vertices);

    // Only the tint changes here, so the positions stay the same and the colours alone must cause
    // the build.
    skeleton->skeleton()->SetColor(Color(1, 1, 1, 0.5f));
    engine.Step();
    EXPECT_EQ(skeleton->mesh().builds, 3);
    EXPECT_EQ(filter->sharedMesh()->colors(), skeleton->mesh().colors);

    // The pose has not changed since the last build, so this build comes from the swapped mesh
    // alone.
    filter->SetSharedMesh(std::make_shared<Mesh>());
    engine.Step();
    EXPECT_EQ(skeleton->mesh().builds, 4);
    EXPECT_EQ(filter->sharedMesh()->vertices(), skeleton->mesh().vertices) << "the new mesh is filled";
}

// A filter and a renderer put beside a skeleton already built get its quads at the next frame; a
// filter alone is left empty.
TEST(SkeletonRenderer, FillsAFilterAndRendererAddedAfterItsFirstBuild) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("Walker");
    go->SetActive(false);
    auto* skeleton = go->AddComponent<SkeletonRenderer>();
    skeleton->SetSkeletonData(Read(kWalker));
    go->SetActive(true);
    engine.StepFrames(2);
    // With no filter to fill, the quads are still built and kept in the component, ready for one
    // that comes later.
    ASSERT_EQ(skeleton->mesh().builds, 1);

    auto* filter = go->AddComponent<MeshFilter>();
    engine.Step();
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    go->AddComponent<MeshRenderer>();
    engine.Step();
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->vertices(), skeleton->mesh().vertices);
    EXPECT_EQ(filter->sharedMesh()->colors(), skeleton->mesh().colors);

    // The filter filled goes and another takes its place: the new one is filled.
    Object::DestroyImmediate(filter);
    // A frame runs with the filter gone and none in its place, which the skeleton has to get
    // through before the new one arrives.
    engine.Step();
    auto* replacement = go->AddComponent<MeshFilter>();
    engine.Step();
    ASSERT_NE(replacement->sharedMesh(), nullptr);
    EXPECT_EQ(replacement->sharedMesh()->vertices(), skeleton->mesh().vertices);
}

// Animations that fire no event of their own: their completions and poses, as frames pass one or
// many cycles, and a handler that replaces its entry while the entry still has completions due.
TEST(AnimationState, TimeOnlyAndTranslateOnlyAnimationsCompleteAndPoseByTime) {
    const char* json = R"({
      "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "x": 10}],
      "animations": {"Hold": {"duration": 0.5},
                     "Slide": {"bones": {"hip": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 4}]}}}}})";
    const auto data = Read(json);
    ASSERT_TRUE(data);
    struct Case {
        const char* what;
        const char* animation;
        bool loop;
        std::vector<float> frames;
        int completions;
        float hipX;
    };
    // In the third case 0.2 + 100 = 100.2 seconds of a 0.5 second loop passes 200 ends, and each
    // must be counted though they fall in one frame. In the sixth, 1.75 is one end and 0.75 of the
    // next cycle, so the hip is at 10 + 0.75 * 4 = 13.
    const Case cases[] = {
        {"a loop within its first cycle", "Hold", true, {0.2f, 0.2f}, 0, 10.0f},
        {"a loop past one end", "Hold", true, {0.2f, 0.2f, 0.2f}, 1, 10.0f},
        {"a loop many ends in one frame", "Hold", true, {0.2f, 100.0f}, 200, 10.0f},
        {"a once entry completes once", "Hold", false, {0.3f, 0.3f, 0.3f}, 1, 10.0f},
        {"a moving loop in its first cycle", "Slide", true, {0.25f}, 0, 11.0f},
        {"a moving loop in a later cycle", "Slide", true, {0.5f, 1.25f}, 1, 13.0f},
        {"a moving once entry held at its end", "Slide", false, {0.5f, 1.25f}, 1, 14.0f},
    };
    for (const Case& c : cases) {
        Skeleton skeleton(data);
        AnimationState state(data);
        auto entry = state.SetAnimation(0, c.animation, c.loop);
        ASSERT_TRUE(entry) << c.what;
        int completions = 0;
        Subscription counting = entry->Complete().Subscribe([&](TrackEntry&) { ++completions; });
        for (float dt : c.frames) {
            state.Update(dt);
            state.Apply(skeleton);
        }
        EXPECT_EQ(completions, c.completions) << c.what;
        EXPECT_NEAR(skeleton.FindBone("hip")->x, c.hipX, 1e-4f) << c.what;
    }

    // A loop's next end, as an earlier frame found it, bounds later frames only: a track time
    // written back, or another animation given to the entry, brings ends sooner.
    struct Step {
        float dt;
        float writtenTime = -1.0f;        // written before the frame when not negative
        const char* animation = nullptr;  // given to the entry before the frame
    };
    // In the first, the time reaches 0.6 for one end and then 0.9; written back to 0.25, the last
    // frame goes to 0.55 and passes 0.5 again, which waiting for the end at 1.0 would miss. In the
    // second, the entry is at 0.4 when its one second animation becomes one of half a second, so
    // 0.6 is past an end.
    const struct {
        const char* what;
        const char* animation;
        std::vector<Step> steps;
        int completions;
    } changed[] = {
        {"a loop's time written back", "Hold", {{0.2f}, {0.2f}, {0.2f}, {0.3f}, {0.25f, 0.3f}}, 2},
        {"a loop given a shorter animation", "Slide", {{0.2f}, {0.2f}, {0.2f, -1.0f, "Hold"}}, 1},
    };
    for (const auto& c : changed) {
        Skeleton skeleton(data);
        AnimationState state(data);
        auto entry = state.SetAnimation(0, c.animation, true);
        int completions = 0;
        Subscription counting = entry->Complete().Subscribe([&](TrackEntry&) { ++completions; });
        for (const Step& step : c.steps) {
            // Both writes come before Update, so the frame already runs from the new time and with
            // the new animation.
            if (step.writtenTime >= 0.0f) entry->trackTime = step.writtenTime;
            if (step.animation) entry->animation = data->FindAnimation(step.animation);
            state.Update(step.dt);
            state.Apply(skeleton);
        }
        EXPECT_EQ(completions, c.completions) << c.what;
    }

    AnimationState state(data);
    Skeleton skeleton(data);
    // Held weakly, so that the test itself does not keep the entry alive and can see when the
    // state lets go of it.
    std::weak_ptr<TrackEntry> hold = state.SetAnimation(0, "Hold", true);
    int completions = 0;
    Subscription replacing = hold.lock()->Complete().Subscribe([&](TrackEntry&) {
        // Replaces the entry only on the first completion, from inside its own signal. The entry
        // must survive until the rest of its signals have run.
        if (++completions == 1) state.SetAnimation(0, "Slide", true);
    });
    state.Update(1.2f);  // two ends passed at once
    state.Apply(skeleton);
    EXPECT_EQ(completions, 2) << "the replaced entry still fires what was due";
    EXPECT_TRUE(hold.expired()) << "and is let go after";
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "Slide");
}

// The mesh rebuilds exactly when the quads change, whatever numbers changed under them, and what it
// holds is what a first build of the same pose gives.
TEST(SkeletonRenderer, KeepsItsMeshOnlyWhileThePoseGivesTheSameQuads) {
    Engine engine;
    const auto data = Read(kWalker);
    GameObject* go = engine.CreateGameObject("Walker");
    go->SetActive(false);
    auto* skeleton = go->AddComponent<SkeletonRenderer>();
    skeleton->SetSkeletonData(data);
    skeleton->initialSkinName = "red";
    go->SetActive(true);
    engine.StepFrames(2);
    ASSERT_EQ(skeleton->mesh().builds, 1);
    // These refer into the live pose, and the cases below write through them, so its slots must
    // not be reallocated while the cases run.
    Skeleton& pose = *skeleton->skeleton();
    Slot& leg = *pose.FindSlot("leg");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool rebuilds;
    };
    // The cases run in order on one pose and build on each other. The tint without red stays from
    // the fifth on, so the leg's red, multiplied by 0, changes nothing in the next case. The
    // root's shift moves no other bone, because no pass carries it down.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the leg's bone moved", [&] { pose.FindBone("foot")->worldY += 0.5f; }, true},
        {"a bone no region hangs on", [&] { pose.FindBone("root")->worldX += 3.0f; }, false},
        {"the leg's colour", [&] { leg.color.g = 0.25f; }, true},
        {"the skeleton's tint, red gone", [&] { pose.SetColor(Color(0, 1, 1, 1)); }, true},
        {"the leg's red under a tint of no red", [&] { leg.color.r = 0.5f; }, false},
        {"the hat slot, which shows nothing", [&] { pose.FindSlot("hat")->color = Color::black(); }, false},
        {"the leg hidden", [&] { leg.attachment = nullptr; }, true},
        {"the leg shown again", [&] { leg.attachment = pose.GetAttachment(0, "leg"); }, true},
        {"the leg shown by another region, of other numbers", [&] { leg.attachment = pose.data().DefaultSkin()->Find(0, "leg"); }, true},
    };
    for (const Case& c : cases) {
        const int before = skeleton->mesh().builds;
        c.change();
        engine.Step();
        EXPECT_EQ(skeleton->mesh().builds, before + (c.rebuilds ? 1 : 0)) << c.what;

        // A second renderer given the same pose makes its first build, which shows what the kept
        // or rebuilt mesh should hold. This catches a mesh that was wrongly kept as well as one
        // rebuilt wrongly.
        GameObject* twinObject = engine.CreateGameObject("Twin");
        twinObject->SetActive(false);
        auto* twin = twinObject->AddComponent<SkeletonRenderer>();
        twin->SetSkeletonData(data);
        twinObject->SetActive(true);
        // Bones, slots and tint together are all that the quads depend on here. The slots bring
        // their attachments along, so the twin needs no skin set.
        twin->skeleton()->bones() = pose.bones();
        twin->skeleton()->slots() = pose.slots();
        twin->skeleton()->SetColor(pose.color());
        // Called directly, so the twin is built from the copied pose without stepping the engine.
        twin->LateUpdateMesh();
        // Stops the test on a mismatch, since the loop below indexes both meshes by one count.
        // With the leg hidden the count is 0 and the loop compares nothing.
        ASSERT_EQ(twin->mesh().vertices.size(), skeleton->mesh().vertices.size()) << c.what;
        for (std::size_t i = 0; i < twin->mesh().vertices.size(); ++i) {
            EXPECT_EQ(std::memcmp(&twin->mesh().vertices[i], &skeleton->mesh().vertices[i], sizeof(Vector3)), 0) << c.what;
            EXPECT_EQ(std::memcmp(&twin->mesh().colors[i], &skeleton->mesh().colors[i], sizeof(Color)), 0) << c.what;
        }
        Object::Destroy(twinObject);
    }
}

}  // namespace engine
