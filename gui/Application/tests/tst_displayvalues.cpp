// The display values the front end's plots use: points, the ring of points, values and the ring of values.
#include "guiabstraction/balancing/cbalxy.h"
#include "guiabstraction/balancing/cdatastorage.h"
#include "guiabstraction/balancing/cxy.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

#include <cmath>
#include <limits>

using quorix::Application::CBalXY;
using quorix::Application::CDataStorage;
using quorix::Application::CDataValue;
using quorix::Application::CXY;

// Lets CXY values sit in the data rows of pointArithmetic_data and be read back with QFETCH.
Q_DECLARE_METATYPE(CXY)

namespace {

// The int extremes used by the rows that check wrapping on addition and subtraction and saturation
// on scaling.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Reduces a window of stored values to their ints, so each row can be compared against a plain
// list literal.
QList<int> valuesOf(const QVector<CDataValue>& data) {
    QList<int> values;
    for (const CDataValue& value : data)
        values << value.getValue();
    return values;
}

// Fills a storage with 1..last, each marked valid. For example, capacity 4 and last 6 should leave
// only the newest four, 3 to 6.
CDataStorage storageWith(unsigned capacity, int last) {
    CDataStorage storage(capacity);
    for (int value = 1; value <= last; ++value)
        storage.AddData(CDataValue(value, true));
    return storage;
}

} // namespace

