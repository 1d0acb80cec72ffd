// Skeleton poses: setup pose, world transforms from the bone chain, skins and attachments.
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

// Holds one pose of a shared skeleton description: bones and slots point at their entries there
// and carry their own values, which can be put back to the setup pose. PoseWorld turns the bones'
// own values into skeleton space, parents first, and keeps a copy in posed_, by which
// UpdateWorldTransform tells whether another pass is needed. Slots take their attachments from the
// chosen skin or the default one, so a change of skin sets them up again.
void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    for (const BoneData& b : data_->bones) bones_.push_back(Bone{&b, b.parent});
    for (const SlotData& s : data_->slots) slots_.push_back(Slot{&s, s.bone});
    SetToSetupPose();
    // Needs the setup values from the line above. posed_ is still empty, so a skeleton with bones
    // gets its first pass here.
    UpdateWorldTransform();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        slot.attachment = slot.data->attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), slot.data->attachment);
    }
}

void Skeleton::PoseWorld() {
    // Parents come before their children in the description, so one pass suffices.
    for (Bone& bone : bones_) {
        if (bone.parent < 0) {
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            bone.worldRotation = bone.rotation;
            bone.worldScaleX = bone.scaleX;
            bone.worldScaleY = bone.scaleY;
            continue;
        }
        const Bone& p = bones_[static_cast<std::size_t>(bone.parent)];
        const float radians = p.worldRotation * 3.14159265358979f / 180.0f;
        // Unturned parents are the rule: cos(±0) is 1 and sin(±0) is that zero, exactly, so the
        // library call is spared with the same numbers.
        float cosine = 1.0f, sine = radians;
        if (radians != 0.0f) {
            cosine = std::cos(radians);
            sine = std::sin(radians);
        }
        // The offset is scaled, then turned, then moved. With the parent at (10, 0), turned 90
        // degrees and scaled by 2, a bone at (3, 0) has lx 6 and lands at (10, 6).
        const float lx = bone.x * p.worldScaleX, ly = bone.y * p.worldScaleY;
        bone.worldX = p.worldX + lx * cosine - ly * sine;
        bone.worldY = p.worldY + lx * sine + ly * cosine;
        bone.worldRotation = p.worldRotation + bone.rotation;
        bone.worldScaleX = p.worldScaleX * bone.scaleX;
        bone.worldScaleY = p.worldScaleY * bone.scaleY;
    }
    posed_ = bones_;
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& slot : slots_)
        if (slot.data->name == name) return &slot;
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const Skin* skin = data_->FindSkin(skinName);
    if (!skin) return false;
    skin_ = skin;
    // Must follow the change of skin_, which GetAttachment reads. It also returns the slot colours
    // to their setup values, dropping tints set before.
    SetSlotsToSetupPose();
    return true;
}

const RegionAttachment* Skeleton::GetAttachment(int slot, std::string_view attachmentName) const {
    if (skin_)
        if (const RegionAttachment* found = skin_->Find(slot, attachmentName)) return found;
    if (const Skin* fallback = data_->DefaultSkin()) return fallback->Find(slot, attachmentName);
    return nullptr;
}

}  // namespace engine
