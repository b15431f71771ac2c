#pragma once
// The person steps without screens: the app-wide drafts, a router whose every page is a plain
// page (so the next step and the pickers' routes are read off it), the page's holders and a
// picker holder whose countries are loaded, to hand to the forms' picker callbacks.

#include "foundation/presentation/widgets/text_controller.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_insured_cubit.h"
#include "features/osago/domain/osago_owner_cubit.h"
#include "features/osago/presentation/osago_insured_form.h"
#include "features/osago/presentation/osago_owner_form.h"
#include "tests/osago_flow/flow_fixture.h"
#include "tests/support/answer_later.h"
#include "tests/support/wait_for_task.h"

namespace person_fixture {
using namespace flow_fixture;

// Countries for the picker holder.
class CountriesRepository : public ScriptedRepository {
public:
    QCoro::Task<QList<OSAGOCountriesEntity>> fetchCountries() override {
        co_await test_support::answerLater();
        co_return QList<OSAGOCountriesEntity>{{1, QStringLiteral("Россия"), 643}, {2, QStringLiteral("Беларусь"), 112}};
    }
};

inline UserEntity user() {
    UserEntity u;
    u.firstname = QStringLiteral("Иван");
    u.lastname = QStringLiteral("Петров");
    u.patronymic = QStringLiteral("Сергеевич");
    u.birthdate = QStringLiteral("01.02.1990");
    u.registrationAddress = QStringLiteral("г Москва, ул Тверская, д 1");
    u.phoneNumber = QStringLiteral("89001234567");
    u.email = QStringLiteral("ivan@example.ru");
    u.apiToken = QStringLiteral("token");
    return u;
}

// A hint of house precision.
inline OSAGOHintsEntity hint(const QString& country = QStringLiteral("Россия"), std::optional<qint64> kladr = 7700000000001723LL) {
    OSAGOHintsEntity h;
    h.value = QStringLiteral("г Москва, ул Тверская, д 7");
    h.country = country;
    h.kladrId = kladr;
    h.fiasId = QStringLiteral("fias-7");
    h.fiasLevel = QStringLiteral("8");
    h.addressStreet = QStringLiteral("ул Тверская");
    return h;
}

struct Steps : Drafts {
    OSAGOInsuredCubit insured;
    OSAGOOwnerCubit owner;
    std::shared_ptr<CountriesRepository> countries = std::make_shared<CountriesRepository>();
    OSAGOAddressCubit picker{countries};

    Steps() { add(emptyDraft()); }

    std::unique_ptr<OSAGOInsuredForm> insuredForm(bool isDraft = false, std::optional<UserEntity> u = std::nullopt) {
        insured.initState(cubit->getCurrentDraftItem().osagoInsuredState);
        return std::make_unique<OSAGOInsuredForm>(insured, *cubit, router.get(), isDraft, u, clock);
    }
    std::unique_ptr<OSAGOOwnerForm> ownerForm(bool isDraft = false) {
        owner.initState(cubit->getCurrentDraftItem().osagoOwnerState);
        return std::make_unique<OSAGOOwnerForm>(owner, *cubit, router.get(), isDraft, clock);
    }
    // The picker holder as after an address save of `h`.
    OSAGOAddressCubit& pickedAddress(const OSAGOHintsEntity& h = hint()) {
        test_support::waitForTask(picker.fetchCountries(false));
        picker.setValue(h);
        return picker;
    }
    OSAGOAddressCubit& pickedCountry(const QString& name, qint64 code) {
        picker.setAlphabetValue(name, code);
        return picker;
    }
    OSAGODraftEntity current() const { return cubit->getCurrentDraftItem(); }
    template <class A>
    const A* topArgs() const { return router->topPage() ? router->topPage()->route().args<A>() : nullptr; }
};

// Fills every field of a person form so that it is accepted (Russian passport), sex chosen.
inline void fill(OSAGOPersonFormBase& f) {
    using F = OSAGOPersonFormBase;
    f.controller(F::Lastname)->setText(QStringLiteral("Сидоров"));
    f.controller(F::Name)->setText(QStringLiteral("Пётр"));
    f.controller(F::Patronymic)->setText(QStringLiteral("Ильич"));
    f.controller(F::Birthdate)->setText(QStringLiteral("03.04.1985"));
    f.controller(F::PlaceOfBirth)->setText(QStringLiteral("г Тула"));
    f.controller(F::Series)->setText(QStringLiteral("4509"));
    f.controller(F::Number)->setText(QStringLiteral("123456"));
    f.controller(F::IssuedBy)->setText(QStringLiteral("ОВД Тверской"));
    f.controller(F::DepartmentCod)->setText(QStringLiteral("770-001"));
    f.controller(F::DateIssued)->setText(QStringLiteral("10.05.2005"));
    f.controller(F::Address)->setText(QStringLiteral("г Москва, ул Тверская, д 7"));
    f.controller(F::Phone)->setText(QStringLiteral("+7 (900) 765-4321"));
    f.controller(F::Email)->setText(QStringLiteral("petr@example.ru"));
    f.tapGender(0);
}
} // namespace person_fixture
