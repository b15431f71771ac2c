#pragma once
// The policy period step: the period, the start day and the end day that follows from them, the
// field checks, and the save that stores the period in the current draft, drops the results
// computed for the old period and opens the timeline.

#include "libs/base/clock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class IAppSecureStorage;
class OSAGODraftCubit;
class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)
class StackRouter;

class OSAGOPolicyParametersForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the policy period route")
    Q_PROPERTY(bool isDraft READ isDraft CONSTANT)
    Q_PROPERTY(QString period READ period WRITE setPeriod NOTIFY changed)
    Q_PROPERTY(QString start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QString end READ end NOTIFY changed)
    Q_PROPERTY(bool endVisible READ endVisible NOTIFY changed)
    Q_PROPERTY(QStringList pickerValues READ pickerValues NOTIFY changed)
    // The fields' messages ("" when accepted).
    Q_PROPERTY(QString periodError READ periodError NOTIFY changed)
    Q_PROPERTY(QString startError READ startError NOTIFY changed)
    Q_PROPERTY(QString endError READ endError NOTIFY changed)
public:
    OSAGOPolicyParametersForm(OSAGODraftCubit& drafts, StackRouter& router, IAppSecureStorage& storage, bool isDraft,
                              Clock& clock = Clock::system(), QObject* parent = nullptr);

    bool isDraft() const { return m_isDraft; }
    QString period() const { return m_period; }
    QString start() const { return m_start; }
    QString end() const { return m_end; }
    // The end shows once a period is chosen and the start lies in the allowed window.
    bool endVisible() const;
    // The period options as the picker lists them: one year first, three months last.
    QStringList pickerValues() const;

    // A choice of the picker, and every edit of the start: the end follows.
    void setPeriod(const QString& text);
    void setStart(const QString& text);

    QString periodError() const;
    QString startError() const;
    QString endError() const;

    // Opens the period picker (the current period marked); a choice becomes the period and
    // periodPicked() is told.
    Q_INVOKABLE void openPeriodPicker(QQuickItem* context = nullptr);

    // Validates; when every shown field is accepted stores the period, drops the calculation,
    // payment result and photos, records the day and opens the timeline. False when refused: a
    // field fails, or there is no current draft (the error banner shows, nothing is written).
    Q_INVOKABLE bool save();

signals:
    void changed();
    void periodPicked();

private:
    void dateHandler();

    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    IAppSecureStorage& m_storage;
    bool m_isDraft;
    Clock& m_clock;
    QString m_period;
    QString m_start;
    QString m_end;
};
