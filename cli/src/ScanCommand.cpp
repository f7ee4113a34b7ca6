/*
 * Implements the scan subcommand. start rejects positional arguments, creates a UnitResolver owned
 * by the command and runs one search with the global timeout. When the resolver reports the search
 * finished, print writes each found unit once, as a JSON array or as a table with optional wide
 * columns, and finishes with success. stop deletes the resolver, which also drops its connection
 * to print.
 */
#include "ScanCommand.h"

#include "Output.h"
#include "UnitResolver.h"

#include "logtap/EscapedText.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorix::Cli {

using Scanlet::DeviceInfo;
using Scanlet::DeviceInfoPtr;
using Scanlet::DeviceInfoPtrList;

QString ScanCommand::summary() const {
    return QStringLiteral("List the units on the local networks");
}

QString ScanCommand::description() const {
    return QStringLiteral(
        "Searches once (--timeout, default 2000 ms) and prints one row per unit, sorted by IP address: "
        "name,\n"
        "IP, MAC, serial number, type, bundle version and module address; --wide adds the article number,\n"
        "the PROFIBUS address, the addressing (static or dhcp) and the local interfaces the unit answered "
        "on.\n"
        "A unit answering on several networks is one row. With --json: an array of objects with name, ip,\n"
        "prefixLength, mac, serialNumber, articleNumber, typeLabel, bundleVersion, moduleAddress,\n"
        "profibusAddress, addressing, family and foundVia (interface, localAddress, prefixLength).\n"
        "No unit is no error: an empty table (and a note on stderr) or [].");
}

QStringList ScanCommand::examples() const {
    return {QStringLiteral("quorix scan"), QStringLiteral("quorix scan --wide --timeout 5000"),
            QStringLiteral("quorix scan --json | jq -r '.[].ip'")};
}

QList<QCommandLineOption> ScanCommand::options() const {
    return {QCommandLineOption(QStringLiteral("wide"), QStringLiteral("Add the columns ARTICLE, PROFIBUS, "
                                                                      "ADDRESSING and VIA."))};
}

void ScanCommand::start(const QStringList& positional, const QCommandLineParser& parser) {
    // scan takes no positional arguments; an extra one ends start before any search.
    if (!expectArguments(positional, {}))
        return;
    m_wide = parser.isSet(QStringLiteral("wide"));
    // Parented to the command, and also deleted explicitly in stop.
    m_resolver = new UnitResolver(this);
    if (!m_resolver->init()) {
        // Without a working discovery there is nothing to search, so the run fails as not possible
        // before any search starts.
        fail(NotPossible, QStringLiteral("cannot search"), QStringLiteral("discovery does not start"));
        return;
    }
    connect(m_resolver, &UnitResolver::searchFinished, this, &ScanCommand::print);
    // The result arrives later through searchFinished, which is connected just before so it cannot
    // be missed.
    m_resolver->search(globalOptions().timeoutMs);
}

void ScanCommand::stop() {
    // exchange leaves the member null, so a second stop deletes nothing.
    delete std::exchange(m_resolver, nullptr);
}

void ScanCommand::print(const DeviceInfoPtrList& units) {
    // Control characters are escaped for the table only; JSON values go out as they came, left to
    // JSON's own escaping.
    const auto text = [](const QString& value) { return format::escapeControlCharacters(value); };
    const auto addressing = [](const DeviceInfo& unit) {
        return unit.isStaticIpAddressAsignment() ? QStringLiteral("static") : QStringLiteral("dhcp");
    };
    if (globalOptions().json) {
        QJsonArray array;
        for (const DeviceInfoPtr& unit : units) {
            QJsonArray via;
            // One foundVia entry per local interface the unit answered on, each with the local
            // address and its prefix length.
            for (const Scanlet::SearchResponseInfo& path : unit->getSearchResponseInfos()) {
                const Scanlet::NetworkAddressInfo local = path.networkAddressInfo();
                via.append(QJsonObject{
                    {QStringLiteral("interface"), local.networkInterface().name()},
                    {QStringLiteral("localAddress"), local.networkAddressEntry().ip().toString()},
                    {QStringLiteral("prefixLength"), local.networkAddressEntry().prefixLength()},
                });
            }
            array.append(QJsonObject{
                {QStringLiteral("name"), unit->getDeviceName()},
                {QStringLiteral("ip"), unit->getDeviceIP().toString()},
                {QStringLiteral("prefixLength"), unit->getNetworkPrefixLength()},
                {QStringLiteral("mac"), unit->getMacAddress()},
                {QStringLiteral("serialNumber"), unit->getSerialNumber()},
                {QStringLiteral("articleNumber"), unit->getArticleNumber()},
                {QStringLiteral("typeLabel"), unit->getTypeLabel()},
                {QStringLiteral("bundleVersion"), unit->getBundleVersionString()},
                {QStringLiteral("moduleAddress"), unit->getDeviceAddress()},
                {QStringLiteral("profibusAddress"), unit->getProfibusAddress()},
                {QStringLiteral("addressing"), addressing(*unit)},
                {QStringLiteral("family"), unit->getDeviceFamily() == DeviceInfo::FamilyQX4200
                                               ? QStringLiteral("QX4200")
                                               : QStringLiteral("QX5200")},
                {QStringLiteral("foundVia"), via},
            });
        }
        // Printed for an empty list too, as [].
        output().json(QJsonDocument(array));
    } else {
        QStringList headers{QStringLiteral("NAME"),   QStringLiteral("IP"),   QStringLiteral("MAC"),
                            QStringLiteral("SERIAL"), QStringLiteral("TYPE"), QStringLiteral("BUNDLE"),
                            QStringLiteral("ADDRESS")};
        // The wide headers follow the seven base ones, in the same order as the cells each row
        // appends below.
        if (m_wide)
            headers << QStringLiteral("ARTICLE") << QStringLiteral("PROFIBUS") << QStringLiteral("ADDRESSING")
                    << QStringLiteral("VIA");
        QList<QStringList> rows;
        for (const DeviceInfoPtr& unit : units) {
            QStringList row{text(unit->getDeviceName()),
                            unit->getDeviceIP().toString(),
                            text(unit->getMacAddress()),
                            text(unit->getSerialNumber()),
                            text(unit->getTypeLabel()),
                            unit->getBundleVersionString(),
                            QString::number(unit->getDeviceAddress())};
            if (m_wide) {
                QStringList via;
                for (const Scanlet::SearchResponseInfo& path : unit->getSearchResponseInfos())
                    via << path.networkAddressInfo().networkInterface().name();
                // VIA joins the interface names with commas, for example eth0,wlan0 for a unit
                // answering on two networks.
                row << text(unit->getArticleNumber()) << QString::number(unit->getProfibusAddress())
                    << addressing(*unit) << via.join(QLatin1Char(','));
            }
            rows << row;
        }
        // An empty list still prints the header row.
        output().table(headers, rows);
        // The note goes to stderr so stdout holds only the table, and --quiet suppresses it. JSON
        // mode gives no note.
        if (units.isEmpty() && !globalOptions().quiet)
            output().notice(QStringLiteral("no units found within %1 ms").arg(globalOptions().timeoutMs));
    }
    // The command succeeds whether or not units were found, whatever the writes returned.
    finish(Success);
}

} // namespace quorix::Cli
