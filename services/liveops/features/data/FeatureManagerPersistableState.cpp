/*
 * Keeps the saved state of the feature types and reconciles the device's copy with the cloud's.
 * MergeFromOther changes the device's state in place, either through the class-wide merger or,
 * when none is set, by simple rules of its own. Those rules may leave more ended ids than the
 * limit; PreSerialize cuts the list back before a write. Type records sit behind shared pointers,
 * so copying and merging clone them to keep two states from changing each other.
 */
#include "services/liveops/features/data/FeatureManagerPersistableState.h"

#include <algorithm>

#include "core/reflection/Registry.h"

namespace VantrelModules::FeatureManager {

namespace {

// Returns a reference so that SetMerger can assign through it. As a local static, the slot is
// built on first use and does not depend on the order in which other globals are initialized.
std::shared_ptr<IFeatureStateMerger>& MergerSlot() {
    static std::shared_ptr<IFeatureStateMerger> merger;
    return merger;
}

}  // namespace

void FeatureManagerPersistableState::SetMerger(std::shared_ptr<IFeatureStateMerger> merger) { MergerSlot() = std::move(merger); }
std::shared_ptr<IFeatureStateMerger> FeatureManagerPersistableState::Merger() { return MergerSlot(); }

std::vector<std::string> FeatureManagerPersistableState::JoinIdLists(const std::vector<std::string>& device, const std::vector<std::string>& cloud) {
    std::vector<std::string> joined;
    joined.reserve(device.size() + cloud.size());
    auto add = [&joined](const std::string& id) {
        if (std::find(joined.begin(), joined.end(), id) == joined.end()) joined.push_back(id);
    };
    // Device a, b, c and cloud b, d give a, b, d, c: round 0 adds a and b, round 1 skips the
    // repeated b and adds d, round 2 adds c. Taking turns keeps the late entries of both lists
    // near the end, which matters because PreSerialize trims from the front; appending one list to
    // the other would sacrifice the first.
    for (std::size_t i = 0; i < std::max(device.size(), cloud.size()); ++i) {
        if (i < device.size()) add(device[i]);
        if (i < cloud.size()) add(cloud[i]);
    }
    return joined;
}

void FeatureManagerPersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureManagerPersistableState>()
        .Implements<IJsonSerializationCallback>()
        .Constructor<>()
        .Property("SerializedVersion", &FeatureManagerPersistableState::SerializedVersion, JsonSerializable("sv"))
        .Property("FeatureTypeDatas", &FeatureManagerPersistableState::FeatureTypeDatas, JsonSerializable("fid"))
        .Property("DeactivatedFeatures", &FeatureManagerPersistableState::DeactivatedFeatures, JsonSerializable("df"))
        .Property("DeactivatedFeaturesPermanent", &FeatureManagerPersistableState::DeactivatedFeaturesPermanent,
                  JsonSerializable("dfp"))
        .Property("ServerTimestamp", &FeatureManagerPersistableState::ServerTimestamp, JsonSerializable("st"));
}

Vantrel::SettingsDescriptor FeatureManagerPersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::For<FeatureManagerPersistableState>();
}

FeatureManagerPersistableState::FeatureManagerPersistableState(const FeatureManagerPersistableState& other)
    : SerializedVersion(other.SerializedVersion),
      DeactivatedFeatures(other.DeactivatedFeatures),
      DeactivatedFeaturesPermanent(other.DeactivatedFeaturesPermanent),
      ServerTimestamp(other.ServerTimestamp) {
    for (const auto& [type, record] : other.FeatureTypeDatas) FeatureTypeDatas.emplace(type, record ? record->Clone() : nullptr);
}

FeatureManagerPersistableState& FeatureManagerPersistableState::operator=(const FeatureManagerPersistableState& other) {
    // The temporary makes the deep copy and is then moved in, which selects the move assignment
    // and so does not recurse. If cloning a record throws, this state is still unchanged.
    if (this != &other) *this = FeatureManagerPersistableState(other);
    return *this;
}

void FeatureManagerPersistableState::MergeFromOther(const FeatureManagerPersistableState& newest,
                                                    const FeatureManagerPersistableState*) {
    // Holding its own shared pointer keeps the merger alive until Merge returns, even if the slot
    // is cleared meanwhile.
    if (const std::shared_ptr<IFeatureStateMerger> merger = Merger()) {
        merger->Merge(*this, newest);
        return;
    }
    DeactivatedFeatures = JoinIdLists(DeactivatedFeatures, newest.DeactivatedFeatures);
    DeactivatedFeaturesPermanent = JoinIdLists(DeactivatedFeaturesPermanent, newest.DeactivatedFeaturesPermanent);
    ServerTimestamp = std::max(ServerTimestamp, newest.ServerTimestamp);
    for (const auto& [type, record] : newest.FeatureTypeDatas)
        if (!FeatureTypeDatas.contains(type)) FeatureTypeDatas.emplace(type, record ? record->Clone() : nullptr);
}

void FeatureManagerPersistableState::PreSerialize() {
    // With 53 ids, end minus 50 points at the fourth, so the three oldest go. The size check is
    // required: with fewer than 50 the subtraction would land before the beginning.
    if (DeactivatedFeatures.size() > MAX_DEACTIVATED_FEATURES)
        DeactivatedFeatures.erase(DeactivatedFeatures.begin(),
                                  DeactivatedFeatures.end() - static_cast<std::ptrdiff_t>(MAX_DEACTIVATED_FEATURES));
}

void FeatureManagerPersistableState::PostDeserialize() {
    std::erase_if(FeatureTypeDatas, [](const auto& entry) { return entry.second == nullptr; });
}

}  // namespace VantrelModules::FeatureManager
