/*
 * Tests for the limit-configuration list wrapper and the single-limit wrappers it hands out, using
 * Qt Test, signal spies and a quiet in-memory log installed by init(). The list gives one wrapper
 * per slot, bound to slots 1 to 10 of the record it points at. The tests check that this binding
 * survives assignment and re-pointing, and how setting or clearing a signal source moves a slot
 * between available and configured, along with the signals the front end listens to. Threshold and
 * name setters are checked for clamping, scaling and byte limits. Signal-source choices are
 * checked through a handler that answerChoices connects to the list, and most tests end by
 * expecting no assertion reasons in the log.
 */
#include "QX5200Protocol/messages/DataMonitoring/CLimitConfiguration.h"
#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include <QSignalSpy>
#include <QTest>

using namespace common_messages;
using namespace common_messages::monitoring;
namespace types = common_types::monitoring;

namespace {

// Qt's property index, -1 when absent, compared with the index that the signals carry.
int propertyIndex(const QObject& object, const char* name) {
    return object.metaObject()->indexOfProperty(name);
}

// Answers the list's requests for signal-source choices as a set does.
void answerChoices(CLimitConfiguration& list, const QVariantList& restricted) {
    // DirectConnection runs the handler inside the emitting call, so the out-parameters are filled
    // before enumFillerFunction returns.
    QObject::connect(
        &list, &CLimitConfiguration::enumSignalSourceFill, &list,
        [restricted](ReflectableEnumSequence& sequence, QStringList& invalidKeys,
                     QVariantList& restrictedValues, bool& filled) {
            sequence.clear();
            // sourceInvalid goes in first, then every key of the enum in declaration order;
            // restrictedValues is replaced, not appended to.
            const QMetaEnum sources = QMetaEnum::fromType<CSingleLimitConfiguration::TSignalSource>();
            sequence.insert(QStringLiteral("sourceInvalid"), CSingleLimitConfiguration::sourceInvalid);
            for (int i = 0; i < sources.keyCount(); ++i)
                sequence.insert(QString::fromLatin1(sources.key(i)), sources.value(i));
            invalidKeys.clear();
            restrictedValues = restricted;
            filled = true;
        },
        Qt::DirectConnection);
}

} // namespace

