/*
 * Declares the GUI object for weight compensation. Qt properties give the front end the angle
 * covered by the weight, the scaling direction and the chosen test-unbalance list, by id or by
 * index. The ...MinValue/...MaxValue calls give the bounds the editor offers. The list id, its
 * index and the entries they refer to all live in one ListIdTable, and the set...From... calls
 * derive one from the other inside that table. Values reach a protocol record only through
 * fillImpl(), and come back from one through setImpl().
 */
#ifndef MANUALBALANCING_SETTINGS_CWEIGHTCOMPENSATIONSETTINGS_H
#define MANUALBALANCING_SETTINGS_CWEIGHTCOMPENSATIONSETTINGS_H

#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"
#include "manualbalancing/settings/ListIdTable.h"

#include "manual_balancing/WeightCompensationSettings.h"

#include <QStringList>

namespace manual_balancing {

// A plane balanced by two equal weights, as the GUI edits it. Keeps its own field values and the table of
// the stored lists it may use; setImpl() loads them from a record, fillImpl() writes them into one.
class APPLICATION_EXPORT CWeightCompensationSettings : public common_messages::Reflectable {
    Q_OBJECT
    Q_PROPERTY(CompensationMethod compensationMethod READ getCompensationMethod)
    Q_PROPERTY(quint32 angleCoveredByWeight READ getAngleCoveredByWeight WRITE setAngleCoveredByWeight)
    Q_PROPERTY(Rotation scalingDirection READ getScalingDirection WRITE setScalingDirection)
    Q_PROPERTY(
        quint16 testUnbalanceDeltaListId READ getTestUnbalanceDeltaListId WRITE setTestUnbalanceDeltaListId)
    Q_PROPERTY(TestUnbalanceDeltaListIdIndex testUnbalanceDeltaListIdIndex READ
                   getTestUnbalanceDeltaListIdIndex WRITE setTestUnbalanceDeltaListIdIndex)

public:
    // These mirror the protocol enumerations with the same values, so Q_ENUM makes them known to
    // the meta-object system and casts to and from the protocol types keep the value.
    enum CompensationMethod : int {
        eWeightCompensation = manual_balancing::eWeightCompensation,
        eScrewCompensation = manual_balancing::eScrewCompensation,
        eDrillCompensation = manual_balancing::eDrillCompensation,
        eUnknownCompensation = manual_balancing::eUnknownCompensation,
    };
    Q_ENUM(CompensationMethod)
    enum Rotation : int {
        eClockwise = manual_balancing::eClockwise,
        eCounterClockwise = manual_balancing::eCounterClockwise,
        // These are aliases that share the values of the two directions.
        eRight = eClockwise,
        eLeft = eCounterClockwise,
    };
    Q_ENUM(Rotation)
    enum TestUnbalanceDeltaListIdIndex : int {
        // These are ten positions, 0 to 9; getTestUnbalanceDeltaListIdIndex() casts the table's
        // index to this type without a range check.
        eTestUnbalanceDeltaListIndex_0 = 0,
        eTestUnbalanceDeltaListIndex_1 = 1,
        eTestUnbalanceDeltaListIndex_2 = 2,
        eTestUnbalanceDeltaListIndex_3 = 3,
        eTestUnbalanceDeltaListIndex_4 = 4,
        eTestUnbalanceDeltaListIndex_5 = 5,
        eTestUnbalanceDeltaListIndex_6 = 6,
        eTestUnbalanceDeltaListIndex_7 = 7,
        eTestUnbalanceDeltaListIndex_8 = 8,
        eTestUnbalanceDeltaListIndex_9 = 9,
    };
    Q_ENUM(TestUnbalanceDeltaListIdIndex)

    explicit CWeightCompensationSettings(QObject* parent = nullptr);
    CWeightCompensationSettings(const CWeightCompensationSettings& other);
    CWeightCompensationSettings& operator=(const CWeightCompensationSettings& other);

    // This is read-only: it changes only through setImpl() or assignment.
    CompensationMethod getCompensationMethod() const { return m_compensationMethod; }
    quint32 getAngleCoveredByWeight() const { return m_angleCoveredByWeight; }
    void setAngleCoveredByWeight(quint32 value) { m_angleCoveredByWeight = value; }
    Rotation getScalingDirection() const { return m_scalingDirection; }
    void setScalingDirection(Rotation direction) { m_scalingDirection = direction; }
    // Cast to 16 bits, the type that fillImpl() passes to the record's list id.
    quint16 getTestUnbalanceDeltaListId() const { return quint16(m_lists.id()); }
    void setTestUnbalanceDeltaListId(quint16 id) { m_lists.setId(id); }
    TestUnbalanceDeltaListIdIndex getTestUnbalanceDeltaListIdIndex() const {
        return TestUnbalanceDeltaListIdIndex(m_lists.index());
    }
    void setTestUnbalanceDeltaListIdIndex(TestUnbalanceDeltaListIdIndex index) { m_lists.setIndex(index); }
    // Copies the entries into the table; setImpl() never sets them, so this is the only way they
    // arrive.
    void setTestUnbalanceDeltaListIdArray(const ListIdTable::Entries& entries) {
        m_lists.setEntries(entries);
    }
    const ListIdTable::Entries& getTestUnbalanceDeltaListIdArray() const { return m_lists.entries(); }
    void setIdFromTestUnbalanceDeltaListIdIndex() { m_lists.deriveIdFromIndex(); }
    void setTestUnbalanceDeltaListIdIndexFromId() { m_lists.deriveIndexFromId(); }

    // The angle bounds run from 0 to 180; setAngleCoveredByWeight() does not check against them.
    Q_INVOKABLE quint32 getAngleCoveredByWeightMinValue() const { return 0; }
    Q_INVOKABLE quint32 getAngleCoveredByWeightMaxValue() const { return 180; }
    // Only a lower bound for the list id is given; no setter checks it.
    Q_INVOKABLE quint16 getTestUnbalanceDeltaListIdMinValue() const { return 1; }
    // The table's names, for the front end's index choice.
    Q_INVOKABLE QStringList getTestUnbalanceDeltaListIdIndexNames() const { return m_lists.names(); }

    // The texts the front end shows for this object, translated once when it was made.
    const QStringList& displayTexts() const { return m_displayTexts; }

    // Loads the values from record; null loads a default record.
    void setImpl(const WeightCompensationSettings* record);
    // Forwards to setImpl() unchanged.
    void internalSetImpl(const WeightCompensationSettings* record) { setImpl(record); }
    void fillImpl(WeightCompensationSettings& record) const;

    bool operator==(const CWeightCompensationSettings& other) const;
    bool operator!=(const CWeightCompensationSettings& other) const { return !(*this == other); }

private:
    // Stays a weight method unless setImpl() loads another method from a record.
    CompensationMethod m_compensationMethod = eWeightCompensation;
    // Zero only until the constructor's setImpl(nullptr) puts in the default record's value.
    quint32 m_angleCoveredByWeight = {};
    Rotation m_scalingDirection = eClockwise;
    // Holds the list id, its index and the entries both refer to.
    ListIdTable m_lists;
    QStringList m_displayTexts;
};

} // namespace manual_balancing

#endif
