#pragma once
// The cabinet's information sheet: a full-height sheet whose own DmsInfoCubit (closed with the
// sheet) fills it from the local repository.

#include <QUrl>

class ModalHandle;

namespace DmsInfoModal {
QUrl url();
// Opens the sheet ("showInfoModal"); the handle finishes when it is closed.
ModalHandle* show();
} // namespace DmsInfoModal
