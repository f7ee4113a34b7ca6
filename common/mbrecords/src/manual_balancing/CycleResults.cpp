/*
 * Defines the logging, the stream output and the matrix accessors of CycleResults. getMatrix and
 * setMatrix map the four stored coefficients to and from an InfluenceMatrix by zero-based (row,
 * column). So a11 is at(0, 0), a12 is at(0, 1) and a21 is at(1, 0). The two functions must stay
 * mirror images, or a round trip would swap coefficients.
 */
#include "manual_balancing/CycleResults.h"

#include "common_types/RecordLogger.h"

#include <ostream>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(CycleResults, "quorix.mbrecords.CycleResults")

InfluenceMatrix CycleResults::getMatrix() const {
    // Every cell that CycleResults stores is overwritten below, so the matrix's initial values do
    // not reach the caller.
    InfluenceMatrix matrix;
    matrix.at(0, 0) = m_a11;
    matrix.at(0, 1) = m_a12;
    matrix.at(1, 0) = m_a21;
    matrix.at(1, 1) = m_a22;
    return matrix;
}

void CycleResults::setMatrix(const InfluenceMatrix& matrix) {
    m_a11 = matrix.at(0, 0);
    m_a12 = matrix.at(0, 1);
    m_a21 = matrix.at(1, 0);
    m_a22 = matrix.at(1, 1);
}

std::ostream& operator<<(std::ostream& stream, const CycleResults& results) {
    // The output groups calibration data, matrix and each plane. Inside a group only the first
    // name follows ", " or "("; the next name comes straight after the previous value. For
    // example, a11=1 and a12=0 print as "a11=1a12=0".
    return stream << "manual_balancing::CycleResults("
                  << "calibrationData("
                  << "calibrationTimestamp=" << results.getCalibrationTimestamp() << ", "
                  << "calibratedRotationSpeed=" << results.getCalibratedRotationSpeed() << ")"
                  << ", "
                  << "matrix("
                  << "a11=" << results.getA11() << "a12=" << results.getA12() << "a21=" << results.getA21()
                  << "a22=" << results.getA22() << ")"
                  << ", "
                  << "plane1("
                  << "startPosition=" << results.getPlane1StartPosition()
                  << "testUnbalance1=" << results.getPlane1TestUnbalance1()
                  << "testUnbalance2=" << results.getPlane1TestUnbalance2()
                  << "compensationVector=" << results.getPlane1CompensationVector() << ")"
                  << ", "
                  << "plane2("
                  << "startPosition=" << results.getPlane2StartPosition()
                  << "testUnbalance1=" << results.getPlane2TestUnbalance1()
                  << "testUnbalance2=" << results.getPlane2TestUnbalance2()
                  << "compensationVector=" << results.getPlane2CompensationVector() << ")"
                  << ")";
}

} // namespace manual_balancing
