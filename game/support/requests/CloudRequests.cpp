/*
 * Runs each support request as a fiber coroutine: build the parameters, create the request, yield
 * until it has run, then record the response and use the result. List replies take a second yield
 * while a worker turns wire messages into Message objects, and the shared store or unread holder
 * is touched only after that. A refused or undecodable reply leaves the store and holder as they
 * were. The factory supplies a context whose load counters are common to its requests, which is
 * how overlapping loads are put in order.
 */
#include "game/support/requests/CloudRequests.h"

#include <functional>

#include "runtime/json/JsonSerializer.h"

namespace VantrelModules::UserSupport {

namespace Api = VantrelCloud::Api;
namespace RM = VantrelCloud::RequestManagement;

namespace {

// Goes through a key table because the wire types and Message are unrelated C++ types that share
// only key names. Null entries and ones that do not decode are skipped, so the result can be
// shorter than the input: three entries with one null give at most two messages, still in order.
template <class Dto>
MessageList ConvertByKeys(const std::vector<std::shared_ptr<Dto>>& dtos) {
    MessageList messages;
    messages.reserve(dtos.size());
    for (const auto& dto : dtos) {
        if (!dto) continue;
        const JSON::JsonValue table = JsonSerializer::ObjectToHashtable(dto);
        if (MessagePtr message = JsonSerializer::HashtableToObject<MessagePtr>(table)) messages.push_back(std::move(message));
    }
    return messages;
}

// The result record of an accepted reply; null for a refused one or one whose result did not decode.
template <class Reply>
auto AcceptedResult(const Reply& reply) -> std::remove_cvref_t<decltype(*reply->GetResult())> {
    // Tested left to right, so a null reply is never dereferenced. The returned pointer can itself
    // be null, which callers catch with the same check.
    if (!reply || !reply->WasSuccessful() || !reply->GetResult()) return nullptr;
    return *reply->GetResult();
}

template <class T>
std::vector<T> OrEmpty(const std::optional<std::vector<T>>& list) {
    // An accepted reply without a list counts as an empty list, not a failure, so callers carry on
    // and replace what they held with nothing.
    return list.value_or(std::vector<T>{});
}

std::shared_ptr<Api::UserSupportBackupParameters> BackupParameters(const MessagePtr& message) {
    auto parameters = std::make_shared<Api::UserSupportBackupParameters>();
    if (message) parameters->MessageId = message->Id;
    return parameters;
}

}  // namespace

CloudResponse CloudResponse::FromICloudResponse(const RM::ICloudResponse* reply) {
    if (!reply) return CloudResponse{false, RM::ICloudResponse::NoDataErrorInfo};
    return CloudResponse{reply->WasSuccessful(), reply->GetErrorInfo()};
}

MessageList ConvertMessages(const std::vector<std::shared_ptr<Api::UserSupportMessageDTO>>& dtos) { return ConvertByKeys(dtos); }
MessageList ConvertMessages(const std::vector<std::shared_ptr<Api::UserSupportVantrelMessageDTO>>& dtos) { return ConvertByKeys(dtos); }

// The result comes back through the shared list, since a coroutine that only yields has no return
// value. The job holds its own reference to that list, and the caller may read it only after
// yielding on this coroutine.
template <class Dto>
Fibers::Coroutine CloudRequest::ConvertOnWorker(std::vector<std::shared_ptr<Dto>> dtos, std::shared_ptr<MessageList> into) {
    // The job owns its copies; the store is written by the caller, on the main thread, afterwards.
    std::function<void()> job = [dtos = std::move(dtos), into] { *into = ConvertMessages(dtos); };
    Fibers::Coroutine conversion = context.threadEnumerator->Run(std::move(job));
    co_yield std::move(conversion);
}

Fibers::Coroutine GetAllCloudRequest::Execute() {
    // Taken before the request is sent, so tickets follow sending order, not reply order.
    const std::uint64_t ticket = ++context.loadOrder->issued;
    auto request = context.requestFactory->CreateUserSupportConversationsGetAllRequest(std::make_shared<Api::NullParameters>(),
                                                                                       RM::RequestPriority::Default);
    co_yield request->Execute();
    const auto reply = request->GetResponse();
    SetResponse(reply);
    const auto result = AcceptedResult(reply);
    if (!result) co_return;
    auto messages = std::make_shared<MessageList>();
    co_yield ConvertOnWorker(OrEmpty(result->Messages), messages);
    // Checked after the conversion, because another load may finish during either yield. If loads
    // 1 and 2 are sent and 2 is applied first, applied is 2 and load 1 stops here as 1 < 2. Its
    // response still says accepted; only Applied() tells the difference.
    if (ticket < context.loadOrder->applied) co_return;
    context.loadOrder->applied = ticket;
    applied = true;
    // All messages go into the store as one Conversation, even when the list is empty.
    context.conversations->Set({std::make_shared<Conversation>(std::move(*messages))});
}

Fibers::Coroutine SubmitCloudRequest::Execute() {
    auto message = std::make_shared<Api::UserSupportMessageCreateDTO>();
    message->Body = MessageData.Message;
    message->SenderEmail = MessageData.Email;
    message->SenderName = MessageData.Name;
    message->Context = MessageData.Context;
    std::vector<std::shared_ptr<Api::UserSupportFileAttachmentDTO>> files;
    for (const UploadedFile& file : MessageData.Files) {
        auto entry = std::make_shared<Api::UserSupportFileAttachmentDTO>();
        entry->Url = file.Url;
        entry->FileType = file.FileType;
        entry->FileName = file.FileName;
        files.push_back(std::move(entry));
    }
    // Set even when there are no files, so the field then holds an empty list and is not left
    // missing.
    message->FileAttachments = std::move(files);
    message->Meta = MessageMetaData;
    auto parameters = std::make_shared<Api::UserSupportConversationsSubmitParameters>();
    parameters->Message = std::move(message);
    auto request = context.requestFactory->CreateUserSupportConversationsSubmitRequest(parameters, RM::RequestPriority::Default);
    co_yield request->Execute();
    SetResponse(request->GetResponse());
}

Fibers::Coroutine CheckUnreadCloudRequest::Execute() {
    auto request = context.requestFactory->CreateUserSupportConversationCheckUnreadRequest(std::make_shared<Api::NullParameters>(),
                                                                                           RM::RequestPriority::Default);
    co_yield request->Execute();
    const auto reply = request->GetResponse();
    SetResponse(reply);
    const auto result = AcceptedResult(reply);
    if (!result) co_return;
    auto messages = std::make_shared<MessageList>();
    co_yield ConvertOnWorker(OrEmpty(result->Messages), messages);
    // The holder is optional: without one the response is still recorded and the messages are
    // discarded. An accepted empty reply does reach the holder and clears its list.
    if (UnreadMessages) UnreadMessages->SetNewMessagesAvailable(std::move(*messages));
}

Fibers::Coroutine SetReadCloudRequest::Execute() {
    auto parameters = std::make_shared<Api::UserSupportConversationsSetConversationsReadParameters>();
    parameters->Read = true;
    auto request = context.requestFactory->CreateUserSupportConversationsSetConversationsReadRequest(parameters, RM::RequestPriority::Default);
    co_yield request->Execute();
    SetResponse(request->GetResponse());
}

Fibers::Coroutine ClaimMessageAttachmentsCloudRequest::Execute() {
    auto parameters = std::make_shared<Api::UserSupportConversationsClaimAttachmentsParameters>();
    if (Message) parameters->MessageId = Message->Id;
    parameters->AttachmentNames = AttachmentNames;
    auto request = context.requestFactory->CreateUserSupportConversationsClaimAttachmentsRequest(parameters, RM::RequestPriority::Default);
    co_yield request->Execute();
    const auto reply = request->GetResponse();
    if (const auto result = AcceptedResult(reply)) {
        const auto attachments = OrEmpty(result->ClaimedAttachments);
        // Two views of one reply: this one keeps only what the game can grant, while the loop
        // below keeps every claimed name. If a supported item and "AdsOff" are both claimed,
        // claimed gets one entry and claimedNames gets two.
        claimed = AttachmentsConverter::ConvertToFilteredItemAmounts(attachments, *context.conversations);
        for (const auto& attachment : attachments) {
            if (attachment && attachment->Claimed && attachment->Name) claimedNames.push_back(*attachment->Name);
        }
    }
    // Set last, after both lists are filled. There is no yield in between, so a response is never
    // visible without its claimed lists.
    SetResponse(reply);
}

Fibers::Coroutine ClaimCloudRequest::Execute() {
    auto request = context.requestFactory->CreateUserSupportConversationsClaimAllAttachmentsRequest(std::make_shared<Api::NullParameters>(),
                                                                                                    RM::RequestPriority::Default);
    co_yield request->Execute();
    const auto reply = request->GetResponse();
    SetResponse(reply);
    const auto result = AcceptedResult(reply);
    if (!result) co_return;
    // Called for every accepted reply, also when filtering leaves no items. Unlike the
    // single-message claim, this request keeps no list of its own, so the store's notification is
    // the only way the items get out.
    context.conversations->NotifyClaimed(AttachmentsConverter::ConvertToFilteredItemAmounts(OrEmpty(result->ClaimedAttachments), *context.conversations));
}

Fibers::Coroutine ApplyBackupCloudRequest::Execute() {
    auto request = context.requestFactory->CreateUserSupportConversationsApplyBackupRequest(BackupParameters(Message), RM::RequestPriority::Default);
    co_yield request->Execute();
    SetResponse(request->GetResponse());
}

Fibers::Coroutine DismissBackupCloudRequest::Execute() {
    auto request = context.requestFactory->CreateUserSupportConversationsDismissBackupRequest(BackupParameters(Message), RM::RequestPriority::Default);
    co_yield request->Execute();
    SetResponse(request->GetResponse());
}

Fibers::Coroutine UploadParametersRequest::Execute() {
    auto request = context.requestFactory->CreateUserSupportConversationsGeneratePartialUploadRequestRequest(
        std::make_shared<Api::NullParameters>(), RM::RequestPriority::Default);
    co_yield request->Execute();
    const auto reply = request->GetResponse();
    SetResponse(reply);
    const auto result = AcceptedResult(reply);
    // The service can accept the request and still send no upload parameters; callers must check
    // GetParameters() as well as the response.
    if (!result || !result->Result) co_return;
    const Api::ImageUploadParameters& wire = *result->Result;
    ImageUploadParameters built;
    built.PostUrl = wire.PostUrl.value_or("");
    if (const auto& partial = wire.PartialRequest) {
        // Filled by position, so the order must match the fields of PartialRequest. All six are
        // strings, and a swapped pair would compile unnoticed. Missing values become empty
        // strings.
        built.PartialRequest = {partial->AWSAccessKeyId.value_or(""), partial->Policy.value_or(""), partial->Signature.value_or(""),
                                partial->Acl.value_or(""),            partial->CacheControl.value_or(""), partial->Key.value_or("")};
    }
    parameters = std::move(built);
}

std::vector<game::ItemAmount> AttachmentsConverter::ConvertToFilteredItemAmounts(
    const std::vector<std::shared_ptr<Api::UserSupportAttachmentDTO>>& attachments, IConversations& conversations) {
    std::vector<game::ItemAmount> items;
    for (const auto& dto : attachments) {
        // Unclaimed entries are dropped first; the temporary Attachment below exists only to ask
        // the store its two questions, and both must be answered yes.
        if (!dto || !dto->Claimed) continue;
        Attachment attachment;
        attachment.Name = dto->Name;
        attachment.Amount = dto->Amount;
        attachment.Claimed = dto->Claimed;
        if (!conversations.IsAttachmentSupported(attachment) || !conversations.IsAttachmentRenderable(attachment)) continue;
        items.push_back(game::ItemAmount{dto->Name.value_or(""), dto->Amount});
    }
    return items;
}

// Every request gets a copy of this context, but the copies point to the one LoadOrder made here.
// Held by value, each load would count from its own zero and get ticket 1, and stale replies could
// not be told apart.
CloudRequestFactory::CloudRequestFactory(std::shared_ptr<IConversations> conversations, std::shared_ptr<Api::IRequestFactory> requestFactory,
                                         std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator)
    : context{std::move(conversations), std::move(requestFactory),
              threadEnumerator ? std::move(threadEnumerator) : std::make_shared<RuntimeTools::ThreadEnumerator>(),
              std::make_shared<LoadOrder>()} {}

}  // namespace VantrelModules::UserSupport
