// Test doubles of the localisation tests: resources and bundles from memory, a fixed detector, a
// log recorder, and a fixture that leaves L and the log as it found them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/ITransport.h"
#include "core/logging/Log.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationSystemBuilder.h"
#include "services/localisation/TranslationStore.h"
#include "tests/core/logging/RecordingTransport.h"

namespace localisation_test {

namespace Loc = VantrelModules::Localization;

// The key list and per-language arrays of a table, written as the tools write them.
struct Table {
    std::vector<std::string> sources;
    std::map<std::string, std::vector<std::string>> languages;  // code name -> texts, by source index

    static std::string Quote(const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    static std::string Array(const std::vector<std::string>& items) {
        std::string out = "[";
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + Quote(items[i]);
        return out + "]";
    }
    std::string Keys() const {
        std::vector<std::string> keys;
        for (const auto& source : sources) keys.push_back(Loc::SourceInfoKeyGenerator::GenerateKey(source, ""));
        return Array(keys);
    }
};

class FakeResources : public Loc::IResourcesLoader {
public:
    FakeResources() = default;
    explicit FakeResources(const Table& table) {
        assets["Keys"] = table.Keys();
        for (const auto& [code, texts] : table.languages) assets[code] = Table::Array(texts);
    }
    std::string LoadTextAssetContents(const std::string& fileName) override {
        requested.push_back(fileName);
        const auto it = assets.find(fileName);
        return it == assets.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> assets;
    std::vector<std::string> requested;
};

class FakeBundle : public Loc::IAssetBundleReader {
public:
    bool Contains(const std::string& assetName) const override { return assets.contains(assetName); }
    std::string GetTextAssetContents(const std::string& assetName) const override {
        const auto it = assets.find(assetName);
        return it == assets.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> assets;
};

class FixedDetector : public Loc::ILanguageDetector {
public:
    explicit FixedDetector(Loc::LanguageCode code) : code(code) {}
    Loc::LanguageCode DetectLanguage() override { return code; }
    Loc::LanguageCode code;
};

using logging_test::LogLine;
using logging_test::RecordingTransport;

// Clears L and the log after each test, and records the log.
class LocalisationTest : public ::testing::Test {
protected:
    LocalisationTest() {
        log = std::make_shared<RecordingTransport>();
        VantrelModules::VantrelLogging::Log::AddTransport(log);
        VantrelModules::VantrelLogging::Log::SetLogLevel(VantrelModules::VantrelLogging::Level::Trace);
    }
    ~LocalisationTest() override {
        Loc::L::SetRuntime(nullptr);
        VantrelModules::VantrelLogging::Log::Reset();
    }

    // The game's runtime over the table, on a device of `code`, with the game's space separator; set in L.
    std::shared_ptr<Loc::LocalizationRuntime> Boot(const Table& table, Loc::LanguageCode code) {
        resources = std::make_shared<FakeResources>(table);
        Loc::StringFormattingOptions options;
        options.ThousandSeparatorOverride = U' ';
        return Loc::LocalizationSystemBuilder::BuildRuntime(resources, std::make_shared<FixedDetector>(code), options);
    }

    std::shared_ptr<RecordingTransport> log;
    std::shared_ptr<FakeResources> resources;
};

}  // namespace localisation_test
