/*
 * Thin QML wrappers around the product validators. Each builds a fresh ProductValidators, runs one
 * check and returns its message text, or an empty string when the text passes.
 */
#include "features/product/presentation/widgets/product_fields.h"

#include "features/product/domain/product_validators.h"

QString ProductFields::emptyMessage(const QString& text) const {
    const auto message = ProductValidators().empty()->validate(text);
    return message ? message->text : QString();
}

QString ProductFields::birthdayMessage(const QString& text) const {
    const auto message = ProductValidators().birthday()->validate(text);
    return message ? message->text : QString();
}

#include "moc_product_fields.cpp"
