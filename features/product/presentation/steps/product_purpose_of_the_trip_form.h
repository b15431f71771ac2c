#pragma once
// The purpose step without QML: the four rows, the profession field of a working trip with the
// professions of the asset (read once, when the form is made), the class of a choice, and the
// button that stores the purpose and opens the sum step.
//
// A working trip needs a profession of a known class: otherwise "invalid_selected_profession", so
// the class "none" is never stored for it.

#include "features/product/domain/product_profession_entity.h"
#include "features/product/domain/product_purpose_of_the_trip_cubit.h"
#include "features/product/presentation/steps/product_step_save.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ProductPurposeOfTheTripForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the purpose step's route")
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(QString profession READ profession NOTIFY professionChanged)
    // The texts the profession picker offers, in file order.
    Q_PROPERTY(QStringList professionNames READ professionNames CONSTANT)
    Q_PROPERTY(QString buttonText READ buttonText CONSTANT)
    Q_PROPERTY(ProductPurposeOfTheTripCubit* cubit READ cubit CONSTANT)
public:
    static constexpr int workRow = 3;

    ProductPurposeOfTheTripForm(ProductPurposeOfTheTripCubit& cubit, ProductStepSave save,
                                QList<ProductProfessionEntity> professions, QObject* parent = nullptr);
    // The professions of the asset; none when it cannot be read.
    static QList<ProductProfessionEntity> loadProfessions(const QString& path = QString::fromLatin1(ProductProfessionEntity::asset));

    QStringList labels() const { return m_labels; }
    QString profession() const { return m_profession; }
    QStringList professionNames() const;
    QString buttonText() const { return m_save.buttonText(); }
    ProductPurposeOfTheTripCubit* cubit() const { return m_cubit; }

    // The class of row `index`; for the work row the class of the profession named exactly so.
    ProductPurposeOfTheTripType classOf(int index, const QString& profession) const;

    // A tap on a row (also on the chosen one).
    Q_INVOKABLE void tapRow(int index);
    // The searchable profession picker, the field's text marked.
    Q_INVOKABLE void openProfessionPicker();
    // What the profession picker reported: a text, or null / "" for no choice.
    void chooseProfession(const QVariant& choice);
    // The step's button: false (with its banner) when refused.
    Q_INVOKABLE bool further();

signals:
    void professionChanged();

private:
    QPointer<ProductPurposeOfTheTripCubit> m_cubit;
    ProductStepSave m_save;
    QList<ProductProfessionEntity> m_professions;
    QStringList m_labels;
    QString m_profession;
};
