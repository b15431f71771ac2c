/*
 * Items are scanned in list order, so when several values contain the text the earliest one wins;
 * the match keeps its icon and label.
 */
#include "features/osago/domain/appeal_type_picker_entity.h"

AppealTypePickerEntity initialValueGetEntity(const QList<AppealTypePickerEntity>& items, const QString& text) {
    for (const auto& item : items) {
        if (item.value && item.value->contains(text)) {
            AppealTypePickerEntity copy = item;
            copy.value = text;
            return copy;
        }
    }
    return {};
}
