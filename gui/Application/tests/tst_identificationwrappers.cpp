/*
 * Checks the Qt wrappers over identification records. These are the module, balancing and AE
 * wrappers, plus the CIdentification wrapper, which hands out one child wrapper per part. Each
 * test fills a plain record, wraps it, and reads it back through Qt properties, invokable
 * is...Available methods, getters and impl(). The child tests pin down three things: which
 * children copy their part and which show the record itself, how getters, copies and assignment
 * refresh them, and that CIdentification compares by identity while the children compare by
 * contents. The logging appender set up before each test lets balancingIdentification check the
 * assertion reason that a refused setImpl logs.
 */
#include "testsupport/AssertionReasons.h"

#include "QX5200Protocol/messages/Balancing/CBalIdentification.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEIdentification.h"
#include "QX5200Protocol/messages/general/CIdentification.h"
#include "QX5200Protocol/messages/general/CModuleIdentification.h"

#include <QTest>

using common_messages::balancing::CBalIdentification;
using common_messages::general::CIdentification;
using common_messages::general::CModuleIdentification;
using common_messages::monitoring::ae::CAEIdentification;
using common_types::general::Identification;

namespace {

// Fills the named part of record with recognisable values.
void addPart(Identification& record, const QByteArray& part) {
    // Any name other than deviceInfo or balancingInfo takes the AE branch. Every value set is
    // non-empty, which parts() relies on when it checks the shown property.
    if (part == "deviceInfo") {
        record.addDeviceInfo()->setModuleName("head unit");
    } else if (part == "balancingInfo") {
        record.addBalancingInfo()->setSoftwareVersion("2.7.1");
    } else {
        record.addAEInfo()->setSoftwareVersion("1.4");
    }
}

} // namespace

