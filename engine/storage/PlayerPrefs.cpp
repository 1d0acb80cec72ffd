// The preferences file: a length-prefixed record list closed by a digest, written through a rename.
#include "engine/storage/PlayerPrefs.h"

#include "engine/encoding/Hashes.h"
#include "engine/scene/Engine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr std::string_view kMagic = "BUBBLES-PREFS 1\n";
constexpr std::string_view kEndTag = "END ";

std::string FloatText(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

bool ReadNumber(std::string_view& text, std::size_t& out, char terminator) {
    auto end = text.find(terminator);
    if (end == std::string_view::npos || end == 0) return false;
    auto result = std::from_chars(text.data(), text.data() + end, out);
    if (result.ec != std::errc() || result.ptr != text.data() + end) return false;
    text.remove_prefix(end + 1);
    return true;
}
}  // namespace

// Each record is "<type> <key length> <value length>\n<key><value>\n", type i, f or s; the last line
// is "END <md5 of everything before it>\n", so a truncated or altered file is recognised.
std::string PlayerPrefsStore::Serialize(const std::map<std::string, Value, std::less<>>& values) {
    std::string body(kMagic);
    for (auto& [key, value] : values) {
        std::string text;
        char type;
        if (auto* i = std::get_if<int>(&value)) {
            type = 'i';
            text = std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            type = 'f';
            text = FloatText(*f);
        } else {
            type = 's';
            text = std::get<std::string>(value);
        }
        body += type;
        body += ' ' + std::to_string(key.size()) + ' ' + std::to_string(text.size()) + '\n';
        body += key;
        body += text;
        body += '\n';
    }
    std::string digest = Hashes::Md5Hex(body);
    body += kEndTag;
    body += digest;
    body += '\n';
    return body;
}

std::optional<std::map<std::string, PlayerPrefsStore::Value, std::less<>>> PlayerPrefsStore::Parse(std::string_view text) {
    if (!text.starts_with(kMagic)) return std::nullopt;
    auto endAt = text.rfind(kEndTag);
    if (endAt == std::string_view::npos || endAt < kMagic.size()) return std::nullopt;
    std::string_view body = text.substr(0, endAt);
    std::string_view tail = text.substr(endAt + kEndTag.size());
    if (tail != Hashes::Md5Hex(body) + "\n") return std::nullopt;

    std::map<std::string, Value, std::less<>> values;
    body.remove_prefix(kMagic.size());
    while (!body.empty()) {
        if (body.size() < 2 || body[1] != ' ') return std::nullopt;
        char type = body[0];
        body.remove_prefix(2);
        std::size_t keyLength = 0, valueLength = 0;
        if (!ReadNumber(body, keyLength, ' ') || !ReadNumber(body, valueLength, '\n')) return std::nullopt;
        if (body.size() < keyLength + valueLength + 1 || body[keyLength + valueLength] != '\n') return std::nullopt;
        std::string key(body.substr(0, keyLength));
        std::string_view valueText = body.substr(keyLength, valueLength);
        body.remove_prefix(keyLength + valueLength + 1);
        if (type == 'i') {
            int v = 0;
            auto r = std::from_chars(valueText.data(), valueText.data() + valueText.size(), v);
            if (r.ec != std::errc() || r.ptr != valueText.data() + valueText.size()) return std::nullopt;
            values[key] = v;
        } else if (type == 'f') {
            float v = 0;
            auto r = std::from_chars(valueText.data(), valueText.data() + valueText.size(), v);
            if (r.ec != std::errc() || r.ptr != valueText.data() + valueText.size()) return std::nullopt;
            values[key] = v;
        } else if (type == 's') {
            values[key] = std::string(valueText);
        } else {
            return std::nullopt;
        }
    }
    return values;
}

PlayerPrefsStore::PlayerPrefsStore(std::string filePath) : path_(std::move(filePath)) {
    std::lock_guard lock(mutex_);
    Load();
}

void PlayerPrefsStore::Load() {
    values_.clear();
    dirty_ = false;
    if (path_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (auto parsed = Parse(text.str())) {
        values_ = std::move(*parsed);
        return;
    }
    // Keep the damaged file for inspection rather than letting the next save replace it.
    lastError_ = "Stored preferences at " + path_ + " are damaged; kept as " + path_ + ".corrupt";
    std::filesystem::rename(path_, path_ + ".corrupt", ec);
}

void PlayerPrefsStore::Reload() {
    std::lock_guard lock(mutex_);
    Load();
}

bool PlayerPrefsStore::Save() {
    std::lock_guard lock(mutex_);
    if (path_.empty() || !dirty_) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path_ + ".tmp";
    std::string text = Serialize(values_);
    {
        std::FILE* file = std::fopen(temp.c_str(), "wb");
        if (!file) {
            lastError_ = "Cannot write " + temp;
            return false;
        }
        bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fflush(file) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
        if (!ok) {
            lastError_ = "Cannot write " + temp;
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        lastError_ = "Cannot replace " + path_ + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    dirty_ = false;
    return true;
}

void PlayerPrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PlayerPrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PlayerPrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PlayerPrefsStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
    dirty_ = true;
}

template <class T>
T PlayerPrefsStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }
float PlayerPrefsStore::GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }
std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PlayerPrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PlayerPrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PlayerPrefsStore::dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

std::string PlayerPrefsStore::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

std::vector<std::string> PlayerPrefsStore::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

namespace {
PlayerPrefsStore& Store() { return Engine::Current().prefs(); }
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
