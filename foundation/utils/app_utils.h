#pragma once
// QML face of the text, phone and date helpers (foundation/utils/utils.h, extensions.h).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

class AppUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AppUtils(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString formatNumberPhone(const QString& text) const;
    // "" when there is no clear number.
    Q_INVOKABLE QString getClearPhoneNumber(const QString& text) const;
    Q_INVOKABLE QString getAdditionalNumber(const QString& text) const;
    Q_INVOKABLE QString addTextToEmptyController(const QString& text) const;
    Q_INVOKABLE QString dmsMask(const QString& text) const;
    Q_INVOKABLE QString separatorIntNumber(double number) const;
    // In the current interface language, or the one given ("ru"/"en").
    Q_INVOKABLE QString appFormatDate(const QString& text, const QString& languageCode = {}) const;
    Q_INVOKABLE bool isRussianLocale() const;
    // "" for a text that is no date.
    Q_INVOKABLE QString mortgageEndOfPolicyCalc(const QString& text) const;
    Q_INVOKABLE double convertDateToIndicatorProgress(const QString& first, const QString& second) const;
    Q_INVOKABLE QString incrementDayFormatDateNow() const;
    Q_INVOKABLE QString capitalize(const QString& text) const;
    Q_INVOKABLE QString fullNameCapitalize(const QString& text) const;
    Q_INVOKABLE QString removeWrapNewLine(const QString& text) const;
    Q_INVOKABLE void hideKeyboard(QQuickItem* context = nullptr) const;
    Q_INVOKABLE double mqHeight(QQuickItem* context = nullptr) const;
    Q_INVOKABLE double mqWidth(QQuickItem* context = nullptr) const;
};
