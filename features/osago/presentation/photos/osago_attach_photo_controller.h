#pragma once
// The document photos page: binds the app-wide photo holder to the draft it was opened with,
// reports the holder's errors, and confirms the photos (at least one) into that draft before the
// timeline opens again.

#include "features/osago/domain/osago_attach_document_cubit.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)
class StackRouter;

class OSAGOAttachPhotoController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the photos route")
    Q_PROPERTY(OSAGOAttachDocumentCubit* cubit READ cubit CONSTANT)
    Q_PROPERTY(bool isDraft READ isDraft CONSTANT)
    Q_PROPERTY(QStringList sourceChoices READ sourceChoices NOTIFY sourceChoicesChanged)
public:
    OSAGOAttachPhotoController(OSAGOAttachDocumentCubit& cubit, OSAGODraftCubit& drafts, StackRouter& router,
                               bool isDraft, QObject* parent = nullptr);

    // What the page does when it is built: the draft's stored photos, then the document list.
    void open(const OSAGODraftEntity& draft);

    OSAGOAttachDocumentCubit* cubit() const { return m_cubit.data(); }
    bool isDraft() const { return m_isDraft; }
    // "take a photo", then "from the gallery", in the language of the moment.
    QStringList sourceChoices() const;

    // Opens the source picker (camera, gallery) for a slot; a choice goes to addPhoto.
    Q_INVOKABLE void chooseSource(int position, QQuickItem* context = nullptr);
    // The source picker's choice for a slot.
    Q_INVOKABLE void addPhoto(const QString& chosenSource, int position);
    Q_INVOKABLE void removePhoto(int position);
    // The confirm button: without any photo a snack bar says so and nothing changes.
    Q_INVOKABLE bool confirm();
    // The address an Image loads a photo file from (a path may hold '#', '?' or spaces).
    Q_INVOKABLE static QUrl imageUrl(const QString& path);

signals:
    void sourceChoicesChanged();

private:
    void onState();

    QPointer<OSAGOAttachDocumentCubit> m_cubit;
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    bool m_isDraft;
};
