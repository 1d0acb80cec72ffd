// Store pieces the game itself does not call: the receipt text another store's purchases would
// carry, the signature read from a stored purchase's JSON, and the file access they would use.
#pragma once

#include "runtime/json/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::InAppPurchase {

class AmazonTransactionReceiptConverter {
public:
    // {"userData":U,"receipt":R}, the two JSON texts inserted as they are.
    static std::string Convert(std::string_view receipt, std::string_view userData);
};

class StorePurchaseSignature {
public:
    static constexpr std::string_view SIGNATURE_KEY = "signature";
    // Text that is not a JSON object decodes as nothing.
    void Initialize(std::string_view storePurchaseJsonString);
    // The empty string when nothing was decoded or the key is missing.
    std::string GetValue(std::string_view key) const;
    std::string GetSignature() const { return GetValue(SIGNATURE_KEY); }

private:
    JSON::HashtablePtr decoded_;
};

class IIOFileWrapper {
public:
    virtual ~IIOFileWrapper() = default;
    virtual bool Exists(const std::string& path) const = 0;
    virtual std::vector<std::uint8_t> ReadAllBytes(const std::string& path) const = 0;
};

class IOFileWrapper final : public IIOFileWrapper {
public:
    bool Exists(const std::string& path) const override;
    // Empty for a file that cannot be read.
    std::vector<std::uint8_t> ReadAllBytes(const std::string& path) const override;
};

}  // namespace VantrelModules::InAppPurchase
