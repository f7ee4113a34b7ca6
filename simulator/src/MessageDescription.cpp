/*
 * Formats protocol headers, network endpoints and raw bytes into short Latin-1 texts for log
 * lines; each function keeps no state.
 */
#include "unitsim/MessageDescription.h"

#include "communication/MessageHeader.h"

namespace quorix::Simulator {

QByteArray describeMessage(const communication::MessageHeader& header) {
    // Gives the base and sub type names, the subtype as four zero-padded hex digits, and the
    // transaction id, for example "<base> <sub> (0x00a3, transaction 7)".
    return QStringLiteral("%1 %2 (%3, transaction %4)")
        .arg(QLatin1String(header.getMessageBaseTypeAsString()),
             QLatin1String(header.getMessageSubTypeAsString()))
        .arg(QStringLiteral("0x%1").arg(header.getMessageSubType(), 4, 16, QLatin1Char('0')))
        .arg(header.getTransactionID())
        .toLatin1();
}

QByteArray describeEndpoint(const QHostAddress& address, quint16 port) {
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port).toLatin1();
}

QByteArray describeText(const QByteArray& bytes) {
    constexpr qsizetype MAX_SHOWN = 64;
    // Quotes at most 64 bytes, escaping quotes, backslashes and line controls. Longer input gets
    // "..." after the closing quote.
    QByteArray text = "\"";
    for (const char c : bytes.left(MAX_SHOWN)) {
        switch (c) {
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        case '"':
        case '\\':
            text += '\\';
            text += c;
            break;
        default:
            // Bytes outside printable ASCII become two hex digits, so 0x07 shows as \x07; the
            // quint8 cast keeps bytes above 0x7F from printing as negative numbers where char is
            // signed.
            if (c >= 0x20 && c < 0x7F)
                text += c;
            else
                text += "\\x" + QByteArray::number(quint8(c), 16).rightJustified(2, '0');
        }
    }
    text += '"';
    if (bytes.size() > MAX_SHOWN)
        text += "...";
    return text;
}

} // namespace quorix::Simulator
