/*
 * Holds the document-kind tables of the three person forms and turns a shown kind text into
 * back-office codes. Names shown in a picker go through translate, but matching goes through
 * osagoTranslationsOf, so a text in any shipped language finds the same row. The sex index maps to
 * a fixed Cyrillic code and a translated name.
 */
#include "features/osago/domain/osago_person_codes.h"

#include "foundation/localization/localization.h"
#include "features/osago/domain/osago_labels.h"

const QList<OSAGOPersonKind>& osagoPersonKinds(OSAGOPersonForm form) {
    // Function-local statics are built once on the first call, so the returned references stay
    // valid. The insured and owner lists share this entry and hence its codes.
    static const OSAGOPersonKind passportRF{QStringLiteral("passport_of_a_citizen_of_the_russian_federation"),
                                            {QStringLiteral("kdPassportRF"), 1186, QStringLiteral("Y")}};
    static const OSAGOPersonKind passportForeign{QStringLiteral("foreign_passport"),
                                                 {QStringLiteral("kdPassportINO"), 1198, QStringLiteral("N")}};
    static const OSAGOPersonKind birthCertificate{QStringLiteral("birth_certificate"),
                                                  {QStringLiteral("kdSvidBirth"), 1189, QStringLiteral("Y")}};
    static const QList<OSAGOPersonKind> insured{passportRF, passportForeign};
    static const QList<OSAGOPersonKind> owner{passportRF, passportForeign, birthCertificate};
    static const QList<OSAGOPersonKind> driver{
        {QStringLiteral("russia"), {QStringLiteral("kdDriveLicen"), 640254630, QStringLiteral("Y")}},
        {QStringLiteral("type_other"), {QStringLiteral("kdDriveLicenIno"), 4936, QStringLiteral("N")}},
    };
    switch (form) {
    case OSAGOPersonForm::insured: return insured;
    case OSAGOPersonForm::owner: return owner;
    case OSAGOPersonForm::driver: return driver;
    }
    // Reached only for a value outside the enum, which gets the insured list.
    return insured;
}

QStringList osagoPersonKindNames(OSAGOPersonForm form) {
    QStringList names;
    for (const OSAGOPersonKind& kind : osagoPersonKinds(form)) names << translate(kind.nameKey);
    return names;
}

std::optional<int> osagoPersonKindIndex(OSAGOPersonForm form, const std::optional<QString>& shown) {
    // A null or empty text matches nothing, and no translations are looked up.
    if (!shown || shown->isEmpty()) return std::nullopt;
    const QList<OSAGOPersonKind>& kinds = osagoPersonKinds(form);
    for (int i = 0; i < kinds.size(); ++i) {
        // Kinds are tried in list order, each in every language; the first whose name is a
        // substring of the shown text wins. A text with the birth certificate name on the owner
        // form gives row 2.
        for (const QString& name : osagoTranslationsOf(kinds[i].nameKey))
            if (shown->contains(name)) return i;
    }
    return std::nullopt;
}

OSAGOPersonCodes osagoPersonCodes(OSAGOPersonForm form, const std::optional<QString>& shown) {
    if (const auto index = osagoPersonKindIndex(form, shown)) return osagoPersonKinds(form).at(*index).codes;
    OSAGOPersonCodes none;
    // The owner's fallback is an empty type, code 0 and resident "Y"; insured and driver get empty
    // texts and 0.
    if (form == OSAGOPersonForm::owner) none.residentCod = QStringLiteral("Y");
    return none;
}

QString osagoGenderCode(std::optional<int> index) {
    // An absent optional compares unequal to 0 and 1, so nullopt and any other index give an empty
    // code.
    if (index == 0) return QStringLiteral("М");
    if (index == 1) return QStringLiteral("Ж");
    return {};
}

QString osagoGenderName(std::optional<int> index) {
    if (index == 0) return translate(QStringLiteral("man"));
    if (index == 1) return translate(QStringLiteral("women"));
    return {};
}
