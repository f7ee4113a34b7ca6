/*
 * Declares a QObject that exposes the kinds of balancing sub-parameters as a meta-object enum with
 * a read-only type property, so the front end can read the kinds by name.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_BALANCINGPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_BALANCINGPARAMETERS_H

#include "application/application_export.h"

#include <QObject>

namespace quorix::Application::types {

// Names the kinds of module-state sub-parameters for the front end.
class APPLICATION_EXPORT BalancingParameters : public QObject {
    Q_OBJECT
    Q_PROPERTY(BalancingParametersType type READ getType)

public:
    enum BalancingParametersType : int { eUnknonwn = 0, eManual = 1, eDiagnosis = 2, eAuto = 3 };
    // Q_ENUM registers the value names with the meta-object system.
    Q_ENUM(BalancingParametersType)

    explicit BalancingParameters(QObject* parent = nullptr);

    BalancingParametersType getType() const { return eUnknonwn; }
};

} // namespace quorix::Application::types

#endif
