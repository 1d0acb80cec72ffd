// What the booted run asks of the scripted player that plays it, after each frame.
#pragma once

namespace apps::player {

class IRunPlayer {
public:
    // Playing: more frames; Done: its play has ended; Stuck: something it needs is not there (a line
    // on stderr said what); Refused: what it was asked to play does not exist (a line on stderr).
    enum class State { Playing, Done, Stuck, Refused };

    virtual ~IRunPlayer() = default;
    virtual State AfterFrame() = 0;
    // Whether a level has the screen now.
    virtual bool InLevel() const = 0;
    virtual int LevelsCompleted() const = 0;
};

}  // namespace apps::player
