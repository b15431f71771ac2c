#pragma once
// A travel repository answering from scripts, for the holders and screens of the travel flow.
// Every call is recorded with the draft it was given; an answer may wait on a clock first (a
// request still running) or fail with a given error.

#include "foundation/data/exceptions/app_exception.h"
#include "libs/base/clock.h"
#include "features/product/data/product_data.h"
#include "features/product/domain/product_repository.h"
#include "tests/support/answer_later.h"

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
    // The lists: answer, or failure with a message (one answer per call when failures run out).
    QList<ProductCountryEntity> countries;
    QList<ProductSumEntity> sums;                // every region's sums; sumsRussia when in Russia
    QList<ProductSumEntity> sumsRussia;
    int countriesFailures = 0;                   // the next calls that fail
    int sumsFailures = 0;
    int programsFailures = 0;
    // The catalogue shipped with the app, after its delay on `clock`; else empty lists.
    bool catalogue = false;
    QList<bool> sumsInRussia; // the flag of each sums request

    QStringList calls;                       // "preCalc", "calc", "confirm", "application", ...
    QList<ProductDraftEntity> drafts;        // the draft of each call, in order
    QList<std::optional<QString>> codes;     // the e-mail code of each confirmation

    QCoro::Task<QList<ProductCountryEntity>> fetchCountries() override {
        calls << QStringLiteral("countries");
        co_await test_support::answerLater();
        if (countriesFailures > 0) {
            --countriesFailures;
            throw AppException::withMessage(QStringLiteral("countries failed"));
        }
        QList<ProductCountryEntity> copy = countries; // GCC 12 moves a member named by co_return
        co_return copy;
    }
    QCoro::Task<QList<ProductSumEntity>> fetchSumsInsured(bool inRussia) override {
        calls << QStringLiteral("sums");
        sumsInRussia << inRussia;
        co_await test_support::answerLater();
        if (sumsFailures > 0) {
            --sumsFailures;
            throw AppException::withMessage(QStringLiteral("sums failed"));
        }
        co_return inRussia ? sumsRussia : sums;
    }
    QCoro::Task<QList<ProductProgramEntity>> fetchPrograms() override {
        calls << QStringLiteral("programs");
        if (catalogue && clock && programsFailures <= 0) {
            ProductData data(*clock);
            co_return co_await data.getProgramsData();
        }
        co_await test_support::answerLater();
        if (programsFailures > 0) {
            --programsFailures;
            throw AppException::withMessage(QStringLiteral("programs failed"));
        }
        co_return QList<ProductProgramEntity>{};
    }
    QCoro::Task<QList<ProductProgramInsuredEntity>> fetchProgramsInsured(bool inRussia) override {
        calls << QStringLiteral("programsInsured");
        if (catalogue && clock) {
            ProductData data(*clock);
            co_return co_await data.getProgramsInsuredData(inRussia);
        }
        co_await test_support::answerLater();
        co_return QList<ProductProgramInsuredEntity>{};
    }
    QCoro::Task<QList<ProductAddressEntity>> fetchAddresses(QString text) override {
        calls << QStringLiteral("addresses");
        addressTexts << text;
        const HintsScript script = hints ? hints(text) : HintsScript{};
        co_await test_support::answerAfter(clock, script.delay);
        if (script.failWith) throw AppException::withMessage(*script.failWith);
        co_return script.answer;
    }
    QCoro::Task<ProductCalcEntity> fetchPreCalc(ProductRequestPreCalcModel model) override {
        auto answer = run(QStringLiteral("preCalc"), model.draft, preCalc);
        co_return co_await answer;
    }
    QCoro::Task<ProductCalcEntity> fetchCalc(ProductRequestCalcModel model) override {
        auto answer = run(QStringLiteral("calc"), model.draft, calc);
        co_return co_await answer;
    }
    QCoro::Task<ProductCalcEntity> fetchConfirm(ProductRequestConfirmModel model) override {
        codes << model.emailValidCode;
        auto answer = run(QStringLiteral("confirm"), model.draft, confirm);
        co_return co_await answer;
    }
    QCoro::Task<bool> applicationProcess(ProductRequestCalcModel model) override {
        calls << QStringLiteral("application");
        drafts << model.draft;
        const auto failWith = applicationFailWith;
        const auto delay = applicationDelay;
        co_await test_support::answerAfter(clock, delay);
        if (failWith) throw AppException::withMessage(*failWith);
        co_return true;
    }

    int count(const QString& call) const { return int(calls.count(call)); }

private:
    QCoro::Task<ProductCalcEntity> run(QString name, ProductDraftEntity draft, Script script) {
        calls << name;
        drafts << draft;
        co_await test_support::answerAfter(clock, script.delay);
        if (script.failWith) throw AppException::withMessage(*script.failWith);
        co_return script.answer;
    }
};
