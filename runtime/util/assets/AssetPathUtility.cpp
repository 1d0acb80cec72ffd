// Asset paths, emoji stripping and MD5 texts of the runtime tools.
#include "runtime/util/assets/AssetPathUtility.h"

#include "runtime/util/text/Utf16.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace VantrelModules::RuntimeTools {

// Derives names and digests from text with functions that share no state. Both path functions cut
// the extension, but one also drops everything through the Resources folder, while the other keeps
// the folders and flattens their separators. The two text functions walk the input one character
// sequence at a time, so a multi-byte character is dropped or replaced as a whole.
std::string AssetPathUtility::AssetPathToResourcePath(std::string_view assetPath) {
    constexpr std::string_view marker = "Resources/";
    if (const size_t found = assetPath.find(marker); found != std::string_view::npos) assetPath.remove_prefix(found + marker.size());
    // Only the file name's extension is cut; a '.' in a folder name stays.
    const size_t dot = assetPath.rfind('.');
    const size_t slash = assetPath.rfind('/');
    // In "a.b/Setup" the last dot is at 1 and the last slash at 3, so nothing is cut.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) assetPath = assetPath.substr(0, dot);
    return std::string(assetPath);
}

std::string AssetPathUtility::AssetPathToUniqueIdentifier(std::string_view assetPath) {
    const size_t dot = assetPath.rfind('.');
    if (dot == std::string_view::npos) throw std::invalid_argument("AssetPathToUniqueIdentifier: the asset path has no extension: " + std::string(assetPath));
    std::string identifier(assetPath.substr(0, dot));
    // "Assets/Map/Setup.asset" ends up as "Assets_Map_Setup".
    std::replace_if(identifier.begin(), identifier.end(), [](char c) { return c == '/' || c == '\\' || c == ':'; }, '_');
    return identifier;
}

std::string StringUtils::StripEmojis(std::string_view input) {
    std::string result;
    result.reserve(input.size());
    for (size_t pos = 0; pos < input.size();) {
        const size_t length = runtime::util::Utf16::SequenceLength(input, pos);
        // Four bytes is the UTF-8 length of code points from U+10000 up, so a three-byte symbol
        // such as U+2600 stays in the text.
        if (length != 4) result.append(input.substr(pos, length));
        pos += length;
    }
    return result;
}

std::string Md5Utilities::CreateMd5(std::string_view input) {
    std::string ascii;
    ascii.reserve(input.size());
    for (size_t pos = 0; pos < input.size();) {
        const size_t length = runtime::util::Utf16::SequenceLength(input, pos);
        // A multi-byte character adds a single '?' however many bytes it takes, so texts that
        // differ only in such characters can share a digest.
        ascii += length == 1 && static_cast<unsigned char>(input[pos]) < 0x80 ? input[pos] : '?';
        pos += length;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(ascii.data(), ascii.size(), digest, &digestLength, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned int i = 0; i < digestLength; ++i) {
        // The high half of the byte comes first: 0x3F gives '3', then 'F'.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

}  // namespace VantrelModules::RuntimeTools
