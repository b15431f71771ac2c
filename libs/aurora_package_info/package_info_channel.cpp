/*
 * Answers both questions from this process's Qt application object: the organisation and
 * application names the app set on it.
 */
#include "libs/aurora_package_info/package_info_channel.h"

#include <QCoreApplication>

QCoro::Task<QString> ApplicationPackageInfoChannel::getApplicationOrg() {
    co_return QCoreApplication::organizationName();
}

QCoro::Task<QString> ApplicationPackageInfoChannel::getApplicationName() {
    co_return QCoreApplication::applicationName();
}