class tst_IdentificationWrappers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so each test reads a fresh appender and assertion reasons
    // from earlier tests cannot show up in balancingIdentification.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // The year byte counts from 2000, so 14 gives 2014 and 254 gives 2254. A byte of 255 marks the
    // year unavailable, and the property then hands back 255 unchanged. Week 53 is expected to be
    // unavailable even though its year byte is valid.
    void productionDate_data() {
        QTest::addColumn<int>("yearByte");
        QTest::addColumn<int>("weekByte");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("yearAvailable");
        QTest::addColumn<bool>("weekAvailable");

        QTest::newRow("year 14, week 52") << 14 << 52 << 2014 << true << true;
        QTest::newRow("year 0, week 0") << 0 << 0 << 2000 << true << true;
        QTest::newRow("year 254, week 53") << 254 << 53 << 2254 << true << false;
        QTest::newRow("not available") << 255 << 255 << 255 << false << false;
    }

    void productionDate() {
        QFETCH(int, yearByte);
        QFETCH(int, weekByte);

        common_types::general::ModuleIdentification record;
        record.setProductionYear(uint8_t(yearByte));
        record.setProductionWeek(uint8_t(weekByte));
        // The wrapper uses record by pointer, so record must outlive module; declared first, it is
        // destroyed last.
        CModuleIdentification module(&record);

        QTEST(module.property("productionYear").toInt(), "year");
        // The week property is expected to return the raw byte in every row, whether available or
        // not.
        QCOMPARE(module.property("productionWeek").toInt(), weekByte);
        QTEST(module.isProductionYearAvailable(), "yearAvailable");
        QTEST(module.isProductionWeekAvailable(), "weekAvailable");
    }

    void moduleTexts() {
        common_types::general::ModuleIdentification record;
        // The name is given as UTF-8 bytes; the getter is expected to decode them into the
        // u-umlaut of the QStringLiteral it is compared with.
        record.setModuleName("Spindel M\xc3\xbc"
                             "ller");
        record.setBundleVersion("3.1.0");
        record.setProfibusAddress(65535);
        // 70000 does not fit in 16 bits, so any 16-bit narrowing between setter and getter would
        // fail the comparison.
        record.setOperationalHours(70000);
        CModuleIdentification module(&record);

        QCOMPARE(module.getModuleName(), QStringLiteral("Spindel M\u00fcller"));
        QCOMPARE(module.getBundleVersion(), QStringLiteral("3.1.0"));
        QCOMPARE(module.property("profiBusAddress").toInt(), 65535);
        QCOMPARE(module.getOperationalHours(), 70000);
    }

    // The property of each part is null exactly when the record lacks it.
    void parts_data() {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<bool>("present");

        // addRow formats the part name into the row title, giving six rows: each part absent and
        // each part present.
        for (const char* part : {"deviceInfo", "balancingInfo", "AEInfo"}) {
            QTest::addRow("%s absent", part) << QByteArray(part) << false;
            QTest::addRow("%s present", part) << QByteArray(part) << true;
        }
    }

    void parts() {
        QFETCH(QByteArray, part);
        QFETCH(bool, present);

        Identification record;
        if (present)
            addPart(record, part);
        CIdentification identification(&record);

        // The part name doubles as the property name; a property holding a null QObject pointer
        // yields nullptr here.
        QObject* const child = identification.property(part.constData()).value<QObject*>();
        QCOMPARE(child != nullptr, present);
        // Seeded with the opposite of the expectation, so the comparison fails if invokeMethod
        // never writes a result.
        bool available = !present;
        // Builds, for example, isDeviceInfoAvailable from deviceInfo or isAEInfoAvailable from
        // AEInfo; the method must be invokable by name.
        const QByteArray method = "is" + part.left(1).toUpper() + part.mid(1) + "Available";
        QVERIFY(
            QMetaObject::invokeMethod(&identification, method.constData(), Q_RETURN_ARG(bool, available)));
        QCOMPARE(available, present);
        if (present) {
            // The device child shows moduleName and the others softwareVersion, matching the
            // fields addPart fills.
            const char* const shown = part == "deviceInfo" ? "moduleName" : "softwareVersion";
            QVERIFY(!child->property(shown).toString().isEmpty());
        }
    }

    // The device and AE children show a copy of their part as it was at the getter; the balancing child
    // shows the record's own part, so one handed out earlier follows later changes.
    void childrenShowTheRecord() {
        Identification record;
        addPart(record, "deviceInfo");
        addPart(record, "balancingInfo");
        addPart(record, "AEInfo");
        CIdentification identification(&record);

        CModuleIdentification* const device = identification.getDeviceInfo();
        // Each child is edited through its own impl() before anything is compared; the record
        // reads that follow show which edits reached it.
        device->impl()->setModuleName("edited");
        CBalIdentification* const balancing = identification.getBalancingInfo();
        balancing->impl()->setSoftwareVersion("edited");
        CAEIdentification* const ae = identification.getAEInfo();
        ae->impl()->setSoftwareVersion("edited");

        // Only the balancing edit reached the record; the device and AE edits stayed in the
        // children's copies.
        QCOMPARE(identification.impl()->getDeviceInfo()->getModuleName(), std::string("head unit"));
        QCOMPARE(identification.impl()->getBalancingInfo()->getSoftwareVersion(), std::string("edited"));
        QCOMPARE(identification.impl()->getAEInfo()->getSoftwareVersion(), std::string("1.4"));

        // Changed on the record after the child was handed out; the balancing child sees it
        // without another getter call.
        identification.impl()->getBalancingInfo()->setTemperature(61);
        QCOMPARE(balancing->getTemperature(), 61);
        // The const and non-const getters return the same cached child each time.
        QCOMPARE(std::as_const(identification).getBalancingInfo(), balancing);
        QCOMPARE(identification.getDeviceInfo(), device);
        // The getter call just made refilled the device child from the record, replacing the edit
        // made through its impl(); the AE getter does the same.
        QCOMPARE(device->getModuleName(), QStringLiteral("head unit"));
        QCOMPARE(identification.getAEInfo()->getSoftwareVersion(), QStringLiteral("1.4"));

        // a copy shows its own record
        CIdentification copy(identification);
        // The copy took its own record while the temperature was 61, so setting 62 on the
        // original's record reaches only the original's child.
        identification.impl()->getBalancingInfo()->setTemperature(62);
        QCOMPARE(copy.getBalancingInfo()->getTemperature(), 61);
        QCOMPARE(balancing->getTemperature(), 62);

        // Getter and availability read the record on each call, so removing the part makes both
        // report it absent.
        identification.impl()->removeBalancingInfo();
        QVERIFY(!identification.getBalancingInfo());
        QVERIFY(!identification.isBalancingInfoAvailable());
    }

    // Children handed out before an assignment show the assigned record.
    void assignmentUpdatesHandedOutChildren() {
        Identification first;
        addPart(first, "deviceInfo");
        addPart(first, "balancingInfo");
        addPart(first, "AEInfo");
        CIdentification identification(&first);
        const CModuleIdentification* const device = identification.getDeviceInfo();
        const CBalIdentification* const balancing = identification.getBalancingInfo();
        const CAEIdentification* const ae = identification.getAEInfo();

        // second starts as a copy of first with every part present, then each part gets a new
        // value.
        Identification second = first;
        second.getDeviceInfo()->setModuleName("spare unit");
        second.getBalancingInfo()->setSoftwareVersion("2.8.0");
        second.getAEInfo()->setSoftwareVersion("1.5");
        // The children are read afterwards through the pointers taken before, with no new getter
        // call, so the assignment itself has to refill them.
        identification = CIdentification(&second);

        QCOMPARE(device->getModuleName(), QStringLiteral("spare unit"));
        QCOMPARE(balancing->getSoftwareVersion(), QStringLiteral("2.8.0"));
        QCOMPARE(ae->getSoftwareVersion(), QStringLiteral("1.5"));
    }

    // An identification equals only itself, whatever its contents.
    void identificationEqualsOnlyItself_data() {
        QTest::addColumn<bool>("withBalancingInfo");
        // The two rows show that identity comparison does not depend on whether a part is present.
        QTest::newRow("no balancing info") << false;
        QTest::newRow("balancing info") << true;
    }

    void identificationEqualsOnlyItself() {
        QFETCH(bool, withBalancingInfo);

        Identification record;
        if (withBalancingInfo)
            addPart(record, "balancingInfo");
        const CIdentification identification(&record);
        const CIdentification copy(identification);
        // Default-constructed first, so this checks assignment, not copy construction.
        CIdentification assigned;
        assigned = identification;

        QVERIFY(identification == identification);
        QVERIFY(!(identification != identification));
        // copy and assigned hold contents equal to record, as checked next, yet compare unequal:
        // only the same object is equal.
        QVERIFY(copy != identification);
        QVERIFY(assigned != identification);
        QCOMPARE(*copy.impl(), record);
        QCOMPARE(*assigned.impl(), record);
        // The copy's record is its own, not the original's.
        QVERIFY(copy.impl() != identification.impl());
    }

    void defaultIdentificationHasNoParts() {
        CIdentification identification;
        // A default identification has no record, so every part getter and header() return null.
        QVERIFY(!identification.getDeviceInfo());
        QVERIFY(!identification.getBalancingInfo());
        QVERIFY(!identification.getAEInfo());
        QVERIFY(!identification.header());
    }

    // Adopting children keep the caller's record and compare by contents.
    void adoptingChildren() {
        common_types::general::ModuleIdentification moduleRecord;
        CModuleIdentification module(&moduleRecord);
        QCOMPARE(module.impl(), &moduleRecord);
        // Built on a pointer, the wrapper uses the caller's record without owning it; a copy owns
        // a record of its own.
        QVERIFY(!module.ownsImpl());
        CModuleIdentification moduleCopy(module);
        QVERIFY(moduleCopy.ownsImpl());
        // Unlike CIdentification, these wrappers compare by contents: equal right after copying,
        // unequal once the copy's address changes.
        QVERIFY(moduleCopy == module);
        moduleCopy.impl()->setModuleAddress(7);
        QVERIFY(moduleCopy != module);
        // The caller's record still reads 0, so the copy's edit went only to its separate record.
        QCOMPARE(moduleRecord.getModuleAddress(), uint16_t(0));

        common_types::monitoring::ae::AEIdentification aeRecord;
        aeRecord.setSerialNumber(123456);
        aeRecord.setSerialNumberAvailable(true);
        CAEIdentification ae(&aeRecord);
        QCOMPARE(ae.impl(), &aeRecord);
        QCOMPARE(ae.property("serialNumber").toInt(), 123456);
        QVERIFY(ae.isSerialNumberAvailable());
        CAEIdentification aeOther;
        QVERIFY(aeOther != ae);
        // Assignment copies the contents into aeOther's own record rather than sharing ae's.
        aeOther = ae;
        QVERIFY(aeOther == ae);
        QVERIFY(aeOther.impl() != ae.impl());
    }

    void balancingIdentification() {
        CBalIdentification balancing;
        // A default balancing wrapper reports load-additional-info as available with placeholder
        // text, while the additional info itself is not available.
        QCOMPARE(balancing.property("loadAdditionalInfo").toString(), QStringLiteral("not loaded yet"));
        QVERIFY(balancing.isLoadAdditionalInfoAvailable());
        QVERIFY(!balancing.isAdditionalInfoAvailable());

        common_types::balancing::BalIdentification record;
        record.setBalancingCardSerialNumber(40000);
        record.setSerialNumberAvailable(true);
        // 0xFFFF is expected back as 65535.
        record.setSenderSoftwareVersion(0xFFFF);
        // setImpl copies the record, so impl() remains a record of the wrapper's own.
        balancing.setImpl(&record);
        QVERIFY(balancing.impl() != &record);
        QCOMPARE(balancing.property("balancingCardSerialNumber").toInt(), 40000);
        QCOMPARE(balancing.property("senderSoftwareVersion").toInt(), 65535);
        QVERIFY(balancing.isBalancingCardSerialNumberAvailable());

        // Setting the wrapper's own record must keep its values. The null that follows is refused
        // with a logged assertion reason, and the values stay as they were.
        balancing.setImpl(balancing.impl());
        balancing.setImpl(nullptr);
        QCOMPARE(*balancing.impl(), record);
        // Exactly one reason is expected, so setting the wrapper's own record logs nothing.
        QCOMPARE(assertionReasons(*m_log), QStringList{"CBalIdentification::setImpl: null record"});

        const CBalIdentification copy(balancing);
        QVERIFY(copy == balancing);
        QVERIFY(copy.impl() != balancing.impl());
    }

private:
    // Appender returned by configureQuietLogging; init replaces it before each test.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// The class is declared in this .cpp file, so the moc output for its Q_OBJECT is included at the
// end.
QTEST_GUILESS_MAIN(tst_IdentificationWrappers)
#include "tst_identificationwrappers.moc"
