// The raw-JSON holder of a key whose class is not registered yet.
#include "services/sync/settings/RawJsonSettings.h"

namespace Vantrel {

namespace JSON = VantrelModules::JSON;

namespace {
JSON::HashtablePtr CopyOf(const JSON::HashtablePtr& tree) {
    return tree ? JSON::JsonValue(tree).DeepCopy().asHashtable() : JSON::Hashtable::Make();
}
}  // namespace

RawJsonSettings::RawJsonSettings() : tree_(JSON::Hashtable::Make()) {}
RawJsonSettings::RawJsonSettings(JSON::HashtablePtr tree) : tree_(tree ? std::move(tree) : JSON::Hashtable::Make()) {}
RawJsonSettings::RawJsonSettings(const RawJsonSettings& other) : tree_(CopyOf(other.tree_)) {}
RawJsonSettings& RawJsonSettings::operator=(const RawJsonSettings& other) {
    if (this != &other) tree_ = CopyOf(other.tree_);
    return *this;
}

void RawJsonSettings::MergeFromOther(const RawJsonSettings& newest, const RawJsonSettings*) { tree_ = CopyOf(newest.tree_); }

SettingsDescriptor RawJsonSettings::Descriptor(std::string key, bool isPublic) {
    SettingsDescriptor descriptor = SettingsDescriptor::WithCodec<RawJsonSettings>(
        SettingsProviderAttribute(std::move(key), isPublic),
        [](const RawJsonSettings& object) { return JSON::JsonValue(CopyOf(object.tree_)); },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<RawJsonSettings> {
            JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            return std::make_shared<RawJsonSettings>(CopyOf(table));
        });
    // The text needs no copy of the tree, and a decoded object keeps only its own copy.
    descriptor.write = [](const IPersistableState<>& object, JSON::JsonWriter& out) {
        const JSON::HashtablePtr& tree = static_cast<const RawJsonSettings&>(object).tree_;
        // As the encoder's copy, which makes an empty table of a holder left without one.
        if (!tree) {
            out.BeginObject();
            return out.EndObject();
        }
        out.Write(JSON::JsonValue(tree));
    };
    descriptor.sharesDecodedTree = [] { return false; };
    return descriptor;
}

}  // namespace Vantrel
