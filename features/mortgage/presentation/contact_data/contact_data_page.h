#pragma once
// The contact step: e-mail and phone of the policyholder, and the note with the insurance rules and
// the key-information documents of the chosen insurances. "further" stores the contacts and the
// draft and goes to the insured object (property) or straight to the check of data.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/screen_registry.h"
#include "features/mortgage/domain/mortgage_purchase_records.h"
#include "features/data_from_api/domain/document_links.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class MortgageCommonDataCubit;
class MortgageDraftCubit;

class ContactDataPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the contact data step")
    Q_PROPERTY(int revision READ revision NOTIFY formChanged)
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY formChanged)
    // The two KID links of the note: life and health, property.
    Q_PROPERTY(bool showsHealthKid READ showsHealthKid CONSTANT)
    Q_PROPERTY(bool showsPropertyKid READ showsPropertyKid CONSTANT)
    // The life-and-health KID can be opened (a usable file name came with this case's price).
    Q_PROPERTY(bool healthKidAvailable READ healthKidAvailable CONSTANT)
    Q_PROPERTY(QString rulesCaption READ rulesCaption CONSTANT)
public:
    enum Field { Email, Phone };
    Q_ENUM(Field)

    using Open = std::function<void(PageRouteInfo)>;
    ContactDataPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts, Open open, DocumentLinks documents,
                    QObject* parent = nullptr);

    int revision() const { return m_revision; }
    bool showErrors() const { return m_showErrors; }
    bool showsHealthKid() const { return m_health; }
    bool showsPropertyKid() const { return m_property; }
    bool healthKidAvailable() const;
    QString rulesCaption() const;
    // The KID file name the case's life-and-health price came with (stored with its draft).
    QString healthKid() const;

    Q_INVOKABLE QString textOf(int field) const;
    Q_INVOKABLE void setText(int field, const QString& text);
    Q_INVOKABLE QString errorOf(int field) const;
    // "further": false when a field refused it.
    Q_INVOKABLE bool further();
    Q_INVOKABLE void openRules() const;
    Q_INVOKABLE void openHealthKid() const;
    Q_INVOKABLE void openPropertyKid() const;

    static ScreenBinding screenBinding();

signals:
    void formChanged();

private:
    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<MortgageDraftCubit> m_drafts;
    Open m_open;
    bool m_health = false;
    bool m_property = false;
    QString m_email;
    QString m_phone;
    bool m_showErrors = false;
    int m_revision = 0;
    DocumentLinks m_documents;
};
