#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class RecoveryPasswordRepository {
public:
    virtual ~RecoveryPasswordRepository() = default;
    // Asks the server to send a new password; failures reach the caller unmapped.
    virtual QCoro::Task<> recoveryPassword(QString login) = 0;
};
