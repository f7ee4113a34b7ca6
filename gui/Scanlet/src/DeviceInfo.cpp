/*
 * Keeps one discovered unit's record as a QObject. Each setter stores a value only when it
 * differs, then emits propertyChanged, so listeners see only real changes. The type label and
 * article number are tied through a small static map, and setting either one fills in the other.
 * The record also gathers the search response paths it was heard on, without duplicates. It
 * provides the equality and ordering used to compare and sort records.
 */
#include "scanlet/DeviceInfo.h"

#include "logtap/EscapedText.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <QMetaType>

namespace quorix::Scanlet {

namespace {

// Queued signals name the records by these types.
void registerDeviceInfoMetaTypes() {
    // Q_CONSTRUCTOR_FUNCTION runs this once when the library loads, before any connection is made.
    // Both the short and the namespace-qualified spellings are registered because a signal
    // signature may use either; newDeviceFound, for one, uses the qualified name.
    qRegisterMetaType<DeviceInfoPtr>("DeviceInfoPtr");
    qRegisterMetaType<DeviceInfoPtrList>("DeviceInfoPtrList");
    qRegisterMetaType<DeviceInfoPtr>("quorix::Scanlet::DeviceInfoPtr");
    qRegisterMetaType<DeviceInfoPtrList>("quorix::Scanlet::DeviceInfoPtrList");
}
Q_CONSTRUCTOR_FUNCTION(registerDeviceInfoMetaTypes)

} // namespace

DeviceInfo::DeviceInfo(QObject* parent)
    : QObject(parent) {}

// The copy takes the other record's parent, then takes its fields through operator=.
DeviceInfo::DeviceInfo(const DeviceInfo& other)
    : QObject(other.parent()) {
    *this = other;
}

DeviceInfo& DeviceInfo::operator=(const DeviceInfo& other) {
    if (this == &other)
        return *this;
    // The search response paths are not among the copied fields. An assigned record keeps the
    // paths it already held, and a copy-constructed record starts with none.
    m_deviceName = other.m_deviceName;
    m_deviceAddress = other.m_deviceAddress;
    m_networkAddress = other.m_networkAddress;
    m_uniqueId = other.m_uniqueId;
    m_profibusAddress = other.m_profibusAddress;
    m_macAddress = other.m_macAddress;
    m_typeLabel = other.m_typeLabel;
    m_articleNumber = other.m_articleNumber;
    m_serialNumber = other.m_serialNumber;
    m_deviceFamily = other.m_deviceFamily;
    m_staticIpAddressAssignment = other.m_staticIpAddressAssignment;
    m_bundleVersion = other.m_bundleVersion;
    m_valid = other.m_valid;
    return *this;
}

DeviceInfo::~DeviceInfo() = default;

// Returns whether the field changed, so a caller can chain a follow-up step only on a real change.
template <typename T>
bool DeviceInfo::assignProperty(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    Q_EMIT propertyChanged();
    return true;
}

void DeviceInfo::setDeviceName(const QString& deviceName) {
    assignProperty(m_deviceName, deviceName);
}

void DeviceInfo::setDeviceAddress(quint16 deviceAddress) {
    assignProperty(m_deviceAddress, deviceAddress);
}

void DeviceInfo::setProfibusAddress(quint16 profibusAddress) {
    assignProperty(m_profibusAddress, profibusAddress);
}

void DeviceInfo::setDeviceIP(const QHostAddress& ip) {
    if (m_networkAddress.ip() == ip)
        return;
    m_networkAddress.setIp(ip);
    m_uniqueId = ip.toIPv4Address();
    Q_EMIT propertyChanged();
}

void DeviceInfo::setNetmask(const QHostAddress& netmask) {
    if (m_networkAddress.netmask() == netmask)
        return;
    m_networkAddress.setNetmask(netmask);
    Q_EMIT propertyChanged();
}

void DeviceInfo::setNetworkPrefixLength(int prefixLength) {
    if (m_networkAddress.prefixLength() == prefixLength)
        return;
    m_networkAddress.setPrefixLength(prefixLength);
    Q_EMIT propertyChanged();
}

void DeviceInfo::setMacAddress(const QString& macAddress) {
    assignProperty(m_macAddress, macAddress);
}

void DeviceInfo::setDeviceFamily(DeviceFamily deviceFamily) {
    assignProperty(m_deviceFamily, deviceFamily);
}

void DeviceInfo::setTypeLabel(const QString& typeLabel) {
    // The pair recurses until nothing changes. setTypeLabel("K4410") stores the label, then
    // setArticleNumber("R512T330701") stores the article number and calls setTypeLabel("K4410")
    // again. That call finds the label equal and stops, so propertyChanged is emitted twice.
    if (assignProperty(m_typeLabel, typeLabel))
        setArticleNumber(articleNumberFromTypeLabel(typeLabel));
}

void DeviceInfo::setArticleNumber(const QString& articleNumber) {
    if (assignProperty(m_articleNumber, articleNumber))
        setTypeLabel(typeLabelFromArticleNumber(articleNumber));
}

void DeviceInfo::setSerialNumber(const QString& serialNumber) {
    assignProperty(m_serialNumber, serialNumber);
}

void DeviceInfo::setStaticIpAddressAssignment(bool staticAssignment) {
    assignProperty(m_staticIpAddressAssignment, staticAssignment);
}

void DeviceInfo::setDhcpIpAddressAssignment(bool dhcpAssignment) {
    setStaticIpAddressAssignment(!dhcpAssignment);
}

void DeviceInfo::setBundleVersion(const QString& bundleVersion) {
    // A text that does not parse leaves parsed as a default SemanticVersion, which then replaces
    // the held version like any other value. The warning is logged only when that replacement
    // changes the record.
    SemanticVersion parsed;
    QByteArray parseError;
    try {
        parsed = SemanticVersion::parse(bundleVersion);
    } catch (const SemanticVersion::ParseException& exception) {
        parseError = exception.what();
    }
    if (m_bundleVersion == parsed)
        return;
    if (!parseError.isEmpty())
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "could not parse bundle verison: %s", parseError.constData());
    m_bundleVersion = parsed;
    Q_EMIT propertyChanged();
}

