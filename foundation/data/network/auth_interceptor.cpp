/*
 * Attaches the stored token as a bearer Authorization header, but only to requests that opt in.
 */
#include "foundation/data/network/auth_interceptor.h"

void AuthInterceptor::onRequest(HttpRequest& request) {
    if (!request.extra.contains(QString::fromLatin1(accessTokenKey))) return;
    // set() replaces any Authorization header already on the request.
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_token);
}
