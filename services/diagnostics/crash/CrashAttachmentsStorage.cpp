// Attachment files and their download URL.
#include "services/diagnostics/crash/CrashAttachmentsStorage.h"

#include <filesystem>
#include <stdexcept>

#include "engine/device/Application.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::CrashReporting {

namespace {

// GetAll cuts this off with a literal 5, its length; the two have to change together.
constexpr const char* kExtension = ".json";

// The keys must match those Decode reads. FileName is left out because it comes from the folder
// listing.
std::string Encode(const CrashAttachment& attachment) {
    auto table = JSON::Hashtable::Make({{"Data", attachment.Data}, {"Id", attachment.Id}});
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

// Nothing unless the text is an object with text under both keys.
std::optional<CrashAttachment> Decode(const std::string& text) {
    // A leading byte order mark is tolerated; beyond that the text has to pass the strict parser,
    // so a file cut short yields nothing.
    const std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(JSON::MiniJSON::skipByteOrderMark(text));
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    const JSON::JsonValue data = table->get("Data");
    const JSON::JsonValue id = table->get("Id");
    if (!data.isString() || !id.isString()) return std::nullopt;
    // FileName stays empty here; GetAll fills it in from the listing.
    return CrashAttachment{data.asString(), id.asString(), {}};
}

}  // namespace

// The id becomes a file name, so this test also keeps path separators and dots out of it.
// Upper-case hex digits are refused.
bool IsAttachmentId(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The groups give 8+1+4+1+4+1+4+1+12 = 36 characters, which puts the hyphens at indexes 8,
        // 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

void LocalStorageFile::Save(const std::string& data) { files->WriteAllText(filePath, data); }
std::string LocalStorageFile::Load() { return files->ReadAllText(filePath); }
bool LocalStorageFile::Exists() { return files->FileExists(filePath); }
void LocalStorageFile::Delete() { files->DeleteFileNoThrow(filePath); }

// Only works out the path; creating the folder is left to Initialize.
LocalStorageObjectFactory::LocalStorageObjectFactory(std::shared_ptr<RuntimeTools::IFileSystem> files, std::string persistentDataFolder)
    : files(std::move(files)) {
    if (persistentDataFolder.empty()) persistentDataFolder = engine::Application::persistentDataPath();
    persistentDataPath = (std::filesystem::path(persistentDataFolder) / FolderName).string();
}

void LocalStorageObjectFactory::Initialize() {
    if (!files->DirectoryExists(persistentDataPath)) files->CreateDirectory(persistentDataPath);
}

std::shared_ptr<LocalStorageFile> LocalStorageObjectFactory::CreateFor(const std::string& id) const {
    return std::make_shared<LocalStorageFile>(files, (std::filesystem::path(persistentDataPath) / (id + kExtension)).string());
}

// A folder that does not exist yet lists as empty. The names are all collected before returning,
// so GetAll can delete files while it walks the list.
std::vector<std::string> LocalStorageObjectFactory::ListFiles() const {
    std::vector<std::string> names;
    if (!files->DirectoryExists(persistentDataPath)) return names;
    for (const std::string& name :
         files->EnumerateFiles(persistentDataPath, "*", RuntimeTools::PathMode::NameOnly, RuntimeTools::SearchOption::TopDirectoryOnly))
        names.push_back(name);
    return names;
}

// A refused name, such as "../x.json", is skipped silently; the caller is not told.
void LocalStorageObjectFactory::DeleteFile(const std::string& fileName) const {
    // Only a plain name inside the folder; anything with a path part is not one of its files.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find_first_of("/\\") != std::string::npos) return;
    files->DeleteFileNoThrow((std::filesystem::path(persistentDataPath) / fileName).string());
}

// The id is checked before any path is built from it. A file under another kind of name would not
// last anyway, since GetAll removes names that are not attachment ids.
void CrashAttachmentsStorage::Store(const std::string& data, const std::string& id) {
    if (!IsAttachmentId(id)) throw std::invalid_argument("Not an attachment id: " + id);
    factory->CreateFor(id)->Save(Encode(CrashAttachment{data, id, {}}));
}

// FileName decides whenever it is set, which is the case for everything GetAll returned. The Id is
// the fallback for an attachment built by hand, and if it is not an attachment id nothing happens.
void CrashAttachmentsStorage::Delete(const CrashAttachment& attachment) {
    if (!attachment.FileName.empty()) {
        factory->DeleteFile(attachment.FileName + kExtension);
        return;
    }
    if (IsAttachmentId(attachment.Id)) factory->DeleteFile(attachment.Id + kExtension);
}

// Also cleans up: whatever does not prove to be an attachment is deleted, including unrelated
// files such as "notes.txt". A caller must not keep anything else in this folder.
std::vector<CrashAttachment> CrashAttachmentsStorage::GetAll() {
    std::vector<CrashAttachment> attachments;
    for (const std::string& fileName : factory->ListFiles()) {
        const std::string_view name(fileName);
        // The size test comes first so that size() - 5 cannot wrap around, and being strict it
        // leaves at least one character for the stem. A valid name has 41 characters: 36 of id and
        // 5 of extension.
        const bool isJson = name.size() > 5 && name.substr(name.size() - 5) == kExtension;
        const std::string stem = isJson ? fileName.substr(0, fileName.size() - 5) : std::string();
        std::optional<CrashAttachment> attachment;
        // The name is judged before the content, so a file with a wrong name is never opened.
        if (isJson && IsAttachmentId(stem)) {
            try {
                attachment = Decode(factory->CreateFor(stem)->Load());
            } catch (const std::exception&) {
                // Unreadable: the same as damaged.
            }
        }
        // Three cases meet here: a wrong name, content that could not be read or decoded, and an
        // Id that differs from the name, as in a file copied under another id. The first test
        // guards the dereference in the second.
        if (!attachment || attachment->Id != stem) {
            factory->DeleteFile(fileName);
            continue;
        }
        // Lets Delete find this very file again after the upload.
        attachment->FileName = stem;
        attachments.push_back(std::move(*attachment));
    }
    return attachments;
}

CrashAttachmentUrl::CrashAttachmentUrl(std::string gameName, std::string fileHostBaseUrl)
    : gameName(std::move(gameName)), fileHostBaseUrl(std::move(fileHostBaseUrl)) {}

// No separator is put between base and game name, so the base must bring its own "/". For the game
// "demo" the part after the base is "demo/crash-attachments/production/<id>.json"; its last piece
// equals the file name sent by the upload pass.
std::string CrashAttachmentUrl::Create(const std::string& crashAttachmentId) const {
    return fileHostBaseUrl + gameName + "/crash-attachments/" + GetEnvironment() + "/" + crashAttachmentId + kExtension;
}

}  // namespace VantrelModules::CrashReporting
