#include "common_types/balancing/SenderParameters.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(SenderParameters, "quorix.types.SenderParameters")

namespace {

struct CommandRow {
    uint8_t command;
    const char* name;
};

// The table is searched linearly by command value, not indexed, because the values are not
// contiguous (the test accepts 0–3, 9–13 and 100–104). Adding a row here is enough to make a new
// command both named and valid.
constexpr CommandRow kCommands[] = {
    {SenderParameters::NONE, "NONE"},
    {SenderParameters::INIT, "INIT"},
    {SenderParameters::RESET, "RESET"},
    {SenderParameters::POWER_AMPLIFIER_OFF, "POWER_AMPLIFIER_OFF"},
    {SenderParameters::PERMANENT_MOVEMENT, "PERMANENT_MOVEMENT"},
    {SenderParameters::TIME_MOVEMENT, "TIME_MOVEMENT"},
    {SenderParameters::MOVE_MOTORS_TO_ANGLE, "MOVE_MOTORS_TO_ANGLE"},
    {SenderParameters::QUERY_MOTOR1_POSITION, "QUERY_MOTOR1_POSITION"},
    {SenderParameters::QUERY_MOTOR2_POSITION, "QUERY_MOTOR2_POSITION"},
    {SenderParameters::OPERATING_BACKWARDFORWARD, "OPERATING_BACKWARDFORWARD"},
    {SenderParameters::OPERATING_FORWARDBACKWARD, "OPERATING_FORWARDBACKWARD"},
    {SenderParameters::OPERATING_FORWARDFORWARD, "OPERATING_FORWARDFORWARD"},
    {SenderParameters::OPERATING_BACKWARDBACKWARD, "OPERATING_BACKWARDBACKWARD"},
    {SenderParameters::TEST, "TEST"},
};

const CommandRow* findCommand(uint8_t command) {
    for (const CommandRow& row : kCommands) {
        if (row.command == command)
            return &row;
    }
    // nullptr means the command is unknown. The callers map it to "UNKNOWN" or to false.
    return nullptr;
}

// A direction in the upper half of a parameter word.
uint32_t pack(uint16_t low, int16_t high) {
    // For example, low 35999 and high -1 give 0xFFFF0000 | 35999, so the low 16 bits keep the
    // angle and the high 16 bits keep the direction's two's-complement pattern.
    return uint32_t(low) | (uint32_t(uint16_t(high)) << 16);
}

} // namespace

const char* SenderParameters::senderCommandToString(uint8_t command) {
    const CommandRow* row = findCommand(command);
    return row ? row->name : "UNKNOWN";
}

bool SenderParameters::isKnownSenderCommand(uint8_t command) {
    return findCommand(command) != nullptr;
}

// A record satisfies its rules only while its command is in the table.
bool SenderParameters::satisfiesRules() const {
    return isKnownSenderCommand(getSenderCommand());
}

// Writes all six fields even when a command uses fewer, so a new command never inherits parameters
// from the previous one.
void SenderParameters::setCommand(uint8_t command, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4,
                                  uint32_t p5) {
    setSenderCommand(command);
    setParameter1(p1);
    setParameter2(p2);
    setParameter3(p3);
    setParameter4(p4);
    setParameter5(p5);
}

void SenderParameters::setInitCommand() {
    setCommand(INIT, 0, 0, 0, 0, 0);
}

// The plane goes into parameter 1 as its numeric value; the test reads PLANE_2 back as 1.
void SenderParameters::setQueryMotor1PositionCommand(quorix::types::Plane plane) {
    setCommand(QUERY_MOTOR1_POSITION, plane, 0, 0, 0, 0);
}

void SenderParameters::setQueryMotor2PositionCommand(quorix::types::Plane plane) {
    setCommand(QUERY_MOTOR2_POSITION, plane, 0, 0, 0, 0);
}

void SenderParameters::setMoveMotorsToAngleCommand(quorix::types::Plane plane, uint16_t angle1,
                                                   int16_t direction1, uint16_t angle2, int16_t direction2) {
    setCommand(MOVE_MOTORS_TO_ANGLE, plane, pack(angle1, direction1), pack(angle2, direction2), 0, 0);
}

void SenderParameters::setMotorsTimeMovementCommand(quorix::types::Plane plane, uint16_t time,
                                                    int16_t direction1, int16_t direction2) {
    // A time movement puts the duration in parameter 3 and zero angles beside the two directions.
    setCommand(TIME_MOVEMENT, plane, pack(0, direction1), pack(0, direction2), time, 0);
}

void SenderParameters::setMotorsPermanentMovementCommand(quorix::types::Plane plane, int16_t direction1,
                                                         int16_t direction2, uint16_t mode) {
    // mode takes parameter 3, the same slot the duration uses in a time movement.
    setCommand(PERMANENT_MOVEMENT, plane, pack(0, direction1), pack(0, direction2), mode, 0);
}

void SenderParameters::setMovementCommandWithOldOperatingMode(quorix::types::Plane plane, uint8_t command,
                                                              uint16_t value) {
    // command is passed through unchecked. A value outside the table leaves the record failing
    // satisfiesRules.
    setCommand(command, plane, 0, 0, value, 0);
}

void SenderParameters::setSenderTest(uint16_t value) {
    // The test value goes into parameter 5, and the plane is 0.
    setCommand(TEST, 0, 0, 0, 0, value);
}

} // namespace common_types::balancing
