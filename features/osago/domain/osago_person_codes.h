#pragma once
// The codes the back office wants for a person of the OSAGO forms (insured, owner, driver): the
// identity-document kind, its numeric code and the residency, and the sex codes.
//
// A form stores the chosen kind as the text the customer saw (a stored format), and the codes are
// derived from that text on save. The text is matched against the kind names of every shipped
// language, so a draft saved in Russian still gives its codes after a switch to English. The
// test is "contains" in list order; no kind's name contains another's, so the order never hides
// a kind.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class OSAGOPersonForm { insured, owner, driver };

struct OSAGOPersonCodes {
    QString documentType; // "kdPassportRF", ...; empty when no kind matched
    qint64 documentCod = 0;
    QString residentCod;  // "Y", "N", or empty
    bool operator==(const OSAGOPersonCodes&) const = default;
};

struct OSAGOPersonKind {
    QString nameKey; // translation key of the shown name
    OSAGOPersonCodes codes;
};

// The kinds a form offers, in list order. The driver's kinds are the licence's country of issue.
const QList<OSAGOPersonKind>& osagoPersonKinds(OSAGOPersonForm form);
// Their names in the interface language, in list order (what a picker shows).
QStringList osagoPersonKindNames(OSAGOPersonForm form);
// The codes of the first kind whose name, in any shipped language, the shown text contains; a
// text that matches none gives the form's fallback (the owner's counts as a resident).
OSAGOPersonCodes osagoPersonCodes(OSAGOPersonForm form, const std::optional<QString>& shown);
// The row of the matched kind, when one matched.
std::optional<int> osagoPersonKindIndex(OSAGOPersonForm form, const std::optional<QString>& shown);

// Sex: index 0 male ("man", "М"), 1 female ("women", "Ж"); anything else is no choice.
QString osagoGenderCode(std::optional<int> index);
// The shown name in the interface language; empty for no choice.
QString osagoGenderName(std::optional<int> index);
