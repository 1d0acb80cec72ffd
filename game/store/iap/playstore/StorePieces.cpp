/*
 * Small helpers for the store: joining an Amazon receipt with its user data, reading values from a
 * purchase's JSON, and plain file access. Failures in the file helpers show up as false or as
 * empty data.
 */
#include "game/store/iap/playstore/StorePieces.h"

#include "runtime/json/MiniJSON.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace VantrelModules::InAppPurchase {

std::string AmazonTransactionReceiptConverter::Convert(std::string_view receipt, std::string_view userData) {
    // Both texts are inserted unquoted and have to be valid JSON already: receipt {"a":1} with
    // user data {"b":2} gives {"userData":{"b":2},"receipt":{"a":1}}.
    return "{\"userData\":" + std::string(userData) + ",\"receipt\":" + std::string(receipt) + "}";
}

void StorePurchaseSignature::Initialize(std::string_view storePurchaseJsonString) {
    // Each call replaces the table decoded before.
    decoded_ = JSON::MiniJSON::jsonDecode(storePurchaseJsonString).tryHashtable();
}

std::string StorePurchaseSignature::GetValue(std::string_view key) const {
    return decoded_ ? decoded_->getString(key) : std::string();
}

bool IOFileWrapper::Exists(const std::string& path) const {
    std::error_code error;
    // The overload with an error code reports a file system error as false instead of throwing.
    return std::filesystem::exists(path, error);
}

std::vector<std::uint8_t> IOFileWrapper::ReadAllBytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty result as an empty file; Exists helps to
    // tell them apart.
    if (!in) return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace VantrelModules::InAppPurchase
