// Piece components: what can hit a piece, hit points, colours, match groups, rotation, and how a
// hit is told to the pieces around it.
#include "game/match3/logic/Pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/match3/logic/Match3TestFixture.h"

namespace match3_pieces_test {

using match3_test::Match3Test;
using namespace Match3::Logic;

// Checks the piece components, mostly one at a time: a component is built on the stack, changed
// through its methods, and its state is compared along with the events its handlers recorded.
// Several tests also clone a component to pin which fields carry over. The tests on Match3Test
// need a world or registered components: one links cells and elements to follow a hit to its
// neighbours, the other builds an entity from JSON and writes it back.
TEST(HittableTest, AnEmptyListTakesEveryKind) {
    Hittable plain;
    Hittable picky;
    // Two entries for the same kind disagree about multiple hits, and Power still answers true. As
    // the true entry comes first, this does not tell a first-match rule from an any-match rule.
    picky.HitTypes = {std::make_shared<HitTypeInfo>(HitTypeInfo{HitType::Power, true}),
                      std::make_shared<HitTypeInfo>(HitTypeInfo{HitType::Power, false})};
    for (HitType kind : {HitType::Cluster, HitType::Neighbor, HitType::Power, HitType::Piece}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_TRUE(plain.CanBeHitByHitType(kind));
        // An empty list accepts the kind but does not grant multiple hits for it.
        EXPECT_FALSE(plain.HasMutipleHits(kind));
        EXPECT_EQ(picky.CanBeHitByHitType(kind), kind == HitType::Power);
        EXPECT_EQ(picky.HasMutipleHits(kind), kind == HitType::Power);
    }
    Hittable copy;
    // The copy starts with one entry, so a size of 2 after Clone shows that the list is replaced;
    // appending would give 3. The first entry's pointer must differ from the source's, as a shared
    // entry would let a change to one piece alter the other.
    copy.HitTypes.push_back(std::make_shared<HitTypeInfo>());
    copy.Clone(picky);
    ASSERT_EQ(copy.HitTypes.size(), 2u);
    EXPECT_NE(copy.HitTypes[0], picky.HitTypes[0]);
    EXPECT_TRUE(copy.HitTypes[0]->MultipleHits);
}

TEST(HealthTest, Damage) {
    struct Case {
        const char* what;
        int hitpoints, amount;
        bool byMerge;
        int left;
        std::vector<std::string> events;
    };
    // Damage stops at 0, so 3 - 5 leaves 0. HealthChanged comes before Damaged, and both handlers
    // already read the new value. A piece with nothing left raises neither; an amount of 0 changes
    // no hit points, so only Damaged is raised, with the merge flag passed on.
    const Case cases[] = {
        {"more than it has", 3, 5, false, 0, {"health 0", "damaged 0 false"}},
        {"none left", 0, 1, false, 0, {}},
        {"nothing by a merge", 2, 0, true, 2, {"damaged 2 true"}},
        {"part of it", 3, 1, false, 2, {"health 2", "damaged 2 false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Health health;
        // Set before the handlers are added, so that nothing raised by the setup can end up in
        // `events`.
        health.SetHitpoints(c.hitpoints);
        std::vector<std::string> events;
        health.HealthChanged += [&](Health& h) { events.push_back("health " + std::to_string(h.GetHitpoints())); };
        health.Damaged += [&](Health& h, bool merge) {
            events.push_back("damaged " + std::to_string(h.GetHitpoints()) + (merge ? " true" : " false"));
        };
        health.DoDamage(c.amount, c.byMerge);
        EXPECT_EQ(health.GetHitpoints(), c.left);
        EXPECT_EQ(events, c.events);
    }
}

TEST(ColorableTest, ADefaultColourWins) {
    struct Case {
        const char* what;
        bool hasDefault;
        ColorType expected;
    };
    for (const Case& c : {Case{"with a default", true, ColorType::Green}, Case{"without", false, ColorType::Blue}}) {
        SCOPED_TRACE(c.what);
        Colorable piece;
        piece.HasDefaultColor = c.hasDefault;
        piece.DefaultColor = ColorType::Green;
        int changed = 0, instant = 0;
        piece.ColorChanged += [&](Colorable&) { ++changed; };
        piece.ColorChangedInstant += [&](Colorable&) { ++instant; };
        // The default replaces the argument: asked for Blue with a default of Green, the piece
        // turns Green. ColorChanged is raised once in both cases, and the instant event stays
        // silent until SetColourNoVisualDelay.
        piece.SetColorIfNoDefault(ColorType::Blue);
        EXPECT_EQ(piece.GetColor(), c.expected);
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(instant, 0);
        piece.SetColourNoVisualDelay(ColorType::Pink);
        EXPECT_EQ(instant, 1);

        // A clone with a default colour ends with it.
        Colorable clone;
        clone.Clone(piece);
        // The source was last asked for Pink. Without a default the clone takes Pink; with one it
        // ends Green.
        EXPECT_EQ(clone.GetColor(), c.hasDefault ? ColorType::Green : ColorType::Pink);
    }
}

TEST(MatchableTest, GroupSettersRaiseEveryTime) {
    Matchable piece;
    int groups = 0, sizes = 0;
    piece.MatchGroupChanged += [&] { ++groups; };
    piece.GroupSizeChanged += [&] { ++sizes; };
    // Setting group 0 twice raises two events, so a handler has to cope with being told of an
    // unchanged value.
    piece.SetMatchGroup(0);
    piece.SetMatchGroup(0);
    piece.SetGroupSize(3);
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(sizes, 1);
    Matchable clone;
    piece.MinToTriggerAttack = 4;
    piece.SetMatchGroup(7);
    // Clone carries the trigger setting over but not the group: the source is in group 7 and the
    // clone reads 0.
    clone.Clone(piece);
    EXPECT_EQ(clone.MinToTriggerAttack, 4);
    EXPECT_EQ(clone.GetMatchGroup(), 0);
}

TEST(RotatableTest, Turns) {
    Rotatable piece;
    int raised = 0;
    piece.DirectionChanged += [&](Rotatable&) { ++raised; };
    std::vector<DirectionType> seen;
    for (int i = 0; i < 4; ++i) {
        piece.Rotate90();
        seen.push_back(piece.GetDirection());
    }
    // Each turn is a quarter counter-clockwise, and the fourth ends at Left. The half turn below
    // starts from there, which is why it gives Right.
    EXPECT_EQ(seen, (std::vector{DirectionType::Down, DirectionType::Right, DirectionType::Up, DirectionType::Left}));
    EXPECT_EQ(raised, 4);
    piece.Rotate180();
    EXPECT_EQ(piece.GetDirection(), DirectionType::Right);
    EXPECT_TRUE(piece.IsHorizontal());
    // A value outside the enum is stored as it is. Rotate90 then leaves the 9 alone and raises
    // nothing; the counter is cleared first because the calls above may have raised it.
    piece.SetDirection(static_cast<DirectionType>(9));
    raised = 0;
    piece.Rotate90();
    EXPECT_EQ(static_cast<int>(piece.GetDirection()), 9);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(DirectionExtension::IsParallelWith(DirectionType::Up, DirectionType::Down));
    EXPECT_FALSE(DirectionExtension::IsParallelWith(DirectionType::Up, DirectionType::Left));
}

TEST(ContainerTest, CloneForgetsHits) {
    Container source, copy;
    source.ContainedType = {"Gem", R"({"Health":{"Hitpoints":2}})"};
    auto hitter = ECS::Entity::Create();
    // Put in beforehand, so that an empty set afterwards shows Clone clearing it.
    copy.Hits.insert(hitter);
    copy.Clone(source);
    EXPECT_EQ(copy.ContainedType, source.ContainedType);
    EXPECT_TRUE(copy.Hits.empty());
}

TEST_F(Match3Test, AHitTellsTheNeighboursElementsInOrder) {
    // The target cell with neighbours above, left and right; the right one holds two pieces.
    auto target = MakeCell({1, 1});
    std::vector<std::string> told;
    // `d` is both the neighbour's offset from the target and the key it is linked under. The link
    // is made from the target only, which is the direction the hit travels.
    auto addNeighbour = [&](Point d, std::vector<std::string> names) {
        auto cell = MakeCell(Point(1, 1) + d);
        CellOf(target)->SetNeighbor(d, cell);
        for (const std::string& name : names) {
            auto piece = MakeElement();
            piece->AddComponent<NeighborHittable>()->NeighborHitted += [&told, name](Hittable&) { told.push_back(name); };
            ElementOf(piece)->SetCell(CellOf(cell));
        }
    };
    // Added as right, left, above but told as above, left, right, so the order of linking does not
    // matter; the result matches sorting the offsets by y, then x. Pieces within one cell are told
    // in the order they were placed.
    addNeighbour({1, 0}, {"right 1", "right 2"});
    addNeighbour({-1, 0}, {"left"});
    addNeighbour({0, -1}, {"above"});
    // A piece without the component and one on the target cell are not told.
    ElementOf(MakeElement())->SetCell(CellOf(target));
    // This piece does have the component, so only its place on the hit cell itself keeps it from
    // being told.
    auto hit = MakeElement();
    hit->AddComponent<NeighborHittable>()->NeighborHitted += [&](Hittable&) { told.push_back("target"); };
    ElementOf(hit)->SetCell(CellOf(target));

    // Belongs to no entity, so the cell whose neighbours are told has to be passed to InvokeHit.
    Hittable hittable;
    std::vector<HitInfo> hits;
    hittable.Hitted += [&](const HitInfo& info) { hits.push_back(info); };
    hittable.InvokeHit(nullptr, HitType::Piece, 0.5f, CellOf(target), Point(4, 4), true);
    EXPECT_EQ(told, (std::vector<std::string>{"above", "left", "right 1", "right 2"}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].hittable, &hittable);
    EXPECT_EQ(hits[0].attackOrigin, Point(4, 4));
    EXPECT_TRUE(hits[0].damageMaxHitPoints);

    told.clear();
    // With no cell given nobody around is told, yet Hitted is still raised: the last record has no
    // origin, unlike the first one.
    hittable.InvokeHit(nullptr, HitType::Cluster, 1);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(hits.back().attackOrigin.has_value());
}

TEST_F(Match3Test, PieceComponentsReadTheirJsonKeys) {
    // Enums are read as numbers: Color 2 is Blue, DefaultColor 3 is Yellow, hit Type 2 is Power
    // and Direction 1 is Up. Some keys differ from the member they fill, such as "max" for
    // MaxToTriggerAttack. Color stays Blue although a default is set, so loading does not apply
    // the default.
    auto piece = ECS::CreateEntityFromJson(
        R"({"Health":{"Hitpoints":4},"Colorable":{"Color":2,"HasDefaultColor":true,"DefaultColor":3},)"
        R"("Matchable":{"min":3,"max":5},"Power":{"priority":7},"Rotatable":{"Direction":1},)"
        R"("Hittable":{"HitTypes":[{"Type":2,"MultipleHits":true}]},"Container":{"type":{"Id":"Gem","Data":""}}})");
    EXPECT_EQ(piece->GetComponent<Health>()->GetHitpoints(), 4);
    EXPECT_EQ(piece->GetComponent<Colorable>()->GetColor(), ColorType::Blue);
    EXPECT_EQ(piece->GetComponent<Colorable>()->DefaultColor, ColorType::Yellow);
    EXPECT_EQ(piece->GetComponent<Matchable>()->MaxToTriggerAttack, 5);
    EXPECT_EQ(piece->GetComponent<Power>()->Priority, 7);
    EXPECT_EQ(piece->GetComponent<Rotatable>()->GetDirection(), DirectionType::Up);
    EXPECT_TRUE(piece->GetComponent<Hittable>()->HasMutipleHits(HitType::Power));
    EXPECT_EQ(piece->GetComponent<Container>()->ContainedType.Id, "Gem");
    // Writing, reading back and writing again must give the same text. The comparison is with the
    // first written text and not the literal above, whose layout and set of keys the writer need
    // not repeat.
    const std::string json = ECS::ToJsonDeterministic(*piece).value();
    EXPECT_EQ(ECS::ToJsonDeterministic(*ECS::CreateEntityFromJson(json)).value(), json);
}

} // namespace match3_pieces_test
