#include "services/web/request/envelope/RequestBuilder.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "runtime/json/MiniJSON.h"
#include "services/web/request/envelope/BodyParts.h"
#include "services/web/request/envelope/EndpointWildcardMatcher.h"
#include "services/web/request/envelope/RequestSignature.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

void MergeRefusingDuplicates(JSON::Hashtable& target, const JSON::Hashtable& source) {
    // Checked before anything is added, so a refused merge leaves the target as it was.
    for (const auto& [key, value] : source) {
        if (target.ContainsKey(key)) {
            throw std::logic_error("An item with the same key has already been added. Key: " + key);
        }
    }
    for (const auto& [key, value] : source) target.set(key, value);
}

JSON::HashtablePtr ContextDecorator::GetContextDecorationData() {
    auto table = JSON::Hashtable::Make();
    for (const auto& provider : decorationProviders) {
        std::string key = provider->GetKey();
        std::string value = provider->GetValue();
        if (key.empty() || value.empty()) continue;
        MergeRefusingDuplicates(*table, JSON::Hashtable{{std::move(key), std::move(value)}});
    }
    return table;
}

void ContextDecorator::Register(std::shared_ptr<IContextDecorationProvider> provider) {
    if (!provider) throw std::invalid_argument("ContextDecorator::Register: no provider");
    decorationProviders.push_back(std::move(provider));
}

void RequestMetaDataDecoratorRegistry::RegisterProvider(std::shared_ptr<IRequestMetaDataDecorator> decorator) {
    if (!decorator) throw std::invalid_argument("RequestMetaDataDecoratorRegistry::RegisterProvider: no decorator");
    for (const std::string& pattern : decorator->GetEndPoints()) {
        auto it = std::find_if(providers.begin(), providers.end(),
                               [&](const auto& entry) { return entry.first == pattern; });
        if (it == providers.end()) {
            providers.emplace_back(pattern, std::vector<std::shared_ptr<IRequestMetaDataDecorator>>{});
            it = std::prev(providers.end());
        }
        it->second.push_back(decorator);
    }
}

std::vector<std::shared_ptr<IRequestMetaDataDecorator>> RequestMetaDataDecoratorRegistry::GetProviders(
    std::string_view endPoint) {
    for (const auto& [pattern, decorators] : providers) {
        if (EndpointWildcardMatcher::IsMatch(endPoint, pattern)) return decorators;
    }
    return {};
}

RequestBuilder::RequestBuilder(std::shared_ptr<IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry,
                               std::shared_ptr<IRequestSignature> requestSignature,
                               std::shared_ptr<IRequestBodyPartFactory> requestBodyPartFactory,
                               std::shared_ptr<IContextDecorator> contextDecorator)
    : requestMetaDataDecoratorRegistry(std::move(requestMetaDataDecoratorRegistry)),
      requestSignature(std::move(requestSignature)),
      requestBodyPartFactory(std::move(requestBodyPartFactory)),
      contextDecorator(std::move(contextDecorator)) {}

std::string RequestBuilder::GetPostData(const JSON::HashtablePtr& requestBody) {
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(requestBody));
}

HeaderList RequestBuilder::GetHeaders(AuthenticationMode authenticationMode, std::string_view endPoint,
                                      const JSON::HashtablePtr& requestBody) {
    return GetHeadersForText(authenticationMode, endPoint, GetPostData(requestBody));
}

HeaderList RequestBuilder::GetHeadersForText(AuthenticationMode authenticationMode, std::string_view endPoint,
                                             std::string_view postData) {
    HeaderList headers{{"Content-Type", "application/json"}};
    if (authenticationMode != AuthenticationMode::None) {
        headers.emplace_back("x-cloud-signature", requestSignature->Calculate(endPoint, postData, authenticationMode));
    }
    return headers;
}

JSON::HashtablePtr RequestBuilder::GetRequestBody(const JSON::JsonValue& parameters, std::string_view endPoint) {
    auto body = JSON::Hashtable::Make();
    if (!parameters.isNull()) {
        const JSON::HashtablePtr table = parameters.tryHashtable();
        if (!table) throw std::invalid_argument("GetRequestBody: the parameters record is not a JSON object");
        MergeRefusingDuplicates(*body, *table);
    }

    auto nonce = requestBodyPartFactory->GetNonceBodyPart();
    MergeRefusingDuplicates(*body, *nonce->ToHashtable());

    auto contextPart = requestBodyPartFactory->GetContextBodyPart(*nonce);
    JSON::HashtablePtr contextTable = contextPart->ToHashtable();
    JSON::HashtablePtr context = contextTable->getHashtable("context");
    MergeRefusingDuplicates(*context, *contextDecorator->GetContextDecorationData());
    if (const JSON::JsonValue* existing = body->find("context"); existing && !existing->isNull()) {
        const JSON::HashtablePtr existingContext = existing->tryHashtable();
        if (!existingContext) throw std::logic_error("GetRequestBody: the parameters' \"context\" is not an object");
        // The record's own table may be shared with its caller: merge into a copy.
        JSON::HashtablePtr merged = existingContext->ShallowCopy();
        MergeRefusingDuplicates(*merged, *context);
        body->set("context", merged);
    } else {
        if (existing) body->erase("context");
        MergeRefusingDuplicates(*body, *contextTable);
    }

    for (const auto& decorator : requestMetaDataDecoratorRegistry->GetProviders(endPoint)) {
        body->set(decorator->GetMetaDataKey(), decorator->GetMetaDataValue(endPoint));
    }
    return body;
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
