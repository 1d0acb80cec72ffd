// Skeleton descriptions read from JSON: bones, slots, skins of region attachments, animations and events.
#include "engine/skeleton/SkeletonData.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Parse failures travel as exceptions inside the reader only; FromAsset turns them into results.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key gives the fallback, but a key of the wrong type throws, so a mistyped value is
// reported instead of quietly becoming the default.
float Number(const AssetValue& node, std::string_view key, float fallback) {
    const AssetValue* v = node.Find(key);
    if (!v) return fallback;
    auto n = v->AsNumber();
    if (!n) throw Broken("'" + std::string(key) + "' is not a number");
    return static_cast<float>(*n);
}

// `required` guards against a missing key only: a present but empty text passes. For optional keys
// the caller gets an empty string whether the key was absent or empty, and treats both as "none".
std::string Text(const AssetValue& node, std::string_view key, bool required) {
    const AssetValue* v = node.Find(key);
    if (!v) {
        if (required) throw Broken("'" + std::string(key) + "' is missing");
        return {};
    }
    if (!v->AsString()) throw Broken("'" + std::string(key) + "' is not text");
    return *v->AsString();
}

Color ColorOf(const AssetValue& node, std::string_view key) {
    const AssetValue* v = node.Find(key);
    if (!v) return Color::white();
    auto c = FieldValueAs<Color>(*v);
    if (!c) throw Broken("'" + std::string(key) + "' is not a colour");
    return *c;
}

// Returns a reference into `node`, or to a shared empty list when the key is absent, so callers
// can loop without a null check. The reference must not outlive `node`.
const AssetValue::Array& ArrayAt(const AssetValue& node, std::string_view key) {
    static const AssetValue::Array none;
    const AssetValue* v = node.Find(key);
    if (!v) return none;
    if (!v->AsArray()) throw Broken("'" + std::string(key) + "' is not a list");
    return *v->AsArray();
}

const AssetValue::Object& ObjectAt(const AssetValue& node, std::string_view key) {
    static const AssetValue::Object none;
    const AssetValue* v = node.Find(key);
    if (!v) return none;
    if (!v->AsObject()) throw Broken("'" + std::string(key) + "' is not an object");
    return *v->AsObject();
}

// Needs the bones and the listed events to be in `data` already, as it resolves names against
// both. The animation is built locally and appended last, so a throw never leaves a half-read one
// in the list.
void ReadAnimation(SkeletonData& data, const std::string& name, const AssetValue& node) {
    if (!node.isObject()) throw Broken("animation '" + name + "' is not an object");
    Animation animation;
    animation.name = name;
    float lastKey = 0.0f;
    // Order is checked within one timeline, while `lastKey` runs across all timelines of the
    // animation. Equal times are allowed: 0, 0.5, 0.5 passes, and 0.5 followed by 0.2 throws.
    auto checkTime = [&](float time, std::vector<float>& times) {
        if (time < 0.0f || (!times.empty() && time < times.back()))
            throw Broken("animation '" + name + "': key times must not go backwards");
        times.push_back(time);
        lastKey = std::max(lastKey, time);
    };
    if (const auto& list = ArrayAt(node, "events"); !list.empty()) {
        Timeline events;
        events.kind = Timeline::Kind::Event;
        for (const AssetValue& e : list) {
            std::string eventName = Text(e, "name", true);
            const EventData* eventData = data.FindEvent(eventName);
            if (!eventData) {
                // An event used here but absent from the top-level list is added on first use.
                // Each EventData has its own allocation, so the pointers kept in timelines stay
                // good when `events` grows.
                data.events.push_back(std::make_unique<EventData>(EventData{eventName}));
                eventData = data.events.back().get();
            }
            float time = Number(e, "time", 0.0f);
            checkTime(time, events.times);
            const float intValue = Number(e, "int", 0.0f);
            // The cast drops any fraction toward zero: 2.7 becomes 2.
            events.events.push_back(SkeletonEvent{eventData, time, static_cast<int>(intValue)});
        }
        animation.timelines.push_back(std::move(events));
    }
    for (const auto& [boneName, boneNode] : ObjectAt(node, "bones")) {
        int bone = data.FindBone(boneName);
        if (bone < 0) throw Broken("animation '" + name + "' moves unknown bone '" + boneName + "'");
        Timeline translate;
        translate.bone = bone;
        for (const AssetValue& key : ArrayAt(boneNode, "translate")) {
            // Each key adds one time and then one offset, which keeps the two lists the same
            // length and lets them be read by the same index.
            checkTime(Number(key, "time", 0.0f), translate.times);
            translate.offsets.emplace_back(Number(key, "x", 0.0f), Number(key, "y", 0.0f));
        }
        if (!translate.times.empty()) animation.timelines.push_back(std::move(translate));
    }
    // A given duration wins even over later keys. With keys at 0 and 1.5, no "duration" gives 1.5
    // and "duration": 1 gives 1; with neither keys nor duration it is 0.
    animation.duration = node.Find("duration") ? Number(node, "duration", 0.0f) : lastKey;
    if (animation.duration < 0.0f) throw Broken("animation '" + name + "' has a negative duration");
    data.animations.push_back(std::move(animation));
}

}  // namespace

// Null covers both a slot this skin has no entry for and an unknown name within the slot. The
// result points into the skin's own map, so it lives no longer than the skin.
const RegionAttachment* Skin::Find(int slot, std::string_view attachmentName) const {
    auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    auto a = s->second.find(attachmentName);
    return a == s->second.end() ? nullptr : &a->second;
}

// A linear search for the first match. While FromAsset is still reading, it sees only the bones
// read so far, which is what the parent check there relies on.
int SkeletonData::FindBone(std::string_view boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (auto& skin : skins)
        if (skin->name == skinName) return skin.get();
    return nullptr;
}

