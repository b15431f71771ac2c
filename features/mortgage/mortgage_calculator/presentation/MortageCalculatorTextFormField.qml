import QtQuick
import Marlevo

// The labelled field of the mortgage calculator's pages: the OSAGO form field, validated from the
// first user interaction on, with the drop-down arrow for the picker fields.
FormTextField {
    textStyle: AppTextStyle.body1Regular
}
