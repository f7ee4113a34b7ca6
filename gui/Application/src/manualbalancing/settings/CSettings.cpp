/*
 * Converts a settings record to and from the GUI object. setImpl() spreads a record's fields over
 * the members and both planes, and fillImpl() gathers them back, cutting the name to whole UTF-8
 * characters and keeping the id in range. Calibration values arrive separately through
 * setCycleResults(); they are only shown and never written to a record. Measurement time is kept
 * in milliseconds and read as clamped tenths of a second. Dates and times use the application's
 * language when one is set.
 */
#include "manualbalancing/settings/CSettings.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace manual_balancing {

namespace {

// At most maxBytes bytes of UTF-8, cut before a character that would not fit whole.
std::string utf8Prefix(const QString& text, int maxBytes) {
    const QByteArray bytes = text.toUtf8();
    // Example: "aé" is 61 C3 A9 and maxBytes is 2. length starts at 2, bytes.at(2) is A9, a
    // continuation byte, so length backs up to 1 and only "a" is returned.
    int length = std::min(int(bytes.size()), maxBytes);
    // continuation bytes are 10xxxxxx: back up to the start of the character the limit splits
    if (length < bytes.size()) {
        // The loop runs only when the text is cut, since at(length) would read past the end
        // otherwise; length > 0 stops it at the first byte.
        while (length > 0 && (uchar(bytes.at(length)) & 0xC0) == 0x80)
            --length;
    }
    return std::string(bytes.constData(), size_t(length));
}

// The application's language as a locale, if it has one.
std::optional<QLocale> applicationLocale() {
    // The language is the "currentLanguageId" property of the application object; with no
    // application object nothing is read.
    const QVariant language = qApp ? qApp->property("currentLanguageId") : QVariant();
    if (!language.isValid() || language.toString().isEmpty())
        return std::nullopt;
    // The stored text is taken as a locale name.
    return QLocale(language.toString());
}

} // namespace

// Both planes are members and also QObject children of this object; they are built before the
// display texts, in declaration order.
CSettings::CSettings(QObject* parent)
    : Reflectable(parent)
    , m_plane1(this)
    , m_plane2(this)
    , m_displayTexts{tr("Parameter"),
                     tr("id"),
                     tr("name"),
                     tr("balancingMethod"),
                     tr("calibrationDate"),
                     tr("calibrationTime"),
                     tr("calibratedRotationSpeed"),
                     tr("rotationDirection"),
                     tr("rotationSpeedTolerance"),
                     tr("measurementTime"),
                     tr("settingsPlane1"),
                     tr("settingsPlane2"),
                     tr("eWeightCompensation"),
                     tr("eScrewCompensation"),
                     tr("eDrillCompensation"),
                     tr("eUnknownCompensation"),
                     tr("eSinglePlaneBalancing"),
                     tr("eTwoPlaneBalancing"),
                     tr("eUnknownBalancing"),
                     tr("eClockwise"),
                     tr("eCounterClockwise")} {
    setObjectName(QStringLiteral("Settings"));
    // Loads a default Settings record; the list tables are still empty at this point, so both
    // planes get empty tables.
    setImpl(nullptr);
}

