import QtQuick
import Marlevo

// A raster asset (Assets reference or path under res/), with no size or fit of its own.
Image {
    property var image
    readonly property string path: image === undefined || image === null ? ""
                                   : (typeof image === "string" ? image : image.path)
    source: path.length > 0 ? UiKit.assetUrl(path) : ""
}
