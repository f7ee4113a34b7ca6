/*
 * Keeps the entries, the selected id and that id's index in step with each other. setEntries and
 * setId find the index from the id and fall back to the first entry, while setIndex takes the id
 * from the index. An index outside the table falls back to id 1.
 */
#include "manualbalancing/settings/ListIdTable.h"

namespace manual_balancing {

namespace {

const ListIdTable::Entries& defaultEntries() {
    // The constructor and setEntries share this table, so no table is ever stored empty, and
    // deriveIndexFromId can rely on front().
    static const ListIdTable::Entries entries{qMakePair(1, QStringLiteral("default"))};
    return entries;
}

} // namespace

ListIdTable::ListIdTable()
    : m_entries(defaultEntries()) {}

QStringList ListIdTable::names() const {
    QStringList names;
    for (const auto& entry : m_entries)
        names << entry.second;
    return names;
}

void ListIdTable::setEntries(const Entries& entries) {
    // For example, entries {(4,"a"),(7,"b")} with id 7 give index 1, but with id 1 they give index
    // 0 and id 4.
    m_entries = entries.isEmpty() ? defaultEntries() : entries;
    deriveIndexFromId();
}

void ListIdTable::setId(int id) {
    m_id = id;
    deriveIndexFromId();
}

void ListIdTable::setIndex(int index) {
    if (index < 0 || index >= m_entries.size()) {
        setId(1);
        return;
    }
    m_index = index;
    m_id = m_entries.at(index).first;
}

void ListIdTable::deriveIndexFromId() {
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first == m_id) {
            m_index = i;
            return;
        }
    }
    m_index = 0;
    m_id = m_entries.front().first;
}

bool ListIdTable::operator==(const ListIdTable& other) const {
    // The index is compared as well, though the setters keep it derived from the id.
    return m_entries == other.m_entries && m_id == other.m_id && m_index == other.m_index;
}

} // namespace manual_balancing
