/*
 * Models the prolongation answer as a variant of three structs: the standard shape, plus OSAGO and
 * CASCO, which both derive from PoliciesProlongMotor. CASCO adds the vehicle price.
 * PoliciesProlongEntity wraps the variant. Callers either branch with mapOrNull and a set of
 * handlers, any of which may be left empty, or read the fields that every shape shares through the
 * common accessors. BOOST_DESCRIBE_STRUCT lists each struct's bases and members, and runtimeType
 * names each shape.
 */
#pragma once
// The answer to a prolongation request: the OSAGO, CASCO or standard shape, chosen by the policy's
// product. While `isRepeat` is true the back office is still calculating and the app asks again.

#include "foundation/utils/json_union.h"

#include <boost/describe.hpp>

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// The parts the OSAGO and CASCO answers share: the contract, the vehicle and the people on it.
struct PoliciesProlongMotor {
    QString message;
    QString contractId;
    QString contractName;
    QString fullName;
    QString premiumSum;
    // "full name, birthday" per admitted driver.
    QList<QString> drivers;
    QString dateBeg;
    QString dateEnd;
    // The vehicle is not taken from the answer; the reader is given it, from the policy's object
    // text.
    QString vehicle;
    QString insuredName;
    QString insuredBirthDay;
    QString ownerName;
    QString ownerBirthDay;
    bool isRepeat = false;
    QString periodBeg1;
    QString periodEnd1;
    QString periodBeg2;
    QString periodEnd2;
    QString periodBeg3;
    QString periodEnd3;
    bool operator==(const PoliciesProlongMotor&) const = default;
};
// A member added to the struct must also be listed here, or code that walks the described members
// will not see it.
BOOST_DESCRIBE_STRUCT(PoliciesProlongMotor, (),
                      (message, contractId, contractName, fullName, premiumSum, drivers, dateBeg, dateEnd, vehicle,
                       insuredName, insuredBirthDay, ownerName, ownerBirthDay, isRepeat, periodBeg1, periodEnd1,
                       periodBeg2, periodEnd2, periodBeg3, periodEnd3))

struct PoliciesProlongOsago : PoliciesProlongMotor {
    static constexpr const char* runtimeType = "osago";
    bool operator==(const PoliciesProlongOsago&) const = default;
};
BOOST_DESCRIBE_STRUCT(PoliciesProlongOsago, (PoliciesProlongMotor), ())

struct PoliciesProlongCasco : PoliciesProlongMotor {
    static constexpr const char* runtimeType = "casco";
    // Only CASCO carries the price; the OSAGO reader removes it when it copies the motor base.
    QString vehiclePrice;
    bool operator==(const PoliciesProlongCasco&) const = default;
};
BOOST_DESCRIBE_STRUCT(PoliciesProlongCasco, (PoliciesProlongMotor), (vehiclePrice))

struct PoliciesProlongStandard {
    static constexpr const char* runtimeType = "standard";
    QString message;
    QString contractId;
    QString contractName;
    QString dateBeg;
    QString dateEnd;
    QString fullName;
    QString premiumSum;
    bool isRepeat = false;
    bool operator==(const PoliciesProlongStandard&) const = default;
};
BOOST_DESCRIBE_STRUCT(PoliciesProlongStandard, (),
                      (message, contractId, contractName, dateBeg, dateEnd, fullName, premiumSum, isRepeat))

template <class R>
struct PoliciesProlongHandlers {
    std::function<R(const PoliciesProlongOsago&)> osago;
    std::function<R(const PoliciesProlongCasco&)> casco;
    std::function<R(const PoliciesProlongStandard&)> standard;
};

struct PoliciesProlongEntity {
    static constexpr const char* unionName = "PoliciesProlongEntity";
    // The standard shape is the first alternative, so a default-constructed entity holds an empty
    // standard answer.
    std::variant<PoliciesProlongStandard, PoliciesProlongOsago, PoliciesProlongCasco> value;

    // The handler of the held variant, or nothing when that one is not given.
    template <class R>
    std::optional<R> mapOrNull(const PoliciesProlongHandlers<R>& h) const {
        // A missing handler for the held alternative gives nullopt; nothing falls through to
        // another handler. For example, an OSAGO value with only the standard handler set gives
        // nullopt.
        if (auto* o = std::get_if<PoliciesProlongOsago>(&value)) return h.osago ? std::optional<R>(h.osago(*o)) : std::nullopt;
        if (auto* c = std::get_if<PoliciesProlongCasco>(&value)) return h.casco ? std::optional<R>(h.casco(*c)) : std::nullopt;
        // Once OSAGO and CASCO are ruled out, only the standard alternative is left, so this get
        // cannot throw.
        const auto& s = std::get<PoliciesProlongStandard>(value);
        return h.standard ? std::optional<R>(h.standard(s)) : std::nullopt;
    }

    // Read alike in every variant.
    const QString& message() const { return common(&PoliciesProlongStandard::message, &PoliciesProlongMotor::message); }
    const QString& contractId() const { return common(&PoliciesProlongStandard::contractId, &PoliciesProlongMotor::contractId); }
    const QString& contractName() const { return common(&PoliciesProlongStandard::contractName, &PoliciesProlongMotor::contractName); }
    const QString& fullName() const { return common(&PoliciesProlongStandard::fullName, &PoliciesProlongMotor::fullName); }
    const QString& premiumSum() const { return common(&PoliciesProlongStandard::premiumSum, &PoliciesProlongMotor::premiumSum); }
    const QString& dateBeg() const { return common(&PoliciesProlongStandard::dateBeg, &PoliciesProlongMotor::dateBeg); }
    const QString& dateEnd() const { return common(&PoliciesProlongStandard::dateEnd, &PoliciesProlongMotor::dateEnd); }
    bool isRepeat() const { return common(&PoliciesProlongStandard::isRepeat, &PoliciesProlongMotor::isRepeat); }

    // Entities that hold different alternatives compare unequal; the same alternative is compared
    // field by field.
    bool operator==(const PoliciesProlongEntity&) const = default;

private:
    // The standard member pointer applies to the standard shape. The base-class pointer serves
    // both OSAGO and CASCO, because both derive from PoliciesProlongMotor.
    template <class T>
    const T& common(T PoliciesProlongStandard::*s, T PoliciesProlongMotor::*m) const {
        if (auto* v = std::get_if<PoliciesProlongOsago>(&value)) return v->*m;
        if (auto* v = std::get_if<PoliciesProlongCasco>(&value)) return v->*m;
        return std::get<PoliciesProlongStandard>(value).*s;
    }
};
