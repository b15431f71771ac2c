#pragma once
// The information sheet's content: none, then waiting while the local repository builds it, then
// done with the records (or with the error, when the sheet shows its "no information" text).

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/dms/domain/dms_info_entity.h"
#include "features/dms/domain/dms_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct DmsInfoState {
    AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel> snapshot;
    bool operator==(const DmsInfoState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoState, (), (snapshot))

// One record as the sheet draws it: which of its parts show, and the lead-in paragraph as rich text.
struct DmsInfoRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QStringList points MEMBER points)
    Q_PROPERTY(bool showTitle MEMBER showTitle)
    Q_PROPERTY(bool showText MEMBER showText)
    Q_PROPERTY(bool showList MEMBER showList)
    Q_PROPERTY(bool showMultiText MEMBER showMultiText)
    Q_PROPERTY(bool hasContent MEMBER hasContent)
    Q_PROPERTY(QString multiText MEMBER multiText)
public:
    QString title;
    QString text;
    QStringList points;
    bool showTitle = false;
    bool showText = false;
    bool showList = false;
    bool showMultiText = false;
    bool hasContent = false;
    QString multiText;
    bool operator==(const DmsInfoRow&) const = default;
};

class DmsInfoCubit : public CUBIT_BASE(Cubit<DmsInfoState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the information sheet")
    Q_PROPERTY(bool done READ done NOTIFY stateChanged)
    // The records as the sheet draws them (DmsInfoRow roles).
    Q_PROPERTY(ValueListModelBase* records READ recordsModel CONSTANT)
public:
    explicit DmsInfoCubit(std::shared_ptr<DMSRepository> repository, QObject* parent = nullptr);

    QCoro::Task<> fetchDmsInfo();
    Q_INVOKABLE void startFetchDmsInfo();

    bool done() const { return state().snapshot.connectionState == ConnectionState::done; }
    // The records shown: the data when done, else none (also after an error).
    QList<DmsInfoEntity> records() const;
    ValueListModelBase* recordsModel() { return &m_rows; }
    static DmsInfoRow rowOf(const DmsInfoEntity& record);

protected:
    void publish(const DmsInfoState& previous) override;

private:
    std::shared_ptr<DMSRepository> m_repository;
    ValueListModel<DmsInfoRow> m_rows;
};
