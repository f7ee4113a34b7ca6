#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_STATUSITEM_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_STATUSITEM_H

#include "QX5200Protocol/messages/Balancing/CStatus.h"
#include "QX5200Protocol/messages/common/Plane.h"
#include "application/application_export.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// One status key described for display: its group, its plane and what it means.
class APPLICATION_EXPORT StatusItem : public QObject {
    Q_OBJECT

public:
    enum Group : int {
        GROUP_NONE = 0,
        GROUP_UNBALANCE = 1,
        GROUP_ROTATION_SPEED = 2,
        GROUP_BALANCING_HEAD = 3,
        GROUP_BALANCING = 4
    };
    Q_ENUM(Group)

    explicit StatusItem(QObject* parent = nullptr);

    // A new item without parent, owned by the caller.
    static StatusItem* createFromKeyIndex(CStatus::KeyIndex key);

    CStatus::KeyIndex keyIndex = CStatus::UNBALANCE__PLANE1__SENSOR_FAILURE;
    QString keyText;
    Group group = GROUP_NONE;
    QString groupText;
    quorix::Application::Plane plane;
    QString planeText;
    QString descriptionText;
};

} // namespace common_messages::balancing

#endif
