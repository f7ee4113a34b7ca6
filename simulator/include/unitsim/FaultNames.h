#ifndef UNITSIM_FAULTNAMES_H
#define UNITSIM_FAULTNAMES_H

#include <QString>
#include <QStringList>

#include <cstddef>

namespace quorix::Simulator {

// A named fault bit; each kind of fault keeps a table of them.
template <class Fault>
struct FaultName {
    Fault fault;
    const char* name;
};

template <class Fault, size_t N>
QStringList faultNamesOf(const FaultName<Fault> (&table)[N]) {
    QStringList names;
    for (const FaultName<Fault>& entry : table)
        names.append(QLatin1String(entry.name));
    return names;
}

// False (and fault unchanged) for a name the table lacks.
template <class Fault, size_t N>
bool faultFromName(const FaultName<Fault> (&table)[N], const QString& name, Fault* fault) {
    for (const FaultName<Fault>& entry : table) {
        if (name == QLatin1String(entry.name)) {
            *fault = entry.fault;
            return true;
        }
    }
    return false;
}

// The names of the set bits, comma-separated; "none" without any.
template <class Fault, size_t N>
QString faultsToString(const FaultName<Fault> (&table)[N], unsigned faults) {
    QStringList names;
    for (const FaultName<Fault>& entry : table) {
        if ((faults & unsigned(entry.fault)) != 0)
            names.append(QLatin1String(entry.name));
    }
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(','));
}

} // namespace quorix::Simulator

#endif
