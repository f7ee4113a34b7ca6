/*
 * Tests CMonitoringSet, the Qt wrapper over a monitoring set record: which channels it exposes,
 * how each limit seen both in the set's limit list and in every channel's mapped view stays in
 * step across both, which signals announce a change and in which order, the accepted ranges for
 * thresholds and offsets, and that copies, assignments and rebuilt sets leave no dangling views.
 * Each test builds a record with setRecord, wraps it, and watches the signals with SignalLog. init
 * installs a fresh capturing logger, and most tests require that no assertion reason was logged
 * into it.
 */
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace common_messages;
using namespace common_messages::monitoring;
using common_messages::monitoring::ae::CAEChannelSettings;
using common_messages::monitoring::voltage::CVoltageSettings;
namespace types = common_types::monitoring;

namespace {

// One emitted signal, with its name and the two arguments every recorded signal carries; equality
// covers all three fields, so comparing lists checks both payload and order.
struct SignalEntry {
    QByteArray signal;
    const QObject* dataObject;
    int dataInt;
    bool operator==(const SignalEntry& other) const {
        return signal == other.signal && dataObject == other.dataObject && dataInt == other.dataInt;
    }
};

// QTest finds this overload by argument-dependent lookup and uses it to print entries when a
// QCOMPARE fails; the pointer is printed in hex, and the qstrdup'd buffer is released by QTest.
char* toString(const SignalEntry& entry) {
    return qstrdup(QByteArray(entry.signal + "(" + QByteArray::number(quintptr(entry.dataObject), 16) + ", " +
                              QByteArray::number(entry.dataInt) + ")")
                       .constData());
}

// The signals the front end gets from a set, in order.
class SignalLog {
public:
    // All five signals share one log, so the tests can check the order across signals, not only
    // within one.
    explicit SignalLog(CMonitoringSet& set) {
        record(set, &CMonitoringSet::modifiedUpdated, "modifiedUpdated");
        record(set, &CMonitoringSet::limitConfigurationChanged, "limitConfigurationChanged");
        record(set, &CMonitoringSet::reflectableSelected, "reflectableSelected");
        record(set, &CMonitoringSet::reflectableChanged, "reflectableChanged");
        record(set, &CMonitoringSet::assignedChannelLimitHidden, "assignedChannelLimitHidden");
    }
    QList<SignalEntry> entries;

private:
    template <class Signal>
    void record(CMonitoringSet& set, Signal signal, const char* name) {
        // The set is the connection's context, so the connections last as long as the set; every
        // signal here carries an object and a property index.
        QObject::connect(&set, signal, &set, [this, name](const QObject* dataObject, int dataInt) {
            entries.append({name, dataObject, dataInt});
        });
    }
};

// Index of a named property in the object's meta-object, or -1 when there is none; the expected
// log entries are built from these indices.
int propertyIndex(const QObject* object, const char* name) {
    return object->metaObject()->indexOfProperty(name);
}

// A set record with the given channels configured and limits.
std::unique_ptr<types::MonitoringSet> setRecord(QList<int> aeChannels, QList<int> voltageChannels) {
    auto record = std::make_unique<types::MonitoringSet>();
    for (const int n : aeChannels)
        record->setAEChannelConfigured(size_t(n), true);
    for (const int n : voltageChannels)
        record->setVoltageChannelConfigured(size_t(n), true);
    record->addLimits();
    return record;
}

// Passed through the test data as an int to choose which wrapper limitWrapperCopies exercises.
enum LimitWrapper { SingleLimit, LimitList, LimitView, ChannelViews };

// A copy equals its source; assigned from another wrapper, it equals that one; a copy of a copy
// outlives the first copy.
template <class Wrapper>
void checkCopies(const Wrapper& source, const Wrapper& other) {
    // The two wrappers must differ, or the assignment checks below could not tell them apart.
    QVERIFY(source != other);
    auto copy = std::make_unique<Wrapper>(source);
    QCOMPARE(copy->objectName(), source.objectName());
    QVERIFY(*copy == source);
    *copy = other;
    QVERIFY(*copy == other);
    // Taken while copy holds other's state; copy is then reassigned and destroyed, so the final
    // check would fail if the copy of a copy shared state with its source.
    const Wrapper copyOfCopy(*copy);
    *copy = source;
    QVERIFY(*copy == source);
    copy.reset();
    QVERIFY(copyOfCopy == other);
}

} // namespace

