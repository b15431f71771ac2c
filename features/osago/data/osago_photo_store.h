#pragma once
// App-private copies of the document photos, one folder per draft, so a draft's photos can be
// removed with it (a picked gallery file stays the customer's and is never touched).

#include <QByteArray>
#include <QString>
#include <QStringList>

class OSAGOPhotoStore {
public:
    // Default: the app's data folder + "/osago_photos".
    explicit OSAGOPhotoStore(QString rootDir = defaultRoot());
    static QString defaultRoot();

    const QString& rootDir() const { return m_root; }
    // Writes the bytes as a new file in the draft's folder and returns its path. Throws
    // std::runtime_error when the id is not a plain draft id or the file cannot be written.
    QString keep(const QString& draftId, const QByteArray& bytes, const QString& suffix);
    // Removes the draft's folder with every photo in it; ids that are not plain draft ids are ignored.
    void removeDraft(const QString& draftId);
    QString draftDir(const QString& draftId) const;
    // Removes the folders of every draft not in `keep` (drafts that no longer exist).
    void prune(const QStringList& keep);

    // Draft ids are UUID texts; anything else could step out of the folder.
    static bool isPlainId(const QString& draftId);

private:
    QString m_root;
};
