#pragma once
// The insurance documents of the contact step: the key-information document (KID) of the
// life-and-health price, kept on the customer-cabinet site (MARLEVO_KID_HOST), and the caption of
// the insurance-combination rules.

#include <QString>

class KidUtils {
public:
    // host + "/storage/kid/tmp/" + the file name as one encoded path segment; empty for an empty
    // name, one that could leave that folder ("/", "\", "..", "?", "#") or a host that is no https
    // address.
    static QString documentUrl(const QString& host, const QString& kid);
    static QString documentUrl(const QString& kid);
    // Opens the KID outside the app; a name without an address or a failed launch shows the error
    // banner.
    static void checkAndOpenUrl(const QString& kid);
    // "<first piece> <dated> <last piece without extension>" of the part of the address after its
    // first "_", split at "-"; empty without an address.
    static QString rulesCaption(const QString& url, const QString& dated);
};
