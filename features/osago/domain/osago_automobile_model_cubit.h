/*
 * Declares the model step's state and its cubit. The OSAGOSearchListField specialization gives the
 * generic search-list base a pointer to the member that holds the loaded list, so the base reaches
 * automobileModelList without naming it. The cubit only adds the fetch that feeds that list.
 */
#pragma once
// The models of the chosen make, with the search text of the model step.

#include "features/osago/domain/osago_repository.h"
#include "features/osago/domain/osago_search_list_cubit.h"
#include "features/osago/domain/osago_text_form.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct OSAGOAutomobileModelState {
    std::optional<QString> searchText;
    std::optional<OSAGOItemListSnapshot> automobileModelList;
    bool operator==(const OSAGOAutomobileModelState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOAutomobileModelState, (), (searchText, automobileModelList))
OSAGO_NAMED_TEXT_FORM(OSAGOAutomobileModelState)

template <>
struct OSAGOSearchListField<OSAGOAutomobileModelState> {
    // A pointer to member, so the base reads and writes the list in any OSAGOAutomobileModelState
    // it holds.
    static constexpr auto member = &OSAGOAutomobileModelState::automobileModelList;
};

class OSAGOAutomobileModelCubit : public CUBIT_BASE(OSAGOSearchListCubit<OSAGOAutomobileModelState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the model route")
public:
    explicit OSAGOAutomobileModelCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent = nullptr);

    // markaId picks the make whose models are fetched. The returned task is the one load gives
    // back.
    QCoro::Task<> fetchAutomobileModel(qint64 markaId, QString languageCode);

private:
    std::shared_ptr<OSAGORepository> m_repository;
};