void DeviceInfo::setBundleVersion(const SemanticVersion& bundleVersion) {
    if (m_bundleVersion == bundleVersion)
        return;
    m_bundleVersion = bundleVersion;
    Q_EMIT propertyChanged();
}

// Unlike the other setters, this one emits no propertyChanged.
void DeviceInfo::setValid(bool valid) {
    m_valid = valid;
}

QString DeviceInfo::getIdentifierString() const {
    // For log lines: the name comes from the network.
    return QStringLiteral("%1 (addr: %2, ip: %3, id: %4)")
        .arg(format::escapeControlCharacters(m_deviceName), QString::number(m_deviceAddress),
             getDeviceIP().toString(), QString::number(uniqueId()));
}

DeviceInfo::SupportedProtocols DeviceInfo::getSupportedProtocols() const {
    // Only these two type labels carry protocols. Any other label, including an empty one, logs a
    // warning on every call and yields no protocols.
    if (m_typeLabel == QLatin1String("K4410"))
        return ProtocolBit0 | ProtocolBit4;
    if (m_typeLabel == QLatin1String("KA4410"))
        return ProtocolBit0 | ProtocolBit4 | ProtocolBit8;
    log4cxx::Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getWarn(),
        "device does not support any protocols => check type label (%s) or article number (%s) respectively",
        m_typeLabel.toLatin1().constData(), m_articleNumber.toLatin1().constData());
    return SupportedProtocols();
}

bool DeviceInfo::areProtocolsSupported(SupportedProtocols protocols) const {
    // An empty request is always met. Otherwise one shared bit is enough, so on a K4410 the
    // request ProtocolBit0 | ProtocolBit8 counts as supported.
    return !protocols || (getSupportedProtocols() & protocols);
}

QString DeviceInfo::typeLabelFromArticleNumber(const QString& articleNumber) {
    // An unknown article number gives an empty label.
    return getArticleNumberToTypeLabelMap().value(articleNumber);
}

QString DeviceInfo::articleNumberFromTypeLabel(const QString& typeLabel) {
    // QMap::key searches the values one by one and gives an empty QString when no entry has this
    // label.
    return getArticleNumberToTypeLabelMap().key(typeLabel);
}

QMap<QString, QString>& DeviceInfo::getArticleNumberToTypeLabelMap() {
    // Filled once, on first use, by any thread.
    static QMap<QString, QString> articleNumberToTypeLabel{
        {QStringLiteral("R512T330701"), QStringLiteral("K4410")},
        {QStringLiteral("R512T330711"), QStringLiteral("KA4410")},
    };
    return articleNumberToTypeLabel;
}

void DeviceInfo::appendSearchResponseInfo(const SearchResponseInfo& info) {
    // A path already held keeps its place, and the new one is dropped.
    if (!m_searchResponseInfos.contains(info))
        m_searchResponseInfos.append(info);
}

void DeviceInfo::prependSearchResponseInfo(const SearchResponseInfo& info) {
    if (!m_searchResponseInfos.contains(info))
        m_searchResponseInfos.prepend(info);
}

void DeviceInfo::appendSearchResponseInfos(const QList<SearchResponseInfo>& infos) {
    // A copy: infos may be this record's own list.
    const QList<SearchResponseInfo> additions = infos;
    for (const SearchResponseInfo& info : additions)
        appendSearchResponseInfo(info);
}

void DeviceInfo::prependSearchResponseInfos(const QList<SearchResponseInfo>& infos) {
    // Prepends by rebuilding the list: the new paths come first, then the held ones, and only the
    // first copy of each is kept. For example, infos [B, C] before held [A, B] give [B, C, A].
    const QList<SearchResponseInfo> joined = infos + m_searchResponseInfos;
    m_searchResponseInfos.clear();
    appendSearchResponseInfos(joined);
}

void DeviceInfo::clearSearchResponseInfos() {
    m_searchResponseInfos.clear();
}

// Equality looks only at family, IP and bundle version. Ordering instead uses family and then the
// unique id, which follows the IP.
bool DeviceInfo::operator==(const DeviceInfo& other) const {
    return m_deviceFamily == other.m_deviceFamily && getDeviceIP() == other.getDeviceIP() &&
           m_bundleVersion.compare(other.m_bundleVersion) == 0;
}

bool DeviceInfo::operator<(const DeviceInfo& other) const {
    if (m_deviceFamily != other.m_deviceFamily)
        return m_deviceFamily < other.m_deviceFamily;
    return uniqueId() < other.uniqueId();
}

const log4cxx::LoggerPtr& DeviceInfo::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.DeviceInfo");
    return logger;
}

} // namespace quorix::Scanlet
