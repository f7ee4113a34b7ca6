/*
 * Declares the GUI object for screw compensation. Qt properties give the front end the hole count,
 * screw count, scaling direction and the chosen stored list. The ...MinValue/...MaxValue calls
 * give the bounds the editor offers. The list id, its index and the entries they refer to all live
 * in one ListIdTable, and the set...From... calls derive one from the other inside that table.
 * Values reach a protocol record only through fillImpl(), and come back from one through
 * setImpl().
 */
#ifndef MANUALBALANCING_SETTINGS_CSCREWCOMPENSATIONSETTINGS_H
#define MANUALBALANCING_SETTINGS_CSCREWCOMPENSATIONSETTINGS_H

#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"
#include "manualbalancing/settings/ListIdTable.h"

#include "manual_balancing/ScrewCompensationSettings.h"

#include <QStringList>

namespace manual_balancing {

// A plane balanced by screws in a ring of holes, as the GUI edits it. Keeps its own field values and the
// table of the stored lists it may use; setImpl() loads them from a record, fillImpl() writes them into one.
class APPLICATION_EXPORT CScrewCompensationSettings : public common_messages::Reflectable {
    Q_OBJECT
    Q_PROPERTY(CompensationMethod compensationMethod READ getCompensationMethod)
    Q_PROPERTY(quint16 numberOfHoles READ getNumberOfHoles WRITE setNumberOfHoles)
    Q_PROPERTY(quint16 numberOfScrews READ getNumberOfScrews WRITE setNumberOfScrews)
    Q_PROPERTY(Rotation scalingDirection READ getScalingDirection WRITE setScalingDirection)
    Q_PROPERTY(quint16 screwListId READ getScrewListId)
    Q_PROPERTY(ScrewListIdIndex screwListIdIndex READ getScrewListIdIndex WRITE setScrewListIdIndex)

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
    enum ScrewListIdIndex : int {
        // These are ten positions, 0 to 9; getScrewListIdIndex() casts the table's index to this
        // type without a range check.
        eScrewListIndex_0 = 0,
        eScrewListIndex_1 = 1,
        eScrewListIndex_2 = 2,
        eScrewListIndex_3 = 3,
        eScrewListIndex_4 = 4,
        eScrewListIndex_5 = 5,
        eScrewListIndex_6 = 6,
        eScrewListIndex_7 = 7,
        eScrewListIndex_8 = 8,
        eScrewListIndex_9 = 9,
    };
    Q_ENUM(ScrewListIdIndex)

    explicit CScrewCompensationSettings(QObject* parent = nullptr);
    CScrewCompensationSettings(const CScrewCompensationSettings& other);
    CScrewCompensationSettings& operator=(const CScrewCompensationSettings& other);

    // This is read-only: it changes only through setImpl() or assignment.
    CompensationMethod getCompensationMethod() const { return m_compensationMethod; }
    quint16 getNumberOfHoles() const { return m_numberOfHoles; }
    void setNumberOfHoles(quint16 value) { m_numberOfHoles = value; }
    quint16 getNumberOfScrews() const { return m_numberOfScrews; }
    void setNumberOfScrews(quint16 value) { m_numberOfScrews = value; }
    Rotation getScalingDirection() const { return m_scalingDirection; }
    void setScalingDirection(Rotation direction) { m_scalingDirection = direction; }
    // Cast to 16 bits, the type that fillImpl() passes to the record's screw list id.
    quint16 getScrewListId() const { return quint16(m_lists.id()); }
    void setScrewListId(quint16 id) { m_lists.setId(id); }
    ScrewListIdIndex getScrewListIdIndex() const { return ScrewListIdIndex(m_lists.index()); }
    void setScrewListIdIndex(ScrewListIdIndex index) { m_lists.setIndex(index); }
    // Copies the entries into the table; setImpl() never sets them, so this is the only way they
    // arrive.
    void setScrewListIdArray(const ListIdTable::Entries& entries) { m_lists.setEntries(entries); }
    const ListIdTable::Entries& getScrewListIdArray() const { return m_lists.entries(); }
    void setIdFromScrewListIdIndex() { m_lists.deriveIdFromIndex(); }
    void setScrewListIdIndexFromId() { m_lists.deriveIndexFromId(); }

    // These are bounds the editor offers; none of the setters here checks values against them.
    Q_INVOKABLE quint16 getNumberOfHolesMinValue() const { return 3; }
    Q_INVOKABLE quint16 getNumberOfHolesMaxValue() const { return 36; }
    Q_INVOKABLE quint16 getNumberOfScrewsMinValue() const { return 2; }
    Q_INVOKABLE quint16 getNumberOfScrewsMaxValue() const { return 3; }
    // The table's names, for the front end's index choice.
    Q_INVOKABLE QStringList getScrewListIdIndexNames() const { return m_lists.names(); }

    // The texts the front end shows for this object, translated once when it was made.
    const QStringList& displayTexts() const { return m_displayTexts; }

    // Loads the values from record; null loads a default record.
    void setImpl(const ScrewCompensationSettings* record);
    // Forwards to setImpl() unchanged.
    void internalSetImpl(const ScrewCompensationSettings* record) { setImpl(record); }
    void fillImpl(ScrewCompensationSettings& record) const;

    bool operator==(const CScrewCompensationSettings& other) const;
    bool operator!=(const CScrewCompensationSettings& other) const { return !(*this == other); }

private:
    // Stays a screw method unless setImpl() loads another method from a record.
    CompensationMethod m_compensationMethod = eScrewCompensation;
    // Zero only until the constructor's setImpl(nullptr) puts in the default record's value.
    quint16 m_numberOfHoles = {};
    quint16 m_numberOfScrews = {};
    Rotation m_scalingDirection = eClockwise;
    // Holds the list id, its index and the entries both refer to.
    ListIdTable m_lists;
    QStringList m_displayTexts;
};

} // namespace manual_balancing

#endif
