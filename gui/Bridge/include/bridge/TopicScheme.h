#ifndef BRIDGE_TOPICSCHEME_H
#define BRIDGE_TOPICSCHEME_H

#include "bridge/bridge_export.h"

#include <QByteArray>
#include <QString>

namespace quorix::Bridge {

// The bridge's topic tree: "<prefix>/<plant>/bridge/<bridge>/status" and "<prefix>/<plant>/<unit>/...",
// where the plant and bridge ids are 1 to 64 of [A-Za-z0-9._-] and a unit is its MAC address in
// lower-case hex without separators.
class BRIDGE_EXPORT TopicScheme {
public:
    static constexpr int MAX_ID_LENGTH = 64;
    static constexpr int MAX_PREFIX_LENGTH = 256;

    // The topics below a unit.
    enum class UnitTopic { State, Values, Events, Command, Reply };

    // Sets the ids; false (and errorString()) when one is not valid, leaving the scheme as it was.
    bool configure(const QString& prefix, const QString& plant, const QString& bridgeId);
    QString errorString() const { return m_errorString; }

    static bool isValidId(const QString& id);
    // One or more levels separated by '/', each non-empty and without the wildcards '+' and '#'.
    static bool isValidPrefix(const QString& prefix);
    // The unit's id from its MAC address as "00:1a:2B-..." or "001A2B..."; empty when it is not six
    // bytes of hex.
    static QByteArray unitId(const QString& macAddress);

    QByteArray bridgeStatusTopic() const;
    QByteArray unitTopic(const QByteArray& unitId, UnitTopic topic) const;
    // "<prefix>/<plant>/<unit>/monitoring/<module>", module 1 or 2.
    QByteArray monitoringTopic(const QByteArray& unitId, int module) const;
    // The same into a buffer that keeps its capacity, for topics made per message.
    const QByteArray& writeUnitTopic(QByteArray& into, const QByteArray& unitId, UnitTopic topic) const;
    const QByteArray& writeMonitoringTopic(QByteArray& into, const QByteArray& unitId, int module) const;
    // The filter matching every unit's command topic.
    QByteArray commandFilter() const;

private:
    QByteArray m_plantRoot;
    QByteArray m_bridgeId;
    QString m_errorString;
};

} // namespace quorix::Bridge

#endif
