/*
 * Declares the password-recovery holder and its state. RecoveryState is one of four kinds, plus an
 * error that only onError fills. RecoveryBloc exposes to QML whether a request is in flight. QML
 * calls add with a login, which starts fetchedAccessRecovery, and the outcome arrives as done or
 * failed. The text form prints the kind's name and, for onError only, the error.
 */
#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/cubit.h"
#include "features/auth/domain/recovery_password_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

struct RecoveryState {
    enum class Kind { initial, waiting, onDone, onError };
    Kind kind = Kind::initial;
    // Empty in the other kinds; with defaulted equality, two onError states with different errors
    // compare as different.
    std::optional<ErrorModel> error; // onError only
    bool operator==(const RecoveryState&) const = default;
};
BOOST_DESCRIBE_ENUM(RecoveryState::Kind, initial, waiting, onDone, onError)
BOOST_DESCRIBE_STRUCT(RecoveryState, (), (kind, error))

template <> struct TextForm<RecoveryState> {
    static QString text(const RecoveryState& s) {
        QString t = QStringLiteral("RecoveryState.") + enumName(s.kind) + QLatin1Char('(');
        if (s.kind == RecoveryState::Kind::onError) t += QStringLiteral("error: ") + toText(s.error);
        return t + QLatin1Char(')');
    }
};

class RecoveryBloc : public CUBIT_BASE(Cubit<RecoveryState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
public:
    explicit RecoveryBloc(std::shared_ptr<RecoveryPasswordRepository> repository, QObject* parent = nullptr);
    // The event fetchedAccessRecovery.
    QCoro::Task<> fetchedAccessRecovery(QString login);
    // The returned task is dropped, so a QML caller learns the outcome only through done and
    // failed.
    Q_INVOKABLE void add(const QString& login) { fetchedAccessRecovery(login); }
    // True only in the waiting kind; initial, onDone and onError all read as not waiting.
    bool waiting() const { return state().kind == RecoveryState::Kind::waiting; }

signals:
    void done();
    void failed(const QString& message, const QString& code);

private:
    std::shared_ptr<RecoveryPasswordRepository> m_repository;
};
