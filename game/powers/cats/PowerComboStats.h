// How the power cats (and the beehive) took part in an attempt, for the power-combo analytics event.
#pragma once

#include "game/board/pieces/MatchFlag.h"

namespace powers {

// Participation values are -1 until set: 100 for a charged cat the player activated, the charge
// percentage for a bought refill, 50 for a bought beehive refill ("Purple" is the beehive).
class PowerComboStats {
public:
    int Red = -1;
    int Blue = -1;
    int Green = -1;
    int Yellow = -1;
    int Pink = -1;
    int RedUses = 0;
    int BlueUses = 0;
    int GreenUses = 0;
    int YellowUses = 0;
    int PinkUses = 0;
    int HoneyBallBeeHit = 0;

    // Names other than "Blue", "Green", "Red", "Yellow" and "Purple" are ignored.
    void SetColorByMatchflag(const board::MatchFlag& color, int value);
    void IncrementColorByMatchflag(const board::MatchFlag& color);
    void IncrementHoneyBallBeeHit() { ++HoneyBallBeeHit; }

    // Colours that took part at all (value 0 or more).
    int CatsInCombo() const;
    // Colours that took part through a bought refill (value 0 to 99).
    int PurchasedCatsInCombo() const;

private:
    int* ValueOf(const board::MatchFlag& color);
    int* UsesOf(const board::MatchFlag& color);
};

}  // namespace powers
