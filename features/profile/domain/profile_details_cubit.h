#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/async_status.h"
#include "foundation/domain/cubit.h"
#include "features/profile/domain/profile_details_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

using ProfileDetailsState = AsyncSnapshot<ProfileDetailsEntity, ErrorModel>;

class ProfileDetailsCubit : public CUBIT_BASE(Cubit<ProfileDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    // The load's progress and error, and the details (empty until loaded).
    Q_PROPERTY(AsyncStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(ProfileDetailsEntity details READ details NOTIFY detailsChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY statusChanged)
public:
    explicit ProfileDetailsCubit(std::shared_ptr<ProfileDetailsRepository> repository, QObject* parent = nullptr);
    // Starts the load; an absent user id sends nothing and leaves an error in the state.
    Q_INVOKABLE void getProfileDetails(const QString& userId, const QString& lang);
    QCoro::Task<> load(QString userId, QString lang);
    // The last load again (after a failure); nothing without a user id.
    Q_INVOKABLE void retry();
    bool canRetry() const;
    AsyncStatus status() const { return AsyncStatus::of(state()); }
    ProfileDetailsEntity details() const { return state().data.value_or(ProfileDetailsEntity{}); }

    // "Фамилия И. О." from a full name; tolerant of one word, empty text and repeated blanks.
    Q_INVOKABLE static QString shortName(const QString& fullName);

signals:
    void statusChanged();
    void detailsChanged();

protected:
    void publish(const ProfileDetailsState& previous) override;

private:
    static bool hasUserId(const QString& userId);
    std::shared_ptr<ProfileDetailsRepository> m_repository;
    QString m_userId;
    QString m_lang;
};
