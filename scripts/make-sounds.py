#!/usr/bin/env python3
"""Writes the game's sound clips (data/Sounds/Clips/*.wav) and one sound definition per sound name
that the sound database and the UI set-up hold (data/Sounds/*.json), and the band's songs: one clip
per voice part and a background clip each, with the song's description (data/Music/*.json).

The clips are short synthetic tones: mono, 16-bit PCM at 8000 Hz, the same bytes on every run.
Definitions that already exist are left as they are, so hand-tuned values survive a re-run;
pass --force to write them all afresh.
"""
import json
import math
import os
import struct
import sys

RATE = 8000
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
SOUNDS = os.path.join(ROOT, "Sounds")
CLIPS = os.path.join(SOUNDS, "Clips")


def envelope(i, n, attack=0.01, release=0.05):
    t, length = i / RATE, n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(seconds, f0, f1=None, amplitude=0.6, attack=0.01, release=0.05):
    n = int(seconds * RATE)
    f1 = f0 if f1 is None else f1
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / max(1, n - 1)
        phase += 2 * math.pi * f / RATE
        out.append(amplitude * math.sin(phase) * envelope(i, n, attack, release))
    return out


def noise(seconds, amplitude=0.4, seed=1):
    n, state, out = int(seconds * RATE), seed, []
    for i in range(n):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(amplitude * (state / 0x3FFFFFFF - 1.0) * envelope(i, n, 0.02, 0.15))
    return out


def melody(notes, beat, amplitude=0.35):
    out = []
    for semitone in notes:
        out += tone(beat, 440.0 * 2 ** (semitone / 12.0), amplitude=amplitude, attack=0.005, release=0.03)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


CLIP_MAKERS = {
    "pop": lambda: tone(0.12, 900, 500),
    "pop2": lambda: tone(0.12, 1000, 600),
    "click": lambda: tone(0.05, 1500, amplitude=0.4, release=0.02),
    "whoosh": lambda: noise(0.25),
    "thud": lambda: tone(0.15, 160, 90, amplitude=0.8),
    "chime": lambda: mix(tone(0.4, 1320, amplitude=0.3, release=0.3), tone(0.4, 1760, amplitude=0.2, release=0.3)),
    "meow": lambda: tone(0.3, 700, 1100, amplitude=0.5, release=0.12),
    "laugh": lambda: [s * (0.6 + 0.4 * math.sin(2 * math.pi * 9 * i / RATE)) for i, s in enumerate(tone(0.35, 300, 260))],
    "fanfare": lambda: melody([0, 4, 7, 12], 0.15, amplitude=0.5),
    "map_music": lambda: melody([0, 4, 7, 4, 5, 9, 12, 9], 0.25),
    "level_music": lambda: melody([0, 3, 7, 10, 7, 3, 5, 8], 0.25),
    "boss_music": lambda: melody([-5, -4, -5, -1, -5, -4, -5, 0], 0.25),
}


# The band's songs: per voice type (in the game's order Soprano, Tenor, Alto, Bass), the melody's
# semitones and the second at which the part comes in; each part is silent before its entry so
# that every clip runs on the song's own clock.
VOICES = ("soprano", "tenor", "alto", "bass")
SONGS = {
    "TitleSong": {"beat": 0.3, "delayBeforeTitle": 1.5, "parts": [
        ([12, 16, 19, 16, 17, 21, 24, 21], 0.0), ([7, 7, 12, 12, 9, 9, 12, 12], 0.3),
        ([4, 4, 7, 7, 5, 5, 9, 9], 0.6), ([-12, -12, -5, -5, -7, -7, -5, -5], 0.9)]},
    "VictoryA": {"beat": 0.25, "delayBeforeTitle": 0.5, "parts": [
        ([12, 16, 19, 24, 19, 24], 0.0), ([7, 12, 16, 19, 16, 19], 0.25),
        ([4, 7, 12, 16, 12, 16], 0.5), ([-12, -5, 0, -5, 0, -12], 0.75)]},
    "VictoryB": {"beat": 0.25, "delayBeforeTitle": 0.5, "parts": [
        ([14, 17, 21, 26, 21, 26], 0.0), ([9, 14, 17, 21, 17, 21], 0.25),
        ([5, 9, 14, 17, 14, 17], 0.5), ([-10, -3, 2, -3, 2, -10], 0.75)]},
    "VictoryC": {"beat": 0.2, "delayBeforeTitle": 0.4, "parts": [
        ([12, 14, 16, 19, 16, 24], 0.0), ([7, 9, 12, 14, 12, 19], 0.2),
        ([4, 5, 7, 11, 7, 16], 0.4), ([-12, -10, -8, -5, -8, 0], 0.6)]},
}


