/*
 * Builds the information sheet's rows from the holder's records and keeps them in step: the
 * constructor fills the model once, then replaces all items on every state change of the holder.
 * Each row carries display flags and, for a lead-in paragraph, ready rich text.
 */
#include "features/dms/presentation/dms_info_list_model.h"

#include "features/dms/domain/dms_info_cubit.h"
#include "foundation/presentation/theme/feature_text_styles.h"

namespace {
// The text is HTML-escaped so markup in a record cannot break the span; size, weight and colour go
// into inline CSS.
QString spanOf(const QString& text, const TextStyle& style) {
    return QStringLiteral("<span style=\"font-size:%1px;font-weight:%2;color:%3\">%4</span>")
        .arg(style.fontSize())
        .arg(style.weight())
        .arg(style.color().name(), text.toHtmlEscaped());
}
} // namespace

DmsInfoListModel::DmsInfoListModel(DmsInfoCubit* holder, QObject* parent) : ValueListModel<DmsInfoRow>({}, parent) {
    // Without a holder the model stays empty and listens to nothing.
    if (!holder) return;
    refill(holder->records());
    // Connected with this model as context, so the refill stops once either the holder or the
    // model is destroyed.
    connect(holder, &CubitBase::stateChanged, this, [this, holder] { refill(holder->records()); });
}

void DmsInfoListModel::refill(const QList<DmsInfoEntity>& records) {
    QList<DmsInfoRow> rows;
    for (const DmsInfoEntity& r : records) rows.append(rowOf(r));
    setItems(std::move(rows));
}

DmsInfoRow DmsInfoListModel::rowOf(const DmsInfoEntity& r) {
    DmsInfoRow row;
    row.title = r.dmsInfoTitle.title.value_or(QString());
    row.text = r.dmsInfoText.text.value_or(QString());
    row.points = r.dmsInfoList.list.value_or(QList<QString>{});
    const QString span = r.dmsInfoMultiText.span.value_or(QString());
    const QString spanText = r.dmsInfoMultiText.text.value_or(QString());
    row.showTitle = !row.title.isEmpty();
    row.showText = !row.text.isEmpty();
    row.showList = !row.points.isEmpty();
    // Both parts are needed: a lead-in without its text, or text without a lead-in, leaves the
    // paragraph hidden.
    row.showMultiText = !span.isEmpty() && !spanText.isEmpty();
    // A record whose four parts are all empty gives false, for example a record with only absent
    // values.
    row.hasContent = row.showTitle || row.showText || row.showList || row.showMultiText;
    // One paragraph: the lead-in in the title style, the rest in the text style.
    if (row.showMultiText)
        row.multiText = spanOf(span, DMSStyleText::infoTitleTextStyle()) + spanOf(spanText, DMSStyleText::infoTextStyle());
    return row;
}

#include "moc_dms_info_list_model.cpp"
