#ifndef MANUALBALANCING_SETTINGS_LISTIDTABLE_H
#define MANUALBALANCING_SETTINGS_LISTIDTABLE_H

#include "application/application_export.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace manual_balancing {

// The stored lists a compensation part may refer to (list id, name), the id it uses and that id's
// position in the table. The table is never empty: an empty one is replaced by (1, "default").
class APPLICATION_EXPORT ListIdTable {
public:
    using Entries = QVector<QPair<int, QString>>;

    ListIdTable();

    const Entries& entries() const { return m_entries; }
    int id() const { return m_id; }
    int index() const { return m_index; }
    QStringList names() const;

    // Each derives the index from the id afterwards.
    void setEntries(const Entries& entries);
    void setId(int id);
    // Inside the table: the entry's id; outside: id 1, and the index derived from it.
    void setIndex(int index);
    // The first entry with the id; without one, index 0 and that entry's id.
    void deriveIndexFromId();
    void deriveIdFromIndex() { setIndex(m_index); }

    bool operator==(const ListIdTable& other) const;
    bool operator!=(const ListIdTable& other) const { return !(*this == other); }

private:
    Entries m_entries;
    int m_id = 1;
    int m_index = 0;
};

} // namespace manual_balancing

#endif
