// The event store: the analytics records of one environment kept on the device, in pool files of
// about 16 KB, until the collector has accepted them. Each record is a JSON object text followed by
// one comma. Main thread only; every file operation goes through the file facade, whose errors
// (FileErrors.h) propagate to the caller.
#pragma once

#include "core/fibers/Coroutine.h"
#include "runtime/prefs/IFileSystem.h"
#include "runtime/util/time/DateTime.h"

#include <cstdint>
#include <exception>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::Analytics {

class EventsPool;

// What a read of a pool gave: its text ("" when nothing was read) and the pool.
struct EventsReadResult {
    std::string Data;
    std::shared_ptr<EventsPool> Pool;
};

// The byte length of the longest run of complete records at the start of `text` (each a JSON
// value followed by a comma). What follows that run is a record cut short (by a kill or a full
// disk) or damage, and is never read as records.
std::size_t CompleteRecordsLength(std::string_view text);

// Reads a pool's file one 1024-byte chunk per call; the file is closed when the reader goes.
class PoolChunkReader {
public:
    static constexpr std::size_t kChunkSize = 1024;
    // Throws the facade's errors when the file cannot be opened.
    PoolChunkReader(RuntimeTools::IFileSystem& fileSystem, const std::string& filePath);
    // Reads the next chunk; false once a read returns no bytes. Throws RuntimeTools::IOError on a read failure.
    bool ReadChunk();
    std::size_t LastChunkSize() const { return lastChunk; }
    const std::string& Text() const { return text; }

private:
    std::unique_ptr<std::istream> stream;
    std::string path;
    std::string text;
    std::size_t lastChunk = 0;
};

// One pool file. Made and kept by its store (held by shared pointer: a running read holds it too).
// The pool records go to keeps its file open for appending, and a pool this store made keeps its
// text in memory too, so that neither an add nor the upload's read opens the file again; the store
// lets both go once a newer pool takes the records (see Retire). Accepted by the collector while
// still the newest, it is emptied in place and keeps both (see EmptyInPlace).
class EventsPool {
public:
    static constexpr std::int64_t MAX_SIZE = 16000;
    static constexpr std::string_view FILE_EXTENSION = ".rawevents";

    // Creates an empty file when none is at the path. The facade outlives the pool.
    EventsPool(std::shared_ptr<RuntimeTools::IFileSystem> fileSystem, std::string filePath);
    // A pool on a new empty file at the path, which must not exist (CreateNew); the file stays open
    // for the adds. Throws the facade's errors.
    static std::shared_ptr<EventsPool> CreateNew(std::shared_ptr<RuntimeTools::IFileSystem> fileSystem, std::string filePath);

    const std::string& FilePath() const { return filePath; }
    const std::string& Filename() const { return filename; }

    // Appends the record and a comma in one write, flushed to the system before it returns, so a
    // kill of the process afterwards keeps the record. On a failure the pool takes no further
    // record (a torn tail must not be followed by more records) and the error propagates.
    void Add(const std::string& eventData);
    // Appends the text unchanged, under the same rule.
    void Append(const std::string& eventsData);
    // The whole file as text (a byte-order mark dropped).
    std::string ReadText();
    // Reads the file one chunk per step and puts the text into `result->Data`; a pool whose text
    // is in memory gives it without touching the file. The pool and the result are shared: the
    // coroutine keeps both alive.
    [[nodiscard]] static Fibers::Coroutine ReadTextAsync(std::shared_ptr<EventsPool> pool, std::shared_ptr<EventsReadResult> result);
    // Closes the file and forgets the text kept in memory; a later add opens the file again.
    void Retire();
    // Empties the file where it is and goes on taking records through the same open file; true
    // when done. Only a pool whose file is open and whose text is known can (made by this store,
    // every write succeeded, not retired): any other is left as it is, and false comes back. A
    // failure leaves the pool taking no records (its file emptied or not) and propagates.
    bool EmptyInPlace();
    // A missing file is no error.
    void Delete();
    // The file's length in bytes, cached after the first ask and kept up to date by the adds.
    std::int64_t Size();
    bool IsEmpty() { return Size() == 0; }
    runtime::util::DateTime CreationTime();
    // The name up to its last '.', as a UTC file time; 0 (1601-01-01) when it does not parse.
    static std::int64_t GetFileTimeFromName(const std::string& name);

