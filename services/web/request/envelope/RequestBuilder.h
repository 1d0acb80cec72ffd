// The body, its text and the headers of one attempt of a request to the game web service.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/json/JsonSerializer.h"
#include "runtime/json/JsonValue.h"
#include "services/web/request/auth/AuthenticationMode.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

class IRequestSignature;
class IRequestBodyPartFactory;

// Headers in the order they are set.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Adds every member of `source` to `target`; a key the target already holds is a programming error
// (std::logic_error naming the key), and nothing of `source` is added then.
void MergeRefusingDuplicates(JSON::Hashtable& target, const JSON::Hashtable& source);

// Implemented by other modules: one member of "context" (the game's "userId").
class IContextDecorationProvider {
public:
    virtual ~IContextDecorationProvider() = default;
    virtual std::string GetKey() = 0;
    virtual std::string GetValue() = 0;
};

class IContextDecorator {
public:
    virtual ~IContextDecorator() = default;
    virtual JSON::HashtablePtr GetContextDecorationData() = 0;
    virtual void Register(std::shared_ptr<IContextDecorationProvider> provider) = 0;
};

class ContextDecorator final : public IContextDecorator {
public:
    // A provider whose key or value is empty adds nothing; two with one key raise.
    JSON::HashtablePtr GetContextDecorationData() override;
    void Register(std::shared_ptr<IContextDecorationProvider> provider) override;

private:
    std::vector<std::shared_ptr<IContextDecorationProvider>> decorationProviders;
};

// Implemented by other modules: one top-level member for the endpoints it names.
class IRequestMetaDataDecorator {
public:
    virtual ~IRequestMetaDataDecorator() = default;
    virtual std::string GetMetaDataKey() = 0;
    virtual JSON::JsonValue GetMetaDataValue(std::string_view endPoint) = 0;
    virtual std::vector<std::string> GetEndPoints() = 0;
};

class IRequestMetaDataDecoratorRegistry {
public:
    virtual ~IRequestMetaDataDecoratorRegistry() = default;
    virtual void RegisterProvider(std::shared_ptr<IRequestMetaDataDecorator> decorator) = 0;
    virtual std::vector<std::shared_ptr<IRequestMetaDataDecorator>> GetProviders(std::string_view endPoint) = 0;
};

class RequestMetaDataDecoratorRegistry final : public IRequestMetaDataDecoratorRegistry {
public:
    void RegisterProvider(std::shared_ptr<IRequestMetaDataDecorator> decorator) override;
    // The decorators of the first pattern, in first-registration order, that matches.
    std::vector<std::shared_ptr<IRequestMetaDataDecorator>> GetProviders(std::string_view endPoint) override;

private:
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<IRequestMetaDataDecorator>>>> providers;
};

class IRequestBuilder {
public:
    virtual ~IRequestBuilder() = default;
    // Compact JSON; the text signed is this text, so callers write it once and send what they signed.
    virtual std::string GetPostData(const JSON::HashtablePtr& requestBody) = 0;
    virtual HeaderList GetHeaders(AuthenticationMode authenticationMode, std::string_view endPoint,
                                  const JSON::HashtablePtr& requestBody) = 0;
    // `parameters` is the endpoint's record as a table (nothing for none). Throws std::logic_error on a
    // duplicate key; the request must then not be sent.
    virtual JSON::HashtablePtr GetRequestBody(const JSON::JsonValue& parameters, std::string_view endPoint) = 0;

    // The same, for a record the JSON serializer knows.
    template <class Dto>
    JSON::HashtablePtr GetRequestBodyFor(const Dto& cloudDto, std::string_view endPoint) {
        return GetRequestBody(JsonSerializer::ObjectToHashtable(cloudDto), endPoint);
    }
};

class RequestBuilder final : public IRequestBuilder {
public:
    RequestBuilder(std::shared_ptr<IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry,
                   std::shared_ptr<IRequestSignature> requestSignature,
                   std::shared_ptr<IRequestBodyPartFactory> requestBodyPartFactory,
                   std::shared_ptr<IContextDecorator> contextDecorator);

    std::string GetPostData(const JSON::HashtablePtr& requestBody) override;
    HeaderList GetHeaders(AuthenticationMode authenticationMode, std::string_view endPoint,
                          const JSON::HashtablePtr& requestBody) override;
    JSON::HashtablePtr GetRequestBody(const JSON::JsonValue& parameters, std::string_view endPoint) override;

    // Headers for a body already written: the signature is over exactly `postData`.
    HeaderList GetHeadersForText(AuthenticationMode authenticationMode, std::string_view endPoint,
                                 std::string_view postData);

private:
    std::shared_ptr<IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry;
    std::shared_ptr<IRequestSignature> requestSignature;
    std::shared_ptr<IRequestBodyPartFactory> requestBodyPartFactory;
    std::shared_ptr<IContextDecorator> contextDecorator;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