// Animations are stored by value, so the pointer holds only while the vector does not grow, unlike
// those from FindSkin and FindEvent.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (auto& animation : animations)
        if (animation.name == animationName) return &animation;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
    for (auto& e : events)
        if (e->name == eventName) return e.get();
    return nullptr;
}

// The sections are read in dependency order: slots need bones, skins need slots, and animations
// need bones and events. Changing the order would make valid names look unknown. Only Broken is
// caught; other exceptions reach the caller.
std::shared_ptr<const SkeletonData> SkeletonData::FromAsset(const AssetValue& description, std::string name,
                                                            std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::move(name);
    try {
        if (!description.isObject()) throw Broken("not an object");
        for (const AssetValue& b : ArrayAt(description, "bones")) {
            BoneData bone;
            bone.name = Text(b, "name", true);
            // Names are resolved to the first match, so a second bone of the same name could never
            // be reached by name.
            if (data->FindBone(bone.name) >= 0) throw Broken("bone '" + bone.name + "' is listed twice");
            if (std::string parent = Text(b, "parent", false); !parent.empty()) {
                // The bone itself is not in the list yet, so naming itself as parent fails too. A
                // parent's index is therefore lower than its child's: for "root" then "arm" under
                // it, "arm" has index 1 and parent 0.
                bone.parent = data->FindBone(parent);
                if (bone.parent < 0) throw Broken("bone '" + bone.name + "' comes before its parent '" + parent + "'");
            }
            bone.x = Number(b, "x", 0.0f);
            bone.y = Number(b, "y", 0.0f);
            bone.rotation = Number(b, "rotation", 0.0f);
            bone.scaleX = Number(b, "scaleX", 1.0f);
            bone.scaleY = Number(b, "scaleY", 1.0f);
            data->bones.push_back(std::move(bone));
        }
        // Guarantees that index 0 exists before slots are read, since a slot without a bone name
        // is attached to it.
        if (data->bones.empty()) data->bones.push_back(BoneData{"root"});
        for (const AssetValue& s : ArrayAt(description, "slots")) {
            SlotData slot;
            slot.name = Text(s, "name", true);
            std::string boneName = Text(s, "bone", false);
            slot.bone = boneName.empty() ? 0 : data->FindBone(boneName);
            if (slot.bone < 0) throw Broken("slot '" + slot.name + "' names unknown bone '" + boneName + "'");
            slot.color = ColorOf(s, "color");
            slot.attachment = Text(s, "attachment", false);
            data->slots.push_back(std::move(slot));
        }
        for (const auto& [skinName, skinNode] : ObjectAt(description, "skins")) {
            auto skin = std::make_unique<Skin>();
            skin->name = skinName;
            if (!skinNode.isObject()) throw Broken("skin '" + skinName + "' is not an object");
            for (const auto& [slotName, slotNode] : *skinNode.AsObject()) {
                int slot = data->FindSlot(slotName);
                if (slot < 0) throw Broken("skin '" + skinName + "' names unknown slot '" + slotName + "'");
                if (!slotNode.isObject()) throw Broken("skin '" + skinName + "': slot '" + slotName + "' is not an object");
                for (const auto& [attachmentName, a] : *slotNode.AsObject()) {
                    RegionAttachment region{attachmentName, Number(a, "x", 0.0f), Number(a, "y", 0.0f),
                                            Number(a, "width", 0.0f), Number(a, "height", 0.0f), ColorOf(a, "color")};
                    // The slot's entry is created with its first attachment, so a slot listed with
                    // none leaves no entry and Find returns null for it.
                    skin->attachments[slot].emplace(attachmentName, region);
                }
            }
            // Inserting at the front moves the owning pointers, not the skins; the others keep
            // their reading order.
            if (skin->name == "default") data->skins.insert(data->skins.begin(), std::move(skin));
            else data->skins.push_back(std::move(skin));
        }
        for (const AssetValue& e : ArrayAt(description, "events")) {
            if (!e.AsString()) throw Broken("an event name is not text");
            // A repeated name is skipped, so one name means one EventData.
            if (!data->FindEvent(*e.AsString())) data->events.push_back(std::make_unique<EventData>(EventData{*e.AsString()}));
        }
        for (const auto& [animationName, node] : ObjectAt(description, "animations")) ReadAnimation(*data, animationName, node);
    } catch (const Broken& broken) {
        if (error) *error = broken.what();
        return nullptr;
    }
    return data;
}

// The cache owns what it holds and nothing here evicts it, so repeated loads return the same
// object. Failures are not stored: a missing or broken skeleton is read and logged again on the
// next call.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view resourcePath) {
    Engine& engine = Engine::Current();
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    // The data folder is part of the key, so the same resource path under another folder is a
    // separate entry.
    std::string key = engine.application().dataPath + "|" + std::string(resourcePath);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto asset = ResourceStore(engine.application().dataPath).LoadText(resourcePath);
    if (!asset) {
        Debug::LogError("Skeleton '" + std::string(resourcePath) + "' not found");
        return nullptr;
    }
    // Shared by both steps: it holds the parser's message or FromAsset's, whichever failed.
    std::string error;
    auto parsed = AssetValue::Parse(asset->text, &error);
    std::shared_ptr<const SkeletonData> data;
    if (parsed) data = FromAsset(*parsed, asset->name, &error);
    if (!data) {
        Debug::LogError("Skeleton '" + std::string(resourcePath) + "' is broken: " + error);
        return nullptr;
    }
    cache.emplace(std::move(key), data);
    return data;
}

}  // namespace engine
