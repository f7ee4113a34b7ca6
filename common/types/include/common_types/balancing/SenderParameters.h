/*
 * Declares a command for the balancing head's sender as one command byte and five 32-bit parameter
 * words. The setters take typed arguments for each command, and the getters split the words back
 * into plane, angles, directions, time, mode, value or motor position. The getters only
 * reinterpret the stored words, so which getter is meaningful depends on the command that was set.
 */
#ifndef COMMON_TYPES_BALANCING_SENDERPARAMETERS_H
#define COMMON_TYPES_BALANCING_SENDERPARAMETERS_H

#include "common_types/Plane.h"
#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

#define QX_SENDER_PARAMETERS_FIELDS(F)                                                                       \
    F(NUMBER, uint8_t, senderCommand, SenderCommand, 0, 104, 0)                                              \
    F(NUMBER, uint32_t, parameter1, Parameter1, 0, UINT32_MAX, 0)                                            \
    F(NUMBER, uint32_t, parameter2, Parameter2, 0, UINT32_MAX, 0)                                            \
    F(NUMBER, uint32_t, parameter3, Parameter3, 0, UINT32_MAX, 0)                                            \
    F(NUMBER, uint32_t, parameter4, Parameter4, 0, UINT32_MAX, 0)                                            \
    F(NUMBER, uint32_t, parameter5, Parameter5, 0, UINT32_MAX, 0)

// A command for the balancing head's sender and its five parameters: 1 the plane; 2 angle 1 | direction 1
// << 16; 3 angle 2 | direction 2 << 16; 4 time, mode or a 16-bit value; 5 a motor position or test value.
// Angles in hundredths of a degree, directions as signed 16-bit numbers (-1 invalid, 0 stop, 1 forward,
// 2 backward).
class TYPES_EXPORT SenderParameters {
    QX_RECORD_WITH_RULES(SenderParameters, QX_SENDER_PARAMETERS_FIELDS)

    enum Command : uint8_t {
        NONE = 0,
        INIT = 1,
        RESET = 2,
        POWER_AMPLIFIER_OFF = 3,
        // Command numbers 4 to 8 lie inside the field's range 0..104 but have no enumerator.
        PERMANENT_MOVEMENT = 9,
        TIME_MOVEMENT = 10,
        MOVE_MOTORS_TO_ANGLE = 11,
        QUERY_MOTOR1_POSITION = 12,
        QUERY_MOTOR2_POSITION = 13,
        // Numbers 14 to 99 are also in range without an enumerator. The four OPERATING_ commands
        // name their motor direction pair in order.
        OPERATING_BACKWARDFORWARD = 100,
        OPERATING_FORWARDBACKWARD = 101,
        OPERATING_FORWARDFORWARD = 102,
        OPERATING_BACKWARDBACKWARD = 103,
        TEST = 104,
    };

    // The command's key name (Latin-1), "UNKNOWN" for a number without one.
    static const char* senderCommandToString(uint8_t command);
    static bool isKnownSenderCommand(uint8_t command);

    void setInitCommand();
    void setQueryMotor1PositionCommand(quorix::types::Plane plane);
    void setQueryMotor2PositionCommand(quorix::types::Plane plane);
    // Angles are hundredths of a degree, so 0..35999 covers one turn, as in
    // BalancingheadPositions. Directions use the -1/0/1/2 code.
    void setMoveMotorsToAngleCommand(quorix::types::Plane plane, uint16_t angle1, int16_t direction1,
                                     uint16_t angle2, int16_t direction2);
    void setMotorsTimeMovementCommand(quorix::types::Plane plane, uint16_t time, int16_t direction1,
                                      int16_t direction2);
    void setMotorsPermanentMovementCommand(quorix::types::Plane plane, int16_t direction1, int16_t direction2,
                                           uint16_t mode);
    void setMovementCommandWithOldOperatingMode(quorix::types::Plane plane, uint8_t command, uint16_t value);
    void setSenderTest(uint16_t value);

    // Only the low byte of parameter1 is read as the plane.
    uint8_t getPlane() const { return uint8_t(getParameter1()); }
    // For example, with angle 18000 (0x4650) and direction 2, parameter2 is 0x00024650: the angle
    // is 0x4650 = 18000 and the direction is 0x0002 = 2. With direction -1, the upper half is
    // 0xFFFF, which the int16_t cast turns into -1.
    uint16_t getAngleMotor1() const { return uint16_t(getParameter2() & 0xFFFF); }
    int16_t getMotor1Direction() const { return int16_t(getParameter2() >> 16); }
    uint16_t getAngleMotor2() const { return uint16_t(getParameter3() & 0xFFFF); }
    int16_t getMotor2Direction() const { return int16_t(getParameter3() >> 16); }
    // getTime, getMode and getValue all return the same low 16 bits of parameter4, and the command
    // decides which reading applies.
    uint16_t getTime() const { return uint16_t(getParameter4()); }
    uint16_t getMode() const { return uint16_t(getParameter4()); }
    uint16_t getValue() const { return uint16_t(getParameter4()); }
    uint16_t getMotorPosition() const { return uint16_t(getParameter5()); }

private:
    void setCommand(uint8_t command, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, uint32_t p5);
};

} // namespace common_types::balancing

#endif