class tst_DisplayValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs a function's _data before its per-row init, so calling init here makes a log
    // exist before the first data function.
    void initTestCase() { init(); }
    // A fresh appender for every row, so ringOfPoints counts only the assertions that row caused.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }

    void pointArithmetic_data() {
        QTest::addColumn<CXY>("result");
        QTest::addColumn<CXY>("expected");
        QTest::newRow("sum") << CXY(1, -2) + CXY(3, 4) << CXY(4, 2);
        QTest::newRow("difference") << CXY(1, -2) - CXY(3, 4) << CXY(-2, -6);
        // 3 * 1.5 = 4.5 and -3 * 1.5 = -4.5 are expected as 4 and -4: the fraction is dropped
        // toward zero, not rounded.
        QTest::newRow("scaled toward zero") << CXY(3, -3) * 1.5 << CXY(4, -4);
        QTest::newRow("sum wraps") << CXY(kMax, kMin) + CXY(1, -1) << CXY(kMin, kMax);
        QTest::newRow("difference wraps") << CXY(kMin, kMax) - CXY(1, -1) << CXY(kMax, kMin);
        QTest::newRow("scaling saturates") << CXY(kMax, kMin) * 2.0 << CXY(kMax, kMin);
        // kMax * -3 is expected to clamp to kMin, while 1 * -3 = -3 fits and is kept.
        QTest::newRow("negative scaling saturates") << CXY(kMax, 1) * -3.0 << CXY(kMin, -3);
        QTest::newRow("NaN gives 0") << CXY(5, 6) * std::nan("") << CXY(0, 0);
        CXY assigned(1, 1);
        assigned += CXY(2, 3);
        assigned -= CXY(1, 1);
        // (1,1) + (2,3) = (3,4), minus (1,1) = (2,3), times 2.5 = (5, 7.5), expected as (5,7).
        assigned *= 2.5;
        QTest::newRow("assigning operators") << assigned << CXY(5, 7);
    }

    void pointArithmetic() {
        QFETCH(CXY, result);
        QFETCH(CXY, expected);
        QCOMPARE(result.x(), expected.x());
        QCOMPARE(result.y(), expected.y());
    }

    void ringOfPoints_data() {
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<int>("added");
        QTest::addColumn<QList<int>>("all");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("debugInfo");
        QTest::newRow("empty") << 3 << 0 << QList<int>{} << 0 << "m: 3, n: 0, r: 0, w: 0, d: 0";
        QTest::newRow("partly filled") << 3 << 2 << QList<int>{1, 2} << 2 << "m: 3, n: 2, r: 0, w: 2, d: 2";
        QTest::newRow("just full") << 3 << 3 << QList<int>{1, 2, 3} << 3 << "m: 3, n: 3, r: 0, w: 0, d: 0";
        // Four points in three slots: point 1 is dropped and 2, 3, 4 remain, oldest first.
        QTest::newRow("wrapped") << 3 << 4 << QList<int>{2, 3, 4} << 4 << "m: 3, n: 3, r: 1, w: 1, d: 0";
        QTest::newRow("wrapped twice")
            << 3 << 7 << QList<int>{5, 6, 7} << 7 << "m: 3, n: 3, r: 1, w: 1, d: 0";
        // A ring with no room keeps nothing, so its last value is expected to be (0,0).
        QTest::newRow("size 0") << 0 << 2 << QList<int>{} << 0 << "m: 0, n: 0, r: 0, w: 0, d: 0";
        QTest::newRow("negative size") << -2 << 1 << QList<int>{} << 0 << "m: -2, n: 0, r: 0, w: 0, d: 0";
    }

    void ringOfPoints() {
        QFETCH(int, maxSize);
        QFETCH(int, added);
        QFETCH(QList<int>, all);
        QFETCH(int, last);
        QFETCH(QString, debugInfo);
        CBalXY ring(maxSize);
        for (int i = 1; i <= added; ++i)
            ring.addValue(CXY(i, i));
        // The sentinel (9,9) must be gone after the call: the "empty" row expects an empty list,
        // so getAllValues has to replace the vector's contents, not append to them.
        QVector<CXY> points{CXY(9, 9)};
        ring.getAllValues(points);
        QList<int> xs;
        for (const CXY& point : points)
            xs << point.x();
        QCOMPARE(xs, all);
        QVERIFY(ring.getLastValue() == CXY(last, last));
        QCOMPARE(ring.getLastXValue(), last);
        QCOMPARE(ring.getLastYValue(), last);
        QCOMPARE(ring.debugInfo(), debugInfo);
        QCOMPARE(ring.maxSize(), maxSize);
        // a ring without room reports each refused point as an assertion
        QCOMPARE(m_log->countOn("QT_ASSERT"), maxSize > 0 ? 0 : added);
    }

    void ringCopiesAreIndependent() {
        CBalXY ring(2);
        ring.addValue(CXY(1, 1));
        // Both the copy and the original change afterwards, so any sharing between them would show
        // up in one of the sizes.
        CBalXY copy = ring;
        copy.addValue(CXY(2, 2));
        ring.reset();
        QCOMPARE(ring.size(), 0);
        QCOMPARE(copy.size(), 2);
        QVERIFY(copy.getLastValue() == CXY(2, 2));
    }

    void windowedReading_data() {
        QTest::addColumn<unsigned>("capacity");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("expected");
        // Only 3 values are stored, so starting at 1 the window ends after 2 and 3, even though n
        // asks for 5.
        QTest::newRow("window limited by count") << 4u << 3 << 1 << 5 << QList<int>{2, 3};
        QTest::newRow("start beyond count") << 4u << 3 << 3 << 1 << QList<int>{};
        // Six values into capacity 4 overwrite 1 and 2. Reading from 0 therefore starts at the
        // oldest survivor, 3.
        QTest::newRow("wrapped, oldest at write position") << 4u << 6 << 0 << 4 << QList<int>{3, 4, 5, 6};
        QTest::newRow("wrapped window") << 4u << 6 << 2 << 2 << QList<int>{5, 6};
        QTest::newRow("negative start") << 4u << 3 << -1 << 2 << QList<int>{};
        QTest::newRow("negative n") << 4u << 3 << 0 << -2 << QList<int>{};
        QTest::newRow("capacity 0") << 0u << 3 << 0 << 2 << QList<int>{};
    }

    void windowedReading() {
        QFETCH(unsigned, capacity);
        QFETCH(int, stored);
        QFETCH(int, start);
        QFETCH(int, n);
        QFETCH(QList<int>, expected);
        CDataStorage storage = storageWith(capacity, stored);
        // The count never exceeds the capacity: 6 stored into 4 slots gives 4.
        QCOMPARE(storage.count(), int(qMin(unsigned(stored), capacity)));
        QCOMPARE(valuesOf(storage.GetData(start, n)), expected);
    }

    // A refused window leaves the read position where it was.
    void refusedWindowKeepsTheReadPosition() {
        CDataStorage storage = storageWith(4, 3);
        QCOMPARE(valuesOf(storage.GetData(1, 1)), QList<int>{2});
        QVERIFY(storage.GetData(-1, 1).isEmpty());
        QVERIFY(storage.GetData(0, -1).isEmpty());
        // After the window at 1 read value 2, the no-argument read is expected to give 3, the
        // value after it.
        QCOMPARE(storage.GetData().getValue(), 3);
    }

    void capacityZeroStoresNothing() {
        CDataStorage storage(0);
        // Two values offered to a storage with no capacity: the count stays 0 and a read gives an
        // invalid 0.
        storage.AddData(QVector<CDataValue>{CDataValue(1, true), CDataValue(2, true)});
        QCOMPARE(storage.count(), 0);
        const CDataValue value = storage.GetData();
        QCOMPARE(value.getValue(), 0);
        QVERIFY(!value.getValid());
    }

    // Copies share the values; count and positions stay with each object; Reset detaches this object.
    void copiesShareTheValues() {
        CDataStorage original = storageWith(3, 1);
        CDataStorage copy = original;
        copy.AddData(CDataValue(7, true));
        QCOMPARE(original.count(), 1);
        QCOMPARE(copy.count(), 2);
        QCOMPARE(valuesOf(original.GetData(0, 1)), QList<int>{1});
        QCOMPARE(original.GetData().getValue(), 7);

        CDataStorage assigned(5);
        assigned = original;
        // After the reset, assigned still reads 1 and copy still reads 7, so resetting one object
        // touches neither of the others.
        original.Reset();
        QCOMPARE(original.count(), 0);
        QCOMPARE(original.GetData().getValue(), 0);
        QCOMPARE(valuesOf(assigned.GetData(0, 1)), QList<int>{1});
        QCOMPARE(copy.GetData(1, 1).first().getValue(), 7);
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_DisplayValues)
#include "tst_displayvalues.moc"