// The planes again get this object as parent, and the object name is copied; operator= then copies
// the fields.
CSettings::CSettings(const CSettings& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , m_plane1(this)
    , m_plane2(this) {
    setObjectName(other.objectName());
    *this = other;
}

CSettings& CSettings::operator=(const CSettings& other) {
    // Neither the object name nor the base part is assigned here.
    m_id = other.m_id;
    m_name = other.m_name;
    m_balancingMethod = other.m_balancingMethod;
    m_rotationDirection = other.m_rotationDirection;
    m_rotationSpeedTolerance = other.m_rotationSpeedTolerance;
    m_measurementTimeMs = other.m_measurementTimeMs;
    // The planes take the other's values through CPlaneSettings::operator= but stay this object's
    // own members.
    m_plane1 = other.m_plane1;
    m_plane2 = other.m_plane2;
    m_plane2Available = other.m_plane2Available;
    m_calibrationTimestamp = other.m_calibrationTimestamp;
    m_calibratedRotationSpeed = other.m_calibratedRotationSpeed;
    m_screwLists = other.m_screwLists;
    m_weightLists = other.m_weightLists;
    m_displayTexts = other.m_displayTexts;
    return *this;
}

const log4cxx::LoggerPtr& CSettings::getLogger() {
    // Created once on the first call and shared by all instances.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.CSettings");
    return logger;
}

QString CSettings::getCalibrationDate() const {
    // A timestamp of 0 means not calibrated, so no text is given.
    if (m_calibrationTimestamp == 0)
        return QString();
    // Seconds since the epoch are converted to local time before the date is taken.
    const QDate date = QDateTime::fromSecsSinceEpoch(m_calibrationTimestamp).date();
    const std::optional<QLocale> locale = applicationLocale();
    // Uses the language's long date format, or year-month-day without a language.
    return locale ? locale->toString(date, QLocale::LongFormat) : date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString CSettings::getCalibrationTime() const {
    if (m_calibrationTimestamp == 0)
        return QString();
    const QTime time = QDateTime::fromSecsSinceEpoch(m_calibrationTimestamp).time();
    const std::optional<QLocale> locale = applicationLocale();
    return locale ? locale->toString(time, QLocale::ShortFormat) : time.toString(QStringLiteral("hh:mm"));
}

QString CSettings::getCalibratedRotationSpeed() const {
    // The same 0 rule as for the date applies: no speed is shown before calibration.
    return m_calibrationTimestamp == 0 ? QString() : QString::number(m_calibratedRotationSpeed);
}

double CSettings::getMeasurementTime() const {
    // Cuts to whole tenths first. 1579 ms gives 1500, so 1.5 s; 1234 ms gives 1.2 s, which the
    // clamp raises to 1.5; 20000 ms reads as 15.0.
    const double seconds = double(m_measurementTimeMs - m_measurementTimeMs % 100) / 1000.0;
    return std::clamp(seconds, getMeasurementTimeMinValue(), getMeasurementTimeMaxValue());
}

void CSettings::setMeasurementTime(double seconds) {
    // Truncates toward zero: 2.5 s becomes 2500 ms and 1.2345 s becomes 1234 ms.
    const double milliseconds = std::trunc(seconds * 1000.0);
    // -1 s would wrap to 49 days; NaN has no number of milliseconds at all
    if (!std::isfinite(milliseconds) || milliseconds < 0.0 ||
        milliseconds > double(std::numeric_limits<quint32>::max())) {
        QX_LOG_LOCATED(getLogger(), log4cxx::Level::getWarn(), "value %g does not fit the record field %s",
                       seconds, "measurementTime");
        return;
    }
    // Only the 32-bit bound is enforced here, so 0.2 s is stored as 200 ms and read back as the
    // 1.5 s minimum.
    m_measurementTimeMs = quint32(milliseconds);
}

void CSettings::setSettingsPlane1(CPlaneSettings* plane) {
    if (!plane) {
        QX_ASSERT_WARN("CSettings::setSettingsPlane1: null plane, nothing changed");
        return;
    }
    // The argument is copied into the member; the pointer itself is not kept.
    m_plane1 = *plane;
}

void CSettings::setSettingsPlane2(CPlaneSettings* plane) {
    if (!plane) {
        QX_ASSERT_WARN("CSettings::setSettingsPlane2: null plane, nothing changed");
        return;
    }
    // The copy happens even while plane 2 is unavailable; the getter still returns null then.
    m_plane2 = *plane;
}

void CSettings::setCycleResults(const CycleResults* results) {
    const CycleResults notCalibrated;
    // A null argument reads a default-constructed CycleResults instead.
    if (!results)
        results = &notCalibrated;
    // Only the timestamp and speed are taken; they drive the three calibration getters and their
    // ...Available checks.
    m_calibrationTimestamp = results->getCalibrationTimestamp();
    m_calibratedRotationSpeed = results->getCalibratedRotationSpeed();
}

void CSettings::setImpl(const Settings* record) {
    const Settings defaults;
    if (!record)
        record = &defaults;
    m_id = record->getId()->getId();
    // Uses the stored size rather than a terminating zero.
    m_name = QString::fromUtf8(record->getName().data(), qsizetype(record->getName().size()));
    m_balancingMethod = BalancingMethod(record->getBalancingMethod());
    m_rotationDirection = Rotation(record->getRotationDirection());
    m_rotationSpeedTolerance = record->getRotationSpeedTolerance();
    m_measurementTimeMs = record->getMeasurementTime();
    // Each plane gets the list tables before it loads, so setScrewListIdsArray() and
    // setTestUnbalanceDeltaListIdsArray() must come before setImpl() to reach the planes.
    m_plane1.setScrewCompensationSettingsIdsArray(m_screwLists);
    m_plane1.setWeightCompensationSettingsIdsArray(m_weightLists);
    m_plane1.setImpl(record->getPlane1());
    // Plane 2 is loaded whatever the flag says; the flag decides whether it is returned, compared
    // and written back.
    m_plane2Available = record->hasPlane2();
    m_plane2.setScrewCompensationSettingsIdsArray(m_screwLists);
    m_plane2.setWeightCompensationSettingsIdsArray(m_weightLists);
    m_plane2.setImpl(record->getPlane2());
}

void CSettings::fillImpl(Settings& record) const {
    // the setter takes any number; a record keeps its id rather than take one it cannot carry
    if (m_id >= SettingsId::MIN_ID && m_id <= SettingsId::MAX_ID)
        record.getId()->setId(uint8_t(m_id));
    else
        QX_ASSERT_WARN("CSettings::fillImpl: id %d is outside 1..15, the record keeps id %d", m_id,
                       int(record.getId()->getId()));
    // The name is cut to NAME_MAX_BYTES bytes at a character boundary; see utf8Prefix().
    record.setName(utf8Prefix(m_name, NAME_MAX_BYTES));
    record.setRotationSpeedTolerance(m_rotationSpeedTolerance);
    record.setMeasurementTime(m_measurementTimeMs);
    record.setBalancingMethod(manual_balancing::BalancingMethod(m_balancingMethod));
    record.setRotationDirection(manual_balancing::Rotation(m_rotationDirection));
    // Each plane fills a fresh PlaneSettings, which is then set into the record.
    PlaneSettings plane1;
    m_plane1.fillImpl(plane1);
    record.setPlane1(plane1);
    // Without plane 2, the record's plane 2 is left as it was.
    if (m_plane2Available) {
        PlaneSettings plane2;
        m_plane2.fillImpl(plane2);
        record.setPlane2(plane2);
    }
}

bool CSettings::operator==(const CSettings& other) const {
    // Plane 2 counts only when both objects have it; display texts and list tables are not
    // compared.
    return m_id == other.m_id && m_name == other.m_name && m_balancingMethod == other.m_balancingMethod &&
           m_rotationDirection == other.m_rotationDirection &&
           m_rotationSpeedTolerance == other.m_rotationSpeedTolerance &&
           m_measurementTimeMs == other.m_measurementTimeMs && m_plane1 == other.m_plane1 &&
           m_plane2Available == other.m_plane2Available &&
           (!m_plane2Available || m_plane2 == other.m_plane2) &&
           m_calibrationTimestamp == other.m_calibrationTimestamp &&
           m_calibratedRotationSpeed == other.m_calibratedRotationSpeed;
}

} // namespace manual_balancing
