/*
 * Builds a display description of a status key from its name alone. The key text is split on "__":
 * the first part gives the group, an optional part starting with "PLANE" gives the plane, and what
 * is left becomes the description. The parts are lower-cased with underscores turned into spaces.
 */
#include "QX5200Protocol/messages/Balancing/StatusItem.h"

#include <QStringList>

namespace common_messages::balancing {

namespace {

// For example "ROTATION_SPEED" becomes "rotation speed".
QString readable(const QString& part) {
    return part.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Compares readable text, so the group part must be passed through readable first; any other text
// gives GROUP_NONE.
StatusItem::Group groupOf(const QString& text) {
    if (text == QLatin1String("unbalance"))
        return StatusItem::GROUP_UNBALANCE;
    if (text == QLatin1String("rotation speed"))
        return StatusItem::GROUP_ROTATION_SPEED;
    if (text == QLatin1String("balancing head"))
        return StatusItem::GROUP_BALANCING_HEAD;
    if (text == QLatin1String("balancing"))
        return StatusItem::GROUP_BALANCING;
    return StatusItem::GROUP_NONE;
}

} // namespace

StatusItem::StatusItem(QObject* parent)
    : QObject(parent) {}

StatusItem* StatusItem::createFromKeyIndex(CStatus::KeyIndex key) {
    auto* item = new StatusItem;
    item->keyIndex = key;
    item->keyText = CStatus::keyIndexToString(key);
    // A text such as "UNBALANCE__PLANE1__SENSOR_FAILURE" gives group "unbalance", plane "plane1"
    // and description "sensor failure"; SkipEmptyParts drops empty pieces between extra
    // separators.
    QStringList parts = item->keyText.split(QStringLiteral("__"), Qt::SkipEmptyParts);
    if (!parts.isEmpty()) {
        item->groupText = readable(parts.takeFirst());
        item->group = groupOf(item->groupText);
    }
    // Keys without a plane part keep the default plane and an empty planeText.
    if (!parts.isEmpty() && parts.first().startsWith(QLatin1String("PLANE"))) {
        item->planeText = parts.takeFirst().toLower();
        item->plane = quorix::Application::Plane::fromString(item->planeText);
    }
    // Remaining parts are joined with spaces; with none left the description is empty.
    item->descriptionText = readable(parts.join(QLatin1Char(' ')));
    return item;
}

} // namespace common_messages::balancing
