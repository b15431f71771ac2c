#pragma once
// The travel catalogue shipped with the app: the three insurance programs and the three
// additional risks (their amounts depend on whether the trip is within Russia; the sports come
// from the asset "res/data/product_sports_mock.json"). Both answer after one second, like the
// back-end lists they stand beside.

#include "libs/base/clock.h"
#include "features/product/domain/product_program_entity.h"
#include "features/product/domain/product_program_insured_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

#include <chrono>

class ProductData {
public:
    static constexpr std::chrono::milliseconds delay{1000};
    static constexpr const char* sportsAsset = ":/res/data/product_sports_mock.json";

    explicit ProductData(Clock& clock = Clock::system()) : m_clock(clock) {}

    QCoro::Task<QList<ProductProgramEntity>> getProgramsData();
    // A missing or malformed sports asset fails with its error.
    QCoro::Task<QList<ProductProgramInsuredEntity>> getProgramsInsuredData(bool inRussia);

    static QList<ProductProgramEntity> programs();
    static QList<ProductProgramInsuredEntity> programsInsured(bool inRussia, QList<ProductProgramInsuredValueEntity> sports);
    static QList<ProductProgramInsuredValueEntity> readSports(const QString& path = QString::fromLatin1(sportsAsset));

private:
    Clock& m_clock;
};
