#pragma once
// The money side of one travel purchase, for the price screen: the preliminary price, the final
// calculation, the confirmation that gives the payment page or fast-payment link, the payment
// method and the manual application. Its state is also kept in its draft: every state it reaches by
// its own work is written back there (not waiting or failed states, not states taken over from the
// draft), without making an open price screen calculate again.
//
// The holder works on the draft it was made for, by id, whichever draft is current meanwhile. A
// pre-calculation answer that arrives after a later request began is dropped; nothing reaches a
// closed holder or its draft.

#include "foundation/domain/cubit.h"
#include "features/product/domain/product_preliminary_price_state.h"
#include "features/product/domain/product_repository.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ProductDraftCubit;

class ProductPreliminaryPriceCubit : public CUBIT_BASE(Cubit<ProductPreliminaryPriceState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the price screen")
public:
    // `initial` absent: all texts empty, fast payment. `draftId` empty: the current draft.
    ProductPreliminaryPriceCubit(std::optional<ProductPreliminaryPriceState> initial, ProductDraftCubit& drafts,
                                 std::shared_ptr<ProductRepository> repository, QString draftId = {},
                                 QObject* parent = nullptr);
    ~ProductPreliminaryPriceCubit() override;

    const QString& draftId() const { return m_draftId; }
    // The holder's draft as the drafts hold it now (none once it was removed).
    std::optional<ProductDraftEntity> draft() const { return ownDraft(); }

    // Runs when its draft has every trip step and either no policyholder and travellers yet or no
    // preliminary price (a step was changed from the price screen), and `loading` is set or there
    // is no final price.
    QCoro::Task<> preCalc(bool loading = false);
    QCoro::Task<> calc();
    QCoro::Task<> confirm();
    QCoro::Task<> applicationProcess(ProductDraftEntity draft);
    // A method other than the stored one drops the stored links (they belong to the old method).
    void setPaymentType(ProductPaymentType type);
    // Takes the payment page, fast-payment link and e-mail flag of a confirmation with the code.
    void updateCalc(const ProductCalcEntity& calc);

    // Whether preCalc would run now.
    bool preCalcGuard(bool loading) const;

    // QML: the same, not awaited.
    Q_INVOKABLE void startPreCalc();
    Q_INVOKABLE void startCalc();
    Q_INVOKABLE void startConfirm();
    Q_INVOKABLE void startApplicationProcess();
    Q_INVOKABLE void setPaymentTypeByName(const QString& name);

protected:
    void onClose() override;

private:
    void onDraftsChanged();
    std::optional<ProductDraftEntity> ownDraft() const;
    // Publishes a state reached by the holder's own work and stores it in the draft.
    void emitAndWriteBack(ProductPreliminaryPriceState next);
    ProductPreliminaryPriceState waiting() const;
    // The prices a failed request empties.
    enum class Drop { none, finalPrice, bothPrices };
    ProductPreliminaryPriceState failed(ErrorModel model, Drop drop) const;
    // Awaits one repository call of this holder. A failure is logged and published; the answer
    // comes back only while the holder is open and, with `latestOnly`, no later request began.
    template <class T>
    QCoro::Task<std::optional<T>> answerOf(QCoro::Task<T> call, QString name, Drop drop, bool latestOnly = false);
    // Publishes the state an answer made (no request running, no error) and stores it in the draft.
    void finish(ProductPreliminaryPriceState next);

    ProductDraftCubit& m_drafts;
    std::shared_ptr<ProductRepository> m_repository;
    QString m_draftId;
    QMetaObject::Connection m_draftSubscribe;
    std::optional<ProductDraftEntity> m_lastSeenDraft;
    std::optional<bool> m_lastPassedHadPrice;
    quint64 m_requests = 0;
};
