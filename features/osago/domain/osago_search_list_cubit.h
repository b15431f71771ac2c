#pragma once
// A list step with a search field (makes, models): the loaded list and the text typed into the
// search field. State is a value with `searchText` and the list's snapshot, which
// OSAGOSearchListField<State> names.

#include "foundation/domain/cubit.h"
#include "features/osago/domain/osago_item_list.h"

#include <optional>

template <class State>
struct OSAGOSearchListField; // static constexpr auto member = &State::theList;

// What a list step reads and writes of its search holder, whatever its state type.
class OSAGOSearchList {
public:
    virtual ~OSAGOSearchList() = default;
    virtual std::optional<OSAGOItemListSnapshot> listSnapshot() const = 0;
    virtual QString searchText() const = 0;
    virtual void setSearchText(const QString& text) = 0;
    virtual QList<OSAGOItemEntity> filterList(const QList<OSAGOItemEntity>& list) const = 0;
};

template <class State>
class OSAGOSearchListCubit : public Cubit<State>, public OSAGOSearchList {
public:
    using Cubit<State>::Cubit;

    std::optional<OSAGOItemListSnapshot> listSnapshot() const override {
        return this->state().*OSAGOSearchListField<State>::member;
    }
    QString searchText() const override { return this->state().searchText.value_or(QString()); }
    // The list kept.
    void setSearchText(const QString& text) override {
        State next = this->state();
        next.searchText = text;
        this->emitState(std::move(next));
    }
    QList<OSAGOItemEntity> filterList(const QList<OSAGOItemEntity>& list) const override {
        return osagoFilterList(list, this->state().searchText);
    }

protected:
    // Waiting, then done with the list or the error (none when the holder closed meanwhile); the
    // search text is kept throughout.
    QCoro::Task<> load(QCoro::Task<std::optional<OSAGOItemListSnapshot>> call) {
        setSnapshot(OSAGOItemListSnapshot::waiting());
        std::optional<OSAGOItemListSnapshot> done = co_await call;
        if (done) setSnapshot(std::move(*done));
    }

private:
    void setSnapshot(OSAGOItemListSnapshot snapshot) {
        State next = this->state();
        next.*OSAGOSearchListField<State>::member = std::move(snapshot);
        this->emitState(std::move(next));
    }
};
