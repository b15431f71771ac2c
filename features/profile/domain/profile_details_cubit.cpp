/*
 * Drives the profile load. getProfileDetails and retry both call load, which stores the arguments,
 * emits waiting, runs the repository call through runCall, and then emits data or an error unless
 * the call was dropped. publish turns each state change into only the QML signals whose values
 * changed.
 */
#include "features/profile/domain/profile_details_cubit.h"

#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/holder_call.h"

#include <stdexcept>

ProfileDetailsCubit::ProfileDetailsCubit(std::shared_ptr<ProfileDetailsRepository> repository, QObject* parent)
    : Cubit<ProfileDetailsState>(ProfileDetailsState{}, parent), m_repository(std::move(repository)) {}

void ProfileDetailsCubit::getProfileDetails(const QString& userId, const QString& lang) { load(userId, lang); }

void ProfileDetailsCubit::retry() {
    // Reuses the stored id and language. While a load is waiting it does nothing, so a second tap
    // does not start a second load.
    if (canRetry()) load(m_userId, m_lang);
}

bool ProfileDetailsCubit::canRetry() const { return hasUserId(m_userId) && !state().isWaiting(); }

// A user without an id ("null" is what a missing server id becomes) would ask for someone else.
bool ProfileDetailsCubit::hasUserId(const QString& userId) {
    return !userId.isEmpty() && userId != QStringLiteral("null");
}

QCoro::Task<> ProfileDetailsCubit::load(QString userId, QString lang) {
    // Stored before the id check, so a later retry also sees the missing id and does nothing.
    m_userId = userId;
    m_lang = lang;
    if (!hasUserId(userId)) {
        emitState(ProfileDetailsState::withError(ConnectionState::none,
                                                 mapToErrorModel(nullptr)));
        co_return;
    }
    emitState(ProfileDetailsState::waiting());
    auto start = [&] {
        if (!m_repository) throw std::logic_error("no profile repository");
        // The arguments are moved into the request, while m_userId and m_lang keep their copies
        // for retry.
        return m_repository->getProfileDetails(std::move(userId), std::move(lang));
    };
    auto call = runCall(this, QStringLiteral("ProfileDetailsRepository.getProfileDetails"), start);
    auto r = co_await call;
    // A dropped call emits no state.
    if (r.dropped()) co_return;
    if (r.value) emitState(ProfileDetailsState::withData(ConnectionState::done, *r.value));
    else emitState(ProfileDetailsState::withError(ConnectionState::none, *r.error));
}

void ProfileDetailsCubit::publish(const ProfileDetailsState& previous) {
    // The two checks are separate, so a change of data alone emits only detailsChanged. canRetry
    // follows statusChanged.
    if (AsyncStatus::of(previous) != status()) emit statusChanged();
    if (previous.data != state().data) emit detailsChanged();
}

QString ProfileDetailsCubit::shortName(const QString& fullName) {
    // Blanks are skipped, so "Smith  John Paul" gives three words and "Smith J. P.". With four or
    // more words, only the second word's initial is added.
    const QStringList words = fullName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return QString();
    QString s = words[0];
    if (words.size() >= 2) s += QLatin1Char(' ') + words[1].left(1) + QLatin1Char('.');
    if (words.size() == 3) s += QLatin1Char(' ') + words[2].left(1) + QLatin1Char('.');
    return s;
}

#include "moc_profile_details_cubit.cpp"
