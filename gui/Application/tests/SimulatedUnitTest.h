#ifndef APPLICATION_TESTS_SIMULATEDUNITTEST_H
#define APPLICATION_TESTS_SIMULATEDUNITTEST_H

#include "UnitClient.h"
#include "testsupport/LoopbackBlock.h"
#include "unitsim/UnitSimulator.h"

#include <QObject>
#include <QTest>

#include <memory>

// Base of the end-to-end tests against a simulated unit: a unit on the test's loopback block, named by
// the test's prefix and running at five times real speed, and a client connected to it.
class SimulatedUnitTest : public QObject {
protected:
    explicit SimulatedUnitTest(const char* namePrefix)
        : m_namePrefix(namePrefix) {}

    quorix::Simulator::UnitProfile profileFor(int host) const {
        quorix::Simulator::UnitProfile profile = quorix::Simulator::UnitProfile::forUnit(0);
        profile.address = quorix::testsupport::LoopbackBlock::forThisTest().address(1 + host);
        profile.name = QStringLiteral("%1%2").arg(QLatin1String(m_namePrefix)).arg(host);
        profile.timeScale = 5;
        return profile;
    }

    // A unit on the next address.
    void start() { start(profileFor(m_nextHost++ % 200 + 10)); }

    void start(const quorix::Simulator::UnitProfile& profile) {
        m_unit = std::make_unique<quorix::Simulator::UnitSimulator>(profile);
        QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
        m_client = std::make_unique<UnitClient>(profile.address);
        QVERIFY(m_client->connectToUnit());
        // A test sees what it sends itself.
        m_unit->clearReceivedMessages();
    }

    std::unique_ptr<quorix::Simulator::UnitSimulator> m_unit;
    std::unique_ptr<UnitClient> m_client;

private:
    const char* m_namePrefix;
    int m_nextHost = 0;
};

#endif
