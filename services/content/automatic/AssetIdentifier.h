// Asset identifiers: an id with optional tags, hashed bit for bit as the bundle build hashed them
// (the rows of the URL databases carry that hash), and named file-safely for analytics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::AutomaticAssetBundles {

// Over the text's UTF-16 units, all arithmetic wrapping in 32 bits. Two interleaved chains, so
// the value must be reproduced exactly: the bundle build wrote it into the databases.
std::int32_t GetDeterministicHashCode(std::string_view text);

// Every character outside letters, decimal digits, combining marks and connector punctuation
// becomes "_". Unicode-aware: "é", "ß" and kana stay.
std::string MakeFileSafe(std::string_view text);

class IAssetIdentifier {
public:
    virtual ~IAssetIdentifier() = default;
    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual const std::vector<std::string>& Tags() const = 0;
    // A non-empty id and no empty tag.
    virtual bool IsValid() const = 0;
    virtual std::shared_ptr<IAssetIdentifier> Clone() const = 0;
    // The id's hash XOR each tag's, so the tags' order does not matter.
    virtual std::int32_t GetHashCode() const = 0;
    // The safe id; with tags, "-" and the safe tags in ordinal order joined by "-".
    virtual std::string GetFilenameId() const = 0;
};

class AssetIdentifier final : public IAssetIdentifier {
public:
    AssetIdentifier() = default;
    explicit AssetIdentifier(std::string id, std::vector<std::string> tags = {}) : id(std::move(id)), tags(std::move(tags)) {}
    explicit AssetIdentifier(const IAssetIdentifier& other) : id(other.Id()), tags(other.Tags()) {}

    const std::string& Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }
    const std::vector<std::string>& Tags() const override { return tags; }
    bool IsValid() const override;
    std::shared_ptr<IAssetIdentifier> Clone() const override { return std::make_shared<AssetIdentifier>(*this); }
    std::int32_t GetHashCode() const override;
    std::string GetFilenameId() const override;
    explicit operator std::int32_t() const { return GetHashCode(); }

private:
    std::string id;
    std::vector<std::string> tags;
};

}  // namespace VantrelModules::AutomaticAssetBundles
