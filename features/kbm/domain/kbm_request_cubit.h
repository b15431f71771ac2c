#pragma once
// The bonus-malus history (and the sending of a new request), and the details of one request.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/kbm/domain/kbm_request_repository.h"

#include <boost/describe.hpp>

#include <memory>

using KBMRequestsSnapshot = AsyncSnapshot<QList<PreviousKBMRequestEntity>, ErrorModel>;
using KBMSendSnapshot = AsyncSnapshot<bool, ErrorModel>;
using KBMRequestDetailsSnapshot = AsyncSnapshot<KbmRequestDetailsEntity, ErrorModel>;

struct KBMRequestState {
    KBMRequestsSnapshot kbmRequests;
    // The last send: waiting, done with true, or done with its error (the form stays as it was).
    KBMSendSnapshot sendStatus;
    bool operator==(const KBMRequestState&) const = default;
};
BOOST_DESCRIBE_STRUCT(KBMRequestState, (), (kbmRequests, sendStatus))

class KBMRequestCubit : public CUBIT_BASE(Cubit<KBMRequestState>) {
    Q_OBJECT
public:
    explicit KBMRequestCubit(std::shared_ptr<KBMRequestRepository> repository, QObject* parent = nullptr);

    // Loads the history; completes when the load has ended (its failure is kept in the state).
    QCoro::Task<> fetchRequests();
    Q_INVOKABLE void reload();
    // Sends the request and, once the server took it, loads the history again. A send already
    // running makes a second one do nothing.
    void sendRequest(const KBMRequestEntity& request);
    QCoro::Task<bool> send(KBMRequestEntity request);

private:
    std::shared_ptr<KBMRequestRepository> m_repository;
};

struct KBMRequestDetailsState {
    KBMRequestDetailsSnapshot details;
    bool operator==(const KBMRequestDetailsState&) const = default;
};
BOOST_DESCRIBE_STRUCT(KBMRequestDetailsState, (), (details))

class KBMRequestDetailsCubit : public CUBIT_BASE(Cubit<KBMRequestDetailsState>) {
    Q_OBJECT
public:
    explicit KBMRequestDetailsCubit(std::shared_ptr<KBMRequestRepository> repository, QObject* parent = nullptr);

    QCoro::Task<> fetchRequestDetails(QString id);
    Q_INVOKABLE void load(const QString& id);

private:
    std::shared_ptr<KBMRequestRepository> m_repository;
};
