/*
 * Converts the library's three Q_ENUM enumerations to and from keys, plain numbers, record values
 * and variants, and registers them as meta-types. Key and variant conversions go through
 * QMetaEnum, so they rely on the Q_ENUM declarations in Enums. The record mappings are explicit
 * switches that warn and fall back on an unknown value. registerMetaTypes fills s_registeredTypes,
 * and variantToString and stringToVariant answer only for names in that set, so both return empty
 * results until it has run.
 */
#include "QX5200Protocol/messages/common/Enums.h"

#include "QX5200Protocol/messages/common/Plane.h"
#include "manualbalancing/ManualBalancingMetaTypes.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QMetaEnum>

namespace quorix::Application {

namespace {

// Each name is both the meta-type name passed to qRegisterMetaType and the key stored in
// s_registeredTypes, so a caller's typeName must match it exactly.
constexpr QLatin1String planeEnumTypeName("quorix::Application::Enums::Plane");
constexpr QLatin1String planeClassTypeName("quorix::Application::Plane");
constexpr QLatin1String directionTypeName("quorix::Application::Enums::Direction");
constexpr QLatin1String monitoringModuleTypeName("quorix::Application::Enums::MonitoringModule");

template <class E>
QString keyOf(E value) {
    // QMetaEnum::fromType works here because each enumeration is declared with Q_ENUM in the
    // Q_GADGET class.
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(value));
}

// QMetaEnum::keyToValue also takes scoped keys; only the plain key counts here.
template <class E>
E valueOfKey(const QString& key) {
    const QMetaEnum metaEnum = QMetaEnum::fromType<E>();
    // Compares against every key in declaration order. For each of the three enumerations the
    // fallback -1 is its INVALID value, so "plane1" (wrong case) gives PLANE_INVALID.
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        if (key == QLatin1String(metaEnum.key(i)))
            return E(metaEnum.value(i));
    }
    return E(-1);
}

template <class E>
E fromNumber(int number) {
    const QMetaEnum metaEnum = QMetaEnum::fromType<E>();
    // The number is cast unchanged whether or not it is reported: Direction has four keys, so 5
    // logs a warning and still comes back as Direction(5).
    if (number > metaEnum.keyCount())
        QX_ASSERT_WARN("Enums: number %d is out of range for %s", number, metaEnum.enumName());
    return E(number);
}

template <class E>
E valueOfVariant(const QVariant& value) {
    // A variant of any other type, a plain int included, yields E(0), which is PLANE1,
    // DIRECTION_STOP or MODULE1.
    return value.metaType() == QMetaType::fromType<E>() ? value.value<E>() : E(0);
}

// Reads both plane types; other variants are Invalid.
Plane planeOfVariant(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Plane>())
        return value.value<Plane>();
    if (value.metaType() == QMetaType::fromType<Enums::Plane>())
        return Plane::fromIndex(value.value<Enums::Plane>());
    return Plane::Invalid;
}

template <class From, class To, class Convert>
void registerConverterOnce(Convert convert) {
    // The check keeps a repeated registerMetaTypes call from registering the same converter twice.
    if (!QMetaType::hasRegisteredConverterFunction<From, To>())
        QMetaType::registerConverter<From, To>(convert);
}

} // namespace

// Holds the names registerMetaTypes has inserted. Because it is a set, repeated registration
// leaves one entry per name, and nothing ever removes them.
QSet<QString> Enums::s_registeredTypes;

QString Enums::toString(Plane plane) {
    return keyOf(plane);
}

QString Enums::toString(Direction direction) {
    return keyOf(direction);
}

QString Enums::toString(MonitoringModule module) {
    return keyOf(module);
}

Enums::Plane Enums::toPlane(const QString& key) {
    return valueOfKey<Plane>(key);
}

Enums::Direction Enums::toDirection(const QString& key) {
    return valueOfKey<Direction>(key);
}

Enums::MonitoringModule Enums::toMonitoringModule(const QString& key) {
    return valueOfKey<MonitoringModule>(key);
}

Enums::Plane Enums::toPlane(int number) {
    return fromNumber<Plane>(number);
}

Enums::Direction Enums::toDirection(int number) {
    return fromNumber<Direction>(number);
}

Enums::MonitoringModule Enums::toMonitoringModule(int number) {
    return fromNumber<MonitoringModule>(number);
}

int Enums::toNumber(Plane plane) {
    // The enumerator's own value, so PLANE2 gives 1, whereas Plane::toNumber counts from 1 and
    // gives 2 for Plane2.
    return plane;
}

int Enums::toNumber(Direction direction) {
    return direction;
}

int Enums::toNumber(MonitoringModule module) {
    return module;
}

quorix::types::Plane Enums::mapFromLocalToTypes(Plane plane) {
    switch (plane) {
    case PLANE1:
        return quorix::types::PLANE_1;
    case PLANE2:
        return quorix::types::PLANE_2;
    case PLANE_UNKNOWN:
        return quorix::types::PLANE_UNKNOWN;
    // PLANE_INVALID and any cast value reach here and are sent as PLANE_UNKNOWN.
    default:
        QX_ASSERT_WARN("Enums::mapFromLocalToTypes: plane %d has no record value", int(plane));
        return quorix::types::PLANE_UNKNOWN;
    }
}

