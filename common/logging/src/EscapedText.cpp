#include "logtap/EscapedText.h"

#include <QString>
#include <QStringView>

namespace quorix::format {

namespace {

bool needsEscape(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString escapeControlCharacters(QStringView text) {
    qsizetype first = 0;
    while (first < text.size() && !needsEscape(text[first].unicode()))
        ++first;
    // If nothing needs escaping, a plain copy is returned without building a new string.
    if (first == text.size())
        return text.toString();
    QString escaped;
    // Reserves a little extra room because each escape grows the text by 3 or 5 units.
    escaped.reserve(text.size() + 8);
    escaped += text.left(first);
    for (const QChar character : text.mid(first)) {
        const char16_t c = character.unicode();
        if (!needsEscape(c))
            escaped += character;
        else if (c <= 0xFF)
            escaped += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else
            escaped += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return escaped;
}

} // namespace quorix::format
