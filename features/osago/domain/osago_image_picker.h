#pragma once
// The platform's image picker as the OSAGO photos use it: the rear camera or the gallery, the
// image scaled down to fit the largest size.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

enum class OSAGOImageSource { camera, gallery };

class OSAGOImagePicker {
public:
    virtual ~OSAGOImagePicker() = default;
    // Path of the picked image file, or nothing when the customer cancels. Failures throw.
    virtual QCoro::Task<std::optional<QString>> pickImage(OSAGOImageSource source, int maxWidth, int maxHeight) = 0;
};
