// Power pieces: which hits fire them, the pattern each fires, chains that fire once, and the combo ball's look.
#include "tests/game/powers/PowerFakes.h"

#include "engine/scene/TemplateAssets.h"
#include "game/board/pieces/ISkeletonLoop.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/pieces/PowerPieces.h"
#include "game/powers/cats/PowerCombinationLogic.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace board {
namespace {

using powers::PowerColor;
using powers::PowerCombination;
using powers::testing::Mark;
using powers::testing::PowerFixture;
using powers::testing::RecordingResolver;

// Counts its firings.
template <class Base>
class Counting : public Base {
public:
    // Counts calls that reach the trigger itself, not hits on the piece. The base still fires its
    // full pattern, so a counted piece behaves in a chain like a plain one.
    void TriggerPower(const Tile& origin, IHitResolver& resolver) override {
        ++triggers;
        Base::TriggerPower(origin, resolver);
    }
    int triggers = 0;
};

// Loops for ever, counting its steps.
class FakeSkeleton : public engine::Component, public ISkeletonLoop {
public:
    // Records the animation and start event as one "animation@event" string and ignores the last
    // two arguments. The loop never finishes, so steps is the number of times a fiber has resumed
    // it, whichever fiber that was.
    Fibers::Coroutine AnimateLoop(std::string animation, std::string fromEvent, std::string, std::string) override {
        played = animation + "@" + fromEvent;
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
    std::string played;
    int steps = 0;
};

// Flattens the sorted marks to "index@delay " text, so one EXPECT_EQ compares two whole patterns
// and a failure prints both. No marks give an empty string, which is what a hit that must not fire
// is compared with.
std::string MarksOf(const RecordingResolver& r) {
    std::ostringstream out;
    for (const Mark& m : r.SortedMarks()) out << m.index << "@" << m.delay << " ";
    return out.str();
}

class PowerPieceTest : public PowerFixture {
protected:
    // A power piece standing on (x, y), outside the pool.
    template <class T>
    T* Stand(int x, int y) {
        auto* piece = engine::GameObject::Create(std::string(T::ClassName))->template AddComponent<T>();
        // The origin of the fired pattern comes from this index, so it must be set before the
        // piece is hit.
        piece->SetTileIndex(At(x, y).Index);
        return piece;
    }
    // Runs the rounds of one resolve from a mark on (x, y); the pieces it marked for removal.
    std::vector<FWPiece*> Simulate(int x, int y, HitCause cause, std::vector<HitMark>* collected = nullptr) {
        // The mark joins those already waiting in state_, so a test can call MarkHit first and
        // have both hits in the same round. Pieces stay on the board afterwards, which lets a test
        // simulate the same layout again.
        std::vector<FWPiece*> removed;
        state_.MarkHit(At(x, y), cause, 0.0f);
        state_.ApplyAllHitsSimulation([&](const std::vector<HitMark>& hits, ResolveState& state) {
            // Overwritten on each callback, so the caller is left with the marks of the last one
            // only.
            if (collected) *collected = hits;
            board_.ForEachOccupiedTile([&](int index, const PieceList&) {
                // Tiles whose piece is not an FWPiece fail the cast and are skipped.
                if (auto* p = dynamic_cast<FWPiece*>(board_.GetPieceFromTile(index)); p && state.IsPieceMarkedForRemoval(p))
                    removed.push_back(p);
            });
        });
        return removed;
    }
    static bool Contains(const std::vector<FWPiece*>& list, const Piece* p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    }

