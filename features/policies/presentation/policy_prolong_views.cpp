/*
 * Builds the rows of the prolongation page from a prolongation answer, choosing the layout by
 * product type. `heading()` and `item()` drop empty text, so missing values leave no blank rows.
 * OSAGO and CASCO answers are first copied into a shared `MotorValues` and laid out by
 * `motorRows()`. The standard view reads its own variant directly. A variant that does not match
 * the view leaves every value empty.
 */
#include "features/policies/presentation/policy_prolong_views.h"

#include "foundation/localization/localization.h"

namespace {
// Translates a Latin-1 key.
QString tr_(const char* key) { return translate(QString::fromLatin1(key)); }

// Sections use the default large title. Insurance periods pass `smallTitle`.
void heading(QList<ProlongRow>& out, const QString& text, int kind = ProlongRow::title) {
    if (!text.isEmpty()) out << ProlongRow{kind, text, {}};
}
// The caption is translated only for rows that are kept.
void item(QList<ProlongRow>& out, const char* caption, const QString& value) {
    if (!value.isEmpty()) out << ProlongRow{ProlongRow::infoItem, tr_(caption), value};
}

// The parts the OSAGO and CASCO answers share; `vehiclePrice` is set for CASCO only.
struct MotorValues {
    QString contractName, vehicle, vehiclePrice, insuredName, insuredBirthDay, ownerName, ownerBirthDay, dateBeg, dateEnd;
    QList<QString> drivers;
    QString periods[3][2];
};

// Works for any answer type with these fields. The three numbered begin/end pairs move into
// `periods[i][0]` and `periods[i][1]`, and `vehiclePrice` is left empty for the caller.
template <class V>
MotorValues motorValues(const V& v) {
    MotorValues m{v.contractName, v.vehicle, {}, v.insuredName, v.insuredBirthDay, v.ownerName, v.ownerBirthDay,
                  v.dateBeg, v.dateEnd, v.drivers, {}};
    m.periods[0][0] = v.periodBeg1;
    m.periods[0][1] = v.periodEnd1;
    m.periods[1][0] = v.periodBeg2;
    m.periods[1][1] = v.periodEnd2;
    m.periods[2][0] = v.periodBeg3;
    m.periods[2][1] = v.periodEnd3;
    return m;
}

// Sections follow a fixed order: policy information, drivers, term, then up to three periods.
// `withPrice` adds the vehicle price row for CASCO only.
QList<ProlongRow> motorRows(const MotorValues& m, bool withPrice) {
    QList<ProlongRow> out;
    heading(out, tr_("policy_information"));
    item(out, "previous_policy_number", m.contractName);
    item(out, "vehicle", m.vehicle);
    if (withPrice) item(out, "vehicle_price", m.vehiclePrice);
    // Never empty: the separator is always there.
    item(out, "insured", m.insuredName + QStringLiteral(", ") + m.insuredBirthDay);
    item(out, "owner", m.ownerName + QStringLiteral(", ") + m.ownerBirthDay);
    // The drivers heading appears only with at least one driver. Each driver gets its own row with
    // the same caption.
    if (!m.drivers.isEmpty()) {
        heading(out, tr_("drivers"));
        for (const QString& d : m.drivers) item(out, "driver", d);
    }
    // The term follows its own dates (a contract without admitted drivers has one too).
    if (!m.dateBeg.isEmpty() || !m.dateEnd.isEmpty()) {
        heading(out, tr_("term_of_insurance"));
        item(out, "begin_date", m.dateBeg);
        item(out, "end_date", m.dateEnd);
    }
    // A period needs both dates. For example, `i = 1` with both dates set gives the heading
    // "insurance_period" translated plus " 2".
    for (int i = 0; i < 3; ++i) {
        if (m.periods[i][0].isEmpty() || m.periods[i][1].isEmpty()) continue;
        heading(out, tr_("insurance_period") + QLatin1Char(' ') + QString::number(i + 1), ProlongRow::smallTitle);
        item(out, "the_date_of_the_beginning", m.periods[i][0]);
        item(out, "expiration_date", m.periods[i][1]);
    }
    return out;
}
} // namespace

// `mapOrNull` yields a value only for the OSAGO variant. For any other variant, `m` keeps its
// empty defaults.
QList<ProlongRow> OSAGOProlongView::rows(const std::optional<PoliciesProlongEntity>& data) {
    MotorValues m;
    if (data) {
        if (auto v = data->mapOrNull<MotorValues>({.osago = [](const PoliciesProlongOsago& o) { return motorValues(o); }}))
            m = *v;
    }
    return motorRows(m, false);
}

QList<ProlongRow> CASCOProlongView::rows(const std::optional<PoliciesProlongEntity>& data) {
    MotorValues m;
    if (data) {
        // The CASCO answer fills the shared values and also copies the vehicle price.
        if (auto v = data->mapOrNull<MotorValues>({.casco = [](const PoliciesProlongCasco& c) {
                MotorValues out = motorValues(c);
                out.vehiclePrice = c.vehiclePrice;
                return out;
            }}))
            m = *v;
    }
    return motorRows(m, true);
}

QList<ProlongRow> StandardProlongView::rows(const std::optional<PoliciesProlongEntity>& data) {
    PoliciesProlongStandard s;
    if (data) {
        if (auto v = data->mapOrNull<PoliciesProlongStandard>({.standard = [](const PoliciesProlongStandard& x) { return x; }}))
            s = *v;
    }
    QList<ProlongRow> out;
    heading(out, tr_("policy_information"));
    item(out, "previous_policy_number", s.contractName);
    item(out, "policyholder", s.fullName);
    item(out, "policy_start_date", s.dateBeg);
    item(out, "policy_expiration_date", s.dateEnd);
    // The premium of the new contract, not the sum insured.
    item(out, "the_total_cost", s.premiumSum);
    return out;
}

namespace PolicyProlongViews {
// Any product other than OSAGO and CASCO falls to the standard view.
QList<ProlongRow> rows(ProductType productType, const std::optional<PoliciesProlongEntity>& data) {
    switch (productType) {
    case ProductType::vadEdode: return OSAGOProlongView::rows(data);
    case ProductType::agrAvtoCasco: return CASCOProlongView::rows(data);
    default: return StandardProlongView::rows(data);
    }
}
} // namespace PolicyProlongViews
