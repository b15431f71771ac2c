/*
 * Builds the whole fault table by joining each area's rows, and gives the shared acceptance for
 * calls whose answer body the app never reads.
 */
#include "tests/reliability/fault_rows.h"

namespace reliability {

Accepted bodyUnused(const QString& why) {
    // All five body faults are accepted, and an empty reason falls back to the default one.
    return Accepted{{Fault::malformedJson, Fault::emptyBody, Fault::numbersAsText, Fault::listsAsObjects, Fault::nullForObjects},
                    why.isEmpty() ? QStringLiteral("the answer's body is not read: any 200 is a success") : why};
}

QList<FaultRow> allFaultRows() {
    QList<FaultRow> out;
    out << contentRows() << accountRows() << scannerRows() << osagoRows() << travelRows() << mortgageRows() << dmsRows()
        << policiesRows();
    return out;
}

} // namespace reliability
