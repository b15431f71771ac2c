/*
 * Replays the script. A set challenge goes to certificateDecision first (refused when none is
 * set), and a refusal emits only loadFailed. Otherwise the scripted URLs start in turn until
 * stopped, then failWith.
 */
#include "tests/support/fake_web_page_backend.h"

void FakeWebPageBackend::load(const QUrl& url) {
    loads << url;
    if (challenge) {
        challengeAnswer = certificateDecision ? certificateDecision(*challenge) : false;
        if (!*challengeAnswer) {
            emit loadFailed(QStringLiteral("certificate refused"));
            return;
        }
    }
    for (const QUrl& u : script) {
        if (stopped) return;
        m_current = u;
        emit loadStarted(u);
    }
    if (!failWith.isEmpty()) emit loadFailed(failWith);
}
