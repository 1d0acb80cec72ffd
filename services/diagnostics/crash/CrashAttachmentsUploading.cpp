// The signed upload of stored attachments and the attachments service.
#include "services/diagnostics/crash/CrashAttachmentsUploading.h"
#include "engine/math/EntropySeed.h"

#include <random>

#include "core/reflection/Constants.h"
#include "engine/encoding/Encoding.h"
#include "engine/encoding/Hashes.h"
#include "engine/web/WebRequest.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::CrashReporting {

CrashReportingInitializationData CrashReportingInitializationData::FromConstants() {
    // Filled by position, so the order must follow the struct's members; all three are strings,
    // and a swap would go unnoticed by the compiler.
    return {Constants::GAME_ID, Constants::CRASH_ATTACHMENTS_URL, Constants::HMAC_SIGNATURE_SECRET};
}

// Content is usually JSON text itself, but it travels as a string value, so the encoder escapes it
// and the receiver has to decode twice.
std::string RequestBody::ToJson() const {
    auto table = JSON::Hashtable::Make({{"game", Game}, {"fileName", FileName}, {"content", Content}});
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

HttpClientUploaderCommand::HttpClientUploaderCommand(std::string fileName, std::string fileContent,
                                                     const CrashReportingInitializationData& settings)
    : fileName(std::move(fileName)),
      fileContent(std::move(fileContent)),
      gameName(settings.GameId),
      apiUrl(settings.CrashAttachmentUrl),
      hmacSignatureSecret(settings.HmacSignatureSecret) {}

// The secret is the key and the joined names are the message: game "demo" and file "a.json" sign
// "demo_a.json".
std::string HttpClientUploaderCommand::GenerateSignature(const std::string& secret, const std::string& gameName,
                                                         const std::string& fileName) {
    return engine::Hashes::HmacSha256Hex(secret, gameName + "_" + fileName);
}

std::string HttpClientUploaderCommand::GenerateSignature(const std::string& name) const {
    return GenerateSignature(hmacSignatureSecret, gameName, name);
}

// The same `name` goes into the body and the signature; they must agree, or the signature would
// cover a different file than the one sent. The header has to be set before the request is sent.
std::shared_ptr<engine::WebRequest> HttpClientUploaderCommand::SendJsonDataAsync(const std::string& name, const std::string& content) {
    const RequestBody body{gameName, name, content};
    auto request = engine::WebRequest::Post(apiUrl, body.ToJson(), "application/json; charset=utf-8");
    request->SetRequestHeader(SignatureHeader, GenerateSignature(name));
    return request->SendWebRequest();
}

Fibers::Coroutine HttpClientUploaderCommand::Run() {
    // Held in the coroutine's frame, so the command lives until the polling ends. shared_from_this
    // requires a command owned by a shared_ptr, as the factory makes it.
    const std::shared_ptr<HttpClientUploaderCommand> self = shared_from_this();
    const std::shared_ptr<engine::WebRequest> request = self->SendJsonDataAsync(self->fileName, self->fileContent);
    while (!request->isDone()) co_yield nullptr;
    const long status = request->responseCode();
    // Both tests are needed, because a completed exchange can still carry a refusal: 204 counts as
    // success, 304 and 500 do not.
    self->Success = request->result() == engine::WebRequest::Result::Success && status >= 200 && status <= 299;
}

CrashAttachmentsUploading::CrashAttachmentsUploading(std::shared_ptr<ICrashAttachmentsStorage> storage,
                                                     std::shared_ptr<Fibers::Fiber> uploadingFiber,
                                                     std::shared_ptr<HttpClientUploaderCommandFactory> commandFactory)
    : storage(std::move(storage)), uploadingFiber(std::move(uploadingFiber)), commandFactory(std::move(commandFactory)) {}

// The fiber is shared, so it may outlive this object, while the pass holds a raw pointer to it.
// Ending the pass here keeps it from resuming with a dangling `self`.
CrashAttachmentsUploading::~CrashAttachmentsUploading() { uploadingFiber->Terminate(); }

// A call during a running pass is dropped, not queued. The fiber handed to the constructor must
// report itself terminated while idle, or no pass would ever start.
void CrashAttachmentsUploading::UploadAttachments() {
    if (!uploadingFiber->IsTerminated()) return;
    uploadingFiber->Start(UploadAll(this));
}

Fibers::Coroutine CrashAttachmentsUploading::UploadAll(CrashAttachmentsUploading* self) {
    // Listed once, when the pass starts: a file written meanwhile waits for the next pass.
    const std::vector<CrashAttachment> attachments = self->storage->GetAll();
    for (const CrashAttachment& attachment : attachments) {
        // GetAll has made sure that the Id equals the name on disk, so the name sent matches the
        // one in the download URL.
        const std::shared_ptr<HttpClientUploaderCommand> command = self->commandFactory->Create(attachment.Id + ".json", attachment.Data);
        co_yield command->Run();
        // Deleted only once the host has accepted it. If the second of three uploads fails, the
        // first and third files go, and the second stays for a later pass.
        if (command->Success) self->storage->Delete(attachment);
    }
}

// The random engine sits behind a shared_ptr so that copies of the returned function advance one
// common state; with an engine copied by value, each copy would repeat the same ids. Every UUID
// byte takes the low 8 bits of a fresh draw.
CrashAttachmentsService::IdSource CrashAttachmentsService::RandomIds() {
    auto engineRandom = std::make_shared<std::mt19937_64>(engine::EntropySeed());
    return [engineRandom] { return engine::NewUuidV4([engineRandom] { return static_cast<std::uint8_t>((*engineRandom)() & 0xff); }); };
}

// In the initialiser of newId the name means the parameter, so the test looks at the argument
// passed in, and an empty function selects RandomIds.
CrashAttachmentsService::CrashAttachmentsService(std::shared_ptr<ICrashAttachmentsGenerator> generator,
                                                 std::shared_ptr<ICrashAttachmentsStorage> storage,
                                                 std::shared_ptr<CrashAttachmentUrlFactory> urlFactory, std::shared_ptr<ICrashSdk> sdk,
                                                 std::shared_ptr<ICrashAttachmentsUploading> uploading, IdSource newId)
    : generator(std::move(generator)),
      storage(std::move(storage)),
      urlFactory(std::move(urlFactory)),
      sdk(std::move(sdk)),
      uploading(std::move(uploading)),
      newId(newId ? std::move(newId) : RandomIds()) {}

// The order matters. The file is stored before its URL is set, so a failed write leaves no URL
// pointing at nothing, and the upload comes last because a pass lists the folder when it starts.
// If a pass is already running, the new file waits for a later one. The generator asks the
// providers twice, once for the parts and once for the file, so data that changes in between can
// differ.
void CrashAttachmentsService::ProcessAndUploadAttachments() {
    for (const auto& [name, data] : generator->SerializeAttachmentsInParts()) sdk->SetSessionProperty(name, data);
    const std::string data = generator->SerializeAttachments();
    const std::string id = newId();
    storage->Store(data, id);
    // Set before the upload has finished, so the address may not answer until a pass has delivered
    // the file.
    sdk->SetSessionProperty(AttachmentUrlKey, urlFactory->Create(id));
    uploading->UploadAttachments();
}

}  // namespace VantrelModules::CrashReporting
