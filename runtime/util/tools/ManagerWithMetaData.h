// The base of managers whose items are described by metadata assets, one per item, in one resource folder.
//
// The constructor loads every asset of the folder (sub-folders too) once, keyed by asset name;
// lookups afterwards never touch the resources. The views returned by GetAllMetaDataOf read the
// manager's table and must not outlive the manager.
#pragma once

#include "core/reflection/Value.h"

#include <charconv>
#include <concepts>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vantrel {

template <class TItemType, class TMetaData>
class IManagerWithMetaData {
public:
    virtual ~IManagerWithMetaData() = default;
    virtual std::shared_ptr<TMetaData> GetMetaData(const TItemType& item) const = 0;
    virtual std::vector<std::shared_ptr<TMetaData>> GetAllMetaData() const = 0;
};

// The table key of an item: text is its own key, an identifier its ToString(), an integer its decimal form.
template <class TItemType>
std::string MetaDataKeyOf(const TItemType& item) {
    if constexpr (std::is_convertible_v<const TItemType&, std::string_view>) {
        return std::string(std::string_view(item));
    } else if constexpr (requires { { item.ToString() } -> std::convertible_to<std::string>; }) {
        return item.ToString();
    } else if constexpr (std::is_integral_v<TItemType>) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, item).ptr;
        return std::string(digits, end);
    } else {
        static_assert(sizeof(TItemType) == 0, "metadata items need a text form: text, ToString() or an integer");
    }
}

namespace detail {

struct LoadedMetaData {
    std::string name;
    core::reflection::Value asset;
};

// Every asset under the folder's resource path read as `type`, in the engine's order; one that
// does not read is reported on the engine console and left out.
std::vector<LoadedMetaData> LoadMetaDataAssets(std::string_view metaDataAssetFolder, const core::reflection::TypeInfo* type);
void LogMissingMetaData(std::string_view key, std::string_view metaDataAssetFolder);

}  // namespace detail

template <class TItemType, class TMetaData>
class ManagerWithMetaData : public IManagerWithMetaData<TItemType, TMetaData> {
public:
    std::shared_ptr<TMetaData> GetMetaData(const TItemType& item) const override { return GetMetaData<TMetaData>(item); }

    // The asset named by the item's key when it is a T; none (with an error on the engine console)
    // when no asset has that name, none without a word when it is of another type.
    template <class T>
    std::shared_ptr<T> GetMetaData(const TItemType& item) const {
        const std::string key = MetaDataKeyOf(item);
        const auto found = indexByName_.find(key);
        if (found == indexByName_.end()) {
            detail::LogMissingMetaData(key, metaDataAssetFolder_);
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(cachedMetaDataPerItem[found->second].second);
    }

    std::vector<std::shared_ptr<TMetaData>> GetAllMetaData() const override {
        auto all = GetAllMetaDataOf<TMetaData>();
        return {all.begin(), all.end()};
    }

    // A lazy walk over the table in load order, yielding the assets that are a T.
    template <class T>
    auto GetAllMetaDataOf() const {
        return cachedMetaDataPerItem | std::views::filter([](const auto& entry) { return dynamic_cast<T*>(entry.second.get()) != nullptr; }) |
               std::views::transform([](const auto& entry) { return std::dynamic_pointer_cast<T>(entry.second); });
    }

    int MetaDataCount() const { return static_cast<int>(cachedMetaDataPerItem.size()); }
    // The folder's asset path; the part after its first "Resources/" is the resource folder read.
    const std::string& MetaDataAssetFolder() const { return metaDataAssetFolder_; }

protected:
    explicit ManagerWithMetaData(std::string metaDataAssetFolder) : metaDataAssetFolder_(std::move(metaDataAssetFolder)) {
        for (detail::LoadedMetaData& loaded : detail::LoadMetaDataAssets(metaDataAssetFolder_, core::reflection::TypeOf<TMetaData>())) {
            auto asset = loaded.asset.template As<std::shared_ptr<TMetaData>>();
            if constexpr (requires { asset->SetName(loaded.name); }) asset->SetName(loaded.name);
            // A later asset of the same name takes the earlier one's place.
            const auto [position, added] = indexByName_.try_emplace(loaded.name, cachedMetaDataPerItem.size());
            if (added)
                cachedMetaDataPerItem.emplace_back(std::move(loaded.name), std::move(asset));
            else
                cachedMetaDataPerItem[position->second].second = std::move(asset);
        }
    }

    // Asset name and asset, in insertion order.
    std::vector<std::pair<std::string, std::shared_ptr<TMetaData>>> cachedMetaDataPerItem;

private:
    std::string metaDataAssetFolder_;
    std::unordered_map<std::string, std::size_t> indexByName_;
};

}  // namespace Vantrel
