// The combination table: single colours, their mixes, and the sweeps of the three-colour sets.
#include "game/powers/cats/PowerCombinationLogic.h"

#include "game/board/grid/TopologyHelper.h"
#include "game/board/turn/IHitResolver.h"
#include "game/powers/cats/PowerResolvementHelper.h"

#include <algorithm>
#include <cstdlib>

namespace powers {

using board::HitCause;
using board::Tile;
using board::TopologyHelper;
using Helper = PowerResolvementHelper;

namespace {

constexpr PowerColor Y = PowerColor::Yellow;
constexpr PowerColor R = PowerColor::Red;
constexpr PowerColor B = PowerColor::Blue;
constexpr PowerColor G = PowerColor::Green;

// h whole rows, the origin's first.
TopologyHelper Band(const Tile& origin, int height) {
    TopologyHelper band;
    band.AddRow(origin, height, 0);
    return band;
}

// The leftmost tile of the band nearest the origin's row: where a fire sweep starts.
Tile SweepStart(const TopologyHelper& band, const Tile& origin) { return band.GetLeftMostTile(origin.LocalPosition().y); }

// The notes effect across a band, from its lowest middle tile, hitting nothing.
void NotesAcross(const TopologyHelper& band, board::IHitResolver& resolver, int height, float delay) {
    // BottomMiddleFirst puts the anchor tile in front, and front() needs a tile, so an empty band
    // queues nothing. The width of 20 is above 3, which keeps LayoutNotes out of its wave branch.
    // Since hitTiles is false, callers must mark the hits in another step.
    const std::vector<Tile> sorted = band.GetSortedTiles(&PowerCombinationLogic::BottomMiddleFirst);
    if (!sorted.empty()) Helper::DoNotesColumn(sorted.front(), resolver, 20, height, false, delay);
}

// A frog at the middle of every row of the band.
void FrogPerRow(const TopologyHelper& band, board::IHitResolver& resolver, float delay) {
    for (const std::vector<Tile>& row : band.GetRowTiles()) {
        // The row is read through a const reference, so a copy is sorted. Its front tile is the
        // one nearest column 5, with 6 preferred to 4 when 5 is absent.
        std::vector<Tile> sorted = row;
        std::sort(sorted.begin(), sorted.end(), &PowerCombinationLogic::MiddleFirst);
        resolver.QueueEffect(Helper::FrogHitEffect(sorted.front()), delay);
    }
}

void FireSweep(const Tile& origin, board::IHitResolver& resolver, int height, float delay) {
    const TopologyHelper band = Band(origin, height);
    Helper::DoPower(SweepStart(band, origin), resolver, band, &Helper::BurnEffect, delay, delay);
}

// Shows a star on each tile, rippling out from the origin, but marks no hit; the three-colour
// patterns that open with it mark theirs in a later step.
void StarsOver(const Tile& origin, board::IHitResolver& resolver, int height) {
    Helper::DoEffects(origin, resolver, Band(origin, height), &Helper::OmbrelStarSingleHitEffect, 0.0f);
}

void Yellow(const Tile& o, board::IHitResolver& r) { Helper::DoOmbrelStarCircle(o, r, 1); }
void Green(const Tile& o, board::IHitResolver& r) { Helper::DoFrogLine(o, r, 1, 0); }
void Blue(const Tile& o, board::IHitResolver& r) { Helper::DoNotesColumn(o, r, 1, 7, true, 0.0f); }
void Red(const Tile& o, board::IHitResolver& r) { Helper::DoExplosion(o, r, 2); }

// Circle and three-row band share one area, so a single DoPower times both from the origin. Flames
// run 1.5 seconds ahead of the hits: a tile 200 units away burns at 0.2 and is hit at 1.7.
void RedGreen(const Tile& o, board::IHitResolver& r) {
    TopologyHelper area;
    area.AddCircle(o, 2);
    area.AddRow(o, 3, 0);
    Helper::DoPower(o, r, area, &Helper::BurnEffect, 1.5f, 0.0f);
}
// The explosion's hits begin at 1.5 seconds and the notes' at 0.1, so a tile in both areas is
// marked twice with different delays.
void RedBlue(const Tile& o, board::IHitResolver& r) {
    Helper::DoExplosion(o, r, 2);
    Helper::DoNotesColumn(o, r, 3, 7, true, 0.0f);
}
void GreenBlue(const Tile& o, board::IHitResolver& r) {
    Helper::DoFrogLine(o, r, 3, 0);
    Helper::DoNotesColumn(o, r, 3, 7, true, 0.0f);
}
void GreenYellow(const Tile& o, board::IHitResolver& r) {
    Helper::DoOmbrelStarCircle(o, r, 1);
    Helper::DoFrogLine(o, r, 1, 0);
}
void BlueYellow(const Tile& o, board::IHitResolver& r) {
    Helper::DoOmbrelStarCircle(o, r, 1);
    Helper::DoNotesColumn(o, r, 1, 7, true, 0.0f);
}

// Only the closing FireSweep marks hits; the notes and frogs before it are effects. The steps
// cover the same five rows, so a new height has to go into each of them.
void RedGreenBlue(const Tile& o, board::IHitResolver& r) {
    const TopologyHelper notes = Band(o, 5);
    NotesAcross(notes, r, 5, 0.0f);
    FrogPerRow(notes, r, 1.0f);
    FireSweep(o, r, 5, 2.5f);
}
void RedGreenYellow(const Tile& o, board::IHitResolver& r) {
    StarsOver(o, r, 7);
    FrogPerRow(Band(o, 7), r, 0.75f);
    FireSweep(o, r, 7, 2.25f);
}
void RedBlueYellow(const Tile& o, board::IHitResolver& r) {
    StarsOver(o, r, 7);
    NotesAcross(Band(o, 7), r, 7, 0.75f);
    FireSweep(o, r, 7, 2.0f);
}
// Frogs run along each row from its middle, one tile every 0.035 s, all rows together.
void GreenBlueYellow(const Tile& o, board::IHitResolver& r) {
    StarsOver(o, r, 5);
    NotesAcross(Band(o, 5), r, 5, 0.75f);
    for (const std::vector<Tile>& row : Band(o, 5).GetRowTiles()) {
        if (row.empty()) continue;
        std::vector<Tile> sorted = row;
        std::sort(sorted.begin(), sorted.end(), &PowerCombinationLogic::MiddleFirst);
        // The frog appears one second before its row's first hit. The index restarts with each
        // row, which keeps the rows in step: for columns 0 to 10 the order is 5, 6, 4 and so on,
        // with column 6 hit at 2.785 and column 0 last at 3.1.
        r.QueueEffect(Helper::FrogHitEffect(sorted.front()), 1.75f);
        for (std::size_t i = 0; i < sorted.size(); ++i)
            r.MarkHit(sorted[i], HitCause::Power, 2.75f + 0.035f * static_cast<float>(i));
    }
}
void FinalPower(const Tile& o, board::IHitResolver& r) { Helper::DoFinalPower(o, r, 11); }

}  // namespace

// Built once, on the first call. The order of colours inside a set has no effect, as their bits
// are summed: {R, G} is 2 + 8 = 10 either way. Red with Yellow shares the plain Red pattern.
const std::vector<PowerCombinationLogic::Entry>& PowerCombinationLogic::Table() {
    static const std::vector<Entry> table = {
        {{Y}, &Yellow},
        {{G}, &Green},
        {{B}, &Blue},
        {{R}, &Red},
        {{R, G}, &RedGreen},
        {{R, B}, &RedBlue},
        {{R, Y}, &Red},
        {{G, B}, &GreenBlue},
        {{G, Y}, &GreenYellow},
        {{B, Y}, &BlueYellow},
        {{R, G, B}, &RedGreenBlue},
        {{R, G, Y}, &RedGreenYellow},
        {{R, B, Y}, &RedBlueYellow},
        {{G, B, Y}, &GreenBlueYellow},
        {{Y, R, B, G}, &FinalPower},
    };
    return table;
}

bool PowerCombinationLogic::DoPower(PowerCombination combination, const Tile& tile, board::IHitResolver& resolver) {
    for (const Entry& entry : Table()) {
        // The whole set must match, not a part of it: Blue and Yellow give 4 + 1 = 5, which fits
        // {B, Y} alone.
        if (entry.combination == combination) {
            entry.pattern(tile, resolver);
            return true;
        }
    }
    return false;
}

bool PowerCombinationLogic::MiddleFirst(const Tile& a, const Tile& b) {
    const int xa = a.Coord().x;
    const int xb = b.Coord().x;
    const int da = std::abs(xa - 5);
    const int db = std::abs(xb - 5);
    // Columns 4 and 6 are both 1 away, so 6 goes first. The strict comparisons make a tile never
    // precede itself, as std::sort requires.
    return da != db ? da < db : xa > xb;
}

bool PowerCombinationLogic::BottomMiddleFirst(const Tile& a, const Tile& b) {
    const int ya = a.Coord().y;
    const int yb = b.Coord().y;
    // The row decides before the column: a tile at (0, 8) precedes one at (5, 7).
    return ya != yb ? ya > yb : MiddleFirst(a, b);
}

}  // namespace powers
