// Delivering attachments: the signed POST of one stored file, the upload pass that sends every
// stored file one after another, and the service the crash procedure calls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "services/diagnostics/crash/CrashAttachments.h"
#include "services/diagnostics/crash/CrashAttachmentsStorage.h"
#include "services/diagnostics/crash/CrashSdk.h"

namespace engine {
class WebRequest;
}

namespace VantrelModules::CrashReporting {

// The crash module's settings, a ready-made object of start-up.
struct CrashReportingInitializationData {
    static constexpr std::string_view QualifiedName = "VantrelModules.CrashReporting.CrashReportingInitializationData";
    std::string GameId;              // "GAME_ID"
    std::string CrashAttachmentUrl;  // "CRASH_ATTACHMENTS_URL": posted to as it is, no path added
    std::string HmacSignatureSecret; // "HMAC_SIGNATURE_SECRET"
    // The build constants of this run.
    static CrashReportingInitializationData FromConstants();
};

// {"game","fileName","content"}.
struct RequestBody {
    std::string Game;
    std::string FileName;
    std::string Content;
    std::string ToJson() const;
};

// One POST of one file. Success is false until a 2xx answer came back; the body is not read.
class HttpClientUploaderCommand : public std::enable_shared_from_this<HttpClientUploaderCommand> {
public:
    static constexpr const char* SignatureHeader = "x-vantrel-crash-signature";

    HttpClientUploaderCommand(std::string fileName, std::string fileContent, const CrashReportingInitializationData& settings);

    // Sends, then polls once per frame until the request has ended, either way. The command keeps
    // itself alive for the coroutine.
    [[nodiscard]] Fibers::Coroutine Run();
    // Sends the POST on a web worker, its inputs copied in; the handle to poll.
    std::shared_ptr<engine::WebRequest> SendJsonDataAsync(const std::string& fileName, const std::string& fileContent);
    // Lower-case hex HMAC-SHA256 under the secret of game id + "_" + file name; the body is not signed.
    std::string GenerateSignature(const std::string& fileName) const;
    static std::string GenerateSignature(const std::string& secret, const std::string& gameName, const std::string& fileName);

    bool Success = false;

private:
    std::string fileName;
    std::string fileContent;
    std::string gameName;
    std::string apiUrl;
    std::string hmacSignatureSecret;
};

class HttpClientUploaderCommandFactory {
public:
    explicit HttpClientUploaderCommandFactory(CrashReportingInitializationData settings) : settings(std::move(settings)) {}
    std::shared_ptr<HttpClientUploaderCommand> Create(const std::string& fileName, const std::string& fileContent) const {
        return std::make_shared<HttpClientUploaderCommand>(fileName, fileContent, settings);
    }

private:
    CrashReportingInitializationData settings;
};

class ICrashAttachmentsUploading {
public:
    virtual ~ICrashAttachmentsUploading() = default;
    virtual void UploadAttachments() = 0;
};

// Until composition: attachments are stored, not sent.
class CrashAttachmentsUploadingNullImplementation final : public ICrashAttachmentsUploading {
public:
    void UploadAttachments() override {}
};

// Owns its fiber: destroying the uploader ends a running pass.
class CrashAttachmentsUploading final : public ICrashAttachmentsUploading {
public:
    CrashAttachmentsUploading(std::shared_ptr<ICrashAttachmentsStorage> storage, std::shared_ptr<Fibers::Fiber> uploadingFiber,
                              std::shared_ptr<HttpClientUploaderCommandFactory> commandFactory);
    ~CrashAttachmentsUploading() override;
    CrashAttachmentsUploading(const CrashAttachmentsUploading&) = delete;
    CrashAttachmentsUploading& operator=(const CrashAttachmentsUploading&) = delete;
    // Starts a pass unless one runs; the pass's first step runs at once.
    void UploadAttachments() override;
    bool Uploading() const { return !uploadingFiber->IsTerminated(); }

private:
    // `self` owns the fiber that runs the pass, so it outlives it.
    static Fibers::Coroutine UploadAll(CrashAttachmentsUploading* self);

    std::shared_ptr<ICrashAttachmentsStorage> storage;
    std::shared_ptr<Fibers::Fiber> uploadingFiber;
    std::shared_ptr<HttpClientUploaderCommandFactory> commandFactory;
};

class ICrashAttachmentsService {
public:
    virtual ~ICrashAttachmentsService() = default;
    // Once per crash; a failing step ends the rest and reaches the caller.
    virtual void ProcessAndUploadAttachments() = 0;
    virtual void SetCrashAttachmentsUploader(std::shared_ptr<ICrashAttachmentsUploading> uploading) = 0;
};

class CrashAttachmentsService final : public ICrashAttachmentsService {
public:
    static constexpr const char* AttachmentUrlKey = "CRASH_ATTACHMENT_URL";
    using IdSource = std::function<std::string()>;

    // `newId` draws attachment ids (random version-4 UUIDs unless given).
    CrashAttachmentsService(std::shared_ptr<ICrashAttachmentsGenerator> generator, std::shared_ptr<ICrashAttachmentsStorage> storage,
                            std::shared_ptr<CrashAttachmentUrlFactory> urlFactory, std::shared_ptr<ICrashSdk> sdk,
                            std::shared_ptr<ICrashAttachmentsUploading> uploading, IdSource newId = {});

    void ProcessAndUploadAttachments() override;
    void SetCrashAttachmentsUploader(std::shared_ptr<ICrashAttachmentsUploading> uploading) override {
        this->uploading = std::move(uploading);
    }

    // Random ids from a source seeded once per process, so two runs never draw the same ones.
    static IdSource RandomIds();

private:
    std::shared_ptr<ICrashAttachmentsGenerator> generator;
    std::shared_ptr<ICrashAttachmentsStorage> storage;
    std::shared_ptr<CrashAttachmentUrlFactory> urlFactory;
    std::shared_ptr<ICrashSdk> sdk;
    std::shared_ptr<ICrashAttachmentsUploading> uploading;
    IdSource newId;
};

}  // namespace VantrelModules::CrashReporting
