#pragma once
// Canned accounts repository for screens that need no server: login and registration answer a
// fixed user after one second (on the given clock), log-out waits one second, account removal
// is not available. It records what it was asked so tests can check what a form sent.

#include "libs/base/clock.h"
#include "features/auth/domain/auth_repository.h"
#include "tests/support/answer_later.h"

#include <QList>
#include <QString>

#include <chrono>
#include <stdexcept>
#include <utility>

class MockAuthRepository : public AuthRepository {
public:
    static constexpr std::chrono::milliseconds kDelay{1000};

    explicit MockAuthRepository(Clock& clock = Clock::system()) : m_clock(clock) {}

    static UserEntity loginUser() {
        UserEntity u;
        u.firstname = QStringLiteral("Иван");
        u.lastname = QStringLiteral("Тестов");
        u.patronymic = QStringLiteral("Петрович");
        u.apiToken = QStringLiteral("mock-token");
        return u;
    }
    static UserEntity registeredUser() {
        UserEntity u = loginUser();
        u.id = QStringLiteral("1");
        u.policyNumber = QStringLiteral("000000-000-000001");
        return u;
    }

    QCoro::Task<UserEntity> login(QString phoneOrEmail, QString password) override {
        logins.append({phoneOrEmail, password});
        auto wait = m_clock.sleep(kDelay);
        co_await wait;
        co_return loginUser();
    }
    QCoro::Task<UserEntity> registerUser(RegisterUserEntity entity) override {
        registrations.append(entity);
        auto wait = m_clock.sleep(kDelay);
        co_await wait;
        co_return registeredUser();
    }
    QCoro::Task<> logOut() override {
        ++logOuts;
        auto wait = m_clock.sleep(kDelay);
        co_await wait;
    }
    QCoro::Task<> deletePersonalAccount(QString, UserEntity) override {
        co_await test_support::answerLater();
        throw std::logic_error("deletePersonalAccount is not implemented");
    }

    QList<std::pair<QString, QString>> logins;
    QList<RegisterUserEntity> registrations;
    int logOuts = 0;

private:
    Clock& m_clock;
};
