#pragma once
// QML entry of the scanner: makes the camera page's state over the platform camera, sharing the
// form's photo folder so the holder can remove the picture after the upload.

#include "features/scan_document/presentation/scan_document_camera_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class CameraDevice;
class Clock;

class ScanDocumentScanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using CameraFactory = std::function<std::unique_ptr<CameraDevice>()>;
    explicit ScanDocumentScanner(QObject* parent = nullptr) : QObject(parent) {}

    // `cubit` is the form's ScanDocumentCubit; the model is a child of `owner` (the page).
    Q_INVOKABLE ScanDocumentCameraModel* createCameraModel(QObject* cubit, const QVariantList& types, QObject* owner);

    // Tests put a fake camera here; empty restores Qt Multimedia.
    static void setCameraFactory(CameraFactory factory);
    static void setClock(Clock* clock);
};
