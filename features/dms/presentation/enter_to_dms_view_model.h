#pragma once
// The cabinet login page's glue: which of its three faces shows (form, spinner, empty page),
// decided by the login snapshot's connection state, and the reactions to a change of that state:
// the error snack bar, and after a login the cabinet screen in place of every page but the root.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DmsAuthGlobalCubit;
class StackRouter;

class EnterToDmsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the cabinet login page")
    Q_PROPERTY(Face face READ face NOTIFY faceChanged)
public:
    enum class Face { Form, Loading, Empty };
    Q_ENUM(Face)
    using EventSink = std::function<void(const QString&)>;

    EnterToDmsViewModel(DmsAuthGlobalCubit& session, StackRouter* router, EventSink analytics = {},
                        QObject* parent = nullptr);

    Face face() const { return m_face; }
    // The "come in" button: the analytics event on every tap, the login only for a valid form.
    Q_INVOKABLE void comeIn(const QString& policyNumber, const QString& birthday, bool formValid);

    static constexpr const char* comeInEvent = "Пользователь вошел в кабинет ДМС";

signals:
    void faceChanged();

private:
    void onState();
    QPointer<DmsAuthGlobalCubit> m_session;
    QPointer<StackRouter> m_router;
    EventSink m_analytics;
    // -1: no snapshot; otherwise the ConnectionState.
    int m_connection = -1;
    Face m_face = Face::Form;
};
