// AudioSystem: the mixer of one engine run. It keeps the sources that play, moves each on by
// dt × pitch at the frame's time step, and records every play, pause and stop for tests.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioSource;
class Engine;

struct AudioEvent {
    enum class Kind { Play = 0, Pause = 1, UnPause = 2, Stop = 3, End = 4 };
    Kind kind;
    int frame;
    std::string object;
    std::string clip;  // empty when the source had none
    float volume;
    float pitch;
    bool loop;
};

class AudioSystem {
public:
    // The engine's mixer, hooked into its frames on first use. Main thread only.
    static AudioSystem& Of(Engine& engine);
    static AudioSystem& Current();

    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // One frame of mixing; allocates nothing.
    void Advance(float deltaSeconds);

    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    const std::vector<AudioSource*>& playing() const { return playing_; }

    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Whether to keep the record; on by default (benchmarks turn it off).
    void SetRecording(bool on) { recording_ = on; }

    // Called by sources.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Record(AudioEvent event);

private:
    std::vector<AudioSource*> playing_;
    std::vector<AudioEvent> events_;
    bool paused_ = false;
    bool recording_ = true;
    bool hooked_ = false;
};

}  // namespace engine
