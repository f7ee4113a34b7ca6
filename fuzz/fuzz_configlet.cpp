// The Configlet's parsers of unit output, chosen by the first byte:
// 0: the maintenance program's output, fed to the progress parser in pieces whose size the second byte
//    gives; the lines and the partial rest must give back the input, and the rest stays bounded.
// 1: one line of the host key store.
// 2: a datagram on the configuration port, classified and decoded as a network configuration.
#include "ConfigurationAnswer.h"
#include "configlet/jobs/CommandLineProgressParser.h"
#include "configlet/ssh/HostKeyStore.h"

#include <QObject>

#include <common_types/configlet/IPConfiguration.h>

#include <cstdint>
#include <cstdlib>

using quorix::Configlet::CommandLineProgressParser;
using quorix::Configlet::HostKeyStore;

namespace {

void parseOutput(const uint8_t* data, size_t size) {
    if (size == 0)
        return;
    const size_t pieceSize = size_t(data[0]) * 97 + 1;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    CommandLineProgressParser parser;
    QByteArray lines;
    QObject::connect(&parser, &CommandLineProgressParser::lineParsed,
                     [&lines](const QString& line) { lines.append(line.toUtf8()); });
    QByteArray passed;
    for (qsizetype offset = 0; offset < input.size(); offset += qsizetype(pieceSize)) {
        parser.addOutput(input.mid(offset, qsizetype(pieceSize)));
        if (parser.pendingOutput().size() > CommandLineProgressParser::maxLineLength)
            std::abort();
    }
    // Lines are decoded as UTF-8, so compare only where the input is valid UTF-8.
    if (QString::fromUtf8(input).toUtf8() == input && lines + parser.pendingOutput() != input)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    switch (data[0] % 3) {
    case 0:
        parseOutput(data + 1, size - 1);
        break;
    case 1: {
        HostKeyStore::Entry entry;
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
        if (HostKeyStore::parseLine(line, entry) &&
            (entry.identity.isEmpty() || !entry.fingerprint.startsWith(QLatin1String("SHA256:"))))
            std::abort();
        break;
    }
    case 2: {
        const QByteArray datagram(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
        const quorix::Configlet::ConfigurationAnswer answer =
            quorix::Configlet::ConfigurationAnswer::parse(datagram);
        common_types::configlet::IPConfiguration configuration;
        const bool decoded =
            quorix::Configlet::ConfigurationAnswer::decodeNetworkConfiguration(datagram, configuration);
        if (answer.kind() == quorix::Configlet::ConfigurationAnswer::Kind::TooShort && decoded)
            std::abort();
        break;
    }
    }
    return 0;
}
