#pragma once
// The platform's image picker as the OSAGO photos use it: the rear camera or the gallery, the
// image scaled down to fit the largest size. A file over maxFileBytes is refused (the picker
// tells the customer and answers nothing).

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

enum class OSAGOImageSource { camera, gallery };

class OSAGOImagePicker {
public:
    static constexpr qint64 maxFileBytes = 30LL * 1024 * 1024;

    virtual ~OSAGOImagePicker() = default;
    // Path of the picked image file, or nothing when the customer cancels. Failures throw.
    virtual QCoro::Task<std::optional<QString>> pickImage(OSAGOImageSource source, int maxWidth, int maxHeight) = 0;
    // The caller is done with a picked file: a temporary copy of the picker's own goes.
    virtual void discard(const QString& path) { Q_UNUSED(path); }
};