class tst_MonitoringSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh appender for every slot, so the assertion reasons of one test do not leak into the
    // next.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // Only configured channels exist; the sources of missing channels are restricted.
    void channelsAndRestrictedSources() {
        // AE channel 1 plus voltage channels 1 and 3; the getters for the channels that were not
        // configured return null.
        const auto record = setRecord({0}, {0, 2});
        CMonitoringSet set(record.get(), qx::adoptRecord);
        QVERIFY(set.getAEChannel1());
        QCOMPARE(set.getAEChannel2(), nullptr);
        QVERIFY(set.getVoltageChannel1());
        QCOMPARE(set.getVoltageChannel2(), nullptr);
        QVERIFY(set.getVoltageChannel3());
        QCOMPARE(set.getVoltageChannel4(), nullptr);
        // Counts the configured voltage channels: 2 of the 4.
        QCOMPARE(set.property("assignedVoltageChannelCount").toInt(), 2);
        // A channel's mapped view filters on the signal source of its own channel.
        QCOMPARE(set.getAEChannel1()->getMappedLimits()->signalSource(), int(CMonitoringSet::sourceAECh1));
        QCOMPARE(set.getVoltageChannel3()->getMappedLimits()->signalSource(),
                 int(CMonitoringSet::sourceVoltage3));

        ReflectableEnumSequence sequence;
        QStringList invalidKeys;
        QVariantList restricted;
        bool filled = false;
        // Asks the list limit which values signalSource may take; the function fills the full
        // sequence and separately names the restricted values.
        QVERIFY(set.getLimits()->getLimitConfiguration1()->enumFillerFunction(
            QStringLiteral("signalSource"), sequence, invalidKeys, restricted, filled));
        QVERIFY(filled);
        QCOMPARE(sequence.size(), 11);
        // The sequence starts with sourceInvalid (value 10) and then lists the real sources from
        // sourceAECh1 (value 0) onward.
        QCOMPARE(sequence.at(0), ReflectableEnumSequence::Pair(QStringLiteral("sourceInvalid"), 10));
        QCOMPARE(sequence.at(1), ReflectableEnumSequence::Pair(QStringLiteral("sourceAECh1"), 0));
        QVERIFY(invalidKeys.isEmpty());
        // Restricted are exactly the sources whose channel this record lacks: AE channel 2,
        // voltage channels 2 and 4, and the Vipro and Crash channels, which setRecord never
        // configures.
        QCOMPARE(restricted, (QVariantList{CMonitoringSet::sourceAECh2, CMonitoringSet::sourceVoltage2,
                                           CMonitoringSet::sourceVoltage4, CMonitoringSet::sourceViproCh1,
                                           CMonitoringSet::sourceViproCh2, CMonitoringSet::sourceCrashCh1,
                                           CMonitoringSet::sourceCrashCh2}));
    }

    // Assigning limit 3 to AE channel 1 through the list, then releasing it through the channel view.
    void twoViewScenario() {
        const auto record = setRecord({0, 1}, {});
        CMonitoringSet set(record.get(), qx::adoptRecord);
        CLimitConfiguration* list = set.getLimits();
        CSingleLimitConfiguration* limit = list->getLimitConfiguration3();
        MappedCLimitConfiguration* view1 = set.getAEChannel1()->getMappedLimits();
        MappedCLimitConfiguration* view2 = set.getAEChannel2()->getMappedLimits();
        // The same property name has a different index in a view and in the list, so the expected
        // entries take the index from the object that emits.
        const int inView = propertyIndex(view1, "limitConfiguration3");
        const int inList = propertyIndex(list, "limitConfiguration3");
        SignalLog log(set);

        // Assigning through the list: first modifiedUpdated on every channel view, then
        // limitConfigurationChanged on the list, then reflectableSelected on every view, each view
        // in channel order.
        limit->setSignalSource(CSingleLimitConfiguration::sourceAECh1);
        QCOMPARE(log.entries, (QList<SignalEntry>{{"modifiedUpdated", view1, inView},
                                                  {"modifiedUpdated", view2, inView},
                                                  {"limitConfigurationChanged", list, inList},
                                                  {"reflectableSelected", view1, inView},
                                                  {"reflectableSelected", view2, inView}}));
        // Once assigned, limit 3 leaves the list's available limits and shows only in AE channel
        // 1's view; the record marks it configured.
        QVERIFY(!list->isLimitConfiguration3Available());
        QVERIFY(view1->isLimitConfiguration3Available());
        QVERIFY(!view2->isLimitConfiguration3Available());
        QVERIFY(record->getLimits()->isLimitConfigured(3));

        log.entries.clear();
        // Setting the source it already has changes nothing and emits nothing.
        limit->setSignalSource(CSingleLimitConfiguration::sourceAECh1);
        QVERIFY(log.entries.isEmpty());

        // Releasing through the view brings limit 3 back to the list, selects the limit's
        // signalSource, and hides the limit on both AE channels through the set's channel
        // properties.
        view1->getLimitConfiguration3()->setSignalSource(AssignedCSingleLimitConfiguration::sourceInvalid);
        QCOMPARE(log.entries, (QList<SignalEntry>{
                                  {"modifiedUpdated", view1, inView},
                                  {"modifiedUpdated", view2, inView},
                                  {"limitConfigurationChanged", list, inList},
                                  {"reflectableSelected", limit, propertyIndex(limit, "signalSource")},
                                  {"assignedChannelLimitHidden", &set, propertyIndex(&set, "aEChannel1")},
                                  {"assignedChannelLimitHidden", &set, propertyIndex(&set, "aEChannel2")}}));
        QVERIFY(list->isLimitConfiguration3Available());
        QVERIFY(!view1->isLimitConfiguration3Available());
        QVERIFY(!record->getLimits()->isLimitConfigured(3));
        QVERIFY(assertionReasons(*m_log).isEmpty());
    }

    // An edit through one view is announced by the other.
    void editsAreAnnouncedByTheOtherView() {
        const auto record = setRecord({0}, {});
        CMonitoringSet set(record.get(), qx::adoptRecord);
        CSingleLimitConfiguration* limit = set.getLimits()->getLimitConfiguration2();
        AssignedCSingleLimitConfiguration* assigned =
            set.getAEChannel1()->getMappedLimits()->getLimitConfiguration2();
        SignalLog log(set);
        // An edit through one side is announced only by the other side's wrapper, once, with that
        // wrapper's own property index.
        assigned->setName(QStringLiteral("contact"));
        QCOMPARE(limit->getName(), QStringLiteral("contact"));
        QCOMPARE(log.entries,
                 (QList<SignalEntry>{{"reflectableChanged", limit, propertyIndex(limit, "name")}}));
        log.entries.clear();
        limit->setThreshold(25.0);
        // A threshold set through the list limit reads back unchanged through the assigned view.
        QCOMPARE(assigned->getThreshold(), 25.0);
        QCOMPARE(log.entries, (QList<SignalEntry>{
                                  {"reflectableChanged", assigned, propertyIndex(assigned, "threshold")}}));
    }

    // In a channel view only the limit's own source and sourceInvalid can be chosen.
    void channelViewChoices() {
        const auto record = setRecord({0, 1}, {0});
        // Limit 4 is assigned to AE channel 2 in the record before the set wraps it.
        record->getLimits()->addLimitConfigurationWithReference(4)->setSignalSource(types::sourceAECh2);
        CMonitoringSet set(record.get(), qx::adoptRecord);
        AssignedCSingleLimitConfiguration* assigned =
            set.getAEChannel2()->getMappedLimits()->getLimitConfiguration4();
        ReflectableEnumSequence sequence;
        QStringList invalidKeys;
        QVariantList restricted;
        bool filled = false;
        QVERIFY(assigned->enumFillerFunction(QStringLiteral("signalSource"), sequence, invalidKeys,
                                             restricted, filled));
        QVERIFY(filled);
        QVariantList choosable;
        // The choosable values are the sequence minus the restricted ones, kept in sequence order.
        for (auto pair = sequence.constBegin(); pair != sequence.constEnd(); ++pair) {
            if (!restricted.contains(pair->second))
                choosable << pair->second;
        }
        // In a channel view the choice is reduced to releasing the limit or keeping it on its own
        // channel.
        QCOMPARE(choosable, (QVariantList{CMonitoringSet::sourceInvalid, CMonitoringSet::sourceAECh2}));
    }

    // A limit of the record shows in its channel's view before anyone reads the limit list.
    void limitsAreBoundWithoutReadingThem() {
        const auto record = setRecord({0}, {});
        // The limit is added to the record before the set is built; the view is then read without
        // getLimits ever having been called.
        types::SingleLimitConfiguration* third = record->getLimits()->addLimitConfigurationWithReference(3);
        third->setSignalSource(types::sourceAECh1);
        third->setName("contact");
        third->setThreshold(500);
        CMonitoringSet set(record.get(), qx::adoptRecord);
        MappedCLimitConfiguration* view = set.getAEChannel1()->getMappedLimits();
        QVERIFY(view->isLimitConfiguration3Available());
        QCOMPARE(view->getLimitConfiguration3()->getName(), QStringLiteral("contact"));
        // 500 in the record reads as 25.0 in the view, the same factor of 20 per percent used when
        // writing.
        QCOMPARE(view->getLimitConfiguration3()->getThreshold(), 25.0);
    }

    void viewsOnDemand_data() {
        // limitsFirst fetches the list wrapper before the record changes; reassigned replaces the
        // set by assignment from a second record instead of editing the wrapped one.
        QTest::addColumn<bool>("limitsFirst");
        QTest::addColumn<bool>("reassigned");
        QTest::newRow("a channel's view first") << false << false;
        QTest::newRow("the limit list first") << true << false;
        QTest::newRow("a channel's view first, after an assignment") << false << true;
        QTest::newRow("the limit list before an assignment") << true << true;
    }

    // Views asked for late, in any order, show the record as it is then and announce every change
    // once per channel, in channel order, through the set.
    void viewsOnDemand() {
        QFETCH(bool, limitsFirst);
        QFETCH(bool, reassigned);
        const auto record = setRecord({0, 1}, {1});
        const auto other = setRecord({0, 1}, {1});
        CMonitoringSet set(record.get(), qx::adoptRecord);
        // Null unless the list wrapper is fetched first; when it is fetched first, the check below
        // requires the very same object afterwards, even across the assignment.
        CLimitConfiguration* early = limitsFirst ? set.getLimits() : nullptr;
        // limit 3 goes to AE channel 2 after the set was built
        types::SingleLimitConfiguration* third =
            (reassigned ? other : record)->getLimits()->addLimitConfigurationWithReference(3);
        third->setSignalSource(types::sourceAECh2);
        third->setName("contact");
        if (reassigned)
            set = CMonitoringSet(other.get(), qx::adoptRecord);

        // Voltage channel 2, index 1 in setRecord's numbering.
        MappedCLimitConfiguration* voltage = set.getVoltageChannel2()->getMappedLimits();
        QVERIFY(voltage);
        MappedCLimitConfiguration* ae1 = set.getAEChannel1()->getMappedLimits();
        MappedCLimitConfiguration* ae2 = set.getAEChannel2()->getMappedLimits();
        QVERIFY(ae2->isLimitConfiguration3Available());
        QVERIFY(!ae1->isLimitConfiguration3Available());
        QCOMPARE(ae2->getLimitConfiguration3()->getName(), QStringLiteral("contact"));
        CLimitConfiguration* list = set.getLimits();
        if (early)
            QCOMPARE(list, early);
        QVERIFY(!list->isLimitConfiguration3Available());

        SignalLog log(set);
        const int inView = propertyIndex(ae1, "limitConfiguration3");
        // Moving limit 3 to AE channel 1 announces it on all three channel views in channel order
        // (AE 1, AE 2, voltage 2), then on the list, then selects it on the three views; every
        // view uses the same index, since all are MappedCLimitConfiguration.
        list->getLimitConfiguration3()->setSignalSource(CSingleLimitConfiguration::sourceAECh1);
        QCOMPARE(log.entries, (QList<SignalEntry>{{"modifiedUpdated", ae1, inView},
                                                  {"modifiedUpdated", ae2, inView},
                                                  {"modifiedUpdated", voltage, inView},
                                                  {"limitConfigurationChanged", list,
                                                   propertyIndex(list, "limitConfiguration3")},
                                                  {"reflectableSelected", ae1, inView},
                                                  {"reflectableSelected", ae2, inView},
                                                  {"reflectableSelected", voltage, inView}}));
        QVERIFY(ae1->isLimitConfiguration3Available());
        QVERIFY(assertionReasons(*m_log).isEmpty());
    }

    void thresholdsAndOffsets() {
        const auto record = setRecord({0}, {});
        CMonitoringSet set(record.get(), qx::adoptRecord);
        CAEChannelSettings* channel = set.getAEChannel1();
        AssignedCSingleLimitConfiguration* assigned = channel->getMappedLimits()->getLimitConfiguration1();
        QSignalSpy channelUpdates(channel, &CAEChannelSettings::propertyUpdated);

        // Thresholds are percentages from 0 to 99.9 stored times 20; 150 is refused with an
        // assertion reason and the record keeps 0.
        assigned->setThreshold(150.0);
        QCOMPARE(int(record->getLimits()->getLimitConfiguration(1)->getThreshold()), 0);
        QCOMPARE(assertionReasons(*m_log), QStringList{"threshold 150 outside 0 to 99.9 refused"});
        assigned->setThreshold(99.9);
        // 99.9 × 20 = 1998.
        QCOMPARE(int(record->getLimits()->getLimitConfiguration(1)->getThreshold()), 1998);
        // The list side refuses 150 as well and leaves 1998 in place.
        set.getLimits()->getLimitConfiguration1()->setThreshold(150.0);
        QCOMPARE(int(record->getLimits()->getLimitConfiguration(1)->getThreshold()), 1998);

        m_log->clear();
        // 100 is outside 0 to 99.9, so it is refused and propertyUpdated is not emitted.
        channel->setCrashLimitThreshold(100.0);
        QCOMPARE(assertionReasons(*m_log),
                 QStringList{"crash limit threshold 100 outside 0 to 99.9 refused"});
        QCOMPARE(channelUpdates.count(), 0);
        channel->setCrashLimitThreshold(12.34);
        // 12.34 × 20 = 246.8, which the int conversion here reads as 246; the accepted change
        // emits propertyUpdated once.
        QCOMPARE(int(record->getAEChannel(0)->getCrashLimitThreshold()), 246);
        QCOMPARE(channelUpdates.count(), 1);

        // Offsets are clamped, not refused: with the 50 percent range an AE offset of 80 becomes
        // 50, and crash offsets are held to 0 to 100; none of these emits another propertyUpdated.
        channel->setAEOffsetRange(CAEChannelSettings::of50perCent);
        channel->setAEOffset(80.0);
        QCOMPARE(channel->getAEOffset(), 50.0);
        channel->setCrashOffset(-3.0);
        QCOMPARE(channel->getCrashOffset(), 0.0);
        channel->setCrashOffset(250.0);
        QCOMPARE(channel->getCrashOffset(), 100.0);
        QCOMPARE(channelUpdates.count(), 1);

        // The band pass determines the analog output frequency range: bpsMid gives frqMedium.
        channel->setAEBandPass(CAEChannelSettings::bpsMid);
        QCOMPARE(channel->getAnalogOutputFrequencyRange(), CAEChannelSettings::frqMedium);
    }

    // Sets and channels are rebuilt, copied and destroyed without touching freed views (under ASan).
    void lifetimes() {
        // Three shapes of record: all channels with limits, nothing at all, and one AE channel
        // without a limit list.
        const auto both = setRecord({0, 1}, {0, 1, 2, 3});
        const auto none = std::make_unique<types::MonitoringSet>();
        const auto channelsOnly = setRecord({0}, {});
        channelsOnly->removeLimits();
        both->getLimits()->getLimitConfiguration(1)->setName("contact");
        auto set = std::make_unique<CMonitoringSet>();
        *set = CMonitoringSet(both.get(), qx::adoptRecord);
        QVERIFY(set->getVoltageChannel4());
        QVERIFY(set->getLimits());
        *set = CMonitoringSet(none.get(), qx::adoptRecord);
        QCOMPARE(set->getAEChannel1(), nullptr);
        // A record without limits yields no list wrapper.
        QCOMPARE(set->getLimits(), nullptr);
        *set = CMonitoringSet(both.get(), qx::adoptRecord);
        // the views no longer show the limits the record has dropped
        *set = CMonitoringSet(channelsOnly.get(), qx::adoptRecord);
        QCOMPARE(set->getLimits(), nullptr);
        // The channel view survives on a record without limits, but the limit 1 named "contact" in
        // the previous record no longer shows through it.
        QCOMPARE(set->getAEChannel1()->getMappedLimits()->getLimitConfiguration1()->getName(), QString());
        set.reset();

        CMonitoringSet source(both.get(), qx::adoptRecord);
        {
            // Copies made from the set's channels have no mapped limit view, so they compare
            // unequal to their source; the scope destroys them while the source set still lives.
            CAEChannelSettings copy(*source.getAEChannel1());
            QCOMPARE(copy.getMappedLimits(), nullptr);
            QVERIFY(copy != *source.getAEChannel1());
            CAEChannelSettings assigned;
            assigned = *source.getAEChannel2();
            QCOMPARE(assigned.getMappedLimits(), nullptr);
            CVoltageSettings voltage;
            voltage = *source.getVoltageChannel1();
        }
        // Equality holds for a channel against itself and for two default channels.
        QVERIFY(*source.getAEChannel1() == *source.getAEChannel1());
        CAEChannelSettings plainA;
        const CAEChannelSettings plainB;
        QVERIFY(plainA == plainB);
        // An edit through the source's view after the copies are gone must not touch their freed
        // state or raise an assertion.
        source.getAEChannel1()->getMappedLimits()->getLimitConfiguration1()->setName(QStringLiteral("x"));
        QVERIFY(assertionReasons(*m_log).isEmpty());
    }

    void limitWrapperCopies_data() {
        QTest::addColumn<int>("wrapper");
        QTest::newRow("limit") << int(SingleLimit);
        QTest::newRow("limit list") << int(LimitList);
        QTest::newRow("channel view of a limit") << int(LimitView);
        QTest::newRow("channel's limit views") << int(ChannelViews);
    }

    // Copies, assignments and their destruction (under ASan) leave the set and its views intact.
    void limitWrapperCopies() {
        QFETCH(int, wrapper);
        const auto record = setRecord({0, 1}, {0});
        // Limit 3 is assigned to AE channel 1 in the record before the set wraps it; every row
        // moves it later.
        record->getLimits()->addLimitConfigurationWithReference(3)->setSignalSource(types::sourceAECh1);
        CMonitoringSet set(record.get(), qx::adoptRecord);
        CLimitConfiguration& list = *set.getLimits();
        CSingleLimitConfiguration& third = *list.getLimitConfiguration3();
        MappedCLimitConfiguration& views = *set.getAEChannel1()->getMappedLimits();
        SignalLog log(set);
        switch (wrapper) {
        case SingleLimit: {
            // Compared against limit 4, which differs from limit 3 in source and reference.
            checkCopies(third, *list.getLimitConfiguration4());
            // a copy has a record of its own and belongs to no list
            CSingleLimitConfiguration copy(third);
            // The copy works on a record of its own, so changing its source neither moves limit 3
            // nor emits through the set.
            QVERIFY(copy.ownsImpl());
            copy.setSignalSource(CSingleLimitConfiguration::sourceInvalid);
            QCOMPARE(third.getSignalSource(), CSingleLimitConfiguration::sourceAECh1);
            QCOMPARE(log.entries.size(), 0);
            break;
        }
        case LimitList: {
            // Compared against an empty list.
            checkCopies(list, CLimitConfiguration());
            const CLimitConfiguration copy(list);
            QVERIFY(!copy.isLimitConfiguration3Available());
            // The copy's limit 3 wraps the copy's own record and keeps the AE channel 1
            // assignment, so it stays unavailable there too.
            QCOMPARE(copy.getLimitConfiguration3()->impl(), copy.impl()->getLimitConfiguration(3));
            QCOMPARE(copy.getLimitConfiguration3()->getSignalSource(),
                     CSingleLimitConfiguration::sourceAECh1);
            break;
        }
        case LimitView: {
            checkCopies(*views.getLimitConfiguration3(), *views.getLimitConfiguration4());
            // the copy follows the limit it was last assigned from, and only that one
            AssignedCSingleLimitConfiguration copy(*views.getLimitConfiguration4());
            copy = *views.getLimitConfiguration3();
            QSignalSpy changed(&copy, &AssignedCSingleLimitConfiguration::reflectableChanged);
            // Renaming limit 4 does not reach the copy; renaming limit 3 updates it and emits
            // reflectableChanged once, with the copy's name index.
            list.getLimitConfiguration4()->setName(QStringLiteral("ignored"));
            third.setName(QStringLiteral("contact"));
            QCOMPARE(copy.getName(), QStringLiteral("contact"));
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.at(0).at(1).toInt(), propertyIndex(&copy, "name"));
            log.entries.clear();
            // An edit through the copy reaches limit 3, and the set announces it on limit 3
            // itself.
            copy.setThreshold(30.0);
            QCOMPARE(third.getThreshold(), 30.0);
            QCOMPARE(log.entries, (QList<SignalEntry>{
                                      {"reflectableChanged", &third, propertyIndex(&third, "threshold")}}));
            log.entries.clear();
            break;
        }
        case ChannelViews: {
            checkCopies(views, *set.getVoltageChannel1()->getMappedLimits());
            const MappedCLimitConfiguration copy(views);
            // The set's own view and its copy differ in readyForDelete: true for the set's view,
            // false for the copy.
            QVERIFY(views.readyForDelete());
            QVERIFY(!copy.readyForDelete());
            QCOMPARE(copy.signalSource(), int(CMonitoringSet::sourceAECh1));
            QVERIFY(copy.isLimitConfiguration3Available());
            // The copy keeps AE channel 1's source and still points at the set's limit 3.
            QCOMPARE(copy.getLimitConfiguration3()->limit(), &third);
            break;
        }
        }
        // A failed QVERIFY inside checkCopies returns only from the helper, so the slot stops here
        // instead of running the checks below.
        if (QTest::currentTestFailed())
            return;
        // Copying produced no signals, including the ones logged by the branches before they
        // cleared the log.
        QCOMPARE(log.entries.size(), 0);
        // the set's own views still answer for the moved limit, once per channel view
        third.setSignalSource(CSingleLimitConfiguration::sourceVoltage1);
        QCOMPARE(log.entries.size(), 7);
        // Copying the set's own views, which have a parent, is reported; nothing else is.
        const QStringList reasons = assertionReasons(*m_log);
        // Only copying the set's own channel views logs the copied-parent reason; every reason
        // logged must be that one.
        if (wrapper == ChannelViews) {
            QVERIFY(!reasons.isEmpty());
            for (const QString& reason : reasons)
                QVERIFY2(reason.contains(QLatin1String("a wrapper with a parent is copied")),
                         qPrintable(reason));
        } else {
            QVERIFY2(reasons.isEmpty(), qPrintable(reasons.join(QLatin1Char('\n'))));
        }
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_MonitoringSet)
#include "tst_monitoringset.moc"
