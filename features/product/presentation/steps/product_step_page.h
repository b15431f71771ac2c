#pragma once
// The main button of a trip step whose other rules live in its holder: the button's label and
// what a press does (check, banner, save into the draft, next page). One maker per step.

#include "libs/base/clock.h"
#include "features/product/presentation/steps/product_step_save.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ProductCountrySelectionCubit;
class ProductSumInsuredCubit;
class ProductInsuranceProgramCubit;
class ProductNumberAndAgeOfLampoonCubit;
class ProductProgramInsuredCubit;
class ProductTravelersCubit;
class ProductInsuredCubit;

class ProductStepPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a trip step's route")
    Q_PROPERTY(QString buttonText READ buttonText CONSTANT)
    Q_PROPERTY(bool isDraft READ isDraft CONSTANT)
    Q_PROPERTY(bool inRussia READ inRussia CONSTANT)
    // A press was refused: the fields show their messages.
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY showErrorsChanged)
public:
    // A press: false when refused (the step shows why).
    using Further = std::function<bool(ProductStepSave&)>;
    ProductStepPage(ProductStepSave save, Further further, QObject* parent = nullptr);

    QString buttonText() const { return m_save.buttonText(); }
    bool isDraft() const { return m_save.isDraft(); }
    bool inRussia() const { return m_save.drafts().currentDraft().inRussia; }
    bool showErrors() const { return m_showErrors; }
    Q_INVOKABLE bool further();
    // The removal dialog for the entry at index ("remove_the_insured"); confirming removes it.
    Q_INVOKABLE void confirmRemoval(int index);
    // Opens what a row's tap opens: the risks' amount picker or sports sheet, a traveller's screen
    // (index -1: a new traveller).
    Q_INVOKABLE void open(int index);

    static ProductStepPage* countries(ProductCountrySelectionCubit& cubit, ProductStepSave save, QObject* parent);
    static ProductStepPage* sumInsured(ProductSumInsuredCubit& cubit, ProductStepSave save, QObject* parent);
    static ProductStepPage* program(ProductInsuranceProgramCubit& cubit, ProductStepSave save, QObject* parent);
    static ProductStepPage* ages(ProductNumberAndAgeOfLampoonCubit& cubit, ProductStepSave save, QObject* parent,
                                 Clock& clock = Clock::system());
    static ProductStepPage* risks(ProductProgramInsuredCubit& cubit, ProductStepSave save, QObject* parent);
    // The list opens the first traveller's screen at once while that traveller has no name.
    static ProductStepPage* travelers(ProductTravelersCubit& cubit, ProductStepSave save, QObject* parent,
                                      ProductInsuredCubit* policyholder = nullptr);

signals:
    void showErrorsChanged();

private:
    ProductStepSave m_save;
    Further m_further;
    std::function<void(int)> m_remove;
    std::function<void(int)> m_open;
    bool m_showErrors = false;
};
