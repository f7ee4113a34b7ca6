/*
 * Declares the manual-balancing value types to Qt's meta-type system, so signals can carry them
 * and QVariant can hold them. registerManualBalancingMetaTypes then registers them at run time,
 * which queued connections need before such a signal crosses threads.
 */
#ifndef MANUALBALANCING_MANUALBALANCINGMETATYPES_H
#define MANUALBALANCING_MANUALBALANCINGMETATYPES_H

#include "manual_balancing/CompensationResults.h"
#include "manual_balancing/CycleResults.h"
#include "manual_balancing/ManualBalancingState.h"
#include "manual_balancing/ManualBalancingStateEvent.h"
#include "manual_balancing/ManualBalancingStatus.h"
#include "manual_balancing/Settings.h"
#include "manual_balancing/TestUnbalanceDeltaList.h"
#include "manual_balancing/WeightPosition.h"
#include "manual_balancing/WeightPositionsFromLastCycle.h"
#include "manual_balancing/balancing/RotationSpeed.h"
#include "manual_balancing/balancing/Unbalance.h"
#include "manual_balancing/storage/ScrewList.h"
#include "manual_balancing/storage/StorageListMetaData.h"

#include <QMetaType>

// The records that manual-balancing signals carry.
Q_DECLARE_METATYPE(manual_balancing::Settings)
Q_DECLARE_METATYPE(manual_balancing::SettingsId)
Q_DECLARE_METATYPE(manual_balancing::CycleResults)
Q_DECLARE_METATYPE(manual_balancing::storage::StorageListId)
Q_DECLARE_METATYPE(manual_balancing::storage::StorageListMetaData)
Q_DECLARE_METATYPE(manual_balancing::storage::ScrewList)
Q_DECLARE_METATYPE(manual_balancing::TestUnbalanceDeltaList)
Q_DECLARE_METATYPE(manual_balancing::WeightPositionsFromLastCycle)
Q_DECLARE_METATYPE(manual_balancing::ManualBalancingState)
Q_DECLARE_METATYPE(manual_balancing::ManualBalancingStateEvent)
Q_DECLARE_METATYPE(manual_balancing::WeightPositions)
Q_DECLARE_METATYPE(manual_balancing::WeightPosition)
Q_DECLARE_METATYPE(manual_balancing::CompensationResults)
Q_DECLARE_METATYPE(manual_balancing::ManualBalancingStatus)
Q_DECLARE_METATYPE(manual_balancing::balancing::RotationSpeed)
Q_DECLARE_METATYPE(manual_balancing::balancing::Unbalance)
Q_DECLARE_METATYPE(manual_balancing::balancing::XYValues)

namespace quorix::Application {

// Registers the types above, the measurement types also under their manual_balancing:: spelling;
// true when every registration has an id.
inline bool registerManualBalancingMetaTypes() {
    // Every registration runs while the array is initialized, before any id is checked. The three
    // measurement types are registered under an extra manual_balancing:: name, so signatures
    // spelled that way resolve to the same type.
    const int ids[] = {
        qRegisterMetaType<manual_balancing::Settings>(),
        qRegisterMetaType<manual_balancing::SettingsId>(),
        qRegisterMetaType<manual_balancing::CycleResults>(),
        qRegisterMetaType<manual_balancing::storage::StorageListId>(),
        qRegisterMetaType<manual_balancing::storage::StorageListMetaData>(),
        qRegisterMetaType<manual_balancing::storage::ScrewList>(),
        qRegisterMetaType<manual_balancing::TestUnbalanceDeltaList>(),
        qRegisterMetaType<manual_balancing::WeightPositionsFromLastCycle>(),
        qRegisterMetaType<manual_balancing::ManualBalancingState>(),
        qRegisterMetaType<manual_balancing::ManualBalancingStateEvent>(),
        qRegisterMetaType<manual_balancing::WeightPositions>(),
        qRegisterMetaType<manual_balancing::WeightPosition>(),
        qRegisterMetaType<manual_balancing::CompensationResults>(),
        qRegisterMetaType<manual_balancing::ManualBalancingStatus>(),
        qRegisterMetaType<manual_balancing::balancing::RotationSpeed>("manual_balancing::RotationSpeed"),
        qRegisterMetaType<manual_balancing::balancing::Unbalance>("manual_balancing::Unbalance"),
        qRegisterMetaType<manual_balancing::balancing::XYValues>("manual_balancing::XYValues"),
    };
    // An id below 1 marks a failed registration. The loop returns false at the first one, but all
    // registrations have run by then anyway.
    for (int id : ids) {
        if (id < 1)
            return false;
    }
    return true;
}

} // namespace quorix::Application

#endif
