#pragma once
// Money typed by the user: grouped in threes from the right with single blanks (1234567 becomes
// "1 234 567"), the cursor at the end. An edit that leaves the cursor at the very start is taken
// as it is; characters other than digits are left to the keyboard.

#include "foundation/utils/text_input_formatters.h"

class MoneyFormatter : public TextInputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const override;
};
