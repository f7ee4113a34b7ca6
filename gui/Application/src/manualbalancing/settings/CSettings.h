/*
 * Declares the GUI object for one settings record. Qt properties give the front end the record's
 * fields, both planes and the calibration shown for it, and the Q_INVOKABLE calls give the ranges
 * the editor offers. Before setImpl(), the caller hands over the screw and test-unbalance list
 * tables, which setImpl() passes on to each plane. setCycleResults() supplies the calibration on
 * its own path, and fillImpl() writes the edited values back into a record.
 */
#ifndef MANUALBALANCING_SETTINGS_CSETTINGS_H
#define MANUALBALANCING_SETTINGS_CSETTINGS_H

#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"
#include "manualbalancing/settings/CPlaneSettings.h"

#include "manual_balancing/CycleResults.h"
#include "manual_balancing/Settings.h"

#include <QString>

#include <log4cxx/logger.h>

namespace manual_balancing {

// A stored settings record as the GUI edits it (object name "Settings"), with the calibration of the
// cycle results that belong to it. Plane 2 is there only when the loaded record had it.
class APPLICATION_EXPORT CSettings : public common_messages::Reflectable {
    Q_OBJECT
    Q_PROPERTY(int id READ getId WRITE setId)
    Q_PROPERTY(QString name READ getName WRITE setName)
    Q_PROPERTY(BalancingMethod balancingMethod READ getBalancingMethod)
    Q_PROPERTY(QString calibrationDate READ getCalibrationDate)
    Q_PROPERTY(QString calibrationTime READ getCalibrationTime)
    Q_PROPERTY(QString calibratedRotationSpeed READ getCalibratedRotationSpeed)
    Q_PROPERTY(Rotation rotationDirection READ getRotationDirection WRITE setRotationDirection)
    Q_PROPERTY(quint32 rotationSpeedTolerance READ getRotationSpeedTolerance WRITE setRotationSpeedTolerance)
    Q_PROPERTY(double measurementTime READ getMeasurementTime WRITE setMeasurementTime)
    Q_PROPERTY(
        manual_balancing::CPlaneSettings* settingsPlane1 READ getSettingsPlane1 WRITE setSettingsPlane1)
    Q_PROPERTY(
        manual_balancing::CPlaneSettings* settingsPlane2 READ getSettingsPlane2 WRITE setSettingsPlane2)

public:
    // These use the same values as the protocol enumerations, so casts between the two keep the
    // value.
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
    enum BalancingMethod : int {
        eSinglePlaneBalancing = manual_balancing::eSinglePlaneBalancing,
        eTwoPlaneBalancing = manual_balancing::eTwoPlaneBalancing,
        eUnknownBalancing = manual_balancing::eUnknownBalancing,
    };
    Q_ENUM(BalancingMethod)

    explicit CSettings(QObject* parent = nullptr);
    CSettings(const CSettings& other);
    CSettings& operator=(const CSettings& other);

    int getId() const { return m_id; }
    // Any int is kept; fillImpl() writes it only within getIdMinValue()..getIdMaxValue().
    void setId(int id) { m_id = id; }
    QString getName() const { return m_name; }
    // There is no length limit here; fillImpl() cuts the name to NAME_MAX_BYTES bytes of UTF-8.
    void setName(const QString& name) { m_name = name; }
    // This is read-only: the balancing method only comes from a loaded record.
    BalancingMethod getBalancingMethod() const { return m_balancingMethod; }
    // Null while not calibrated; the local date (time) of the calibration in the application's
    // language, or ISO (hh:mm) without one.
    QString getCalibrationDate() const;
    // Follows the same rule as the date, with the short time format or hh:mm.
    QString getCalibrationTime() const;
    // Null while not calibrated; otherwise the speed as a decimal number.
    QString getCalibratedRotationSpeed() const;
    Rotation getRotationDirection() const { return m_rotationDirection; }
    void setRotationDirection(Rotation direction) { m_rotationDirection = direction; }
    quint32 getRotationSpeedTolerance() const { return m_rotationSpeedTolerance; }
    void setRotationSpeedTolerance(quint32 tolerance) { m_rotationSpeedTolerance = tolerance; }
    // Seconds: read in steps of 0.1 within 1.5..15; stored as whole milliseconds. A value that is not
    // finite, negative or beyond 32 bits of milliseconds is refused with a warning.
    double getMeasurementTime() const;
    void setMeasurementTime(double seconds);
    // Returns the member itself, so edits through it change this object.
    CPlaneSettings* getSettingsPlane1() { return &m_plane1; }
    // Null unless plane 2 is available.
    CPlaneSettings* getSettingsPlane2() { return m_plane2Available ? &m_plane2 : nullptr; }
    // Copy into the member; null changes nothing.
    void setSettingsPlane1(CPlaneSettings* plane);
    void setSettingsPlane2(CPlaneSettings* plane);
    // Changed only by setImpl(), from the record's hasPlane2(), and by assignment.
    bool getIsPlane2Available() const { return m_plane2Available; }

