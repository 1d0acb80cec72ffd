// The combination table and its hit patterns: which tiles each colour set marks, when, and what it shows.
#include "tests/game/powers/PowerFakes.h"

#include "game/board/setup/SoundDatabase.h"
#include "game/powers/cats/PowerCombinationLogic.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace powers {
namespace {

using board::Coord;
using board::HitCause;
using board::Tile;
using testing::Mark;
using testing::PowerFixture;
using testing::RecordingResolver;

// Allowance for float rounding in the delays and positions compared below.
constexpr float kTol = 1e-4f;

// std::to_chars ignores the locale, so the golden text has the same decimal point on every
// machine. It writes no terminator, hence the string is built up to result.ptr.
std::string Fixed4(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

// Joins the names with "+" in a fixed order, so 9 lists yellow before green. The empty set gives
// an empty string.
std::string ColourNames(PowerCombination c) {
    std::string names;
    for (PowerColor colour : {PowerColor::Yellow, PowerColor::Red, PowerColor::Blue, PowerColor::Green})
        if (c.IsColorEnabled(colour)) names += (names.empty() ? "" : "+") + ToMatchFlag(colour).ToString();
    return names;
}

class PowerPatternTest : public PowerFixture {
protected:
    // Fires on a new resolver each time, so marks of separate shots never mix. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    RecordingResolver Fire(PowerCombination c, int x, int y) {
        RecordingResolver resolver;
        EXPECT_TRUE(PowerCombinationLogic::DoPower(c, At(x, y), resolver)) << c.colors;
        return resolver;
    }
    Coord CoordOf(int index) { return board_.Topology().GetCoordFromIndex(index); }
    // A set drops repeats, so comparing its size with the number of marks tells whether some tile
    // was marked twice.
    std::set<int> TilesOf(const RecordingResolver& r) {
        std::set<int> tiles;
        for (const Mark& m : r.marks) tiles.insert(m.index);
        return tiles;
    }
    // One line per mark, taken in sorted order so that the text does not depend on the order in
    // which a pattern marks its tiles. A cause other than Power is spelled out, which makes it
    // show up in comparisons.
    std::string Describe(const RecordingResolver& r) {
        std::ostringstream out;
        for (const Mark& m : r.SortedMarks()) {
            const Coord c = CoordOf(m.index);
            out << c.x << "," << c.y << " " << Fixed4(m.delay) << (m.cause == HitCause::Power ? "" : " not-a-power-hit") << "\n";
        }
        return out.str();
    }
};

// Every colour set fired at (5, 8): its marked (tile, time) pairs. Regenerate with
// BUBBLES_UPDATE_GOLDEN=1 after a deliberate change, and read the diff.
TEST_F(PowerPatternTest, GoldenTableOfAllFifteenSets) {
    std::ostringstream actual;
    // The table's own order sets the order of the golden file, so moving an entry changes the
    // expected text too.
    for (const auto& entry : PowerCombinationLogic::Table()) {
        RecordingResolver r = Fire(entry.combination, 5, 8);
        actual << "# " << entry.combination.colors << " " << ColourNames(entry.combination) << ": " << r.marks.size()
               << " marks\n"
               << Describe(r);
    }
    const std::string path = std::string(BUBBLES_FIXTURES_DIR) + "/game/powers/PowerPatterns.golden";
    // Setting the variable is enough, whatever its value. The stream is a temporary that closes at
    // the end of its statement, and the test then reports itself skipped, so a rewriting run does
    // not pass as a comparison.
    if (std::getenv("BUBBLES_UPDATE_GOLDEN")) {
        std::ofstream(path) << actual.str();
        GTEST_SKIP() << "golden file rewritten: " << path;
    }
    std::ifstream file(path);
    ASSERT_TRUE(file) << "missing " << path;
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(actual.str(), expected.str());
}

TEST_F(PowerPatternTest, TableHoldsTheFifteenNonEmptySetsInOrder) {
    // Single colours first, then the pairs, the triples and the full set; within a group the order
    // does not follow the bit values.
    const std::vector<int> order = {1, 8, 4, 2, 10, 6, 3, 12, 9, 5, 14, 11, 7, 13, 15};
    std::vector<int> actual;
    for (const auto& entry : PowerCombinationLogic::Table()) actual.push_back(entry.combination.colors);
    EXPECT_EQ(actual, order);

    // 0 is the empty set, 16 lies beyond the four colour bits, and -1 has those four set along
    // with the rest. The refusal of -1 shows that extra bits are not masked away.
    for (int bits : {0, 16, -1}) {
        RecordingResolver r;
        EXPECT_FALSE(PowerCombinationLogic::DoPower(PowerCombination(bits), At(5, 8), r));
        EXPECT_TRUE(r.marks.empty());
    }
}

TEST_F(PowerPatternTest, RedExplosionBurnsTwoRingsAndYellowAddsNothingToIt) {
    const RecordingResolver red = Fire(PowerCombination{PowerColor::Red}, 5, 8);
    ASSERT_EQ(red.marks.size(), 19u);
    // Grouped by the rounded text, so tiny float differences do not split a group.
    std::map<std::string, int> byTime;
    for (const Mark& m : red.marks) ++byTime[Fixed4(m.delay)];
    // Fire spreads at 0.1 s per 100 units from 1.5 s. The first ring is 100 units away; the second
    // has six tiles at 173.2 units, hence 1.6732, and six at 200, hence 1.7. Together 1 + 6 + 12 =
    // 19.
    EXPECT_EQ(byTime, (std::map<std::string, int>{{"1.5000", 1}, {"1.6000", 6}, {"1.6732", 6}, {"1.7000", 6}}));
    EXPECT_NEAR(red.DelaysAt(At(5, 8).Index).at(0), 1.5f, kTol);

    const RecordingResolver redYellow = Fire(PowerCombination{PowerColor::Red, PowerColor::Yellow}, 5, 8);
    // The texts hold tile, time and cause, so equal texts mean that yellow changes nothing in the
    // pattern.
    EXPECT_EQ(Describe(redYellow), Describe(red));

    // Burn effects start 1.5 s before their tiles are hit: the origin's at once.
    RecordingResolver again = Fire(PowerCombination{PowerColor::Red}, 5, 8);
    const std::vector<float> effectDelays = again.StepEffectsOnce();
    ASSERT_EQ(effectDelays.size(), 1u + 19u);  // the burn sound, then one burn per tile
    EXPECT_NEAR(effectDelays[1], 0.0f, kTol);
    EXPECT_NEAR(effectDelays[2], 0.1f, kTol);
    const std::vector<std::string> names = effects_->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "BurnEffect"), 19);
}