    // Built from the board of the base fixture, which is constructed before this member and
    // destroyed after it.
    ResolveState state_{board_};
};

// The expected pattern comes from calling the power logic directly with the colour. The test
// therefore checks that each class is tied to the right colour and causes, not what the pattern
// looks like.
TEST_F(PowerPieceTest, EachSinglePieceFiresItsColourOnlyForShotAndPowerHits) {
    struct Kind {
        // A factory rather than a piece: a piece fires once until its flag is cleared, so each
        // cause needs a fresh one.
        std::function<PowerPieceBase*()> make;
        PowerColor colour;
    };
    const std::vector<Kind> kinds = {
        {[this] { return Stand<FirePiece>(5, 8); }, PowerColor::Red},
        {[this] { return Stand<PowerPieceVertical>(5, 8); }, PowerColor::Blue},
        {[this] { return Stand<PowerPieceHorizontal>(5, 8); }, PowerColor::Green},
        {[this] { return Stand<PowerPieceTriple>(5, 8); }, PowerColor::Yellow},
    };
    for (const Kind& kind : kinds) {
        RecordingResolver expected;
        powers::PowerCombinationLogic::DoPower(PowerCombination{kind.colour}, At(5, 8), expected);
        for (HitCause cause : {HitCause::DirectHit, HitCause::Power, HitCause::PlacedByShot, HitCause::Cluster,
                               HitCause::ClusterSplash, HitCause::Unknown}) {
            PowerPieceBase* piece = kind.make();
            RecordingResolver r;
            r.cause = cause;
            piece->Hit(r);
            // The three causes that fire. Cluster, ClusterSplash and Unknown must leave both the
            // marks and the removals empty.
            const bool fires = cause == HitCause::DirectHit || cause == HitCause::Power || cause == HitCause::PlacedByShot;
            EXPECT_EQ(MarksOf(r), fires ? MarksOf(expected) : "") << piece->TypeName() << " cause " << int(cause);
            // A firing hit also asks for one removal, of the piece itself; a hit that does not
            // fire asks for none.
            EXPECT_EQ(r.removals.size(), fires ? 1u : 0u) << piece->TypeName();
            if (fires) {
                EXPECT_EQ(r.removals[0], std::make_pair(0.0f, -1));
            }
            // Frees tile (5, 8) for the piece made for the next cause.
            board_.RemovePieceWithoutDespawn(*piece);
        }
    }
}

// The neighbours stand one, two and three tiles to the right of the fire piece, so the explosion
// must take the first two and stop before the third.
TEST_F(PowerPieceTest, ShotLandingNextToAFirePieceBurnsAroundTheFirePiece) {
    auto* fire = Stand<FirePiece>(5, 8);
    auto* near = Place(6, 8, "NormalPiece:Red");
    auto* ring2 = Place(7, 8, "NormalPiece:Blue");
    auto* outside = Place(8, 8, "NormalPiece:Green");
    std::vector<HitMark> hits;
    const std::vector<FWPiece*> removed = Simulate(5, 8, HitCause::DirectHit, &hits);
    EXPECT_TRUE(Contains(removed, fire));
    EXPECT_TRUE(Contains(removed, near));
    EXPECT_TRUE(Contains(removed, ring2));
    EXPECT_FALSE(Contains(removed, outside));
    // Only the marks of the last callback are here, so the DirectHit that started the chain is not
    // expected among them. Each mark must name the fire piece as its cause. The first ring is hit
    // at 1.6 and the second 0.1 later, at 1.7.
    for (const HitMark& h : hits) {
        EXPECT_EQ(h.cause, HitCause::Power);
        EXPECT_EQ(h.causedBy, fire);
        EXPECT_NEAR(h.time, h.piece == near ? 1.6f : 1.7f, 1e-4f);
    }

    // A cluster (from a rainbow, say) takes nothing with it.
    auto* calm = Stand<FirePiece>(2, 4);
    const std::vector<FWPiece*> clustered = Simulate(2, 4, HitCause::Cluster);
    EXPECT_FALSE(Contains(clustered, calm));
    // Rules out a piece that fired its power without being marked for removal.
    EXPECT_FALSE(calm->hasTriggered);
}

// The fire piece reaches two tiles, to (7, 8), where the triple stands. The red piece on (8, 8) is
// three tiles away, so its removal proves that the triple fired in turn.
TEST_F(PowerPieceTest, ChainedPowerPiecesEachFireOnce) {
    auto* fire = Stand<Counting<FirePiece>>(5, 8);
    auto* triple = Stand<Counting<PowerPieceTriple>>(7, 8);  // in the explosion's second ring
    auto* reachedByStars = Place(8, 8, "NormalPiece:Red");   // only in the star circle
    // Two firing marks on the fire piece in one round still fire it once.
    state_.MarkHit(At(5, 8), HitCause::PlacedByShot, 0.0f);
    std::vector<HitMark> hits;
    const std::vector<FWPiece*> removed = Simulate(5, 8, HitCause::DirectHit, &hits);
    EXPECT_EQ(fire->triggers, 1);
    EXPECT_EQ(triple->triggers, 1);
    EXPECT_TRUE(Contains(removed, reachedByStars));
    const auto star = std::find_if(hits.begin(), hits.end(), [&](const HitMark& h) { return h.piece == reachedByStars; });
    ASSERT_NE(star, hits.end());
    // The mark must name the piece that directly reached it, not the one that began the chain.
    EXPECT_EQ(star->causedBy, triple);
    EXPECT_NEAR(star->time, 1.7f + 0.1f, 1e-4f);  // the triple's hit time plus one star step

    // The prediction ran on the real pieces: cleaning up lets them fire in the real resolve.
    EXPECT_TRUE(fire->hasTriggered);
    // Without this the flags left by the first simulation would keep both pieces silent, and the
    // counts below would stay at 1.
    fire->PostPredictionCleanup();
    triple->PostPredictionCleanup();
    EXPECT_FALSE(fire->hasTriggered);
    Simulate(5, 8, HitCause::DirectHit);
    EXPECT_EQ(fire->triggers, 2);
    EXPECT_EQ(triple->triggers, 2);

    // Spawning (on the board or from the pool) clears the flag too.
    fire->SpawnedByBoard(board_);
    // The second simulation fired both pieces and set their flags again, so a false here comes
    // from the spawn call and not from the earlier cleanup.
    EXPECT_FALSE(fire->hasTriggered);
    triple->OnSpawned();
    EXPECT_FALSE(triple->hasTriggered);
}

// Unlike the simulations above, this runs the real resolve, so the pieces must be gone from the
// board afterwards.
TEST_F(PowerPieceTest, ResolvingAChainRemovesEveryPieceItReached) {
    Stand<FirePiece>(5, 8);
    Stand<PowerPieceVertical>(6, 8);
    Place(6, 2, "NormalPiece:Red");  // only the vertical piece's column reaches it
    Place(5, 12, "NormalPiece:Blue");  // nothing reaches it
    int removed = 0;
    // Declared after the counter its callback captures by reference, so it is destroyed first.
    const engine::Subscription onPieceRemoved =
        state_.PieceRemoved().Subscribe([&](FWPiece*, int, const HitMark&) { ++removed; });
    state_.MarkHit(At(5, 8), HitCause::DirectHit, 0.0f);
    Run(state_.ApplyAllHits());
    // Three: the fire piece, the vertical piece beside it, and the red piece six rows up that only
    // the vertical piece can reach.
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(board_.GetPieceFromTile(At(6, 2).Index), nullptr);
    EXPECT_NE(board_.GetPieceFromTile(At(5, 12).Index), nullptr);
}

TEST_F(PowerPieceTest, FrogPieceRestartsItsIdleLoopEachTimeItIsEnabled) {
    engine::GameObject* object = engine::GameObject::Create("frog");
    // Added before the frog piece, because the checks right after AddComponent expect the piece to
    // have found its skeleton and started the loop already.
    auto* skeleton = object->AddComponent<FakeSkeleton>();
    auto* frog = object->AddComponent<PowerPieceHorizontal>();
    EXPECT_EQ(frog->spine, skeleton);
    ASSERT_NE(frog->animFiber, nullptr);
    engine_.Step(1.0f / 60.0f);
    EXPECT_EQ(skeleton->steps, 1);
    EXPECT_EQ(skeleton->played, "FrogIntoBubble@Frog_Idle_Start");

    Fibers::Fiber* first = frog->animFiber.get();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_NE(frog->animFiber.get(), first);
    engine_.Step(1.0f / 60.0f);
    // One step from the first loop and one from the second. If disabling had left the old loop
    // running beside the new one, this frame would have added two and made it 3.
    EXPECT_EQ(skeleton->steps, 2);
}

class ComboPieceTest : public PowerFixture {
protected:
    // The data path and both sets of component classes are set up here, before a test loads its
    // first template.
    ComboPieceTest() {
        engine_.application().dataPath = BUBBLES_DATA_DIR;
        RegisterPieceClasses(engine_.registry());
        piecepresentation::RegisterPiecePictureComponents(engine_.registry());
    }
    // A combo ball from the shipped template, its frogs' skeletons replaced by recording ones.
    ComboPowerPiece* MakeCombo() {
        // Works on a clone, so a test can make several balls and change each without touching the
        // loaded template. A missing template or component gives nullptr, which the tests assert
        // on.
        engine::GameObject* made = engine::Clone(*engine::LoadTemplateAsset("Pieces/ComboPowerPiece"));
        auto* combo = made ? made->GetComponent<ComboPowerPiece>() : nullptr;
        if (!combo) return nullptr;
        // The swap is done before a combination is set, so the loop that SetPowerCombination
        // starts runs on a recording skeleton. Both pointers always refer to the ball made last.
        normalSkeleton = Recording(*combo->normalFrog.Get());
        fireSkeleton = Recording(*combo->fireFrog.Get());
        return combo;
    }
    static FakeSkeleton* Recording(engine::GameObject& frog) {
        // The shipped skeleton is destroyed at once, so that a later lookup of the interface finds
        // the fake. The cast goes from the interface to the engine object that can be destroyed; a
        // frog without a skeleton gives null and skips this.
        if (auto* shipped = dynamic_cast<engine::Object*>(frog.GetComponent<ISkeletonLoop>())) engine::Object::DestroyImmediate(shipped);
        return frog.AddComponent<FakeSkeleton>();
    }
    // An unset reference counts as hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }

