// Turning editor asset paths into resource paths and unique identifiers.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace VantrelModules::RuntimeTools {

class AssetPathUtility {
public:
    // The part after the first "Resources/", without the file name's extension. A path without
    // "Resources/" is taken whole, so a misplaced asset keeps a readable name.
    static std::string AssetPathToResourcePath(std::string_view assetPath);
    // The path up to its last '.', with '/', '\' and ':' turned into '_'; std::invalid_argument without a '.'.
    static std::string AssetPathToUniqueIdentifier(std::string_view assetPath);
};

// Comparers for sorting amounts: a − b (b − a), clamped to the int range so the sign stays right
// where the plain difference would overflow.
struct SortUtils {
    static int AscendingSort(int a, int b) { return Clamp(static_cast<long long>(a) - b); }
    static int DescendingSort(int a, int b) { return Clamp(static_cast<long long>(b) - a); }

private:
    static int Clamp(long long difference) {
        return static_cast<int>(std::clamp<long long>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

struct StringUtils {
    // Removes every character outside the basic plane (emoji and other surrogate pairs in UTF-16).
    static std::string StripEmojis(std::string_view input);
};

struct Md5Utilities {
    // MD5 of the text's ASCII bytes (each other character becomes '?'), as 32 upper-case hex digits.
    static std::string CreateMd5(std::string_view input);
};

}  // namespace VantrelModules::RuntimeTools