TEST_F(PowerPatternTest, SingleColourTimings) {
    // Yellow: the origin at once, the six neighbours one tile step later.
    const RecordingResolver yellow = Fire(PowerCombination{PowerColor::Yellow}, 5, 8);
    ASSERT_EQ(yellow.marks.size(), 7u);
    EXPECT_NEAR(yellow.marks[0].delay, 0.0f, kTol);
    for (std::size_t i = 1; i < 7; ++i) EXPECT_NEAR(yellow.marks[i].delay, 0.1f, kTol);

    // Green from the row's left end: 1.2 s at the origin, 1.9 s ten tiles (1000 units) along.
    const RecordingResolver green = Fire(PowerCombination{PowerColor::Green}, 0, 8);
    // The even rows hold 12 tiles, and green marks the whole of its row.
    ASSERT_EQ(green.marks.size(), 12u);
    EXPECT_NEAR(green.DelaysAt(At(0, 8).Index).at(0), 1.2f, kTol);
    // That is 0.07 s per tile: 10 x 0.07 = 0.7 s after the origin.
    EXPECT_NEAR(green.DelaysAt(At(10, 8).Index).at(0), 1.9f, kTol);

    // Blue: a width-1 column of 7 rows above the origin, 0.1 s plus 1.2 x the step time.
    const RecordingResolver blue = Fire(PowerCombination{PowerColor::Blue}, 5, 8);
    std::set<int> rows;
    for (const Mark& m : blue.marks) rows.insert(CoordOf(m.index).y);
    EXPECT_EQ(rows, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A column one tile wide straddles two tiles in the rows shifted by half a tile. Rows 7, 5, 3
    // and 1 give two each, rows 8, 6, 4 and 2 one each: 8 + 4 = 12.
    EXPECT_EQ(blue.marks.size(), 12u);
    EXPECT_NEAR(blue.DelaysAt(At(5, 8).Index).at(0), 0.1f, kTol);
    // Two rows up the shift cancels out, so column 5 lies straight above the origin and the
    // distance is purely vertical.
    const float twoRowsUp = 2.0f * 100.0f * board::BubbleTopology::LINE_DIST_FACTOR;
    EXPECT_NEAR(blue.DelaysAt(At(5, 6).Index).at(0), 0.1f + PowerResolvementHelper::DistanceToTime(twoRowsUp) * 1.2f, kTol);
}

TEST_F(PowerPatternTest, MixesAddTheirAreasAndOverlapsAreMarkedTwice) {
    const RecordingResolver greenYellow = Fire(PowerCombination{PowerColor::Green, PowerColor::Yellow}, 5, 8);
    EXPECT_EQ(greenYellow.marks.size(), 7u + 12u);
    EXPECT_EQ(greenYellow.DelaysAt(At(6, 8).Index).size(), 2u);
    EXPECT_NEAR(greenYellow.DelaysAt(At(6, 8).Index)[0], 0.1f, kTol);
    // Green reaches the next tile at 1.2 + 0.07 = 1.27 s. Yellow's earlier mark at 0.1 s is kept
    // beside it instead of one replacing the other.
    EXPECT_NEAR(greenYellow.DelaysAt(At(6, 8).Index)[1], 1.27f, kTol);

    // Red with green is one area: circle and a three-row band, each tile marked once.
    const RecordingResolver redGreen = Fire(PowerCombination{PowerColor::Red, PowerColor::Green}, 5, 8);
    EXPECT_EQ(redGreen.marks.size(), TilesOf(redGreen).size());
    // The band covers row 8 with 12 tiles and rows 7 and 9 with 11 each; the circle then adds its
    // outermost 3 tiles above and 3 below.
    EXPECT_EQ(redGreen.marks.size(), 12u + 11u + 11u + 3u + 3u);
    EXPECT_NEAR(redGreen.DelaysAt(At(5, 8).Index).at(0), 1.5f, kTol);
}

// Unlike the circle, these fires do not spread from the origin: column 0 burns first, although the
// shot landed at column 5. The start time and the number of rows differ by colour set.
TEST_F(PowerPatternTest, FireSweepsStartAtTheBandsLeftEnd) {
    struct Case {
        PowerCombination combination;
        std::size_t rows;
        float start;
    };
    const std::vector<Case> cases = {
        {{PowerColor::Red, PowerColor::Green, PowerColor::Blue}, 5, 2.5f},
        {{PowerColor::Red, PowerColor::Green, PowerColor::Yellow}, 7, 2.25f},
        {{PowerColor::Red, PowerColor::Blue, PowerColor::Yellow}, 7, 2.0f},
    };
    for (const Case& c : cases) {
        const RecordingResolver r = Fire(c.combination, 5, 8);
        std::set<int> rows;
        for (const Mark& m : r.marks) rows.insert(CoordOf(m.index).y);
        EXPECT_EQ(rows.size(), c.rows) << c.combination.colors;
        EXPECT_EQ(r.marks.size(), TilesOf(r).size()) << c.combination.colors;
        // The leftmost tile of the origin's row is where the sweep starts.
        EXPECT_NEAR(r.DelaysAt(At(0, 8).Index).at(0), c.start, kTol) << c.combination.colors;
        // Eleven tiles further at 0.1 s each.
        EXPECT_NEAR(r.DelaysAt(At(11, 8).Index).at(0), c.start + 1.1f, kTol) << c.combination.colors;
    }
}

TEST_F(PowerPatternTest, GreenBlueYellowRunsFrogsFromEachRowsMiddle) {
    const RecordingResolver r = Fire(PowerCombination{PowerColor::Green, PowerColor::Blue, PowerColor::Yellow}, 5, 8);
    // Row 8 has 12 tiles, rows 7 and 9 have 11, rows 6 and 10 have 12: 58 marks.
    EXPECT_EQ(r.marks.size(), 12u + 11u + 11u + 12u + 12u);
    for (int row = 6; row <= 10; ++row) {
        const int last = row % 2 == 0 ? 11 : 10;
        const std::size_t length = row % 2 == 0 ? 12 : 11;
        EXPECT_NEAR(r.DelaysAt(At(5, row).Index).at(0), 2.75f, kTol) << row;
        // Tiles are taken one after another, 0.035 s apart. A row of 12 ends at 2.75 + 11 x 0.035
        // = 3.135 s, a row of 11 at 3.1 s.
        const float end = 2.75f + 0.035f * static_cast<float>(length - 1);
        const float beforeEnd = end - 0.035f;
        // Both end tiles come last.
        const float left = r.DelaysAt(At(0, row).Index).at(0);
        const float right = r.DelaysAt(At(last, row).Index).at(0);
        // The larger and smaller of the two times are compared, so the test does not fix which end
        // of the row is reached last.
        EXPECT_NEAR(std::max(left, right), end, kTol) << row;
        EXPECT_NEAR(std::min(left, right), beforeEnd, kTol) << row;
    }
}

TEST_F(PowerPatternTest, PatternsNearTheTopCoverFewerRows) {
    const RecordingResolver r = Fire(PowerCombination::All, 5, 1);
    std::set<int> rows;
    for (const Mark& m : r.marks) rows.insert(CoordOf(m.index).y);
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));  // 1 above, 5 below, the rest off the grid

    const RecordingResolver blue = Fire(PowerCombination{PowerColor::Blue}, 5, 1);
    // One tile in the origin's row and two in the shifted row 0; the rest of the column would lie
    // above the grid.
    EXPECT_EQ(blue.marks.size(), 3u);
}

