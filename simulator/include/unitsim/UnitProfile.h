#ifndef UNITSIM_UNITPROFILE_H
#define UNITSIM_UNITPROFILE_H

#include "unitsim/BalancingFault.h"
#include "unitsim/ManualBalancingFault.h"

#include <QHostAddress>
#include <QList>
#include <QString>

namespace quorix::Simulator {

// Who a simulated unit is: its address, identity and the settings the configuration port changes.
struct UnitProfile {
    QHostAddress address;
    quint16 prefixLength = 8;
    QString macAddress;
    QString name;
    QString articleNumber;
    QString serialNumber;
    QString bundleVersion = QStringLiteral("6.1.0");
    quint16 moduleAddress = 1;
    quint16 profibusAddress = 3;
    bool staticAddressing = true;
    QString subnetMask = QStringLiteral("255.0.0.0");
    QString gateway = QStringLiteral("0.0.0.0");
    // A static address from the configuration port is taken (inside the allowed networks); else it stays.
    bool applyNetworkConfiguration = false;
    quint32 operationalHours = 1234;
    quint8 productionYear = 24; // 2024
    quint8 productionWeek = 12;
    bool withBalancingInfo = true;
    // Seconds since the epoch that the unit's clock shows when the simulator starts.
    qint64 clockStart = 0;
    int dataIntervalMs = 200;
    // The panel's lock at start, and the interval of the unit's own log lines (0: none).
    bool locked = false;
    int logIntervalMs = 0;

    // The balancing function: planes (1 or 2), speed in rpm, plane 1's rotor unbalance in 0.01 um,
    // measurement noise in percent, drift in 0.01 um per minute (and drift / 15 degrees per minute),
    // the generator's seed (0: the unit id) and how much faster than real time the physics run.
    int planes = 2;
    double rpm = 3000;
    // Seconds of the spindle's run-up from standstill to rpm (0: at rpm from the start).
    double rampSeconds = 0;
    double unbalance = 400;
    double noisePercent = 2;
    double drift = 30;
    quint32 seed = 0;
    double timeScale = 1;
    BalancingFaults balancingFaults = 0;
    // A command to manual control is acknowledged at once; the state follows after this delay (0: at once).
    int manualControlDelayMs = 0;
    // Every identification answer is followed by the additional balancing identification.
    bool withAdditionalIdentification = true;

    // Manual balancing: grams of one balancing weight, the influence K (0.01 um per gram), and whether
    // fitting follows the unit's proposals or only what fitWeights() puts on.
    double mbWeight = 2.0;
    double mbInfluence = 200;
    bool mbExplicitFitting = false;
    ManualBalancingFaults mbFaults = 0;

    // The monitoring function: 0, 1 or 2 modules, the stream's message interval, the signal generator's
    // seed (0: from the unit id), the automatic contact cycle, and supervision of every module at start.
    int monitoringModules = 2;
    int monitoringIntervalMs = 32;
    // The supervision stream's sequence number advances by this much per message (1: contiguous).
    quint32 sequenceStep = 1;
    quint32 monitoringSeed = 0;
    bool monitoringAutomaticEvents = true;
    bool superviseAtStart = false;
    // The stored balancing and monitoring sets: 1 to 4, or 1, 2 and 5 only.
    bool sparseSets = false;
    // A unit of older firmware, which refuses the stored-set requests with an error answer.
    bool oldFirmware = false;

    // A K4410 ("R512T330701") has no balancing function, and withBalancingInfo false plays a unit without
    // it: no balancing card in the identification, error responses to balancing messages, no balancing data.
    bool hasBalancing() const;
    // The unit's id: its IPv4 number.
    quint32 unitId() const { return address.toIPv4Address(); }
    quint32 effectiveSeed() const { return seed != 0 ? seed : unitId(); }
    quint32 effectiveMonitoringSeed() const {
        return monitoringSeed != 0 ? monitoringSeed : unitId() ^ 0x5A5A5A5Au;
    }
    // The numbers under which the balancing and monitoring sets are stored, ascending.
    QList<int> storedSetNumbers() const { return sparseSets ? QList<int>{1, 2, 5} : QList<int>{1, 2, 3, 4}; }

    // The known article numbers: "R512T330711" (KA4410) and "R512T330701" (K4410).
    static QStringList articleNumbers();
    // Unit number index (0, 1, ...) on unitAddress(127.0.0.2, index), with its own name, serial number, MAC
    // address and article number; the clock starts at the host's time.
    static UnitProfile forUnit(int index);
    // The address of unit index when the first unit is on first: addresses are counted upwards, skipping
    // the host parts .0 and .255 (127.0.0.254 is followed by 127.0.1.1).
    static QHostAddress unitAddress(const QHostAddress& first, int index);
    // Host part 1 to 254.
    static bool isUnitAddress(const QHostAddress& address);
};

} // namespace quorix::Simulator

#endif
