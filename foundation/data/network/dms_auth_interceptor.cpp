/*
 * Sends the cabinet token in X-Auth-Token for opted-in requests, once a token exists.
 */
#include "foundation/data/network/dms_auth_interceptor.h"

void DmsAuthInterceptor::onRequest(HttpRequest& request) {
    // With no token, even opted-in requests go without the header.
    if (!m_token || !request.extra.contains(QString::fromLatin1(accessTokenKey))) return;
    request.headers.set(QString::fromLatin1(header), *m_token);
}
