#include "services/analytics/upload/EventsStore.h"

#include "runtime/prefs/FileErrors.h"
#include "runtime/util/tools/RuntimeTools.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ios>
#include <new>
#include <system_error>

namespace VantrelModules::Analytics {

namespace RT = VantrelModules::RuntimeTools;

namespace {

// The position of the quote that closes the JSON string opened at `open`, or npos when it is cut
// short. A backslash escapes the character after it, so a quote closes the string when an even
// number of backslashes runs up to it.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t from = open + 1;;) {
        const std::size_t quote = text.find('"', from);
        if (quote == std::string_view::npos) return quote;
        std::size_t run = quote;
        while (run > open + 1 && text[run - 1] == '\\') --run;
        if ((quote - run) % 2 == 0) return quote;
        from = quote + 1;
    }
}

// The end (one past) of the JSON value starting at `at`, or npos when it is cut short. Objects
// and arrays are matched bracket by bracket, minding strings and their escapes; a bare value runs
// to the next comma.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    const char first = text[at];
    if (first != '{' && first != '[') {
        const std::size_t comma = text.find(',', at);
        return comma == at ? std::string_view::npos : comma;
    }
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Records are mostly texts: their ends are searched for, not walked to.
            i = StringEnd(text, i);
            if (i == std::string_view::npos) return i;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The part after the last '/': pool paths are the store's own, made with '/'.
std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A UTF-8 byte-order mark is not part of a pool's text.
void DropByteOrderMark(std::string& text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

}  // namespace

std::size_t CompleteRecordsLength(std::string_view text) {
    std::size_t complete = 0;
    while (complete < text.size()) {
        const std::size_t end = ValueEnd(text, complete);
        if (end == std::string_view::npos || end >= text.size() || text[end] != ',') break;
        complete = end + 1;
    }
    return complete;
}

PoolChunkReader::PoolChunkReader(RT::IFileSystem& fileSystem, const std::string& filePath)
    : stream(fileSystem.OpenRead(filePath)), path(filePath) {}

bool PoolChunkReader::ReadChunk() {
    char chunk[kChunkSize];
    stream->read(chunk, static_cast<std::streamsize>(kChunkSize));
    lastChunk = static_cast<std::size_t>(stream->gcount());
    if (stream->bad()) throw RT::IOError("Could not read '" + path + "'");
    if (lastChunk == 0) {
        DropByteOrderMark(text);
        return false;
    }
    text.append(chunk, lastChunk);
    return true;
}

EventsPool::EventsPool(std::shared_ptr<RT::IFileSystem> fileSystem_, std::string filePath_)
    : fileSystem(std::move(fileSystem_)), filePath(std::move(filePath_)) {
    filename = FileNameOf(filePath);
    if (!fileSystem->FileExists(filePath)) {
        fileSystem->CreateFileStream(filePath, RT::FileMode::CreateNew, RT::FileAccess::Write, RT::FileShare::None, 4096).reset();
        size = 0;
    }
}

EventsPool::EventsPool(std::shared_ptr<RT::IFileSystem> fileSystem_, std::string filePath_, NewFile)
    : fileSystem(std::move(fileSystem_)), filePath(std::move(filePath_)) {
    filename = FileNameOf(filePath);
    appender = fileSystem->CreateFileStream(filePath, RT::FileMode::CreateNew, RT::FileAccess::Write, RT::FileShare::Read, 4096);
    size = 0;
    text.emplace();
}

std::shared_ptr<EventsPool> EventsPool::CreateNew(std::shared_ptr<RT::IFileSystem> fileSystem, std::string filePath) {
    return std::shared_ptr<EventsPool>(new EventsPool(std::move(fileSystem), std::move(filePath), NewFile{}));
}

void EventsPool::Write(std::string_view data, std::string_view terminator) {
    const std::int64_t before = Size();
    const std::size_t length = data.size() + terminator.size();
    try {
        // The stream gets the record and its terminator as one text: it writes a long text straight
        // through, and would send a terminator given apart in a second system call.
        std::string joined;
        std::string_view chunk;
        if (text) {
            // The copy kept in memory grows anyway; its new end is the text to write. A failure
            // below forgets the copy (StopTakingRecords), so it never holds more than the file.
            text->append(data).append(terminator);
            chunk = std::string_view(*text).substr(text->size() - length);
        } else {
            joined.reserve(length);
            joined.append(data).append(terminator);
            chunk = joined;
        }
        if (!appender) appender = fileSystem->CreateFileStream(filePath, RT::FileMode::Append, RT::FileAccess::Write, RT::FileShare::Read, 4096);
        appender->write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // Handed to the system now: a kill after the add returned must not lose the record.
        appender->flush();
        if (!*appender) throw RT::IOError("Could not append to '" + filePath + "'");
    } catch (...) {
        // Part of the text may have reached the file; the reader stops at the last complete record.
        StopTakingRecords();
        throw;
    }
    size = before + static_cast<std::int64_t>(length);
}

