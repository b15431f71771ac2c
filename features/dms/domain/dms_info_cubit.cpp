#include "features/dms/domain/dms_info_cubit.h"

#include "app/data/exceptions/map_to_error_model.h"
#include "app/presentation/theme/feature_text_styles.h"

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

QVariantList DmsInfoCubit::recordsVariant() const {
    QVariantList out;
    for (const DmsInfoEntity& r : records()) {
        const QString title = r.dmsInfoTitle.title.value_or(QString());
        const QString text = r.dmsInfoText.text.value_or(QString());
        const QStringList points = r.dmsInfoList.list.value_or(QList<QString>{});
        const QString span = r.dmsInfoMultiText.span.value_or(QString());
        const QString spanText = r.dmsInfoMultiText.text.value_or(QString());
        const bool showTitle = !title.isEmpty();
        const bool showText = !text.isEmpty();
        const bool showList = !points.isEmpty();
        const bool showMultiText = !span.isEmpty() && !spanText.isEmpty();
        out.append(QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("text"), text},
                               {QStringLiteral("points"), points}, {QStringLiteral("span"), span},
                               {QStringLiteral("spanText"), spanText}, {QStringLiteral("showTitle"), showTitle},
                               {QStringLiteral("showText"), showText}, {QStringLiteral("showList"), showList},
                               {QStringLiteral("showMultiText"), showMultiText},
                               {QStringLiteral("hasContent"), showTitle || showText || showList || showMultiText},
                               // One paragraph: the lead-in in the title style, the rest in the text style.
                               {QStringLiteral("multiText"), showMultiText ? spanOf(span, DMSStyleText::infoTitleTextStyle())
                                                                                 + spanOf(spanText, DMSStyleText::infoTextStyle())
                                                                           : QString()}});
    }
    return out;
}

#include "moc_dms_info_cubit.cpp"