    FakeSkeleton* normalSkeleton = nullptr;
    FakeSkeleton* fireSkeleton = nullptr;
};

TEST_F(ComboPieceTest, LookFollowsTheCombination) {
    struct Case {
        PowerCombination combination;
        // yellow, red, blue, green, final, fire note, normal frog, fire frog
        std::vector<bool> shown;
        const char* frog;  // which skeleton loops, if any
    };
    // In these cases a frog loops exactly when the green pivot shows. Red with green swaps the
    // normal frog for the fire frog, while red with blue keeps the normal frog and adds the fire
    // note. The full combination shows the final pivot in place of the four colour pivots.
    const std::vector<Case> cases = {
        {{PowerColor::Red, PowerColor::Blue}, {false, true, true, false, false, true, true, false}, nullptr},
        {{PowerColor::Red, PowerColor::Green}, {false, true, false, true, false, false, false, true}, "fire"},
        {{PowerColor::Green}, {false, false, false, true, false, false, true, false}, "normal"},
        {{PowerColor::Yellow, PowerColor::Green}, {true, false, false, true, false, false, true, false}, "normal"},
        {PowerCombination::All, {false, false, false, false, true, false, true, false}, nullptr},
    };
    for (const Case& c : cases) {
        ComboPowerPiece* combo = MakeCombo();
        ASSERT_NE(combo, nullptr);
        combo->SetPowerCombination(c.combination);
        const std::vector<bool> shown = {Shown(combo->yellowPivot), Shown(combo->redPivot), Shown(combo->bluePivot),
                                         Shown(combo->greenPivot), Shown(combo->finalPowerPivot), Shown(combo->fireNote),
                                         Shown(combo->normalFrog), Shown(combo->fireFrog)};
        EXPECT_EQ(shown, c.shown) << c.combination.colors;
        EXPECT_EQ(combo->currentCombination, c.combination);
        // Checks both directions: a fiber where a frog should loop, and none where it should not.
        ASSERT_EQ(combo->animFiber != nullptr, c.frog != nullptr) << c.combination.colors;
        if (!c.frog) continue;
        FakeSkeleton* looping = std::string(c.frog) == "fire" ? fireSkeleton : normalSkeleton;
        // The ball steps its own manual fiber once per frame.
        engine_.Step(1.0f / 60.0f);
        engine_.Step(1.0f / 60.0f);
        EXPECT_EQ(looping->played, "FrogIntoBubble@Frog_Idle_Start");
        EXPECT_EQ(looping->steps, 2) << c.combination.colors;
        // Only one frog may loop; the hidden one must not have been stepped at all.
        EXPECT_EQ((looping == fireSkeleton ? normalSkeleton : fireSkeleton)->steps, 0);
    }
}

TEST_F(ComboPieceTest, FiresTheStoredCombinationWhenPlacedByTheShot) {
    ComboPowerPiece* combo = MakeCombo();
    ASSERT_NE(combo, nullptr);
    combo->SetTileIndex(At(5, 8).Index);
    for (PowerCombination c : {PowerCombination{PowerColor::Green, PowerColor::Yellow}, PowerCombination::All}) {
        combo->SetPowerCombination(c);
        // The same ball is used for both combinations. Clearing the flag after the first firing is
        // what lets the second one fire.
        combo->PostPredictionCleanup();
        RecordingResolver expected;
        powers::PowerCombinationLogic::DoPower(c, At(5, 8), expected);
        RecordingResolver r;
        r.cause = HitCause::PlacedByShot;
        combo->Hit(r);
        EXPECT_EQ(MarksOf(r), MarksOf(expected)) << c.colors;
        // Two empty patterns would compare equal above, so this makes sure that something was
        // fired.
        EXPECT_FALSE(r.marks.empty());
    }
}

TEST_F(ComboPieceTest, ShippedTemplatesResolveThroughThePieceDatabase) {
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/PieceDatabase.json");
    std::stringstream text;
    // A file that could not be opened leaves the text empty; the load below then works on that
    // empty text.
    text << file.rdbuf();
    const PieceDatabaseLoad load = PieceDatabaseFromJsonText(text.str(), ResolvePieceTemplate);
    ASSERT_NE(load.database, nullptr);
    for (const char* id : {"FirePiece", "PowerPieceVertical", "PowerPieceHorizontal", "PowerPieceTriple", "ComboPowerPiece"}) {
        const PieceInfo* info = load.database->GetPiece(PieceId::FromString(id));
        ASSERT_NE(info, nullptr) << id;
        ASSERT_NE(info->gamePrefab, nullptr) << id;
        // Finding a template is not enough: its piece must be of the class the id names, so a
        // template tied to the wrong class fails here.
        EXPECT_EQ(info->gamePrefab->TypeName(), id);
    }
}

}  // namespace
}  // namespace board
