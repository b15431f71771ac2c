#include "features/product/presentation/widgets/product_fields.h"

#include "features/product/presentation/product_formatters.h"
#include "features/product/presentation/product_validators.h"

QString ProductFields::datePlaceholder() const { return ProductDateField::placeholder(); }

QString ProductFields::formatDate(const QString& text) const { return ProductDateField::format(text); }

int ProductFields::dateCursor(const QString& text) const { return ProductDateField::cursorAfterLastNumber(text); }

QString ProductFields::emptyMessage(const QString& text) const {
    const auto message = ProductValidators().empty()->validate(text);
    return message ? message->text : QString();
}

QString ProductFields::birthdayMessage(const QString& text) const {
    const auto message = ProductValidators().birthday()->validate(text);
    return message ? message->text : QString();
}

#include "moc_product_fields.cpp"
