#pragma once
// One traveller's screen without QML: the name and birth-date fields, the gender, the switch that
// makes the traveller the policyholder (copying the policyholder's name, birth date and gender),
// and "save", which hands the traveller to the list's holder and closes the screen.
//
// The policyholder mark reaches the list only with the saved traveller: a screen left without
// saving changes nothing.

#include "foundation/presentation/models/field_states.h"
#include "libs/base/clock.h"
#include "features/product/domain/product_insured_state.h"
#include "features/product/domain/product_travelers_cubit.h"
#include "features/product/domain/product_validators.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <array>

class StackRouter;

class ProductTravelerForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the traveller screen's route")
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(bool showSwitch READ showSwitch CONSTANT)
    Q_PROPERTY(bool isInsured READ isInsured NOTIFY changed)
    Q_PROPERTY(bool inRussia READ inRussia CONSTANT)
    Q_PROPERTY(bool male READ male NOTIFY changed)
    Q_PROPERTY(bool female READ female NOTIFY changed)
    Q_PROPERTY(bool genderError READ genderError NOTIFY changed)
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY changed)
public:
    enum Field { Name, BirthDate };
    Q_ENUM(Field)

    ProductTravelerForm(ProductTravelersCubit& cubit, ProductInsuredState policyholder,
                        std::optional<ProductTravelerEntity> traveler, std::optional<int> index, bool showSwitch,
                        bool inRussia, StackRouter* router, Clock& clock = Clock::system(), QObject* parent = nullptr);

    // The traveller's number on the heading.
    int number() const { return m_number; }
    bool showSwitch() const { return m_showSwitch; }
    bool isInsured() const { return m_isInsured; }
    bool inRussia() const { return m_inRussia; }
    bool male() const { return m_gender == ProductGenderType::male; }
    bool female() const { return m_gender == ProductGenderType::female; }
    bool genderError() const { return m_genderValid == false; }
    bool showErrors() const { return m_showErrors; }

    Q_INVOKABLE QString textOf(int field) const;
    Q_INVOKABLE void setText(int field, const QString& text);
    Q_INVOKABLE QString errorOf(int field) const;
    // The field as the screen binds it: text and message; edits come back through setText.
    Q_INVOKABLE FieldState* field(int field);
    Q_INVOKABLE void chooseGender(bool isMale);
    Q_INVOKABLE void setInsured(bool on);
    // False when refused (a field fails or no gender).
    Q_INVOKABLE bool save();

signals:
    void changed();

private:
    void touch();

    QPointer<ProductTravelersCubit> m_cubit;
    ProductInsuredState m_policyholder;
    std::optional<int> m_index;
    int m_number;
    bool m_showSwitch;
    bool m_inRussia;
    QPointer<StackRouter> m_router;
    ProductValidators m_validators;
    std::array<QString, 2> m_texts;
    bool m_isInsured = false;
    ProductGenderType m_gender = ProductGenderType::none;
    std::optional<bool> m_genderValid;
    bool m_showErrors = false;
    FieldStates m_fieldStates;
};
