// Participation and use counts of the power cats.
#include "game/powers/cats/PowerComboStats.h"

namespace powers {

// Points into this object, so writing through it changes the field. Purple leads to Pink; an
// unlisted colour gives null, which the caller tests.
int* PowerComboStats::ValueOf(const board::MatchFlag& color) {
    if (color == board::MatchFlag::Red) return &Red;
    if (color == board::MatchFlag::Blue) return &Blue;
    if (color == board::MatchFlag::Green) return &Green;
    if (color == board::MatchFlag::Yellow) return &Yellow;
    if (color == board::MatchFlag::Purple) return &Pink;
    return nullptr;
}

// Must list the same colours as ValueOf, or a colour could be set but not counted.
int* PowerComboStats::UsesOf(const board::MatchFlag& color) {
    if (color == board::MatchFlag::Red) return &RedUses;
    if (color == board::MatchFlag::Blue) return &BlueUses;
    if (color == board::MatchFlag::Green) return &GreenUses;
    if (color == board::MatchFlag::Yellow) return &YellowUses;
    if (color == board::MatchFlag::Purple) return &PinkUses;
    return nullptr;
}

void PowerComboStats::SetColorByMatchflag(const board::MatchFlag& color, int value) {
    if (int* v = ValueOf(color)) *v = value;
}

// Leaves participation alone: uses can rise while the value stays -1 and CatsInCombo skips the
// colour.
void PowerComboStats::IncrementColorByMatchflag(const board::MatchFlag& color) {
    if (int* v = UsesOf(color)) ++*v;
}

int PowerComboStats::CatsInCombo() const {
    int n = 0;
    for (int v : {Red, Blue, Green, Yellow, Pink})
        if (v >= 0) ++n;
    return n;
}

int PowerComboStats::PurchasedCatsInCombo() const {
    int n = 0;
    // With Red 100, Blue 40 and Pink 50, CatsInCombo gives 3 and this gives 2.
    for (int v : {Red, Blue, Green, Yellow, Pink})
        if (v >= 0 && v <= 99) ++n;
    return n;
}

}  // namespace powers
