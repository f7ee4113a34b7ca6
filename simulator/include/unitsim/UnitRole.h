#ifndef UNITSIM_UNITROLE_H
#define UNITSIM_UNITROLE_H

namespace quorix::Simulator {

// Which of a unit's programs a simulator plays.
enum class UnitRole {
    All,         // control and data on 42001, configuration on 42000
    Firmware,    // control and data on 42001 only
    Maintenance, // the configuration port 42000 only, as the unit's maintenance program
};

} // namespace quorix::Simulator

#endif
