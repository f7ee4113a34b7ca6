/*
 * Builds against one piece of each installed library and exercises it. It checks a record defined
 * from its own field table, serializes an alive message and round-trips a version string. It also
 * counts parsed progress steps and builds bridge topics. If any result differs from what is
 * expected, it prints a failure and returns 1. Otherwise it logs through the log4cxx print wrapper
 * and prints success.
 */
#include <application/application_export.h>
#include <bridge/TopicScheme.h>
#include <common_types/RecordFields.h>
#include <common_types/RecordLogger.h>
#include <communication/RecordCodec.h>
#include <communication/general/AliveMessage.h>
#include <configlet/jobs/CommandLineProgressParser.h>
#include <logtap/Log4CxxPrintWrapper.h>
#include <scanlet/SemanticVersion.h>

#include <QX5200Protocol/QX5200Protocol.h>

#include <cstdio>

// A record of the consumer's own, made with the codec's field tables.
#define CHECK_RECORD_FIELDS(F)                                                                               \
    F(NUMBER, uint16_t, port, Port, 1, 65535, 42001)                                                         \
    F(TEXT, name, Name, 0, 16)

class CheckRecord {
    // The field list macro is expanded here to produce the record's members and accessors.
    QX_RECORD(CheckRecord, CHECK_RECORD_FIELDS)
};

// The log category string given here is what CheckRecord::log writes under.
QX_RECORD_DEFINE_LOG(CheckRecord, "quorix.installcheck.CheckRecord")

int main() {
    CheckRecord record;
    record.setName("ok");
    record.log();
    communication::general::AliveMessage alive;
    alive.setupCommonHeader(0, communication::REQUEST, 0, 0);
    quorix::QX5200Protocol::QX5200Protocol protocol;
    const QByteArray bytes = protocol.serializeMessage(alive);
    const quorix::Scanlet::SemanticVersion version(QStringLiteral("6.1.0"));
    quorix::Configlet::CommandLineProgressParser parser;
    int steps = 0;
    // Counts each stepProgressParsed emission. The single line fed below must produce exactly one.
    QObject::connect(&parser, &quorix::Configlet::CommandLineProgressParser::stepProgressParsed,
                     [&steps](int, int, const QString&) { ++steps; });
    // One line in "Step N of M" form, ended with a newline, so steps should end at 1.
    parser.addOutput("Step 1 of 2: Unpacking\n");
    quorix::Bridge::TopicScheme topics;
    const bool topicsValid =
        topics.configure(QStringLiteral("quorix/v1"), QStringLiteral("plant"), QStringLiteral("pc"));
    // Every expected value follows from the inputs above. The version must read back "6.1.0". The
    // prefix "quorix/v1", the name "plant" and the id "pc" must give
    // "quorix/v1/plant/bridge/pc/status".
    if (!record.isValid() || bytes.isEmpty() || version.toString() != QStringLiteral("6.1.0") || steps != 1 ||
        !topicsValid || topics.bridgeStatusTopic() != "quorix/v1/plant/bridge/pc/status") {
        std::puts("install check failed");
        return 1;
    }
    // Reached only when every check passes. It writes "ok" at debug level to the root logger.
    log4cxx::Log4CxxPrintWrapper::print(log4cxx::Logger::getRootLogger(), log4cxx::Level::getDebug(), "%s",
                                        "ok");
    std::puts("install check ok");
    return 0;
}
