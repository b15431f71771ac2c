/*
 * Builds the travel catalogue in code: the programs with their cover lines, and the additional
 * risks with amounts that depend on the trip's region. The sports for the sport risk are read from
 * a bundled JSON asset. The static builders can be called directly. The two coroutines first wait
 * `delay` on the injected clock and then return what those builders make, so the clock decides
 * when the data arrives.
 */
#include "features/product/data/product_data.h"

#include "foundation/utils/decoder_registry.h"

#include <QFile>

#include <stdexcept>

namespace {
// "15 000" shown, "15000" sent.
ProductProgramInsuredValueEntity amount(int value) {
    // Puts a space before every third digit counted from the right, stopping before the first
    // character. For example, 15000 gives "15000"; size 5 makes i=2, giving "15 000", and the loop
    // then ends at i=-1. 100000 gives "100 000", with the loop stopping at i=0. 500 gets no space.
    // The first two fields take the spaced text, the third takes the plain digits and the fourth
    // is empty.
    QString shown = QString::number(value);
    for (int i = int(shown.size()) - 3; i > 0; i -= 3) shown.insert(i, QLatin1Char(' '));
    return ProductProgramInsuredValueEntity{shown, shown, QString::number(value), QString()};
}

// One entry per value, kept in the order given.
QList<ProductProgramInsuredValueEntity> amounts(std::initializer_list<int> values) {
    QList<ProductProgramInsuredValueEntity> out;
    for (int v : values) out << amount(v);
    return out;
}

// Titles are taken as UTF-8 because they are Cyrillic; the parameter keys and the picture path are
// taken as Latin-1.
ProductProgramInsuredEntity risk(const char* title, const char* tagline, const char* param, const char* paramValue,
                                 ProductProgramInsuredType type, const char* picture, bool multiSelect,
                                 QList<ProductProgramInsuredValueEntity> values) {
    ProductProgramInsuredEntity r;
    r.title = QString::fromUtf8(title);
    r.tagline = QString::fromUtf8(tagline);
    r.values = std::move(values);
    r.aisParam = QString::fromLatin1(param);
    r.aisParamValue = QString::fromLatin1(paramValue);
    r.programType = type;
    r.mockAssetPath = QString::fromLatin1(picture);
    r.multiSelect = multiSelect;
    return r;
}

// Cover lines shared by all three programs; each program's list adds its own lines around them.
const QStringList kCommonCover = {
    QStringLiteral("Расходы на пребывание и лечение в стационаре"),
    QStringLiteral("Предоставление медицинских препаратов в чрезвычайных обстоятельствах"),
    QStringLiteral("Расходы на предоставление услуг врача-специалиста"),
    QStringLiteral("Медико-транспортные расходы и расходы на медицинскую репатриацию"),
    QStringLiteral("Расходы на репатриацию тела в случае смерти Застрахованного лица"),
};
} // namespace

QList<ProductProgramEntity> ProductData::programs() {
    // "В" and "С" in the titles are Cyrillic letters.
    QStringList b = QStringList{QStringLiteral("Мед.услуги + Репатриация")} + kCommonCover;
    QStringList bPlus = QStringList{QStringLiteral("Расходы на амбулаторное лечение")} + kCommonCover
        + QStringList{QStringLiteral("Расходы на экстренную стоматологическую помощь")};
    QStringList c = bPlus
        + QStringList{QStringLiteral("Предоставление медицинского оборудования"),
                      QStringLiteral("Расходы на наблюдение за состоянием госпитализированных больных"),
                      QStringLiteral("Расходы на визит близкого родственника"),
                      QStringLiteral("Расходы на возвращение несовершеннолетних детей")};
    return {
        {QStringLiteral("Программа В"), QStringLiteral("Мед.услуги + Репатриация"), b, ProductProgramType::clsProgramB},
        {QStringLiteral("Программа В+"), QStringLiteral("Мед.услуги + Стоматология + Репатриация"), bPlus,
         ProductProgramType::clsProgramBPlus},
        {QStringLiteral("Программа С"),
         QStringLiteral("Мед.услуги + Стоматология + Визит 3-его лица + Дети + Репатриация"), c,
         ProductProgramType::clsProgramC},
    };
}

QList<ProductProgramInsuredEntity> ProductData::programsInsured(bool inRussia,
                                                                QList<ProductProgramInsuredValueEntity> sports) {
    // The order is fixed: baggage, accident, sport. Only the sport risk is multi-select, and it
    // uses the same key for its parameter and its value. For example, with inRussia true, baggage
    // offers 15 000 / 25 000 / 35 000; otherwise it offers 500 / 750 / 1 000.
    return {
        risk("Страхование багажа", "Сумма покрытия", "risks_baggage", "risks_baggage_value",
             ProductProgramInsuredType::risksBaggage, "res/assets/images/product_program_insured_1.jpg", false,
             inRussia ? amounts({15000, 25000, 35000}) : amounts({500, 750, 1000})),
        risk("Страхование от несчастного случая", "Сумма покрытия", "risks_ns", "risks_ns_value",
             ProductProgramInsuredType::risksNs, "res/assets/images/product_program_insured_2.jpg", false,
             inRussia ? amounts({100000, 150000}) : amounts({1000, 2000, 3000})),
        risk("Планируется спорт и/или активные виды отдыха", "Вид спорта", "risks_sport", "risks_sport",
             ProductProgramInsuredType::risksSport, "res/assets/images/product_program_insured_3.jpg", true,
             std::move(sports)),
    };
}

QList<ProductProgramInsuredValueEntity> ProductData::readSports(const QString& path) {
    QFile file(path);
    // An asset that cannot be opened throws runtime_error naming the path; parse and decode errors
    // from the JSON readers pass through unchanged.
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the asset " + path.toStdString());
    return fromJson<QList<ProductProgramInsuredValueEntity>>(parseJson(file.readAll()));
}

MARLEVO_DECODER(decoder_registry::bundledContent<QList<ProductProgramInsuredValueEntity>>("ProductData::readSports"))

QCoro::Task<QList<ProductProgramEntity>> ProductData::getProgramsData() {
    // The wait runs on m_clock rather than on wall time, so a test clock can finish it at once.
    auto wait = m_clock.sleep(delay);
    co_await wait;
    co_return programs();
}

QCoro::Task<QList<ProductProgramInsuredEntity>> ProductData::getProgramsInsuredData(bool inRussia) {
    auto wait = m_clock.sleep(delay);
    co_await wait;
    // The asset is read after the wait and again on every call, so a missing or malformed file
    // fails only once the delay has passed.
    co_return programsInsured(inRussia, readSports());
}