TEST_F(PowerPatternTest, FinalPowerTakesItsTimesFromTheSharkAndPopsOnlyOccupiedTiles) {
    Place(3, 8, "NormalPiece:Red");
    Place(4, 9, "NormalPiece:Blue");
    // Without power effects there is no shark to take times from, so the whole area shares the
    // default delay.
    const RecordingResolver headless = Fire(PowerCombination::All, 5, 8);
    // Five even rows of 12 and six odd rows of 11: 60 + 66 = 126 tiles.
    EXPECT_EQ(headless.marks.size(), 5u * 12u + 6u * 11u);  // rows 3 to 13
    for (const Mark& m : headless.marks) EXPECT_NEAR(m.delay, PowerResolvementHelper::kFinalPowerDefaultDelay, kTol);

    // From here on a shark effect exists, and the same shot gets its delays from it.
    UsePowerEffects();
    RecordingResolver r = Fire(PowerCombination::All, 5, 8);
    ASSERT_NE(powerEffects_->lastShark, nullptr);
    EXPECT_NEAR(powerEffects_->lastShark->center.y, At(5, 8).WorldPosition().y, kTol);
    // The shark is centred on the board at x = 0, not on the origin's column; only its height
    // comes from the origin.
    EXPECT_NEAR(powerEffects_->lastShark->center.x, 0.0f, kTol);
    // The end tiles of a 12-tile row lie 5.5 tiles from the centre, which adds 0.55 s to the 0.5 s
    // start, the same on both sides.
    EXPECT_NEAR(r.DelaysAt(At(0, 8).Index).at(0), 0.5f + 0.55f, kTol);
    EXPECT_NEAR(r.DelaysAt(At(11, 8).Index).at(0), 0.5f + 0.55f, kTol);
    EXPECT_NEAR(r.DelaysAt(At(5, 3).Index).at(0), 0.5f, kTol);  // short row: column 5 is the centre

    // Two pieces were placed, so two pop animations are queued although 126 tiles are marked. Each
    // starts when its own tile is hit.
    ASSERT_EQ(r.animations.size(), 2u);
    EXPECT_NEAR(r.animations[0].delay, r.DelaysAt(At(3, 8).Index).at(0), kTol);
    EXPECT_NEAR(r.animations[1].delay, r.DelaysAt(At(4, 9).Index).at(0), kTol);
    // The routine is moved into a fiber in the Manual bucket, which the test steps by hand; one
    // step is enough to spawn the effect.
    Fibers::Fiber pop(std::move(r.animations[0].routine), Fibers::FiberBucket::Manual);
    pop.Step();
    EXPECT_EQ(powerEffects_->spawned.back().name, "SharkEatBubbleEffect");
}

