#pragma once
// The app's native side answering who the app is: organisation and application name.

#include <QString>
#include <qcoro/qcorotask.h>

class PackageInfoChannel {
public:
    virtual ~PackageInfoChannel() = default;
    virtual QCoro::Task<QString> getApplicationOrg() = 0;
    virtual QCoro::Task<QString> getApplicationName() = 0;
};

// The answers of this process: its organisation and application names as the app set them.
class ApplicationPackageInfoChannel : public PackageInfoChannel {
public:
    QCoro::Task<QString> getApplicationOrg() override;
    QCoro::Task<QString> getApplicationName() override;
};
