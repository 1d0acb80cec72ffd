// Category: the game code's log category, a text ID that may be missing.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::VantrelLogger {

struct Category {
    std::optional<std::string> ID;

    Category() = default;
    Category(std::string id) : ID(std::move(id)) {} // NOLINT: converts from text, as categories are written
    Category(const char* id) : ID(id ? std::optional<std::string>(id) : std::nullopt) {} // NOLINT
    Category(std::string_view id) : ID(std::string(id)) {} // NOLINT

    // The ID, or empty text when there is none.
    operator std::string_view() const { return ID ? std::string_view(*ID) : std::string_view(); } // NOLINT
    std::string ToString() const { return ID.value_or(std::string()); }
    std::size_t Hash() const { return ID ? std::hash<std::string>{}(*ID) * 397 : 0; }
    friend bool operator==(const Category& a, const Category& b) { return a.ID == b.ID; }

    static const Category Ads;
    static const Category AppTracking;
    static const Category CrossPromotion;
    static const Category ManagedAssetBundles;
    static const Category ProfileSynchronization;
    static constexpr std::string_view SeasonPass = "SeasonPass";
    static const Category Empty;
};

inline const Category Category::Ads{"Ads"};
inline const Category Category::AppTracking{"AppTracking"};
inline const Category Category::CrossPromotion{"CrossPromotion"};
inline const Category Category::ManagedAssetBundles{"ManagedAssetBundles"};
inline const Category Category::ProfileSynchronization{"ProfileSynchronization"};
inline const Category Category::Empty{};

} // namespace VantrelModules::VantrelLogger

template <> struct std::hash<VantrelModules::VantrelLogger::Category> {
    std::size_t operator()(const VantrelModules::VantrelLogger::Category& category) const { return category.Hash(); }
};