TEST_F(PowerPatternTest, EffectsArePlacedInThePanningRootsSpaceOnTheEffectLayer) {
    engine::GameObject* root = engine::GameObject::Create("panning");
    // An offset root tells local from world positions: the effect's local x is the tile's less 10,
    // and its local y the tile's plus 20.
    root->transform()->SetPosition(engine::Vector3(10.0f, -20.0f, 0.0f));
    // A reference to the settings that InstantiateEffect itself reads, so the changes below reach
    // it without being passed.
    PowerEffectSettings& settings = PowerResolvementHelper::Settings();
    settings.panningRoot = root->transform();
    settings.Layer = 5;
    settings.scale = engine::Vector3(2.0f, 2.0f, 2.0f);

    engine::Transform* effect = PowerResolvementHelper::InstantiateEffect(At(5, 8), "BurnEffect");
    ASSERT_NE(effect, nullptr);
    const engine::Vector3 tile = At(5, 8).WorldPosition();
    EXPECT_NEAR(effect->localPosition().x, tile.x - 10.0f, kTol);
    EXPECT_NEAR(effect->localPosition().y, tile.y + 20.0f, kTol);
    EXPECT_NEAR(effect->localPosition().z, -1.0f, kTol);
    EXPECT_NEAR(effect->localScale().x, 2.0f, kTol);
    EXPECT_EQ(effect->gameObject()->layer(), 5);
    EXPECT_EQ(effects_->spawned.back().layer, 5);

    // With no source of effects the call returns null, so callers must be ready to get no
    // transform.
    pieces_.effects = nullptr;
    EXPECT_EQ(PowerResolvementHelper::InstantiateEffect(At(5, 8), "BurnEffect"), nullptr);
}

