#pragma once
// A travel repository answering from scripts, for the holders and screens of the travel flow.
// Every call is recorded with the draft it was given; an answer may wait on a clock first (a
// request still running) or fail with a given error.

#include "app/data/exceptions/app_exception.h"
#include "app/utils/clock.h"
#include "features/product/domain/product_repository.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class FakeProductRepository : public ProductRepository {
public:
    struct Script {
        ProductCalcEntity answer;
        std::optional<QString> failWith; // message of an AppException
        std::chrono::milliseconds delay{0};
    };
    Script preCalc, calc, confirm;
    // The address hints for a text (none: no hints at once).
    struct HintsScript {
        QList<ProductAddressEntity> answer;
        std::optional<QString> failWith;
        std::chrono::milliseconds delay{0};
    };
    std::function<HintsScript(const QString&)> hints;
    QStringList addressTexts; // the text of each hint request
    std::optional<QString> applicationFailWith;
    std::chrono::milliseconds applicationDelay{0};
    Clock* clock = nullptr; // delays need one

    QStringList calls;                       // "preCalc", "calc", "confirm", "application", ...
    QList<ProductDraftEntity> drafts;        // the draft of each call, in order
    QList<std::optional<QString>> codes;     // the e-mail code of each confirmation

    QCoro::Task<QList<ProductCountryEntity>> fetchCountries() override {
        calls << QStringLiteral("countries");
        co_return QList<ProductCountryEntity>{};
    }
    QCoro::Task<QList<ProductSumEntity>> fetchSumsInsured(bool) override {
        calls << QStringLiteral("sums");
        co_return QList<ProductSumEntity>{};
    }
    QCoro::Task<QList<ProductProgramEntity>> fetchPrograms() override {
        calls << QStringLiteral("programs");
        co_return QList<ProductProgramEntity>{};
    }
    QCoro::Task<QList<ProductProgramInsuredEntity>> fetchProgramsInsured(bool) override {
        calls << QStringLiteral("programsInsured");
        co_return QList<ProductProgramInsuredEntity>{};
    }
    QCoro::Task<QList<ProductAddressEntity>> fetchAddresses(QString text) override {
        calls << QStringLiteral("addresses");
        addressTexts << text;
        const HintsScript script = hints ? hints(text) : HintsScript{};
        if (clock && script.delay.count() > 0) {
            auto wait = clock->sleep(script.delay);
            co_await wait;
        }
        if (script.failWith) throw AppException::withMessage(*script.failWith);
        co_return script.answer;
    }
    QCoro::Task<ProductCalcEntity> fetchPreCalc(ProductRequestPreCalcModel model) override {
        return run(QStringLiteral("preCalc"), model.draft, preCalc);
    }
    QCoro::Task<ProductCalcEntity> fetchCalc(ProductRequestCalcModel model) override {
        return run(QStringLiteral("calc"), model.draft, calc);
    }
    QCoro::Task<ProductCalcEntity> fetchConfirm(ProductRequestConfirmModel model) override {
        codes << model.emailValidCode;
        return run(QStringLiteral("confirm"), model.draft, confirm);
    }
    QCoro::Task<bool> applicationProcess(ProductRequestCalcModel model) override {
        calls << QStringLiteral("application");
        drafts << model.draft;
        const auto failWith = applicationFailWith;
        const auto delay = applicationDelay;
        if (clock && delay.count() > 0) {
            auto wait = clock->sleep(delay);
            co_await wait;
        }
        if (failWith) throw AppException::withMessage(*failWith);
        co_return true;
    }

    int count(const QString& call) const { return int(calls.count(call)); }

private:
    QCoro::Task<ProductCalcEntity> run(QString name, ProductDraftEntity draft, Script script) {
        calls << name;
        drafts << draft;
        if (clock && script.delay.count() > 0) {
            auto wait = clock->sleep(script.delay);
            co_await wait;
        }
        if (script.failWith) throw AppException::withMessage(*script.failWith);
        co_return script.answer;
    }
};
