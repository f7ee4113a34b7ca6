/*
 * Turns discovery answers into units, and a UNIT text into one unit. resolve() first tries a
 * directed device-info refresh for a dotted IPv4 address. It falls back to a broadcast search when
 * the updater reports notFound; any other text goes straight to the search. Search answers reach
 * onSearchResult(), which merges them per MAC address. It then either hands them to match() while
 * resolving, or emits searchFinished() for a plain search().
 */
#include "UnitResolver.h"

#include "scanlet/DeviceInfoUpdater.h"
#include "scanlet/qx5200/QX5200NetFinder.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace quorix::Cli {

using Scanlet::DeviceInfo;
using Scanlet::DeviceInfoPtr;
using Scanlet::DeviceInfoPtrList;

UnitResolver::UnitResolver(QObject* parent)
    : QObject(parent) {
    // Connected once here, so the answers to both search() and searchForUnit() pass through
    // onSearchResult().
    connect(m_chain.finder(), &Scanlet::QX5200NetFinder::searchResultReceived, this,
            &UnitResolver::onSearchResult);
}

UnitResolver::~UnitResolver() {
    m_chain.done();
}

bool UnitResolver::init() {
    return m_chain.init();
}

void UnitResolver::search(int timeoutMs) {
    m_searching = true;
    m_chain.finder()->sendSearchRequest(quint32(timeoutMs));
}

void UnitResolver::resolve(const QString& unit, int timeoutMs) {
    m_unit = unit;
    m_timeoutMs = timeoutMs;
    m_resolving = true;
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    const QHostAddress address(unit);
    if (!dotted.match(unit).hasMatch() || address.protocol() != QAbstractSocket::IPv4Protocol) {
        searchForUnit();
        return;
    }
    m_updater = new Scanlet::DeviceInfoUpdater(m_chain.finder(), this);
    connect(m_updater, &Scanlet::DeviceInfoUpdater::deviceInfoUpdated, this,
            [this](const DeviceInfoPtr& info) { Q_EMIT resolved(info); });
    // The fallback search keeps the same UNIT text, so match() still tries the address tier first.
    connect(m_updater, &Scanlet::DeviceInfoUpdater::notFound, this, &UnitResolver::searchForUnit);
    auto info = DeviceInfoPtr::create();
    info->setDeviceIP(address);
    m_updater->updateDeviceInfo(info);
}

void UnitResolver::searchForUnit() {
    search(m_timeoutMs);
}

void UnitResolver::onSearchResult(const DeviceInfoPtrList& records) {
    // Answers that come while no request is open are dropped; clearing the flag lets only the
    // first result of each request through.
    if (!m_searching)
        return;
    m_searching = false;
    const DeviceInfoPtrList units = mergedByUnit(records);
    if (m_resolving)
        match(units);
    else
        Q_EMIT searchFinished(units);
}

void UnitResolver::match(const DeviceInfoPtrList& units) {
    // Both are empty or null when m_unit is no MAC or no address, which switches those tiers off.
    const QString mac = normalisedMac(m_unit);
    const QHostAddress address(m_unit);
    using Test = std::function<bool(const DeviceInfo&)>;
    // The tiers run in order, and the first tier with any match decides: one match resolves,
    // several fail as ambiguous, and none moves on. For example, "sim1" against units named "SIM1"
    // and "Sim1" matches nothing exactly, then both ignoring case, and fails as ambiguous.
    const std::initializer_list<Test> tiers{
        [&](const DeviceInfo& unit) { return !address.isNull() && unit.getDeviceIP() == address; },
        [&](const DeviceInfo& unit) { return !mac.isEmpty() && normalisedMac(unit.getMacAddress()) == mac; },
        [&](const DeviceInfo& unit) { return unit.getSerialNumber() == m_unit; },
        [&](const DeviceInfo& unit) { return unit.getDeviceName() == m_unit; },
        [&](const DeviceInfo& unit) {
            return unit.getDeviceName().compare(m_unit, Qt::CaseInsensitive) == 0;
        },
    };
    for (const Test& test : tiers) {
        DeviceInfoPtrList matches;
        for (const DeviceInfoPtr& unit : units) {
            if (test(*unit))
                matches << unit;
        }
        if (matches.size() == 1) {
            Q_EMIT resolved(matches.constFirst());
            return;
        }
        if (matches.size() > 1) {
            QStringList candidates;
            for (const DeviceInfoPtr& unit : std::as_const(matches))
                candidates << QStringLiteral("%1 %2 %3")
                                  .arg(unit->getDeviceName(), unit->getDeviceIP().toString(),
                                       unit->getMacAddress());
            Q_EMIT failed(3, QStringLiteral("unit \"%1\" is ambiguous: %2")
                                 .arg(m_unit, candidates.join(QLatin1String(", "))));
            return;
        }
    }
    // Reached only when no tier matched any unit.
    Q_EMIT failed(3, QStringLiteral("no unit \"%1\" found within %2 ms").arg(m_unit).arg(m_timeoutMs));
}

DeviceInfoPtrList UnitResolver::mergedByUnit(const DeviceInfoPtrList& records) {
    DeviceInfoPtrList units;
    QHash<QString, DeviceInfoPtr> byMac;
    for (const DeviceInfoPtr& record : records) {
        const QString mac = normalisedMac(record->getMacAddress());
        const auto known = byMac.constFind(mac);
        // A record without a valid MAC address is never merged and stays a unit of its own; a
        // later record with a known MAC gives its search paths to the first record and is dropped.
        if (!mac.isEmpty() && known != byMac.cend()) {
            for (const Scanlet::SearchResponseInfo& path : record->getSearchResponseInfos())
                (*known)->appendSearchResponseInfo(path);
            continue;
        }
        units << record;
        if (!mac.isEmpty())
            byMac.insert(mac, record);
    }
    std::sort(units.begin(), units.end(), [](const DeviceInfoPtr& left, const DeviceInfoPtr& right) {
        return left->getDeviceIP().toIPv4Address() < right->getDeviceIP().toIPv4Address();
    });
    return units;
}

QString UnitResolver::normalisedMac(const QString& text) {
    // Six two-digit hex groups, each separator matched on its own, so mixed ":" and "-" pass;
    // "AA-bb:CC-dd:EE-ff" becomes "aa:bb:cc:dd:ee:ff".
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}([:-][0-9A-Fa-f]{2}){5}$"));
    if (!mac.match(text).hasMatch())
        return {};
    QString normalised = text.toLower();
    normalised.replace(QLatin1Char('-'), QLatin1Char(':'));
    return normalised;
}

} // namespace quorix::Cli