class tst_MonitoringLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // Every wrapper shows its own slot, configured or not; unassigned limits keep their fields and flags.
    void limitsAreBoundToTheirSlots() {
        types::LimitConfiguration record;
        // Only slot 2 becomes configured; slot 7 gets a name and a raw threshold but stays
        // unconfigured and is not counted.
        record.addLimitConfigurationWithReference(2)->setSignalSource(types::sourceAECh2);
        record.getLimitConfiguration(7)->setName("spare");
        record.getLimitConfiguration(7)->setThreshold(400);
        CLimitConfiguration list(&record, qx::adoptRecord);
        for (uint8_t n = 1; n <= 10; ++n) {
            // AELimits is zero-based while record slots start at 1: AELimits(1) is slot 2, whose
            // getIndex is 2.
            CSingleLimitConfiguration* limit =
                list.getLimitConfiguration(CLimitConfiguration::AELimits(n - 1));
            QCOMPARE(limit->impl(), record.getLimitConfiguration(n));
            QCOMPARE(limit->getIndex(), int(n));
            // Every slot except the configured slot 2 is available.
            QCOMPARE(list.isLimitConfigurationAvailable(CLimitConfiguration::AELimits(n - 1)), n != 2);
        }
        QCOMPARE(list.getConfiguredLimitCount(), 1);
        QVERIFY(record.isLimitConfigured(2));
        QVERIFY(!record.isLimitConfigured(7));
        QCOMPARE(list.getLimitConfiguration7()->getName(), QStringLiteral("spare"));
        // The raw threshold 400 reads back as 400 / 20 = 20.0, the same twentieths scale used in
        // thresholds().
        QCOMPARE(list.getLimitConfiguration7()->getThreshold(), 20.0);
        // Out-of-range enum values, the end marker or -1, give no wrapper and count as not
        // available, with no assertion reason.
        QCOMPARE(list.getLimitConfiguration(CLimitConfiguration::AE_MAX_LIMITS), nullptr);
        QVERIFY(!list.isLimitConfigurationAvailable(CLimitConfiguration::AELimits(-1)));
        QVERIFY(assertionReasons(*m_log).isEmpty());
    }

    // Assignment and re-pointing keep the wrappers and point them at the new record (under ASan).
    void assignmentRepointsTheWrappers() {
        auto other = std::make_unique<types::LimitConfiguration>();
        other->addLimitConfigurationWithReference(5);
        CLimitConfiguration list;
        // fifth is kept across the assignments; the test expects the same wrapper object
        // afterwards, now reading the new record.
        CSingleLimitConfiguration* fifth = list.getLimitConfiguration5();
        CLimitConfiguration source(other.get(), qx::adoptRecord);
        list = source;
        QCOMPARE(list.getLimitConfiguration5(), fifth);
        QVERIFY(!list.isLimitConfiguration5Available());
        QCOMPARE(fifth->impl(), list.impl()->getLimitConfiguration(5));
        // A default list frees slot 5 again.
        list = CLimitConfiguration();
        QVERIFY(list.isLimitConfiguration5Available());
        types::LimitConfiguration third;
        list.setImpl(&third);
        QCOMPARE(fifth->impl(), third.getLimitConfiguration(5));
        // other is destroyed while the list still points at it; the test expects re-pointing to
        // third afterwards to work without touching the destroyed record, which ASan would report.
        list.setImpl(other.get());
        other.reset();
        list.setImpl(&third);
        QCOMPARE(list.getLimitConfiguration10()->impl(), third.getLimitConfiguration(10));
    }

    // Assigning and releasing a limit through its source, as the front end sees it at the list.
    void sourceChangeSteps() {
        CLimitConfiguration list;
        CSingleLimitConfiguration* limit = list.getLimitConfiguration3();
        QSignalSpy changed(&list, &CLimitConfiguration::limitConfigurationChanged);
        QSignalSpy selected(&list, &CLimitConfiguration::reflectableSelected);
        QSignalSpy updated(limit, &CSingleLimitConfiguration::signalSourceUpdated);

        // Assigning a source emits signalSourceUpdated once and the list's
        // limitConfigurationChanged with the list and the index of its limitConfiguration3
        // property, but no reflectableSelected; the slot becomes configured.
        limit->setSignalSource(CSingleLimitConfiguration::sourceAECh1);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<const QObject*>(), &list);
        QCOMPARE(changed.at(0).at(1).toInt(), propertyIndex(list, "limitConfiguration3"));
        QCOMPARE(selected.count(), 0);
        QVERIFY(!list.isLimitConfiguration3Available());
        QVERIFY(list.impl()->isLimitConfigured(3));

        // Setting the same source again emits nothing.
        limit->setSignalSource(CSingleLimitConfiguration::sourceAECh1);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 1);

        // Through the property system, sourceInvalid releases the slot: the list reports the
        // change, also selects the limit's signalSource property, and the slot is available again.
        QVERIFY(limit->setProperty("signalSource", int(CSingleLimitConfiguration::sourceInvalid)));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<const QObject*>(), limit);
        QCOMPARE(selected.at(0).at(1).toInt(), propertyIndex(*limit, "signalSource"));
        QVERIFY(list.isLimitConfiguration3Available());
        QVERIFY(assertionReasons(*m_log).isEmpty());
    }

    // Thresholds are stored as whole twentieths, truncated: 12.34 × 20 = 246.8 stores 246, which
    // reads back as 246 / 20 = 12.3; inputs are clamped to 0 … 99.9, that is raw 0 … 1998.
    void thresholds_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("shown");
        QTest::newRow("truncated to twentieths") << 12.34 << 246 << 12.3;
        QTest::newRow("maximum") << 99.9 << 1998 << 99.9;
        QTest::newRow("above the range is clamped") << 150.0 << 1998 << 99.9;
        QTest::newRow("below the range is clamped") << -5.0 << 0 << 0.0;
    }

    void thresholds() {
        QFETCH(double, value);
        CSingleLimitConfiguration limit;
        QSignalSpy updated(&limit, &CSingleLimitConfiguration::propertyUpdated);
        limit.setThreshold(value);
        QTEST(int(limit.impl()->getThreshold()), "raw");
        QTEST(limit.getThreshold(), "shown");
        // One propertyUpdated per set, even when the value is clamped, carrying the property name
        // as a const char*.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(QByteArray(updated.at(0).at(0).value<const char*>()), QByteArray("threshold"));
        QVERIFY(assertionReasons(*m_log).isEmpty());
    }

    // Byte limits count UTF-8 bytes; only a stored name is announced.
    void names() {
        CSingleLimitConfiguration limit;
        QSignalSpy updated(&limit, &CSingleLimitConfiguration::propertyUpdated);
        // Ten copies of a character that takes two bytes in UTF-8 make exactly 20 bytes; one more
        // ASCII letter makes 21, which is refused without a signal, so updated stays at 1.
        const QString twentyBytes(10, QChar(0xe4));
        limit.setName(twentyBytes);
        QCOMPARE(limit.getName(), twentyBytes);
        limit.setName(twentyBytes + QLatin1Char('e'));
        QCOMPARE(limit.getName(), twentyBytes);
        QCOMPARE(updated.count(), 1);
    }

    // The list forwards the choices; a channel view of a limit may only pick its own source or none.
    void signalSourceChoices() {
        CLimitConfiguration list;
        CSingleLimitConfiguration* limit = list.getLimitConfiguration4();
        ReflectableEnumSequence sequence;
        QStringList invalidKeys;
        QVariantList restricted;
        // Starts true so the test can see the call reset it: with no handler on the list, the
        // filler still answers true but leaves filled false.
        bool filled = true;
        QVERIFY(limit->enumFillerFunction(QStringLiteral("signalSource"), sequence, invalidKeys, restricted,
                                          filled));
        QVERIFY(!filled);

        // With the handler connected, the list forwards its 11 entries, sourceInvalid first, and
        // leaves the restriction unchanged.
        answerChoices(list, {CSingleLimitConfiguration::sourceViproCh1});
        QVERIFY(limit->enumFillerFunction(QStringLiteral("signalSource"), sequence, invalidKeys, restricted,
                                          filled));
        QVERIFY(filled);
        QCOMPARE(sequence.size(), 11);
        QCOMPARE(sequence.at(0).first, QStringLiteral("sourceInvalid"));
        QCOMPARE(restricted, QVariantList{CSingleLimitConfiguration::sourceViproCh1});

        // For an assigned limit the channel view restricts every other source, so only
        // sourceInvalid and the limit's own source stay choosable; the already restricted ViproCh1
        // is not added a second time.
        limit->setSignalSource(CSingleLimitConfiguration::sourceVoltage2);
        QVERIFY(limit->fillAssignedEnumSignalSource(sequence, invalidKeys, restricted));
        QVariantList choosable;
        for (auto pair = sequence.constBegin(); pair != sequence.constEnd(); ++pair) {
            if (!restricted.contains(pair->second))
                choosable << pair->second;
        }
        QCOMPARE(choosable, (QVariantList{CSingleLimitConfiguration::sourceInvalid,
                                          CSingleLimitConfiguration::sourceVoltage2}));
        QCOMPARE(restricted.count(CSingleLimitConfiguration::sourceViproCh1), 1);
    }

private:
    // Replaced in each init(); the tests read assertion reasons from it.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Generates main() with a QCoreApplication and runs the slots in declaration order, with init()
// before each one.
QTEST_GUILESS_MAIN(tst_MonitoringLimits)
#include "tst_monitoringlimits.moc"
