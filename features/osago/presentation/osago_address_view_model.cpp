/*
 * Links the address picker page to the address holder. The page's search text, hint taps and save
 * go to the holder. The holder's status signals turn load failures into the error banner. A taken
 * save writes the address into the calling field and closes the page. The save is a coroutine that
 * save() starts and detaches, and the saving flag brackets the awaited part.
 */
#include "features/osago/presentation/osago_address_view_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "foundation/utils/detach.h"

OSAGOAddressViewModel::OSAGOAddressViewModel(OSAGOAddressCubit& cubit, QPointer<TextController> caller,
                                             OSAGOAddressCubit::OnTap onTap, Close close, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_caller(std::move(caller)), m_onTap(std::move(onTap)),
      m_close(std::move(close)) {
    // The opening search text is derived once, from the caller field's text, or from an empty text
    // when that field is gone.
    m_initialText = OSAGOAddressCubit::initialSearchText(m_caller ? m_caller->text() : QString());
    connect(&cubit, &OSAGOAddressCubit::countriesChanged, this, [this] {
        if (!m_cubit) return;
        if (m_cubit->countriesStatus().hasError()) showError(m_cubit->countriesStatus().error().message);
        // Records that the countries answered once, with data or an error. From then on firstLoad
        // stays false even while a reload waits.
        if (!m_countriesAnswered && !m_cubit->countriesStatus().waiting()) m_countriesAnswered = true;
        emit firstLoadChanged();
    });
    connect(&cubit, &OSAGOAddressCubit::hintsChanged, this, [this] {
        if (m_cubit && m_cubit->hintsStatus().hasError()) showError(m_cubit->hintsStatus().error().message);
    });
}

void OSAGOAddressViewModel::showError(const QString& subtitle) {
    OverlayService::instance().showError(translate(QStringLiteral("error")), subtitle, 5);
}

bool OSAGOAddressViewModel::firstLoad() const {
    return !m_countriesAnswered && m_cubit && m_cubit->countriesStatus().waiting();
}

void OSAGOAddressViewModel::open() {
    if (m_cubit) m_cubit->openAddressPicker(m_caller ? m_caller->text() : QString());
}

void OSAGOAddressViewModel::edit(const QString& text) {
    if (m_cubit) m_cubit->editSearchText(text);
}

void OSAGOAddressViewModel::tapHint(int position) {
    if (m_cubit) m_cubit->tapHint(position);
}

void OSAGOAddressViewModel::save() { detach(saveAddress()); }

QCoro::Task<bool> OSAGOAddressViewModel::saveAddress() {
    // A second save while one runs is refused, and so is a save without the holder.
    if (m_saving || !m_cubit) co_return false;
    // The page can be destroyed while the holder's save is awaited, so this guard is checked right
    // after the await, before any member is touched.
    QPointer<OSAGOAddressViewModel> self(this);
    m_saving = true;
    emit savingChanged();
    auto running = m_cubit->saveAddress();
    const OSAGOAddressPick stored = co_await running;
    if (!self) co_return false;
    // The holder's handOver puts the stored pick to the opener's callback, and its result decides
    // below whether the field is written.
    const OSAGOAddressPick pick = m_cubit ? m_cubit->handOver(stored, m_onTap) : OSAGOAddressPick{};
    m_saving = false;
    emit savingChanged();
    if (!pick.taken) {
        // A refusal without an error key shows no banner, and the page stays open either way.
        if (!pick.errorKey.isEmpty()) showError(translate(pick.errorKey));
        co_return false;
    }
    if (m_caller) m_caller->setText(pick.text);
    if (m_close) m_close();
    co_return true;
}

#include "moc_osago_address_view_model.cpp"
