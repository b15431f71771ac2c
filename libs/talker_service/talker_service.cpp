/*
 * Keeps the app's log as a list model. Each add call stamps the current local time and builds a
 * TalkerEntry for append. append echoes the entry to stderr when enabled, drops the oldest entry
 * at the cap, inserts the new row with model notifications and then signals. A file-static
 * pointer, set by init and cleared by that same object's destructor, backs appLog. The error
 * overloads reduce exceptions to text before logging.
 */
#include "libs/talker_service/talker_service.h"


#include <cstdio>

namespace {
// A function-local static, so the slot exists before any TalkerService does; only init writes a
// non-null value.
TalkerService*& appLogSlot() {
    static TalkerService* log = nullptr;
    return log;
}
} // namespace

TalkerService::TalkerService(QObject* parent) : QAbstractListModel(parent) {}

// Clears the slot only if it points at this object, so destroying another instance leaves the
// registered log in place.
TalkerService::~TalkerService() {
    if (appLogSlot() == this) appLogSlot() = nullptr;
}

// A later init on another instance replaces this one as appLog.
void TalkerService::init() {
    m_initialized = true;
    appLogSlot() = this;
}

TalkerService* TalkerService::appLog() { return appLogSlot(); }

void TalkerService::addInfoLog(const QString& message) {
    append({TalkerEntry::Level::info, QDateTime::currentDateTime(), message, {}, {}});
}

void TalkerService::addErrorlog(const QString& error, const QString& stack, const QString& message) {
    append({TalkerEntry::Level::error, QDateTime::currentDateTime(), message, error, stack});
}

void TalkerService::addErrorlog(const std::exception& error, const QString& stack, const QString& message) {
    addErrorlog(QString::fromUtf8(error.what()), stack, message);
}

void TalkerService::addErrorlog(std::exception_ptr error, const QString& stack, const QString& message) {
    addErrorlog(describe(error), stack, message);
}

void TalkerService::addHttpLog(const QString& message) {
    append({TalkerEntry::Level::http, QDateTime::currentDateTime(), message, {}, {}});
}


// Rethrows to inspect the stored exception: a std::exception gives its what(), anything else gives
// "unknown error", and a null pointer gives an empty string.
QString TalkerService::describe(std::exception_ptr error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Every row goes, so this is a full model reset; countChanged follows so the count property
// updates.
void TalkerService::clear() {
    beginResetModel();
    m_history.clear();
    endResetModel();
    emit countChanged();
}

QStringList TalkerService::messages() const {
    QStringList out;
    for (const auto& e : m_history) out << e.message;
    return out;
}

void TalkerService::append(TalkerEntry e) {
    if (m_echo) {
        // error and http print their own tags; every other level prints INFO.
        const char* tag = e.level == TalkerEntry::Level::error ? "ERROR" : e.level == TalkerEntry::Level::http ? "HTTP" : "INFO";
        QString line = e.message;
        if (!e.error.isEmpty()) line += QStringLiteral(" | ") + e.error;
        std::fprintf(stderr, "[%s] %s\n", tag, line.toUtf8().constData());
        if (!e.stack.isEmpty()) std::fprintf(stderr, "%s\n", e.stack.toUtf8().constData());
    }
    // At kMaxHistory (2000) entries, row 0 is removed first with its own notification, so the
    // 2001st entry evicts the oldest and the count stays at 2000.
    if (m_history.size() >= kMaxHistory) {
        beginRemoveRows({}, 0, 0);
        m_history.removeFirst();
        endRemoveRows();
    }
    // The row index is taken after any eviction, so at the cap it is 1999.
    const int row = int(m_history.size());
    beginInsertRows({}, row, row);
    m_history.append(e);
    endInsertRows();
    emit countChanged();
    // The signal passes a reference into m_history, which stays valid only until the list next
    // changes.
    emit entryAdded(m_history.back());
}

// A flat list: only the invalid root parent has rows.
int TalkerService::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_history.size()); }

// Rows past the end and unknown roles give an empty QVariant. Qt::DisplayRole falls through to
// MessageRole, so plain views show the message.
QVariant TalkerService::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_history.size()) return {};
    const auto& e = m_history.at(index.row());
    switch (role) {
    case LevelRole: return e.level == TalkerEntry::Level::error ? QStringLiteral("error")
                         : e.level == TalkerEntry::Level::http ? QStringLiteral("http") : QStringLiteral("info");
    case TimeRole: return e.time;
    case Qt::DisplayRole:
    case MessageRole: return e.message;
    case ErrorRole: return e.error;
    case StackRole: return e.stack;
    }
    return {};
}

QHash<int, QByteArray> TalkerService::roleNames() const {
    return {{LevelRole, "level"}, {TimeRole, "time"}, {MessageRole, "message"}, {ErrorRole, "error"}, {StackRole, "stack"}};
}

#include "moc_talker_service.cpp"
