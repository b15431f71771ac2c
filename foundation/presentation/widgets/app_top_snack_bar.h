#pragma once
// The banner reported at the top of the window: error, warning or success. C++ callers build
// one with a named constructor and hand it to showTopSnackBar; QML calls Overlays.showTopSnackBar.

#include <QColor>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

struct AppTopSnackBar {
    enum class Kind { error, warning, complete };

    Kind kind = Kind::error;
    QColor background;
    QColor accent;
    QString title;
    std::optional<QString> subtitle;
    QString icon; // asset path, drawn in the accent colour
    int maxlines = 4;

    static AppTopSnackBar error(QString title, std::optional<QString> subtitle = {}, int maxlines = 4);
    static AppTopSnackBar warning(QString title, std::optional<QString> subtitle = {}, int maxlines = 4);
    static AppTopSnackBar complete(QString title, std::optional<QString> subtitle = {});
};

// Puts the banner above everything in the window; completes once it is inserted (it does not
// wait for the banner to leave).
QCoro::Task<> showTopSnackBar(const AppTopSnackBar& banner);
