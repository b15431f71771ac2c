#include "features/dms/domain/dms_info_cubit.h"

#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/presentation/theme/feature_text_styles.h"

namespace {
QString spanOf(const QString& text, const TextStyle& style) {
    return QStringLiteral("<span style=\"font-size:%1px;font-weight:%2;color:%3\">%4</span>")
        .arg(style.fontSize())
        .arg(style.weight())
        .arg(style.color().name(), text.toHtmlEscaped());
}
} // namespace

DmsInfoCubit::DmsInfoCubit(std::shared_ptr<DMSRepository> repository, QObject* parent)
    : Cubit(DmsInfoState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> DmsInfoCubit::fetchDmsInfo() {
    auto alive = this->alive();
    emitState(DmsInfoState{AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel>::waiting()});
    std::optional<ErrorModel> failure;
    try {
        auto request = m_repository->fetchDmsInfo();
        QList<DmsInfoEntity> records = co_await request;
        if (!alive) co_return;
        emitState(DmsInfoState{AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel>::withData(ConnectionState::done,
                                                                                        std::move(records))});
    } catch (const std::exception&) {
        failure = mapToErrorModel(std::current_exception());
    }
    if (!failure || !alive) co_return;
    failure->stacktrace = json::string();
    emitState(DmsInfoState{AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel>::withError(ConnectionState::done, *failure)});
}

void DmsInfoCubit::startFetchDmsInfo() { fetchDmsInfo(); }

QList<DmsInfoEntity> DmsInfoCubit::records() const {
    return done() ? state().snapshot.data.value_or(QList<DmsInfoEntity>{}) : QList<DmsInfoEntity>{};
}

DmsInfoRow DmsInfoCubit::rowOf(const DmsInfoEntity& r) {
    DmsInfoRow row;
    row.title = r.dmsInfoTitle.title.value_or(QString());
    row.text = r.dmsInfoText.text.value_or(QString());
    row.points = r.dmsInfoList.list.value_or(QList<QString>{});
    const QString span = r.dmsInfoMultiText.span.value_or(QString());
    const QString spanText = r.dmsInfoMultiText.text.value_or(QString());
    row.showTitle = !row.title.isEmpty();
    row.showText = !row.text.isEmpty();
    row.showList = !row.points.isEmpty();
    row.showMultiText = !span.isEmpty() && !spanText.isEmpty();
    row.hasContent = row.showTitle || row.showText || row.showList || row.showMultiText;
    // One paragraph: the lead-in in the title style, the rest in the text style.
    if (row.showMultiText)
        row.multiText = spanOf(span, DMSStyleText::infoTitleTextStyle()) + spanOf(spanText, DMSStyleText::infoTextStyle());
    return row;
}

void DmsInfoCubit::publish(const DmsInfoState&) {
    QList<DmsInfoRow> rows;
    for (const DmsInfoEntity& r : records()) rows.append(rowOf(r));
    m_rows.setItems(std::move(rows));
}

#include "moc_dms_info_cubit.cpp"
