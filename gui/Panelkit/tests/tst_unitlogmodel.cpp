// A unit's log ring: levels from the tags, newest first, the capacity bound, the filter and Clear.
#include "models/UnitLogModel.h"

#include <QColor>
#include <QTest>

using quorix::Panelkit::UnitLogModel;

class tst_UnitLogModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelsFromTags_data();
    void levelsFromTags();
    void ringKeepsTheNewestPerUnit();
    void filterAndClear();

private:
    // Reads a cell's display text; a cell the model gives no value for reads as an empty string.
    static QString cell(const UnitLogModel& model, int row, int column) {
        return model.data(model.index(row, column)).toString();
    }
};

// Each row is a raw line, the expected Level and Text cells and the expected foreground colour.
// Five-letter tags map to level names (INFOM to INFO, WARNG to WARN), and the text is what follows
// the tag and its space. An unknown tag, no tag at all, or an empty line all fall back to WARN
// with the warning colour.
void tst_UnitLogModel::levelsFromTags_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("text");
    // WARN and above stand out in the table
    QTest::addColumn<QColor>("colour");
    // A default QColor is invalid, so TRACE and INFO rows expect the model to give no foreground
    // colour at all.
    const QColor plain;
    const QColor warning(0xa0, 0x60, 0x00);
    const QColor error(0xc0, 0x20, 0x20);
    QTest::newRow("trace") << "[TRACE] t"
                           << "TRACE"
                           << "t" << plain;
    QTest::newRow("info") << "[INFOM] spindle running"
                          << "INFO"
                          << "spindle running" << plain;
    QTest::newRow("warning") << "[WARNG] spindle hot"
                             << "WARN"
                             << "spindle hot" << warning;
    QTest::newRow("error") << "[ERROR] e"
                           << "ERROR"
                           << "e" << error;
    QTest::newRow("fatal") << "[FATAL] f"
                           << "FATAL"
                           << "f" << error;
    QTest::newRow("unknown tag") << "[NOTAG] odd"
                                 << "WARN"
                                 << "odd" << warning;
    // Without a bracketed tag the whole line becomes the text.
    QTest::newRow("no tag") << "plain"
                            << "WARN"
                            << "plain" << warning;
    QTest::newRow("empty") << ""
                           << "WARN"
                           << "" << warning;
}

// Appends one line to the shown unit 7 and checks its level, its text, a non-empty time and the
// same colour in every cell of the row.
void tst_UnitLogModel::levelsFromTags() {
    QFETCH(QString, line);
    QFETCH(QString, level);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    UnitLogModel model;
    // The unit is shown before the append, so the new line counts as a visible row at once.
    model.showUnit(7);
    model.append(7, line);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(cell(model, 0, UnitLogModel::Level), level);
    QCOMPARE(cell(model, 0, UnitLogModel::Text), text);
    QVERIFY(!cell(model, 0, UnitLogModel::Time).isEmpty());
    // Every column is checked, so the colour applies to the whole row and not only the Level cell.
    for (int column = 0; column < UnitLogModel::ColumnCount; ++column)
        QCOMPARE(model.data(model.index(0, column), Qt::ForegroundRole).value<QColor>(), colour);
}

void tst_UnitLogModel::ringKeepsTheNewestPerUnit() {
    UnitLogModel model;
    model.showUnit(1);
    const int total = UnitLogModel::Capacity + 5;
    for (int line = 0; line < total; ++line) {
        model.append(1, QStringLiteral("[INFOM] line %1").arg(line));
        if (line % 100 == 0)
            model.append(2, QStringLiteral("[ERROR] other %1").arg(line));
    }
    QCOMPARE(model.rowCount(), UnitLogModel::Capacity);
    QCOMPARE(cell(model, 0, UnitLogModel::Text), QStringLiteral("line %1").arg(total - 1));
    QCOMPARE(cell(model, UnitLogModel::Capacity - 1, UnitLogModel::Text), QStringLiteral("line 5"));

    // The other unit's lines were kept apart; unit 0 shows none.
    model.showUnit(2);
    QCOMPARE(model.rowCount(), 11);
    QCOMPARE(cell(model, 0, UnitLogModel::Text), QStringLiteral("other 1000"));
    model.showUnit(0);
    QCOMPARE(model.rowCount(), 0);
}

// Five lines, then a WARN filter: w1, e1 and w2 remain, newest first. d1 and i1 are kept but
// hidden.
void tst_UnitLogModel::filterAndClear() {
    UnitLogModel model;
    model.showUnit(3);
    const QStringList lines{"[DEBUG] d1", "[WARNG] w1", "[INFOM] i1", "[ERROR] e1", "[WARNG] w2"};
    for (const QString& line : lines)
        model.append(3, line);
    model.setMinimumLevel(log4cxx::Level::getWarn());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(cell(model, 0, UnitLogModel::Text), QStringLiteral("w2"));
    QCOMPARE(cell(model, 2, UnitLogModel::Text), QStringLiteral("w1"));
    // A line below the filter is kept but not shown; one above it comes first.
    model.append(3, QStringLiteral("[INFOM] i2"));
    model.append(3, QStringLiteral("[FATAL] f1"));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(cell(model, 0, UnitLogModel::Text), QStringLiteral("f1"));
    // TRACE also admits the DEBUG line d1, so all seven lines show, with f1 then i2 on top.
    model.setMinimumLevel(log4cxx::Level::getTrace());
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(cell(model, 1, UnitLogModel::Text), QStringLiteral("i2"));

    // Clear drops the stored lines but keeps unit 3 shown: the next line for it appears straight
    // away.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    model.append(3, QStringLiteral("[INFOM] after"));
    QCOMPARE(model.rowCount(), 1);
}

// No QApplication is created; the model test needs no widgets.
QTEST_APPLESS_MAIN(tst_UnitLogModel)
#include "tst_unitlogmodel.moc"
