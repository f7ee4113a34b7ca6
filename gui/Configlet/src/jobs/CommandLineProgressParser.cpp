#include "configlet/jobs/CommandLineProgressParser.h"

#include <QRegularExpression>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

const log4cxx::LoggerPtr& logger() {
    static const log4cxx::LoggerPtr instance =
        log4cxx::Logger::getLogger("quorix.Configlet.RemoteTaskRunner");
    return instance;
}

// [0-9], not \d: a step number is ASCII.
const QRegularExpression& stepExpression() {
    static const QRegularExpression expression(QStringLiteral("^Step ([0-9]+) of ([0-9]+): (.*)"));
    return expression;
}

} // namespace

CommandLineProgressParser::CommandLineProgressParser(QObject* parent)
    : QObject(parent) {}

QByteArray CommandLineProgressParser::pendingOutput() const {
    return m_pending;
}

void CommandLineProgressParser::addOutput(const QByteArray& output) {
    Q_EMIT outputReceived(output);
    m_pending.append(output);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n', start);
        if (end >= 0 && end - start < maxLineLength) {
            parseLine(m_pending.mid(start, end + 1 - start));
            start = end + 1;
        } else if (m_pending.size() - start > maxLineLength) {
            if (m_longLines.admit(logger(), Level::getWarn()))
                Log4CxxPrintWrapper::print(logger(), Level::getWarn(),
                                           "output line longer than %d bytes split", maxLineLength);
            parseLine(m_pending.mid(start, maxLineLength));
            start += maxLineLength;
        } else {
            break;
        }
    }
    m_pending.remove(0, start);
}

void CommandLineProgressParser::reset() {
    m_pending.clear();
}

void CommandLineProgressParser::parseLine(const QByteArray& bytes) {
    const QString line = QString::fromUtf8(bytes);
    Q_EMIT lineParsed(line);
    const QRegularExpressionMatch match = stepExpression().match(line);
    if (!match.hasMatch() || match.lastCapturedIndex() != 3)
        return;
    bool currentOk = false;
    bool totalOk = false;
    const int current = match.capturedView(1).toInt(&currentOk);
    const int total = match.capturedView(2).toInt(&totalOk);
    if (currentOk && totalOk)
        Q_EMIT stepProgressParsed(current, total, match.captured(3).trimmed());
}

} // namespace quorix::Configlet
