/*
 * Routes Qt messages to the log4cxx logger "Qt". installQtMessageHandler registers
 * forwardQtMessage, which maps each message type to a level. When Qt supplies a source file, it
 * logs the text with file and line; otherwise it logs the text verbatim.
 */
#include "logtap/QtMessageBridge.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QString>
#include <QtGlobal>

namespace log4cxx {

namespace {

LevelPtr levelOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return Level::getDebug();
    case QtInfoMsg:
        return Level::getInfo();
    case QtWarningMsg:
        return Level::getWarn();
    case QtCriticalMsg:
        return Level::getError();
    case QtFatalMsg:
        return Level::getFatal();
    }
    // Any type not handled by the switch is logged at WARN.
    return Level::getWarn();
}

void forwardQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    static const LoggerPtr logger = Logger::getLogger("Qt");
    // The located print returns the message it was given, and it is deleted here.
    if (context.file != nullptr)
        delete Log4CxxPrintWrapper::print(logger, levelOf(type), context.file, context.line,
                                          quorix::format::FormattedString::fromFormatting(text));
    else
        Log4CxxPrintWrapper::print(logger, levelOf(type), text);
}

} // namespace

void installQtMessageHandler() {
    qInstallMessageHandler(&forwardQtMessage);
}

} // namespace log4cxx