TEST_F(PowerPatternTest, NotesFollowAWaveForNarrowColumnsAndALineForWideOnes) {
    struct Case {
        int width;
        float amplitude;  // of the wave; 0 for a straight line
    };
    for (const Case& c : std::vector<Case>{{1, 20.0f}, {2, 5.0f}, {3, 5.0f}}) {
        board::TopologyHelper area;
        area.AddColumn(At(5, 8), c.width, 7);
        const NotesLayout layout = PowerResolvementHelper::LayoutNotes(area, c.width, 7);
        // Seven rows above the origin plus the origin's own row make eight nodes, while the number
        // of notes stays at 7.
        ASSERT_EQ(layout.noteMeshNodesWorldPositions.size(), 8u) << c.width;
        EXPECT_EQ(layout.numberOfNotes, 7);
        const float centre = layout.noteMeshNodesWorldPositions[0].x;  // row 8: sin(720) = 0
        for (std::size_t i = 0; i < 8; ++i) {
            const int row = 8 - static_cast<int>(i);
            // The wave turns a quarter circle per row, so even rows lie on the centre line and odd
            // rows swing to either side. At width 1, row 7 sits 20 units left of the centre and
            // row 5 sits 20 units right.
            const float wave = row % 4 == 1 ? 1.0f : row % 4 == 3 ? -1.0f : 0.0f;
            EXPECT_NEAR(layout.noteMeshNodesWorldPositions[i].x, centre + wave * c.amplitude, kTol) << c.width << " row " << row;
            EXPECT_NEAR(layout.noteMeshNodesWorldPositions[i].y, At(5, row).WorldPosition().y, kTol);
        }
    }

    // Width 20 spans whole rows: one straight line at the first row's centre, as wide as the widest row.
    board::TopologyHelper wide;
    wide.AddColumn(At(5, 8), 20, 5);
    const NotesLayout line = PowerResolvementHelper::LayoutNotes(wide, 20, 5);
    for (const engine::Vector3& node : line.noteMeshNodesWorldPositions) EXPECT_NEAR(node.x, line.noteMeshNodesWorldPositions[0].x, kTol);
    ASSERT_TRUE(line.noteMeshWidth.has_value());
    // A row of 12 tiles measures 11 x 100 units from its first centre to its last.
    EXPECT_NEAR(*line.noteMeshWidth, 1100.0f, kTol);

    // A single-tile-wide area reports the minimum ribbon width; a width-3 area keeps the template's.
    board::TopologyHelper single;
    single.AddTile(At(5, 8));
    // Measured between centres, a single tile has a width of 0, so the minimum applies.
    EXPECT_EQ(PowerResolvementHelper::LayoutNotes(single, 1, 7).noteMeshWidth, std::optional<float>(50.0f));
    board::TopologyHelper three;
    three.AddColumn(At(5, 8), 3, 7);
    EXPECT_FALSE(PowerResolvementHelper::LayoutNotes(three, 3, 7).noteMeshWidth.has_value());

    // The queued effect hands the layout to the note effect when it runs; without hits, nothing is marked.
    UsePowerEffects();
    RecordingResolver r;
    // The false argument turns the hits off, leaving just the visual effect, queued at 0.75 s.
    PowerResolvementHelper::DoNotesColumn(At(5, 8), r, 1, 7, false, 0.75f);
    EXPECT_TRUE(r.marks.empty());
    EXPECT_EQ(r.StepEffectsOnce(), std::vector<float>{0.75f});
    ASSERT_NE(powerEffects_->lastNotes, nullptr);
    EXPECT_EQ(powerEffects_->lastNotes->nodes.size(), 8u);
    EXPECT_EQ(powerEffects_->lastNotes->numberOfNotes, 7);
}

