/*
 * Checks EasterEggDebugMode's static matching of a recorded gesture list against its sequence and
 * its static access-code check. It also checks the gate object, which records taps and long
 * presses. In the loops a gesture coded 1 is sent as a tap and any other code as a long press. The
 * gate tests set debug_tools' process-wide flag, and the second test also sets the
 * built-with-tools override, then clears it to nullopt at its end.
 */
#include "foundation/environment/debug_tools.h"
#include "features/debug_mode/domain/easter_egg_debug_mode.h"

#include <QSignalSpy>
#include <QtTest>

class TestDebugMode : public QObject {
    Q_OBJECT
private slots:
    void sequenceMatch_data() {
        QTest::addColumn<QList<int>>("record");
        QTest::addColumn<bool>("match");
        const QList<int> seq = EasterEggDebugMode::sequence();
        QTest::newRow("exact") << seq << true;
        // Leading wrong gestures do not matter, because only the end of the record is compared
        // with the sequence.
        QTest::newRow("after wrong gestures") << (QList<int>{2, 2, 1} + seq) << true;
        // Dropping the first gesture leaves a record one short of the sequence.
        QTest::newRow("too short") << seq.mid(1) << false;
        // The row keeps the first three gestures and then adds the other gesture code in place of
        // seq's last one.
        QTest::newRow("wrong last") << (seq.mid(0, 3) + QList<int>{seq.last() == 1 ? 2 : 1}) << false;
        QTest::newRow("empty") << QList<int>{} << false;
    }
    void sequenceMatch() {
        QFETCH(QList<int>, record);
        QFETCH(bool, match);
        QCOMPARE(EasterEggDebugMode::endsWithSequence(record), match);
    }

    void accessCode_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::newRow("right") << "4821" << "4821" << true;
        QTest::newRow("wrong") << "4822" << "4821" << false;
        QTest::newRow("short") << "482" << "4821" << false;
        // With no code configured, even an empty entry is refused.
        QTest::newRow("no code configured") << "" << "" << false;
        // Entry and code are equal here, yet the row expects a refusal, so a matching code with
        // letters in it does not pass.
        QTest::newRow("non-digits") << "48a1" << "48a1" << false;
    }
    void accessCode() {
        QFETCH(QString, entered);
        QFETCH(QString, code);
        QFETCH(bool, ok);
        QCOMPARE(EasterEggDebugMode::checkAccessCode(entered, code), ok);
    }

    void gateOffDoesNothing() {
        debug_tools::setEnabled(false);
        EasterEggDebugMode gate;
        // While debug_tools is off, this setEnabled call has no effect.
        gate.setEnabled(true); // the start-up flag is off: stays off
        QVERIFY(!gate.enabled());
        QSignalSpy opened(&gate, &EasterEggDebugMode::accessRequested);
        for (int g : EasterEggDebugMode::sequence()) g == 1 ? gate.tap() : gate.longPress();
        QCOMPARE(opened.size(), 0);
        // With the gate off, the gestures are not even recorded.
        QCOMPARE(gate.recordedCount(), 0);
    }

    void gateOpensOnSequenceAndEmptiesRecord() {
        debug_tools::setEnabled(true);
        EasterEggDebugMode::setBuiltWithTools(true); // as a build with the tools
        EasterEggDebugMode gate;
        gate.setEnabled(true);
        QSignalSpy opened(&gate, &EasterEggDebugMode::accessRequested);
        // Two long presses as noise before the sequence, so the match must be on the record's end.
        gate.longPress();
        gate.longPress();
        for (int g : EasterEggDebugMode::sequence()) g == 1 ? gate.tap() : gate.longPress();
        QCOMPARE(opened.size(), 1);
        // The record empties on a match, so the next tap starts from nothing and cannot reopen the
        // gate.
        QCOMPARE(gate.recordedCount(), 0);
        gate.tap();
        QCOMPARE(opened.size(), 1);
        EasterEggDebugMode::setBuiltWithTools(std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestDebugMode)
#include "tst_debug_mode.moc"
