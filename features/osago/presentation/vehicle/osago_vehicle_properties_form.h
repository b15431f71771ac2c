#pragma once
// The properties step of cars, trucks and buses: engine power, maximum mass or number of seats,
// with the title, label and range check of the category; the field opens with the value entered
// before. "further" records the value by the history rule and opens the purpose step.

#include "features/osago/presentation/vehicle/osago_vehicle_step.h"

class OSAGOVehiclePropertiesForm : public OSAGOVehicleStep {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the properties route")
    Q_PROPERTY(QString labelKey READ labelKey NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The field's message for its current text ("" when accepted).
    Q_PROPERTY(QString error READ error NOTIFY textChanged)
public:
    OSAGOVehiclePropertiesForm(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts, StackRouter& router,
                               QObject* parent = nullptr);

    QString titleKey() const override;
    QString labelKey() const;
    QString text() const { return m_text; }
    void setText(const QString& text);
    QStringList nameplateTexts() const override;

    // The field's message for a text ("" when accepted).
    Q_INVOKABLE QString errorOf(const QString& text) const;
    QString error() const { return errorOf(m_text); }
    // "further": false (and nothing recorded) when the value is refused.
    Q_INVOKABLE bool submit();

signals:
    void textChanged();

private:
    QString m_text;
};
