// A unit's data-monitoring function end to end: connection, dispatcher and sub-protocols against a
// simulated unit with two monitoring modules on a loopback address.
#include "UnitClient.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/UnitSimulator.h"

#include <QTest>

#include <memory>

using quorix::Application::Enums;
using quorix::QX5200Protocol::DataMonitoringProtocol;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
namespace mon = common_messages::monitoring;

namespace {

constexpr int kWaitMs = UnitClient::WAIT_MS;

} // namespace

class tst_MonitoringPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        UnitProfile profile = UnitProfile::forUnit(0);
        using quorix::testsupport::LoopbackBlock;
        profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST +
                                                               m_testCount++ % LoopbackBlock::LAST_HOST);
        profile.name = QStringLiteral("MON1");
        m_unit = std::make_unique<UnitSimulator>(profile);
        QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
        m_client = std::make_unique<UnitClient>(profile.address);
        QVERIFY(m_client->connectToUnit());
    }

    void cleanup() {
        m_client.reset();
        m_unit.reset();
    }

    // Each request comes back through its own signal as a success response.
    void requestsAreAnswered() {
        QList<int> setNumbers;
        int parameters = 0;
        int statuses = 0;
        int errorStatuses = 0;
        QList<int> baseTypes;
        const auto base = [&baseTypes](const quorix::QX5200Protocol::CProtocolMessage& message) {
            baseTypes << (message.header() ? int(message.header()->getMessageBaseType()) : -1);
        };
        connect(monitoring(), &DataMonitoringProtocol::activeSetReceived, this,
                [&](const mon::CMonitoringSet& set) {
                    setNumbers << set.getSetNumber();
                    base(set);
                });
        connect(monitoring(), &DataMonitoringProtocol::parametersReceived, this,
                [&](const mon::ae::CAEParameters& message) {
                    ++parameters;
                    base(message);
                });
        connect(monitoring(), &DataMonitoringProtocol::statusReceived, this,
                [&](const mon::CMonitoringStatus& message) {
                    ++statuses;
                    base(message);
                });
        connect(monitoring(), &DataMonitoringProtocol::errorStatusReceived, this,
                [&](const mon::CErrorStatus& message) {
                    ++errorStatuses;
                    base(message);
                });
        monitoring()->requestActiveSet(Enums::MODULE1);
        monitoring()->requestActiveSet(Enums::MODULE2);
        monitoring()->requestParameters();
        monitoring()->requestStatus();
        monitoring()->requestErrorStatus();
        QTRY_COMPARE_WITH_TIMEOUT(baseTypes.size(), 5, kWaitMs);
        QCOMPARE(baseTypes.count(int(communication::SUCCESS_RESPONSE)), 5);
        QCOMPARE(setNumbers.size(), 2);
        QCOMPARE(parameters + statuses + errorStatuses, 3);
    }

    // A switch is echoed and the new set follows as an indication.
    void setSwitch() {
        QList<int> setNumbers;
        connect(monitoring(), &DataMonitoringProtocol::activeSetReceived, this,
                [&setNumbers](const mon::CMonitoringSet& set) { setNumbers << set.getSetNumber(); });
        monitoring()->switchActiveSet(2, Enums::MODULE1);
        QTRY_COMPARE_WITH_TIMEOUT(setNumbers, QList<int>{2}, kWaitMs);
        // the echo of the switch itself is no message a sub-protocol takes
        QVERIFY(m_log->contains("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                "SerialPacketFraming: Message identifier not found: 2180"));
    }

    // Started supervision streams blocks of samples with rising sequence numbers.
    void supervisionStreamsSamples() {
        QList<quint32> sequenceNumbers;
        QList<int> counts;
        connect(monitoring(), &DataMonitoringProtocol::measurementDataReceived, this,
                [&](const mon::CMeasurementData& data) {
                    sequenceNumbers << data.sequenceNumber;
                    counts << int(data.sampleCount);
                });
        mon::CMonitoringStatus status;
        status.setState(mon::MonitoringState::eSupervision);
        QVERIFY(status.setStarted(Enums::MODULE1, true));
        monitoring()->sendStatus(status);
        QTRY_VERIFY_WITH_TIMEOUT(sequenceNumbers.size() >= 3, kWaitMs);
        for (int i = 1; i < sequenceNumbers.size(); ++i)
            QVERIFY2(
                sequenceNumbers.at(i) > sequenceNumbers.at(i - 1),
                qPrintable(
                    QStringLiteral("%1 after %2").arg(sequenceNumbers.at(i)).arg(sequenceNumbers.at(i - 1))));
        for (int count : counts)
            QVERIFY(count > 0 && count <= 32);
    }

private:
    DataMonitoringProtocol* monitoring() const { return m_client->monitoring; }

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<UnitSimulator> m_unit;
    std::unique_ptr<UnitClient> m_client;
    int m_testCount = 0;
};

QTEST_GUILESS_MAIN(tst_MonitoringPath)
#include "tst_monitoringpath.moc"