TEST_F(PowerPatternTest, FrogSoundPlaysHalfASecondLaterOnlyWhenTheDatabaseHasOne) {
    auto sounds = std::make_shared<testing::RecordingSounds>();
    auto database = std::make_shared<board::SoundDatabase>();
    PowerEffectSettings& settings = PowerResolvementHelper::Settings();
    settings.soundPlayer = sounds;
    settings.sounds = database;

    // The database exists but has no frog asset yet, so the sound routine runs to its end without
    // playing.
    RecordingResolver silent;
    PowerResolvementHelper::DoFrogLine(At(5, 8), silent, 1, 0);
    Run(std::move(silent.effects[0].routine));
    EXPECT_TRUE(sounds->played.empty());

    // The settings share this same database object, so naming the asset here takes effect without
    // assigning it again.
    database->frog.asset = "FrogSound";
    RecordingResolver r;
    PowerResolvementHelper::DoFrogLine(At(5, 8), r, 1, 0);
    // The sound is the first effect queued and is run alone to its end, so the time returned is
    // the sound's own delay.
    const float took = Run(std::move(r.effects[0].routine));
    EXPECT_EQ(sounds->played, std::vector<std::string>{"FrogSound"});
    // The routine advances in steps, so its total can miss half a second by a little.
    EXPECT_NEAR(took, 0.5f, 0.02f);
    r.StepEffectsOnce();
    EXPECT_EQ(effects_->Names().back(), "FrogHitEffect");
}

}  // namespace
}  // namespace powers
