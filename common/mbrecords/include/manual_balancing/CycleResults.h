/*
 * Keeps what a finished manual-balancing cycle produced: the calibration time and speed, the four
 * influence-matrix coefficients as separate complex fields, and for each plane the start position,
 * two test-unbalance readings and the compensation vector. getMatrix and setMatrix move between
 * those four fields and a 2x2 InfluenceMatrix, and operator<< writes the record to a stream.
 */
#ifndef MANUAL_BALANCING_CYCLERESULTS_H
#define MANUAL_BALANCING_CYCLERESULTS_H

#include "common_types/RecordFields.h"
#include "manual_balancing/ComplexMatrixT.h"
#include "mbrecords/mbrecords_export.h"

#include <iosfwd>

namespace manual_balancing {

using InfluenceMatrix = ComplexMatrixT<std::complex<double>, 2, 2>;

// calibrationTimestamp is a signed 64-bit value, and its 0 default is the "not calibrated" marker.
// The coefficients a11..a22 are the matrix entries under ComplexMatrixT's convention that a11 is
// at(0, 0).
#define QX_CYCLE_RESULTS_FIELDS(F)                                                                           \
    F(NUMBER, int64_t, calibrationTimestamp, CalibrationTimestamp, INT64_MIN, INT64_MAX, 0)                  \
    F(NUMBER, uint32_t, calibratedRotationSpeed, CalibratedRotationSpeed, 0, UINT32_MAX, 0)                  \
    F(VALUE, std::complex<double>, a11, A11, 0.0)                                                            \
    F(VALUE, std::complex<double>, a12, A12, 0.0)                                                            \
    F(VALUE, std::complex<double>, a21, A21, 0.0)                                                            \
    F(VALUE, std::complex<double>, a22, A22, 0.0)                                                            \
    F(VALUE, std::complex<double>, plane1StartPosition, Plane1StartPosition, 0.0)                            \
    F(VALUE, std::complex<double>, plane1TestUnbalance1, Plane1TestUnbalance1, 0.0)                          \
    F(VALUE, std::complex<double>, plane1TestUnbalance2, Plane1TestUnbalance2, 0.0)                          \
    F(VALUE, std::complex<double>, plane1CompensationVector, Plane1CompensationVector, 0.0)                  \
    F(VALUE, std::complex<double>, plane2StartPosition, Plane2StartPosition, 0.0)                            \
    F(VALUE, std::complex<double>, plane2TestUnbalance1, Plane2TestUnbalance1, 0.0)                          \
    F(VALUE, std::complex<double>, plane2TestUnbalance2, Plane2TestUnbalance2, 0.0)                          \
    F(VALUE, std::complex<double>, plane2CompensationVector, Plane2CompensationVector, 0.0)

// What a finished cycle leaves: the calibration (seconds since the epoch, 0 = not calibrated; rpm), the
// influence matrix and per plane the runs' measured vectors. All zero when new.
class MBRECORDS_EXPORT CycleResults {
    // Every complex field starts at 0+0i, so a new record's coefficients match a default
    // InfluenceMatrix, whose values are also all zero.
    QX_RECORD(CycleResults, QX_CYCLE_RESULTS_FIELDS)

    InfluenceMatrix getMatrix() const;
    void setMatrix(const InfluenceMatrix& matrix);
};

// Declared as a free function in manual_balancing, so argument-dependent lookup finds it for
// `stream << results`.
MBRECORDS_EXPORT std::ostream& operator<<(std::ostream& stream, const CycleResults& results);

} // namespace manual_balancing

#endif
