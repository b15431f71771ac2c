#pragma once
// Opening the insurer's documents (user agreement, personal-data consent, rules) by alias, from the
// list loaded for the interface language.

#include <QString>

#include <functional>

class DataGlobalCubit;

class DocumentLinks {
public:
    // The documents' holder, looked up at each use; null when there is none.
    using Documents = std::function<const DataGlobalCubit*()>;
    // Shows a (translated) error text to the customer.
    using ShowError = std::function<void(const QString& text)>;

    // Without documents every opening asks to check the connection; without showError nothing is shown.
    DocumentLinks() = default;
    DocumentLinks(Documents documents, ShowError showError);

    // Starts opening the one document with this alias; shows "exc_something_went_wrong" when there
    // is none or more than one, and "exc_checking_net" when the list cannot be read or the address
    // cannot be opened.
    void open(const QString& alias) const;
    // The address of the mortgage combination rules; empty when no single document has that alias.
    QString combinationRuleUrl() const;

private:
    void showError(const char* key) const;

    Documents m_documents;
    ShowError m_showError;
};
