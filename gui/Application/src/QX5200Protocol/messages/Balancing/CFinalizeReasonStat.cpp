/*
 * Implements the termination-reason wrapper: constructors, assignment and the two static
 * code-to-text conversions. Both conversions go through one template that looks the code up in a
 * fixed table offset by one, so code -1 reads the first entry, and reports unknown codes to a
 * shared logger.
 */
#include "QX5200Protocol/messages/Balancing/CFinalizeReasonStat.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <array>

namespace common_messages::balancing {

namespace {

// Entry i stands for code i - 1: -1 is UNUSED, 0 is SYSTEM, and so on up to code 2.
constexpr std::array<const char*, 4> kExternalTerminations{"UNUSED", "SYSTEM", "HMI",
                                                           "INTERNAL_ROTATION_SPEED_INSTABLE"};
// Codes -1 to 8, so code 8 reads CALCULATION_COUNT_REACHED and 9 is already an error.
constexpr std::array<const char*, 10> kStrategyTerminations{"UNUSED",
                                                            "RESOLUTION_LIMIT_REACHED",
                                                            "MAX_LIMIT_REACHED",
                                                            "THREE_SUCCESSIVE_ATTEMPTS",
                                                            "WEIGHTS_TOO_LIGHT",
                                                            "TEST_WEIGHTS_EQ0",
                                                            "DETERMINANTE_EQ0",
                                                            "TURN_OFF_THRESHOLD_REACHED",
                                                            "SINGLE_CALCULATION",
                                                            "CALCULATION_COUNT_REACHED"};

// The text of value, whose texts start at -1; a value without text is logged at ERROR with operation.
template <size_t N>
QString textOf(const std::array<const char*, N>& texts, qint32 value, const log4cxx::LoggerPtr& logger,
               const char* operation) {
    // Widened to 64 bits so adding one to the largest qint32 cannot overflow; for example, value 3
    // gives index 4, outside the four external texts.
    const qint64 index = qint64(value) + 1;
    if (index >= 0 && index < qint64(N))
        return QString::fromLatin1(texts[size_t(index)]);
    // Checked before formatting so nothing is built when ERROR is off; the operation name tells
    // which conversion failed.
    if (logger->isErrorEnabled())
        log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getError(), "%s invalid", operation);
    return QStringLiteral(" ERROR: Wrong type!");
}

} // namespace

CFinalizeReasonStat::CFinalizeReasonStat(QObject* parent)
    : QObject(parent) {}

CFinalizeReasonStat::CFinalizeReasonStat(Record* part, QObject* parent)
    : QObject(parent)
    , RecordHolder(part, qx::adoptRecord) {}

CFinalizeReasonStat::CFinalizeReasonStat(const CFinalizeReasonStat& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

// Leaves the QObject parent unchanged; only the record part is assigned.
CFinalizeReasonStat& CFinalizeReasonStat::operator=(const CFinalizeReasonStat& other) {
    RecordHolder::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CFinalizeReasonStat::getLogger() {
    // Created on first use and then shared by both conversions.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("balancingApp");
    return logger;
}

QString CFinalizeReasonStat::externalTerminationToString(qint32 value) {
    return textOf(kExternalTerminations, value, getLogger(),
                  "FinalizeReasonStat::externalTerminationToString");
}

QString CFinalizeReasonStat::terminationFromBalancingStrategyToString(qint32 value) {
    return textOf(kStrategyTerminations, value, getLogger(),
                  "FinalizeReasonStat::terminationFromBalancingStrategyToString");
}

} // namespace common_messages::balancing
