// SequenceLevelDatabase: a database whose entries are level sequences, of which a subclass picks
// the one played by its sequence index.
#pragma once

#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelProxy.h"

namespace levels {

class SequenceLevelDatabase : public LevelDatabase {
public:
    // The sequence to play; any integer (it is taken modulo the number of sequences).
    virtual int GetSequenceIndex() const = 0;

    // The sequence index modulo the number of entries, with the sign of the index; the index
    // itself when there are none.
    int SequenceIndexModulo() const;
    // Invalid when SequenceIndexModulo is -1; else the level of that sequence.
    LevelProxy GetLevel(int levelIndex) override;
    // The levels of the first sequence, whichever is played (all sequences are as long); 0 when
    // the first entry is not a group. Loads that entry.
    int NumberOfAvailableLevels() const override;
};

}  // namespace levels
