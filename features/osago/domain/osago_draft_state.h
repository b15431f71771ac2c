/*
 * Holds the persisted state of all OSAGO drafts, together with read-only helpers. These helpers
 * treat absent parts as empty: no snapshot means neither waiting nor error, and no list means zero
 * drafts, no index for any id and no photo paths. A text form prints the state for logs.
 */
#pragma once
// All OSAGO drafts, the position of the one being worked on and the progress of the running
// back-office request. Persisted as {"asyncSnapshot", "currentOSAGODraftIndex", "osagoDraftList"}.

#include "features/osago/domain/osago_draft_entity.h"

#include <QList>

#include <optional>

struct OSAGODraftState {
    // A new state starts with a default snapshot rather than none.
    std::optional<OSAGORequestSnapshot> asyncSnapshot = OSAGORequestSnapshot{};
    // Can be absent, and nothing here ties it to the list's range.
    std::optional<int> currentOSAGODraftIndex;
    std::optional<QList<OSAGODraftEntity>> osagoDraftList; // oldest first

    bool operator==(const OSAGODraftState&) const = default;

    bool isWaiting() const { return asyncSnapshot && asyncSnapshot->isWaiting(); }
    bool hasError() const { return asyncSnapshot && asyncSnapshot->hasError(); }
    int draftCount() const { return osagoDraftList ? int(osagoDraftList->size()) : 0; }
    // Position of the first draft with that id.
    std::optional<int> indexOfDraft(const QString& id) const;
    // The photo files the drafts keep.
    QStringList photoPaths() const;
};
BOOST_DESCRIBE_STRUCT(OSAGODraftState, (), (asyncSnapshot, currentOSAGODraftIndex, osagoDraftList))

inline std::optional<int> OSAGODraftState::indexOfDraft(const QString& id) const {
    // An absent list answers no index for any id.
    if (!osagoDraftList) return std::nullopt;
    // This is a linear scan that returns the first match, so a later draft with a duplicate id is
    // never found.
    for (int i = 0; i < osagoDraftList->size(); ++i)
        if (osagoDraftList->at(i).id == id) return i;
    return std::nullopt;
}

inline QStringList OSAGODraftState::photoPaths() const {
    QStringList out;
    // An absent list reads as empty, so it yields no paths.
    for (const auto& d : osagoDraftList.value_or(QList<OSAGODraftEntity>()))
        if (d.osagoAttachDocumentState) out << d.osagoAttachDocumentState->photoPaths();
    return out;
}

template <> struct TextForm<OSAGODraftState> {
    static QString text(const OSAGODraftState& v) {
        // An absent list prints as null, which keeps it apart from an empty list, printed as [].
        QString list = QStringLiteral("null");
        if (v.osagoDraftList) {
            QStringList items;
            for (const auto& d : *v.osagoDraftList) items << toText(d);
            list = QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        return QStringLiteral("OSAGODraftState(asyncSnapshot: ") + toText(v.asyncSnapshot)
            + QStringLiteral(", currentOSAGODraftIndex: ")
            + (v.currentOSAGODraftIndex ? QString::number(*v.currentOSAGODraftIndex) : QStringLiteral("null"))
            + QStringLiteral(", osagoDraftList: ") + list + QLatin1Char(')');
    }
};
