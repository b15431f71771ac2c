#include "features/osago/presentation/osago_citizenship_view_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "features/osago/presentation/osago_address_view_model.h"

OSAGOCitizenshipViewModel::OSAGOCitizenshipViewModel(OSAGOAddressCubit& cubit, QPointer<TextController> caller,
                                                     OSAGOAddressCubit::OnTap onTap, Close close, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_caller(std::move(caller)), m_onTap(std::move(onTap)),
      m_close(std::move(close)) {
    m_initialText = m_caller ? m_caller->text() : QString();
    m_found.setRoleName(QStringLiteral("name"));
    m_found.setSource(cubit.countries());
    m_found.setText(m_initialText);
    connect(&cubit, &OSAGOAddressCubit::countriesChanged, this, [this] {
        if (m_cubit && m_cubit->countriesStatus().hasError())
            OSAGOAddressViewModel::showError(m_cubit->countriesStatus().error().message);
    });
}

void OSAGOCitizenshipViewModel::open() {
    if (m_cubit) m_cubit->openCitizenshipPicker(m_initialText);
}

void OSAGOCitizenshipViewModel::setSearchText(const QString& text) {
    if (text == m_found.text()) return;
    m_found.setText(text);
    emit searchTextChanged();
}

bool OSAGOCitizenshipViewModel::pick(int row) {
    if (!m_cubit || row < 0 || row >= m_found.rowCount()) return false;
    // The rows of the holder's list are the sorted countries, in order.
    const int position = m_found.mapToSource(m_found.index(row, 0)).row();
    const OSAGOAddressPick result = m_cubit->pickCountry(position, m_onTap);
    if (!result.taken) {
        if (!result.errorKey.isEmpty()) OSAGOAddressViewModel::showError(translate(result.errorKey));
        return false;
    }
    if (m_caller) m_caller->setText(result.text);
    if (m_close) m_close();
    return true;
}

#include "moc_osago_citizenship_view_model.cpp"