    // These are the same bounds fillImpl() checks before writing the id.
    Q_INVOKABLE int getIdMinValue() const { return SettingsId::MIN_ID; }
    Q_INVOKABLE int getIdMaxValue() const { return SettingsId::MAX_ID; }
    Q_INVOKABLE int getNameMinLengthInBytes() const { return 0; }
    // Counted in UTF-8 bytes, not characters: an accented letter such as é takes two.
    Q_INVOKABLE int getNameMaxLengthInBytes() const { return NAME_MAX_BYTES; }
    Q_INVOKABLE quint32 getRotationSpeedToleranceMinValue() const { return 1; }
    Q_INVOKABLE quint32 getRotationSpeedToleranceMaxValue() const { return 100; }
    // getMeasurementTime() clamps to this range, which the editor offers in 0.1 s steps with one
    // decimal.
    Q_INVOKABLE double getMeasurementTimeMinValue() const { return 1.5; }
    Q_INVOKABLE double getMeasurementTimeMaxValue() const { return 15.0; }
    Q_INVOKABLE int getMeasurementTimeDecimals() const { return 1; }
    Q_INVOKABLE double getMeasurementTimeMinStepSize() const { return 0.1; }
    // All three follow the timestamp: a nonzero value means calibrated.
    Q_INVOKABLE bool isCalibrationDateAvailable() const { return m_calibrationTimestamp != 0; }
    Q_INVOKABLE bool isCalibrationTimeAvailable() const { return m_calibrationTimestamp != 0; }
    Q_INVOKABLE bool isCalibratedRotationSpeedAvailable() const { return m_calibrationTimestamp != 0; }

    // The calibration of results; null: not calibrated.
    void setCycleResults(const CycleResults* results);
    // Stored for the planes, which receive it only at the next setImpl().
    void setScrewListIdsArray(ListIdTable::Entries entries) { m_screwLists = std::move(entries); }
    // These entries go to the planes' weight list tables.
    void setTestUnbalanceDeltaListIdsArray(ListIdTable::Entries entries) {
        m_weightLists = std::move(entries);
    }

    const QStringList& displayTexts() const { return m_displayTexts; }

    // Loads the values from record; null loads a default record.
    void setImpl(const Settings* record);
    // Forwards to setImpl() unchanged.
    void internalSetImpl(const Settings* record) { setImpl(record); }
    void fillImpl(Settings& record) const;

    bool operator==(const CSettings& other) const;
    bool operator!=(const CSettings& other) const { return !(*this == other); }

private:
    // Byte limit for the UTF-8 name written into a record.
    static constexpr int NAME_MAX_BYTES = 20;
    static const log4cxx::LoggerPtr& getLogger();

    // The constructor's setImpl(nullptr) replaces these initial values for all record fields, but
    // not for the calibration or the list tables.
    int m_id = 1;
    QString m_name;
    BalancingMethod m_balancingMethod = eUnknownBalancing;
    Rotation m_rotationDirection = eClockwise;
    quint32 m_rotationSpeedTolerance = 10;
    // 1500 ms is 1.5 s, the smallest time getMeasurementTime() reports.
    quint32 m_measurementTimeMs = 1500;
    CPlaneSettings m_plane1;
    CPlaneSettings m_plane2;
    bool m_plane2Available = true;
    // Seconds since the epoch; 0 stands for not calibrated.
    qint64 m_calibrationTimestamp = 0;
    quint32 m_calibratedRotationSpeed = 0;
    ListIdTable::Entries m_screwLists;
    ListIdTable::Entries m_weightLists;
    QStringList m_displayTexts;
};

} // namespace manual_balancing

#endif
