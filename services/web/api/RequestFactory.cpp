#include "services/web/api/RequestFactory.h"

namespace VantrelModules::VantrelCloud::Api {

#define BUBBLES_WEB_ENDPOINT_CREATE(Name, path, mode, P, R)                                                 \
    CloudRequestFor<R> RequestFactory::Create##Name##Request(std::shared_ptr<P> requestBody,                \
                                                             RequestPriority requestPriority) {             \
        return std::make_shared<Name##Request>(cloudRequestRunner, std::move(requestBody), requestPriority); \
    }
BUBBLES_WEB_ENDPOINTS(BUBBLES_WEB_ENDPOINT_CREATE)
#undef BUBBLES_WEB_ENDPOINT_CREATE

}  // namespace VantrelModules::VantrelCloud::Api