Enums::Plane Enums::mapFromTypesToLocal(quorix::types::Plane plane) {
    switch (plane) {
    case quorix::types::PLANE_1:
        return PLANE1;
    case quorix::types::PLANE_2:
        return PLANE2;
    case quorix::types::PLANE_UNKNOWN:
        return PLANE_UNKNOWN;
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    QX_ASSERT_WARN("Enums::mapFromTypesToLocal: unknown record plane %d", int(plane));
    return PLANE_UNKNOWN;
}

Enums::MonitoringModule Enums::mapFromTypesToLocal(common_types::monitoring::TModuleAssignment assignment) {
    switch (assignment) {
    case common_types::monitoring::MODULE_1:
        return MODULE1;
    case common_types::monitoring::MODULE_2:
        return MODULE2;
    case common_types::monitoring::MODULE_NONE:
        return MODULE_INVALID;
    }
    // A cast value outside the three assignments ends here as MODULE_INVALID.
    QX_ASSERT_WARN("Enums::mapFromTypesToLocal: unknown module assignment %d", int(assignment));
    return MODULE_INVALID;
}

common_types::monitoring::TModuleAssignment Enums::mapFromLocalToTypes(MonitoringModule module) {
    switch (module) {
    case MODULE_INVALID:
        return common_types::monitoring::MODULE_NONE;
    case MODULE1:
        return common_types::monitoring::MODULE_1;
    case MODULE2:
        return common_types::monitoring::MODULE_2;
    }
    QX_ASSERT_WARN("Enums::mapFromLocalToTypes: module %d has no record value", int(module));
    return common_types::monitoring::MODULE_NONE;
}

QList<Enums::MonitoringModule> Enums::validMonitoringModuleEnumValues() {
    // MODULE_INVALID is left out.
    return {MODULE1, MODULE2};
}

bool Enums::registerMetaTypes() {
    // Each name goes into the set whatever id the registration returns; the ids are checked only
    // in the result.
    const int planeEnumId = qRegisterMetaType<Enums::Plane>(planeEnumTypeName.data());
    s_registeredTypes.insert(planeEnumTypeName);
    const int planeClassId = qRegisterMetaType<quorix::Application::Plane>(planeClassTypeName.data());
    s_registeredTypes.insert(planeClassTypeName);
    const int directionId = qRegisterMetaType<Direction>(directionTypeName.data());
    s_registeredTypes.insert(directionTypeName);
    const int moduleId = qRegisterMetaType<MonitoringModule>(monitoringModuleTypeName.data());
    s_registeredTypes.insert(monitoringModuleTypeName);

    // Without converters a variant of one plane type reads as the other's default.
    registerConverterOnce<quorix::Application::Plane, Enums::Plane>(
        [](const quorix::Application::Plane& plane) { return Enums::Plane(plane.toValue()); });
    registerConverterOnce<Enums::Plane, quorix::Application::Plane>(
        [](Enums::Plane plane) { return quorix::Application::Plane::fromIndex(plane); });

    // The manual balancing types are registered here too, and a failure there alone makes the
    // result false.
    const bool manualBalancing = quorix::Application::registerManualBalancingMetaTypes();

    return planeEnumId >= 1 && planeClassId >= 1 && directionId >= 1 && moduleId >= 1 && manualBalancing;
}

void Enums::unregisterMetaTypes() {
    // Only logs. s_registeredTypes is kept, so isTypeRegistered and the settings conversions go on
    // answering afterwards.
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                        "meta types stay registered until the process ends (%d types)",
                                        int(s_registeredTypes.size()));
}

bool Enums::isTypeRegistered(const QString& typeName) {
    return s_registeredTypes.contains(typeName);
}

QString Enums::variantToString(const QString& typeName, const QVariant& value) {
    if (!isTypeRegistered(typeName))
        return QString();
    // Both plane names read a variant of either plane type, since planeOfVariant accepts both.
    if (typeName == planeEnumTypeName || typeName == planeClassTypeName)
        return planeOfVariant(value).toEnumString();
    if (typeName == directionTypeName)
        return toString(valueOfVariant<Direction>(value));
    if (typeName == monitoringModuleTypeName)
        return toString(valueOfVariant<MonitoringModule>(value));
    return QString();
}

QVariant Enums::stringToVariant(const QString& typeName, const QString& text) {
    if (!isTypeRegistered(typeName))
        return QVariant();
    if (typeName == planeEnumTypeName || typeName == planeClassTypeName)
        return QVariant::fromValue(quorix::Application::Plane::fromEnumString(text));
    if (typeName == directionTypeName)
        return QVariant::fromValue(toDirection(text));
    if (typeName == monitoringModuleTypeName)
        return QVariant::fromValue(toMonitoringModule(text));
    return QVariant();
}

const log4cxx::LoggerPtr& Enums::getLogger() {
    // A function-local static, created on the first call.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.Enums");
    return logger;
}

} // namespace quorix::Application
