/*
 * Builds and checks the MQTT topic names of one plant. configure() validates a prefix, a plant and
 * a bridge id. Only on success does it store the plant root and bridge id that every topic method
 * appends to; a failure keeps the stored values and sets the error string instead. unitId() turns
 * a MAC address into the unit level of a topic. writeUnitTopic() and writeMonitoringTopic() fill a
 * buffer the caller owns, so one buffer can serve for every message.
 */
#include "bridge/TopicScheme.h"

#include <initializer_list>
#include <utility>

namespace quorix::Bridge {

namespace {

// A MAC address has six bytes, so a unit id is twelve hex digits.
constexpr int MAC_BYTES = 6;

// Only ASCII letters, digits, '.', '_' and '-' pass, so '/' and the MQTT wildcards can never enter
// a single topic level.
bool isIdCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'_' || c == u'-';
}

const char* unitTopicName(TopicScheme::UnitTopic topic) {
    switch (topic) {
    case TopicScheme::UnitTopic::State:
        return "/state";
    case TopicScheme::UnitTopic::Values:
        return "/values";
    case TopicScheme::UnitTopic::Events:
        return "/events";
    case TopicScheme::UnitTopic::Command:
        return "/command";
    case TopicScheme::UnitTopic::Reply:
        return "/reply";
    }
    return "";
}

} // namespace

bool TopicScheme::configure(const QString& prefix, const QString& plant, const QString& bridgeId) {
    if (!isValidPrefix(prefix)) {
        m_errorString =
            QStringLiteral("invalid topic prefix \"%1\": levels of characters other than + and #, "
                           "separated by /")
                .arg(prefix);
        return false;
    }
    // Checks the plant first, then the bridge id, and reports only the first one that fails, named
    // by the label in its pair.
    for (const auto& [what, id] : {std::pair{"plant", &plant}, std::pair{"bridge id", &bridgeId}}) {
        if (!isValidId(*id)) {
            m_errorString = QStringLiteral("invalid %1 \"%2\": 1 to %3 of A-Z, a-z, 0-9, '.', '_' and '-'")
                                .arg(QLatin1String(what), *id)
                                .arg(MAX_ID_LENGTH);
            return false;
        }
    }
    // The plant has passed isValidId, so its Latin-1 bytes are plain ASCII; the prefix may hold
    // other characters and is encoded as UTF-8. Prefix "quorix/v1" and plant "plant" give
    // "quorix/v1/plant".
    m_plantRoot = prefix.toUtf8() + '/' + plant.toLatin1();
    m_bridgeId = bridgeId.toLatin1();
    m_errorString.clear();
    return true;
}

bool TopicScheme::isValidId(const QString& id) {
    if (id.isEmpty() || id.size() > MAX_ID_LENGTH)
        return false;
    for (QChar c : id) {
        if (!isIdCharacter(c))
            return false;
    }
    return true;
}

bool TopicScheme::isValidPrefix(const QString& prefix) {
    if (prefix.isEmpty() || prefix.size() > MAX_PREFIX_LENGTH)
        return false;
    // levelLength counts the characters since the last '/'. A '/' with none before it marks an
    // empty level, so "/a" and "a//b" fail, and the final check rejects a trailing '/' as in "a/".
    qsizetype levelLength = 0;
    for (QChar c : prefix) {
        // Wildcards, control characters, DEL and UTF-16 surrogates are refused, so characters
        // outside the Basic Multilingual Plane fail too; any other character may appear inside a
        // level.
        if (c == u'+' || c == u'#' || c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate())
            return false;
        if (c == u'/') {
            if (levelLength == 0)
                return false;
            levelLength = 0;
        } else {
            ++levelLength;
        }
    }
    return levelLength > 0;
}

// ':' and '-' are skipped wherever they appear, so "00:1A:2B:3C:4D:5E" and "001A2B3C4D5E" both
// give "001a2b3c4d5e". A non-hex character, a thirteenth digit or fewer than twelve digits gives
// an empty array.
QByteArray TopicScheme::unitId(const QString& macAddress) {
    QByteArray id;
    id.reserve(2 * MAC_BYTES);
    for (QChar c : macAddress) {
        if (c == u':' || c == u'-')
            continue;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex || id.size() == 2 * MAC_BYTES)
            return {};
        id.append(char(c.toLower().unicode()));
    }
    return id.size() == 2 * MAC_BYTES ? id : QByteArray();
}

QByteArray TopicScheme::bridgeStatusTopic() const {
    return m_plantRoot + "/bridge/" + m_bridgeId + "/status";
}

QByteArray TopicScheme::unitTopic(const QByteArray& unitId, UnitTopic topic) const {
    QByteArray into;
    return writeUnitTopic(into, unitId, topic);
}

QByteArray TopicScheme::monitoringTopic(const QByteArray& unitId, int module) const {
    QByteArray into;
    return writeMonitoringTopic(into, unitId, module);
}

// Clears into, then appends the plant root, '/', the unit id and the topic's suffix, for example
// "quorix/v1/plant/001a2b3c4d5e/state". The reference returned is into itself.
const QByteArray& TopicScheme::writeUnitTopic(QByteArray& into, const QByteArray& unitId,
                                              UnitTopic topic) const {
    into.resize(0);
    return into.append(m_plantRoot).append('/').append(unitId).append(unitTopicName(topic));
}

// module is written as given, so callers pass the 1-based number: 1 gives ".../monitoring/1".
const QByteArray& TopicScheme::writeMonitoringTopic(QByteArray& into, const QByteArray& unitId,
                                                    int module) const {
    into.resize(0);
    return into.append(m_plantRoot)
        .append('/')
        .append(unitId)
        .append("/monitoring/")
        .append(QByteArray::number(module));
}

// The single-level wildcard matches exactly one level, so this covers the command topic of every
// unit directly under the plant root and nothing deeper.
QByteArray TopicScheme::commandFilter() const {
    return m_plantRoot + "/+/command";
}

} // namespace quorix::Bridge
