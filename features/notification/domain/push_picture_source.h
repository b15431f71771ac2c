#pragma once
// Fetches the picture of a push message into a local file.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class PushPictureSource {
public:
    virtual ~PushPictureSource() = default;
    // The saved file's path, or nothing when the picture cannot be had (the notification is then
    // shown without it). Never throws.
    virtual QCoro::Task<std::optional<QString>> download(QString url) = 0;
};
