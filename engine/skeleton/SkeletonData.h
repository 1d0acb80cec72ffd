// SkeletonData: the shared, read-only description of a skeleton: bones, slots, skins and animations.
#pragma once

#include "engine/math/Math.h"
#include "engine/storage/AssetJson.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 for the root
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

struct RegionAttachment {
    std::string name;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    Color color = Color::white();
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::white();
    std::string attachment;  // shown in the setup pose; empty for none
};

struct EventData {
    std::string name;
};

// One event fired at a time of an animation.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0.0f;
    // The event's integer payload (a key's "int"; 0 when it has none).
    int intValue = 0;
    const std::string& name() const { return data->name; }
};

// A timeline changes one thing over an animation's time: a bone's offset from its setup
// position, or the events fired at given times.
struct Timeline {
    enum class Kind { Translate, Event };
    Kind kind = Kind::Translate;
    int bone = -1;                     // Translate
    std::vector<float> times;          // ascending
    std::vector<Vector2> offsets;      // Translate: one per time
    std::vector<SkeletonEvent> events;  // Event: one per time
};

struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<Timeline> timelines;
};

// Skin: slot index to attachment name to attachment.
struct Skin {
    std::string name;
    std::map<int, std::map<std::string, RegionAttachment, std::less<>>> attachments;
    const RegionAttachment* Find(int slot, std::string_view name) const;
};

// Immutable once read; shared by every skeleton made from it.
//
// JSON form: {"bones": [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}],
//  "slots": [{"name", "bone", "color": "RRGGBBAA", "attachment"}],
//  "skins": {"default": {"<slot>": {"<attachment>": {"x", "y", "width", "height"}}}},
//  "events": ["Name", ...],
//  "animations": {"<name>": {"duration": s, "events": [{"time": s, "name": "Name", "int": n}],
//                            "bones": {"<bone>": {"translate": [{"time", "x", "y"}]}}}}}
// An animation without "duration" lasts until its last key.
class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;  // "default" first when present
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<Animation> animations;  // in file order

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view animationName) const;
    const EventData* FindEvent(std::string_view eventName) const;

    // Nothing, with `error` filled, for a description that does not fit the form above.
    static std::shared_ptr<const SkeletonData> FromAsset(const AssetValue& description, std::string name,
                                                         std::string* error = nullptr);
    // Reads "<resourcePath>" from the current engine's data folder, once per path and data folder;
    // null (with an error logged) when missing or broken.
    static std::shared_ptr<const SkeletonData> Load(std::string_view resourcePath);

    // Process-wide: raised by callers around the instantiation of a template from a downloaded
    // bundle, so that skeletons it names are read through the loader's cache. This loader caches
    // every read already, so the flag changes no result here; it is kept for the callers that
    // raise it and the checks that watch it. Raise it with ScopedSkeletonDataCaching.
    static inline bool LoadSkeletonDataUsingCaching = false;
};

// Raises SkeletonData::LoadSkeletonDataUsingCaching for its lifetime and restores the earlier value,
// also when the instantiation throws.
class ScopedSkeletonDataCaching {
public:
    ScopedSkeletonDataCaching() : previous_(SkeletonData::LoadSkeletonDataUsingCaching) { SkeletonData::LoadSkeletonDataUsingCaching = true; }
    ~ScopedSkeletonDataCaching() { SkeletonData::LoadSkeletonDataUsingCaching = previous_; }
    ScopedSkeletonDataCaching(const ScopedSkeletonDataCaching&) = delete;
    ScopedSkeletonDataCaching& operator=(const ScopedSkeletonDataCaching&) = delete;

private:
    bool previous_;
};

}  // namespace engine
