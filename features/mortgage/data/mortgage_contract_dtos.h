#pragma once
// Requests and replies of the back office after the calculator: the policyholder's registration as
// a subject, the two contract calculations and the confirmation for payment. Body keys are the
// server's, written in the order of the members.

#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"
#include "features/product/domain/product_payment_type.h"

#include <boost/describe.hpp>

#include <optional>

// The two products of the back office a subject is registered for.
enum class AisMortgageProducts { lifeAndHealth, property };
BOOST_DESCRIBE_ENUM(AisMortgageProducts, lifeAndHealth, property)
// "AgrSberNs" / "AgrSberIpotek".
QString aisProductCode(AisMortgageProducts product);

struct SubjEditDto {
    QString address;
    QString address_birth;
    QString address_country = QStringLiteral("РОССИЯ");
    QString address_fact;
    QString address_kladr;
    QString address_kladr_fact;
    QString birthday;
    QString doc_date;
    QString doc_issued_by;
    QString doc_issued_code;
    QString doc_number;
    QString doc_series;
    QString email;
    QString full_name;
    QString inn;
    QString phone;
    QString product;
    QString resident = QStringLiteral("Y");
    QString sex;
    QString snils;
    bool with_credentials = false;
    bool operator==(const SubjEditDto&) const = default;

    // The registration body of the shared record's policyholder; absent records give empty texts.
    static SubjEditDto fromState(const MortgageCommonDataState& state, AisMortgageProducts product);
};
BOOST_DESCRIBE_STRUCT(SubjEditDto, (),
                      (address, address_birth, address_country, address_fact, address_kladr, address_kladr_fact,
                       birthday, doc_date, doc_issued_by, doc_issued_code, doc_number, doc_series, email, full_name,
                       inn, phone, product, resident, sex, snils, with_credentials))

// A success fills only the subject id; a refusal only code and message.
struct SubjEditEntity {
    std::optional<QString> subjectId;
    std::optional<qint64> code;
    std::optional<QString> message;
    bool operator==(const SubjEditEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(SubjEditEntity, (), (subjectId, code, message))

// The keys both contract requests open with, in their order.
struct AgrCalcHeadDto {
    QString starting_date;
    QString ending_date;
    QString subject_id;
    double down_tariff = 1.0;
    QString agr_credit;
    QString credit_sum;
    QString bank_info;
    bool operator==(const AgrCalcHeadDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(AgrCalcHeadDto, (),
                      (starting_date, ending_date, subject_id, down_tariff, agr_credit, credit_sum, bank_info))

struct PropertyAgrCalcDto : AgrCalcHeadDto {
    QString area;
    QString build_year;
    QString object_type = QStringLiteral("ObjCasa");
    QString build_type = QStringLiteral("10642");
    qint64 overlap_type = 10647;
    QString address;
    QString address_country = QStringLiteral("Russia");
    QString address_kladr;
    QString address_egrn;
    QString original_city;
    bool operator==(const PropertyAgrCalcDto&) const = default;

    static PropertyAgrCalcDto fromState(const MortgageCommonDataState& state);
};
BOOST_DESCRIBE_STRUCT(PropertyAgrCalcDto, (AgrCalcHeadDto),
                      (area, build_year, object_type, build_type, overlap_type, address, address_country, address_kladr,
                       address_egrn, original_city))

struct HealthAgrCalcDto : AgrCalcHeadDto {
    QString quest_remark;
    QString subject_id_insured;
    QString height;
    QString weight;
    QString arterial_pressure;
    QString need_medical_exam = QStringLiteral("N");
    double up_tariff = 16437.0;
    QString original_city;
    bool operator==(const HealthAgrCalcDto&) const = default;

    static HealthAgrCalcDto fromState(const MortgageCommonDataState& state);
};
BOOST_DESCRIBE_STRUCT(HealthAgrCalcDto, (AgrCalcHeadDto),
                      (quest_remark, subject_id_insured, height, weight, arterial_pressure, need_medical_exam, up_tariff,
                       original_city))

// "<number> от <loan date>"; a present record without a number writes the step's placeholder.
QString agrCreditText(const std::optional<RegistrationDataEntity>& registration);

// One contract reply. A refusal of online conclusion carries only `OnlineDrawUp`.
struct ResponseAgrCalcDto {
    std::optional<QString> PremiumSum;
    std::optional<QString> PremiumSumRur;
    std::optional<QString> ContractId;
    std::optional<QString> OnlineDrawUp;
    bool operator==(const ResponseAgrCalcDto&) const = default;

    // Reads the reply's "data"; a wrong type of any of the four throws JsonDecodeError.
    static ResponseAgrCalcDto fromReply(const json::value& data);
};
BOOST_DESCRIBE_STRUCT(ResponseAgrCalcDto, (), (PremiumSum, PremiumSumRur, ContractId, OnlineDrawUp))

// The confirmation of one calculated contract for payment; also what the e-mail code page repeats.
struct AgrConfirmDto {
    QString product;
    QString type_pay;
    QString email;
    QString contract_id;
    bool operator==(const AgrConfirmDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(AgrConfirmDto, (), (product, type_pay, email, contract_id))

struct ConfirmPaymentEntity {
    QString paymentPageUrl;
    bool emailCodeRequired = false;
    // The fast-payment link ("data.Answer.QRText", percent-decoded).
    QString qrText;
    bool operator==(const ConfirmPaymentEntity&) const = default;

    // The reply's body: a code asked for, else the card payment page ("data.Answer.URLPayment") and
    // the fast-payment link; neither is a decoding error, never a fallback address. Whether the
    // chosen link may open is the payment page's check (MortgagePaymentPage::opens).
    static ConfirmPaymentEntity fromReply(const json::value& body);
    // The link paid on with `method` (the app's one rule, paymentLinkFor).
    QString linkFor(ProductPaymentType method) const;
};
BOOST_DESCRIBE_STRUCT(ConfirmPaymentEntity, (), (paymentPageUrl, emailCodeRequired, qrText))
