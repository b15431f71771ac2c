#pragma once
// The five clinic categories as the server spells them. The chips, the category rule and the
// marker icons compare these texts exactly (no case folding, no trimming).

#include <QString>
#include <QStringList>

namespace clinic_categories {
inline QString polyclinic() { return QStringLiteral("Поликлиника"); }
inline QString ambulance() { return QStringLiteral("Скорая медицинская помощь"); }
inline QString doctorCall() { return QStringLiteral("Вызов врача"); }
inline QString inpatient() { return QStringLiteral("Стационар"); }
inline QString dentistry() { return QStringLiteral("Стоматология"); }
// In the order the category rule tests them.
inline QStringList all() { return {polyclinic(), ambulance(), doctorCall(), inpatient(), dentistry()}; }
} // namespace clinic_categories
