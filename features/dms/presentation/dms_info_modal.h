#pragma once
// The cabinet's information sheet: a full-height sheet whose own DmsInfoCubit (closed with the
// sheet) fills it from the local repository.

#include <QUrl>

#include <memory>

class DMSRepository;
class ModalHandle;

namespace DmsInfoModal {
QUrl url();
// Opens the sheet ("showInfoModal") with the content of `content` (the local content when null);
// the handle finishes when it is closed.
ModalHandle* show(std::shared_ptr<DMSRepository> content);
} // namespace DmsInfoModal