def song_clips(song):
    beat, parts = song["beat"], song["parts"]
    length = max(start + len(notes) * beat for notes, start in parts)
    clips = {}
    for voice, (notes, start) in zip(VOICES, parts):
        samples = [0.0] * int(start * RATE) + melody(notes, beat, amplitude=0.45)
        clips[voice] = samples + [0.0] * max(0, int(length * RATE) - len(samples))
    root = min(notes[0] for notes, _ in parts)
    clips["background"] = melody([root, root + 7] * int(length / (2 * beat) + 1), beat, amplitude=0.15)[: int(length * RATE)]
    return clips


def write_songs():
    music = os.path.join(ROOT, "Music")
    os.makedirs(music, exist_ok=True)
    for name, song in sorted(SONGS.items()):
        clip_base = "song_" + name.lower()
        for part, samples in song_clips(song).items():
            write_wav(os.path.join(CLIPS, clip_base + "_" + part + ".wav"), samples)
        description = {
            "id": name,
            "voices": [{"clip": clip_base + "_" + voice, "audioStartTime": start} for voice, (_, start) in zip(VOICES, song["parts"])],
            "backgroundAudio": clip_base + "_background",
            "mouthThreshold": 0.1,
            "delayBeforeTitle": song["delayBeforeTitle"],
        }
        with open(os.path.join(music, name + ".json"), "w") as f:
            json.dump(description, f, indent=2)
            f.write("\n")


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    with open(path, "wb") as f:
        f.write(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


# Which clip a sound name takes, and the few values that differ from a plain definition.
def definition_for(name):
    lower = name.lower()
    if lower.endswith("music"):
        clip = {"mapmusic": "map_music", "bossmusic": "boss_music"}.get(lower, "level_music")
        return {"sound": {"clip": clip, "volume": 0.7, "loop": True}}
    if "pop" in lower or "squish" in lower:
        return {"sound": {"clip": "pop", "volume": 0.8}, "additional": [{"clip": "pop2", "probability": 1}],
                "pitchVariance": 0.05, "sequentialPitch": 0.06, "sharedPool": True}
    if lower.startswith("button") or "swap" in lower or "aim" in lower:
        return {"sound": {"clip": "click", "volume": 0.6}, "cooldownTime": 0.05}
    if "laugh" in lower or "evil" in lower:
        return {"sound": {"clip": "laugh"}}
    if "kitten" in lower or "meow" in lower or "thanks" in lower or "yipee" in lower:
        return {"sound": {"clip": "meow"}, "pitchVariance": 0.1}
    if any(k in lower for k in ("hit", "burn", "frog", "jump", "death", "destroyed", "door", "plop")):
        return {"sound": {"clip": "thud"}, "pitchVariance": 0.08, "cooldownTime": 0.05}
    if any(k in lower for k in ("shoot", "throw", "release", "wind", "suction", "slide", "swoosh", "spinning")):
        return {"sound": {"clip": "whoosh", "volume": 0.7}}
    if any(k in lower for k in ("star", "victor", "goal", "reward", "fireworks", "vip", "chest", "successful")):
        return {"sound": {"clip": "fanfare"}}
    return {"sound": {"clip": "chime", "volume": 0.8}, "cooldownTime": 0.1}


def sound_names():
    names = set()

    def walk(value):
        if isinstance(value, str) and value.startswith("Sounds/"):
            names.add(value[len("Sounds/"):])
        elif isinstance(value, dict):
            for v in value.values():
                walk(v)

    for asset in ("SoundDatabase.json", "UISetup.json"):
        with open(os.path.join(ROOT, asset)) as f:
            walk(json.load(f))
    return sorted(names)


def main():
    force = "--force" in sys.argv[1:]
    os.makedirs(CLIPS, exist_ok=True)
    for name, make in sorted(CLIP_MAKERS.items()):
        write_wav(os.path.join(CLIPS, name + ".wav"), make())
    write_songs()
    for name in sound_names():
        path = os.path.join(SOUNDS, name + ".json")
        if os.path.exists(path) and not force:
            continue
        with open(path, "w") as f:
            json.dump(definition_for(name), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
