/*
 * Gives the user its display name, a hash and a log text that covers every field except the token.
 */
#include "foundation/domain/user_entity.h"

#include "foundation/utils/decoder_registry.h"

QString UserEntity::getFullName() const {
    // Blanks stay inside: first name "Ivan", empty last name and patronymic "Petrovich" give "Ivan
    // Petrovich" with two blanks.
    return (firstname + QLatin1Char(' ') + lastname + QLatin1Char(' ') + patronymic).trimmed();
}

size_t qHash(const UserEntity& u, size_t seed) noexcept {
    // Hashes all sixteen fields, the token too, matching the defaulted equality.
    return qHashMulti(seed, u.id, u.firstname, u.lastname, u.patronymic, u.passport, u.policyNumber, u.phoneNumber,
                      u.birthdate, u.email, u.birthPlace, u.registrationAddress, u.livingAddress, u.policy,
                      u.createdAt, u.updatedAt, u.apiToken);
}

QString TextForm<UserEntity>::text(const UserEntity& u) {
    QString s = QStringLiteral("UserEntity(");
    bool first = true;
    // Fields come in the order of the BOOST_DESCRIBE_STRUCT list.
    boost::mp11::mp_for_each<boost::describe::describe_members<UserEntity, boost::describe::mod_public>>([&](auto D) {
        if (std::string_view(D.name) == "apiToken") return;
        if (!first) s += QStringLiteral(", ");
        first = false;
        // Every described field is a QString, so it can be appended directly.
        s += QString::fromLatin1(D.name) + QStringLiteral(": ") + u.*D.pointer;
    });
    return s + QLatin1Char(')');
}

// Stored inside the account session.
MARLEVO_DECODER(decoder_registry::storedValue<UserEntity>("UserEntity"))
