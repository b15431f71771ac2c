#pragma once
// App-private copies of the document photos, one folder per draft, so a draft's photos can be
// removed with it (a picked gallery file stays the customer's and is never touched). Files and
// folders are owner-only. The holders that keep photo paths (the drafts, the photos screen's
// holder) register here; a photo that none of them holds any more is deleted.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class OSAGOPhotoStore {
public:
    // The photo paths one holder keeps right now.
    using HeldPaths = std::function<QStringList()>;

    // Default: the app's data folder + "/osago_photos".
    explicit OSAGOPhotoStore(QString rootDir = defaultRoot());
    static QString defaultRoot();

    const QString& rootDir() const { return m_root; }
    // Writes the bytes as a new owner-only file in the draft's folder and returns its path.
    // Throws std::runtime_error when the id is not a plain draft id or the file cannot be
    // written. Touches nothing but the file system: safe on a worker thread.
    QString keep(const QString& draftId, const QByteArray& bytes, const QString& suffix) const;
    // Removes the draft's folder with every photo in it; ids that are not plain draft ids are ignored.
    void removeDraft(const QString& draftId);
    QString draftDir(const QString& draftId) const;
    // Removes the folders of every draft not in `keep` (drafts that no longer exist).
    void prune(const QStringList& keep);

    int addHolder(HeldPaths held);
    void removeHolder(int id);
    // The paths were dropped by a holder: each of this store's files among them that no holder
    // keeps is deleted.
    void release(const QStringList& paths);
    // A holder went from keeping `before` to keeping `now`: releases what it dropped.
    void releaseDropped(const QStringList& before, const QStringList& now);

    // Draft ids are UUID texts; anything else could step out of the folder.
    static bool isPlainId(const QString& draftId);

private:
    QStringList heldPaths() const;
    bool isInside(const QString& path) const;

    QString m_root;
    std::map<int, HeldPaths> m_holders;
    int m_nextHolder = 0;
};
