/*
 * Both header sets read the token from PlayerInfoCache when called; the JSON set extends the token
 * set, so the two cannot drift apart.
 */
#include "online/AuthHeaders.h"

#include "online/PlayerInfoCache.h"

namespace Vantrel {

RequestHeaderMap AuthHeaders::WithJsonContent()
{
    RequestHeaderMap headers = TokenOnly();
    headers.Add(kContentType, kJsonContentType);
    return headers;
}

RequestHeaderMap AuthHeaders::TokenOnly()
{
    RequestHeaderMap headers;
    headers.Add(kAuthorization, PlayerInfoCache::INSTANCE().Token());
    return headers;
}

} // namespace Vantrel
