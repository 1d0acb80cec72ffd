// Skeleton: one posed instance of a skeleton description: bones, slots, skin and colour.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    // Skeleton space, after UpdateWorldTransform.
    float worldX = 0.0f, worldY = 0.0f, worldRotation = 0.0f, worldScaleX = 1.0f, worldScaleY = 1.0f;
    void SetToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color = Color::white();
    const RegionAttachment* attachment = nullptr;
};

// Holds its description by shared_ptr. Main thread only.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    // In draw order.
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    Color color() const { return Color(r, g, b, a); }
    void SetColor(Color c) { r = c.r; g = c.g; b = c.b; a = c.a; }
    float time = 0.0f;

    void SetToSetupPose() { SetBonesToSetupPose(); SetSlotsToSetupPose(); }
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // A bone's world numbers follow from its own numbers and its parent's world numbers alone: when
    // every bone is bit for bit as the last pass left it, world numbers included, a pass would write
    // them again unchanged, and is skipped (the rule for a skeleton whose animation moves no bone).
    void UpdateWorldTransform() {
        if (!PosedAsLeft()) PoseWorld();
    }
    void Update(float delta) { time += delta; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    // False (skin unchanged) for an unknown name. Slots then show their setup attachment from it.
    bool SetSkin(std::string_view skinName);
    const Skin* skin() const { return skin_; }
    // The attachment of that name for the slot, from the skin or else the default skin.
    const RegionAttachment* GetAttachment(int slot, std::string_view attachmentName) const;

private:
    bool PosedAsLeft() const {
        static_assert(std::is_trivially_copyable_v<Bone>, "compared and copied as bytes");
        return posed_.size() == bones_.size() &&
               (bones_.empty() || std::memcmp(posed_.data(), bones_.data(), bones_.size() * sizeof(Bone)) == 0);
    }
    // The pass itself: world numbers from the parents down, then kept in posed_.
    void PoseWorld();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    // The bones, own numbers and world numbers, as the last UpdateWorldTransform left them.
    std::vector<Bone> posed_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