void EventsPool::Add(const std::string& eventData) { Write(eventData, ","); }

void EventsPool::Append(const std::string& eventsData) { Write(eventsData, {}); }

std::string EventsPool::ReadText() {
    if (!text) return fileSystem->ReadAllText(filePath);
    std::string copy = *text;
    DropByteOrderMark(copy);
    return copy;
}

Fibers::Coroutine EventsPool::ReadTextAsync(std::shared_ptr<EventsPool> pool, std::shared_ptr<EventsReadResult> result) {
    if (pool->text) {
        result->Data = pool->ReadText();
        co_return;
    }
    PoolChunkReader reader(*pool->fileSystem, pool->filePath);
    while (reader.ReadChunk()) co_yield nullptr;
    result->Data = reader.Text();
}

void EventsPool::StopTakingRecords() {
    AcceptsRecords = false;
    size.reset();
    Retire();
}

void EventsPool::Retire() {
    appender.reset();
    text.reset();
}

bool EventsPool::EmptyInPlace() {
    if (!appender || !text) return false;
    try {
        fileSystem->ResizeFile(filePath, 0);
        // The next record goes to the start: left at the old end, it would follow a run of zero bytes.
        appender->seekp(0);
        if (!*appender) throw RT::IOError("Could not rewind '" + filePath + "'");
    } catch (...) {
        StopTakingRecords();
        throw;
    }
    size = 0;
    text->clear();
    return true;
}

void EventsPool::Delete() {
    Retire();
    fileSystem->DeleteFile(filePath);
    size = 0;
}

std::int64_t EventsPool::Size() {
    if (!size) {
        auto stream = fileSystem->OpenRead(filePath);
        stream->seekg(0, std::ios::end);
        const std::streamoff end = stream->tellg();
        if (end < 0) throw RT::IOError("Could not measure '" + filePath + "'");
        size = static_cast<std::int64_t>(end);
    }
    return *size;
}

runtime::util::DateTime EventsPool::CreationTime() {
    if (!creationTime) {
        creationTime = runtime::util::DateTime(EventsStore::kFileTimeEpochTicks + GetFileTimeFromName(filename), runtime::util::DateTimeKind::Utc);
    }
    return *creationTime;
}

std::int64_t EventsPool::GetFileTimeFromName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::string_view digits = std::string_view(name).substr(0, dot);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0) return 0;
    // Beyond the last representable date: read as unparsable rather than overflow.
    if (value > runtime::util::DateTime::MaxTicks - EventsStore::kFileTimeEpochTicks) return 0;
    return value;
}

EventsStore::EventsStore(std::shared_ptr<RT::IFileSystem> fileSystem_, std::shared_ptr<const RT::IVantrelDateTime> clock_,
                         std::string directory_, int maxPools_)
    : fileSystem(std::move(fileSystem_)), clock(std::move(clock_)), directory(std::move(directory_)), maxPools(maxPools_) {
    EnsureEventStoreDirectoryExists();
    Load();
}

std::string EventsStore::GetPersistentPath() const { return fileSystem->PersistentDataPath() + "/" + directory + "/"; }

void EventsStore::EnsureEventStoreDirectoryExists() { fileSystem->CreateDirectory(GetPersistentPath()); }

