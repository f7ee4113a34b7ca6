#ifndef QX5200PROTOCOL_MESSAGES_COMMON_COPYPARENT_H
#define QX5200PROTOCOL_MESSAGES_COMMON_COPYPARENT_H

#include "logtap/QtAssert.h"

#include <QObject>

namespace quorix::QX5200Protocol {

// The parent of a wrapper's copy: the original's. Wrappers are copied as values, without a parent; a
// copy of a parented one becomes a child of that parent as well, which the assertion reports.
inline QObject* copyParent(const QObject& other) {
    QX_ASSERT_X(!other.parent(), "wrapper copy", "a wrapper with a parent is copied");
    return other.parent();
}

} // namespace quorix::QX5200Protocol

#endif
