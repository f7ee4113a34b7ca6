#include "ProcessUsage.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

ProcessUsage ProcessUsage::of(qint64 processId) {
    const QByteArray directory = processId > 0 ? "/proc/" + QByteArray::number(processId) : "/proc/self";
    ProcessUsage usage;
    QFile stat(QString::fromLatin1(directory + "/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return usage;
    // the fields after the command name, which is in parentheses and may hold blanks
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int USER_TIME = 11;      // field 14 of stat
    constexpr int SYSTEM_TIME = 12;    // field 15
    constexpr int RESIDENT_PAGES = 21; // field 24
    if (fields.size() <= RESIDENT_PAGES)
        return usage;
    const double ticksPerSecond = double(::sysconf(_SC_CLK_TCK));
    usage.cpuSeconds =
        double(fields.at(USER_TIME).toLongLong() + fields.at(SYSTEM_TIME).toLongLong()) / ticksPerSecond;
    usage.residentBytes = fields.at(RESIDENT_PAGES).toLongLong() * ::sysconf(_SC_PAGESIZE);
    QFile status(QString::fromLatin1(directory + "/status"));
    if (!status.open(QIODevice::ReadOnly))
        return usage;
    // "RssAnon:    1234 kB": the private part, without the mapped files (code of the libraries)
    for (const QByteArray& statusLine : status.readAll().split('\n')) {
        if (statusLine.startsWith("RssAnon:")) {
            usage.anonymousBytes = statusLine.mid(8).trimmed().split(' ').value(0).toLongLong() * 1024;
            break;
        }
    }
    return usage;
}