    bool IsLocked = false;
    // False once a write failed or a torn tail could not be cut: new records go to a new pool.
    bool AcceptsRecords = true;

private:
    struct NewFile {};
    EventsPool(std::shared_ptr<RuntimeTools::IFileSystem> fileSystem, std::string filePath, NewFile);
    void Write(std::string_view data, std::string_view terminator);
    // After a failed write or emptying: the file's length and text are no longer known.
    void StopTakingRecords();

    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem;
    std::string filePath;
    std::string filename;
    std::optional<runtime::util::DateTime> creationTime;
    std::optional<std::int64_t> size;
    // Open for appending from the first add (or the pool's creation) until it is retired.
    std::unique_ptr<std::iostream> appender;
    // The file's whole text, while the pool knows it: made by this store, every write succeeded,
    // and not retired.
    std::optional<std::string> text;
};

// The pools of one folder under the persistent data path, oldest first.
class EventsStore {
public:
    // The offset of the file-time epoch (1601-01-01 UTC) in DateTime ticks.
    static constexpr std::int64_t kFileTimeEpochTicks = 504911232000000000LL;

    // Creates the folder, loads its pools (sorted by their names' times), cuts a torn tail off the
    // newest pool (through a temporary file and a rename), and deletes empty pool files. Every pool
    // starts unlocked. Throws the facade's errors.
    EventsStore(std::shared_ptr<RuntimeTools::IFileSystem> fileSystem, std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock,
                std::string directory, int maxPools = 1000);

    void AddEvent(const std::string& eventData);
    void Append(const std::string& eventsData);
    // The newest pool when it takes records (unlocked, not failed); none otherwise.
    std::shared_ptr<EventsPool> CurrentPool() const;
    // Before every add: a new pool when there is no current one or it passed MAX_SIZE, then the
    // oldest pool dropped when there are more than maxPools.
    void CheckPools();
    // The oldest unlocked pool, now locked; none when every pool is locked.
    std::shared_ptr<EventsPool> LockNextReadableEventsPool();
    void UnlockPool(const std::shared_ptr<EventsPool>& pool);
    void RemovePool(const std::shared_ptr<EventsPool>& pool);
    // The collector has taken the pool's records. The newest pool is emptied in place when it can
    // be (EventsPool::EmptyInPlace), unlocked, and takes the next records, so that a collector
    // answering at once costs no pool file made and deleted per upload; any other pool, and one
    // whose emptying failed, is removed (RemovePool), whose failure propagates.
    void RemoveAcceptedPool(const std::shared_ptr<EventsPool>& pool);
    void Clear();

    const std::vector<std::shared_ptr<EventsPool>>& Pools() const { return pools; }
    RuntimeTools::IFileSystem& FileSystem() const { return *fileSystem; }
    std::string GetPersistentPath() const;
    void EnsureEventStoreDirectoryExists();

    // The complete records of a pool's text as a JSON array text: "[A,B]" for "A,B," and for
    // "A,B,{\"x\":"; "[]" when no record is complete.
    static std::string ConvertToJsonList(std::string_view eventsData);
    // The same list appended to `out`.
    static void AppendJsonList(std::string& out, std::string_view eventsData);
    // Whether an error counts as a storage failure: any error of the file facade (no space, no
    // access, a missing folder or file, any other input/output failure) and of the standard
    // library's file layer. Others (a logic fault, no memory) are not.
    static bool IsStorageException(const std::exception_ptr& error);

private:
    void Load();
    std::shared_ptr<EventsPool> CreatePool();

    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem;
    std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;
    std::string directory;
    int maxPools = 1000;
    std::vector<std::shared_ptr<EventsPool>> pools;
};

}  // namespace VantrelModules::Analytics
