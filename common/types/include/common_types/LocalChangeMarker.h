#ifndef COMMON_TYPES_LOCALCHANGEMARKER_H
#define COMMON_TYPES_LOCALCHANGEMARKER_H

namespace common_types {

// An edit marker of a record on the PC's side: copied with the record, never sent and never compared.
class LocalChangeMarker {
public:
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

private:
    bool m_changed = false;
};

} // namespace common_types

#endif
