#pragma once
// The dates step without QML: the three texts (start, end, days), their checks, which fields show,
// the kind switch that empties the dates, the end filled from the start for several trips, and the
// button that stores the dates and opens the purpose step.
//
// The days field takes 1 to 365: a policy of several trips covers at most one year.

#include "libs/base/clock.h"
#include "features/product/domain/product_travel_dates_cubit.h"
#include "features/product/domain/product_validators.h"
#include "features/product/presentation/steps/product_step_save.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <array>

class ProductTravelDatesForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dates step's route")
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool inRussia READ inRussia CONSTANT)
    Q_PROPERTY(bool endVisible READ endVisible NOTIFY changed)
    // The date fields show their messages (after the first press of the button).
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText CONSTANT)
    Q_PROPERTY(ProductTravelDatesCubit* cubit READ cubit CONSTANT)
public:
    enum Field { Start, End, Days };
    Q_ENUM(Field)
    static constexpr int maxDays = 365;
    // Several trips: the end is this many days after the start.
    static constexpr int yearSpan = 364;

    ProductTravelDatesForm(ProductTravelDatesCubit& cubit, ProductStepSave save, bool inRussia,
                           Clock& clock = Clock::system(), QObject* parent = nullptr);

    int revision() const { return m_revision; }
    bool inRussia() const { return m_inRussia; }
    bool showErrors() const { return m_showErrors; }
    QString buttonText() const { return m_save.buttonText(); }
    ProductTravelDatesCubit* cubit() const { return m_cubit; }
    // The end field shows: always for one trip, for several trips once the start is a valid date.
    bool endVisible() const;

    Q_INVOKABLE QString textOf(int field) const;
    // An edit of a field; an edit of the days may fill the end.
    Q_INVOKABLE void setText(int field, const QString& text);
    // The field's message ("" when accepted).
    Q_INVOKABLE QString errorOf(int field) const;
    Q_INVOKABLE void setKind(int index);
    // The step's button: false when a shown field fails.
    Q_INVOKABLE bool further();

    // The end of a policy of several trips starting on `start` ("dd.MM.yyyy"); empty when the start
    // is no date.
    static QString yearEnd(const QString& start);

signals:
    void changed();

private:
    void onKind();
    void fillEnd();
    void touch();

    QPointer<ProductTravelDatesCubit> m_cubit;
    ProductStepSave m_save;
    bool m_inRussia;
    Clock& m_clock;
    ProductValidators m_validators;
    std::array<QString, 3> m_texts;
    PolicyParametersType m_kind;
    bool m_showErrors = false;
    int m_revision = 0;
};
