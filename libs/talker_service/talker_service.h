#pragma once
// The app's log service: an in-memory history (shown by the log viewer) mirrored to stderr.
// Callers never pass tokens, passwords or codes here.

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <memory>

struct TalkerEntry {
    enum class Level { info, error, http };
    Level level = Level::info;
    QDateTime time;
    QString message;
    QString error;
    QString stack;
};

class TalkerService : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app's one log comes from the service locator")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { LevelRole = Qt::UserRole + 1, TimeRole, MessageRole, ErrorRole, StackRole };

    explicit TalkerService(QObject* parent = nullptr);
    ~TalkerService() override;
    // Prepares the logger and makes it the app's log; the registration calls it once, right after
    // construction.
    void init();
    // The log that init() was last called on (null before and after it is gone).
    static TalkerService* appLog();

    Q_INVOKABLE void addInfoLog(const QString& message);
    void addErrorlog(const QString& error, const QString& stack, const QString& message);
    void addErrorlog(const std::exception& error, const QString& stack, const QString& message);
    void addErrorlog(std::exception_ptr error, const QString& stack, const QString& message);
    void addHttpLog(const QString& message);
    Q_INVOKABLE void clear();

    const QList<TalkerEntry>& history() const { return m_history; }
    // Messages only, oldest first; handy in tests and for sharing the log.
    QStringList messages() const;
    int count() const { return int(m_history.size()); }
    void setEchoToStderr(bool on) { m_echo = on; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString describe(std::exception_ptr error);

signals:
    void countChanged();
    void entryAdded(const TalkerEntry& entry);

private:
    void append(TalkerEntry e);
    QList<TalkerEntry> m_history;
    bool m_echo = true;
    bool m_initialized = false;
    static constexpr int kMaxHistory = 2000;
};
