/*
 * Implements the CModuleState wrapper: construction from a state or a record, copy and record
 * assignment, and conversions of state and finalize-reason numbers. It also has getters that hand
 * out wrappers for the sub-parameters the record currently holds. Each sub-parameter getter passes
 * the record's sub-parameter choice to showChosen, which yields the matching cached child or null.
 * getSenderParameters builds on these getters.
 */
#include "QX5200Protocol/messages/Balancing/CModuleState.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

namespace common_messages::balancing {

namespace {

// The child pointed at the record's sub-parameters of its kind; null for another kind.
template <class Child>
Child* showChosen(qx::LazyChild<Child>& child, common_types::balancing::ModuleStateSubParameters& choice) {
    // The alternative is picked by the child's own Record type. For example,
    // CManualControlParameters asks the choice for a ManualControlParameters record.
    return qx::showPart(child, choice.get<typename Child::Record>());
}

} // namespace

CModuleState::CModuleState(State state, QObject* parent)
    : QObject(parent) {
    // The enum is narrowed to quint8 for the record, which holds every State value since they lie
    // in 0..8.
    m_impl->setState(quint8(state));
}

CModuleState::CModuleState(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CModuleState::CModuleState(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CModuleState::CModuleState(const CModuleState& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CModuleState& CModuleState::operator=(const CModuleState& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

CModuleState& CModuleState::operator=(const Record& record) {
    // Skips the copy when record is this wrapper's own record, so self-assignment does nothing.
    if (&record != m_impl)
        *m_impl = record;
    return *this;
}

CModuleState::State CModuleState::getModuleState() const {
    // The stored quint8 is widened to int before conversion. For example, a stored 4 gives
    // MANUAL_BALANCING and a stored 9 gives UNKNOWN.
    return qx::toLocalEnum(int(m_impl->getState()), UNKNOWN);
}

QString CModuleState::moduleStateToString(quint8 state) {
    // The text from Record::stateToString is decoded as Latin-1 into a QString.
    return QString::fromLatin1(Record::stateToString(state));
}

QString CModuleState::finalizeReasonToString(quint8 reason) {
    return QString::fromLatin1(Record::finalizeReasonToString(reason));
}

CManualControlParameters* CModuleState::getManualControlParameters() const {
    // Reads the choice afresh on every call, so the answer follows the record's current
    // sub-parameter kind.
    return showChosen(m_manualControlParameters, m_impl->getSubParameters());
}

CSenderDiagnosisParameters* CModuleState::getSenderDiagnosisParameters() const {
    return showChosen(m_senderDiagnosisParameters, m_impl->getSubParameters());
}

CAutomaticBalancingParameters* CModuleState::getAutomaticBalancingParameters() const {
    return showChosen(m_automaticBalancingParameters, m_impl->getSubParameters());
}

CTestParameters* CModuleState::getTestParameters() const {
    return showChosen(m_testParameters, m_impl->getSubParameters());
}

SenderParameters* CModuleState::getSenderParameters() const {
    // Automatic-balancing and test sub-parameters are never consulted. When the record holds
    // either kind, the result is null.
    if (CManualControlParameters* manual = getManualControlParameters())
        return manual->getSenderParameters();
    if (CSenderDiagnosisParameters* diagnosis = getSenderDiagnosisParameters())
        return diagnosis->getSenderParameters();
    return nullptr;
}

} // namespace common_messages::balancing
