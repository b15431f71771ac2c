#pragma once
// The drafts of the three purchase flows as the home lists show them, and the holder that keeps
// them in step with the three draft holders.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

class OSAGODraftCubit;
class ProductDraftCubit;
class MortgageDraftCubit;
struct OSAGODraftEntity;
struct ProductDraftEntity;
struct MortgageDraftEntity;

// One draft of any flow: `kind` picks its card ("osago", "product" or "mortgage").
struct HomeDraft {
    Q_GADGET
    QML_VALUE_TYPE(homeDraft)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString draftId MEMBER draftId)
    Q_PROPERTY(QString productType MEMBER productType)
    Q_PROPERTY(QString dateTimeCreate MEMBER dateTimeCreate)
public:
    QString kind;
    QString draftId;
    QString productType; // travel drafts only
    QString dateTimeCreate;
    bool operator==(const HomeDraft&) const = default;

    static HomeDraft of(const OSAGODraftEntity& draft);
    static HomeDraft of(const ProductDraftEntity& draft);
    static HomeDraft of(const MortgageDraftEntity& draft);
    static constexpr const char* osagoKind = "osago";
    static constexpr const char* productKind = "product";
    static constexpr const char* mortgageKind = "mortgage";
};

namespace MainUtils {
// Travel, then OSAGO, then mortgage drafts, sorted (stably) by creation time text, oldest first.
QList<HomeDraft> getSortDrafts(const QList<HomeDraft>& mortgage, const QList<HomeDraft>& osago,
                               const QList<HomeDraft>& travel);
} // namespace MainUtils

// The drafts of a list screen under "key_osago_draft", "key_product_draft" and
// "key_mortgage_draft"; each holder's change replaces its own key. Any holder may be absent.
class DraftsNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr const char* osagoKey = "key_osago_draft";
    static constexpr const char* productKey = "key_product_draft";
    static constexpr const char* mortgageKey = "key_mortgage_draft";

    DraftsNotifier(OSAGODraftCubit* osago, ProductDraftCubit* product, MortgageDraftCubit* mortgage,
                   QObject* parent = nullptr);

    const QMap<QString, QList<HomeDraft>>& value() const { return m_value; }
    // All drafts in the home order.
    QList<HomeDraft> sorted() const;
    // A holder of its own over the same draft holders (the drafts page keeps one).
    DraftsNotifier* copy(QObject* parent) const;

signals:
    void changed();

private:
    void replace(const QString& key, QList<HomeDraft> drafts);
    QList<HomeDraft> osagoDrafts() const;
    QList<HomeDraft> productDrafts() const;
    QList<HomeDraft> mortgageDrafts() const;

    QPointer<OSAGODraftCubit> m_osago;
    QPointer<ProductDraftCubit> m_product;
    QPointer<MortgageDraftCubit> m_mortgage;
    QMap<QString, QList<HomeDraft>> m_value;
};