void EventsStore::Load() {
    pools.clear();
    const std::string folder = GetPersistentPath();
    for (const std::string& name : fileSystem->EnumerateFiles(folder, "*.rawevents", RT::PathMode::NameOnly, RT::SearchOption::TopDirectoryOnly))
        pools.push_back(std::make_shared<EventsPool>(fileSystem, folder + name));
    std::stable_sort(pools.begin(), pools.end(), [](const auto& a, const auto& b) { return a->CreationTime() < b->CreationTime(); });

    // Only the newest pool can end in a record cut short: every other pool was followed by a new
    // one, and a store is rebuilt (and this runs) before anything is appended after a kill.
    if (!pools.empty()) {
        EventsPool& newest = *pools.back();
        const std::string text = newest.ReadText();
        const std::size_t complete = CompleteRecordsLength(text);
        if (complete < text.size()) {
            try {
                fileSystem->WriteAllText(newest.FilePath(), text.substr(0, complete));
                newest = EventsPool(fileSystem, newest.FilePath());
            } catch (...) {
                // Left as it is; reads stop at its last complete record, and records go to a new pool.
                newest.AcceptsRecords = false;
            }
        }
    }
    for (std::size_t i = pools.size(); i-- > 0;) {
        if (pools[i]->IsEmpty()) {
            pools[i]->Delete();
            pools.erase(pools.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::shared_ptr<EventsPool> EventsStore::CurrentPool() const {
    if (pools.empty() || pools.back()->IsLocked || !pools.back()->AcceptsRecords) return nullptr;
    return pools.back();
}

std::shared_ptr<EventsPool> EventsStore::CreatePool() {
    // A pool's name is its only record of age and its identity: a clock that stands still or goes
    // back must not give a new pool the name of an older one (their records would mix, and the
    // upload of one would delete the other).
    std::int64_t fileTime = clock->UtcNow().Ticks() - kFileTimeEpochTicks;
    if (!pools.empty()) fileTime = std::max(fileTime, pools.back()->CreationTime().Ticks() - kFileTimeEpochTicks + 1);
    const std::string folder = GetPersistentPath();
    std::shared_ptr<EventsPool> pool;
    for (;; ++fileTime) {
        std::string path = folder + std::to_string(fileTime) + std::string(EventsPool::FILE_EXTENSION);
        try {
            pool = EventsPool::CreateNew(fileSystem, path);
            break;
        } catch (...) {
            // Refused because a file the store does not know has the name: the next name is tried.
            // Asked only then, as the creation checks for one anyway.
            if (!fileSystem->FileExists(path)) throw;
        }
    }
    // Records go to the new pool now: the one before lets its open file and its text go, so that
    // a store holds one of each however many pools wait for the collector.
    if (!pools.empty()) pools.back()->Retire();
    pools.push_back(pool);
    return pool;
}

void EventsStore::CheckPools() {
    std::shared_ptr<EventsPool> current = CurrentPool();
    if (!current) current = CreatePool();
    if (current->Size() > EventsPool::MAX_SIZE) CreatePool();
    if (static_cast<int>(pools.size()) > maxPools) RemovePool(pools.front());
}

void EventsStore::AddEvent(const std::string& eventData) {
    CheckPools();
    CurrentPool()->Add(eventData);
}

void EventsStore::Append(const std::string& eventsData) {
    CheckPools();
    CurrentPool()->Append(eventsData);
}

std::shared_ptr<EventsPool> EventsStore::LockNextReadableEventsPool() {
    for (const auto& pool : pools) {
        if (!pool->IsLocked) {
            pool->IsLocked = true;
            return pool;
        }
    }
    return nullptr;
}

void EventsStore::UnlockPool(const std::shared_ptr<EventsPool>& pool) {
    if (pool) pool->IsLocked = false;
}

void EventsStore::RemovePool(const std::shared_ptr<EventsPool>& pool) {
    if (!pool) return;
    pool->Delete();
    pools.erase(std::remove(pools.begin(), pools.end(), pool), pools.end());
}

void EventsStore::RemoveAcceptedPool(const std::shared_ptr<EventsPool>& pool) {
    if (pool && !pools.empty() && pool == pools.back()) {
        try {
            if (pool->EmptyInPlace()) {
                pool->IsLocked = false;
                return;
            }
        } catch (...) {
            if (!IsStorageException(std::current_exception())) throw;
            // The taken records may still be in the file: it goes instead.
        }
    }
    RemovePool(pool);
}

void EventsStore::Clear() {
    while (!pools.empty()) RemovePool(pools.back());
}

std::string EventsStore::ConvertToJsonList(std::string_view eventsData) {
    std::string list;
    AppendJsonList(list, eventsData);
    return list;
}

void EventsStore::AppendJsonList(std::string& out, std::string_view eventsData) {
    const std::size_t complete = CompleteRecordsLength(eventsData);
    out.reserve(out.size() + complete + 2);
    out += '[';
    if (complete > 0) out.append(eventsData.substr(0, complete - 1));
    out += ']';
}

bool EventsStore::IsStorageException(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const RT::IOError&) {
        return true;
    } catch (const RT::AccessDeniedError&) {
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return true;
    } catch (const std::ios_base::failure&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace VantrelModules::Analytics
