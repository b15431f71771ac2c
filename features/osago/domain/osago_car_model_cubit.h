/*
 * Declares the make step's state and its cubit. The OSAGOSearchListField specialization tells the
 * generic search-list base which member, osagoCarModelList, holds the loaded list. The cubit adds
 * only the fetch that feeds it, through its shared repository.
 */
#pragma once
// The makes of the chosen category, with the search text of the make step.

#include "features/osago/domain/osago_repository.h"
#include "features/osago/domain/osago_search_list_cubit.h"
#include "features/osago/domain/osago_text_form.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct OSAGOCarModelState {
    std::optional<QString> searchText;
    std::optional<OSAGOItemListSnapshot> osagoCarModelList;
    bool operator==(const OSAGOCarModelState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOCarModelState, (), (searchText, osagoCarModelList))
OSAGO_NAMED_TEXT_FORM(OSAGOCarModelState)

template <>
struct OSAGOSearchListField<OSAGOCarModelState> {
    // A pointer to member, so the base reaches the list in any OSAGOCarModelState without knowing
    // its name.
    static constexpr auto member = &OSAGOCarModelState::osagoCarModelList;
};

class OSAGOCarModelCubit : public CUBIT_BASE(OSAGOSearchListCubit<OSAGOCarModelState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the make route")
public:
    explicit OSAGOCarModelCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent = nullptr);

    // typeId is the chosen category. The task is the one load returns.
    QCoro::Task<> fetchCarModel(qint64 typeId, QString languageCode);

private:
    std::shared_ptr<OSAGORepository> m_repository;
};
